// SPDX-License-Identifier: GPL-3.0-or-later

#include "recording/PhraseCheckThread.h"

#include <QMetaObject>

namespace cardeon::recording {

PhraseCheckThread::PhraseCheckThread(QObject *parent)
    : QObject(parent)
{
    // Registered before the thread starts, so the type can travel through queued signal
    // connections.
    qRegisterMetaType<PhraseHearing>();
    m_thread = std::thread([this] { run(); });
}

PhraseCheckThread::~PhraseCheckThread()
{
    {
        const std::lock_guard lock(m_lock);
        // Set under the lock, so the worker cannot test its wait condition just before the change
        // and then sleep through the wake-up.
        m_stopping = true;
    }
    m_wake.notify_all();
    // Waits for a check already in progress; jobs still queued are dropped, as run() tests the
    // stop flag first.
    m_thread.join();
}

std::uint64_t PhraseCheckThread::check(const QStringList &phrase, const TakeSamples &take)
{
    // Incremented before use, so the first serial is 1.
    const std::uint64_t serial = ++m_lastSerial;
    {
        const std::lock_guard lock(m_lock);
        m_jobs.push_back({ serial, phrase, take });
    }
    m_wake.notify_all();
    return serial;
}

void PhraseCheckThread::run()
{
    std::unique_ptr<PhraseRecognizer> recognizer = PhraseRecognizer::create();
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_lock);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_stopping)
                break;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Runs with the lock released, so check() need not wait for the recognizer. Without a
        // recognizer the answer is an empty hearing with ran false, so the serial is still
        // answered.
        PhraseHearing hearing = recognizer ? recognizer->hear(job.phrase, job.take) : PhraseHearing {};
        {
            const std::lock_guard lock(m_lock);
            m_answers.emplace_back(job.serial, std::move(hearing));
        }
        // By name: the answer itself waits under the lock, so the hand-over is one the thread
        // sanitizer sees.
        QMetaObject::invokeMethod(this, "deliver", Qt::QueuedConnection);
    }
    recognizer.reset(); // on this thread, where it was made
}

void PhraseCheckThread::deliver()
{
    std::deque<std::pair<std::uint64_t, PhraseHearing>> answers;
    {
        const std::lock_guard lock(m_lock);
        // Takes all waiting answers at once and emits after unlocking, so a slot may call check()
        // without deadlock. A later queued call may find nothing left.
        answers.swap(m_answers);
    }
    for (const auto &[serial, hearing] : answers)
        emit checked(serial, hearing);
}

} // namespace cardeon::recording
