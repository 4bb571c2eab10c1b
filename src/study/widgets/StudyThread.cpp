// SPDX-License-Identifier: GPL-3.0-or-later

#include "study/widgets/StudyThread.h"

namespace cardeon::study {

// Runs queued jobs one by one on a single thread and brings their answers back in batches through
// Qt's event queue. post() numbers a job and wakes loop(), which runs it and counts it as done;
// wait() blocks on that count, while answer() collects deliveries for deliverAnswers().
StudyThread::StudyThread(QString databasePath, const StudyClock &clock)
    // Building the service touches no file: the database opens at its first use, on the thread.
    : m_service(std::make_unique<StudyService>(std::move(databasePath), clock))
    , m_thread([this] { loop(); })
{
}

StudyThread::~StudyThread()
{
    // Jobs run in order, so earlier ones still find the service before it is reset.
    run([this](StudyService &) { m_service.reset(); });
    {
        const std::lock_guard lock(m_lock);
        m_stopping = true;
    }
    m_workCame.notify_one();
    m_thread.join();
    // Answers still on their way back are dropped.
}

std::uint64_t StudyThread::post(std::function<void()> job)
{
    std::uint64_t number = 0;
    {
        const std::lock_guard lock(m_lock);
        m_jobs.push_back(std::move(job));
        number = ++m_posted;
    }
    m_workCame.notify_one();
    return number;
}

void StudyThread::wait(std::uint64_t job)
{
    std::unique_lock lock(m_lock);
    // Job 3 is finished once m_done reaches 3, since jobs end in the order of their numbers.
    m_workDone.wait(lock, [&] { return m_done >= job; });
}

void StudyThread::loop()
{
    std::unique_lock lock(m_lock);
    for (;;) {
        m_workCame.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        if (m_jobs.empty())
            return; // stopping, with nothing left to do
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        // Jobs run unlocked: answer() takes m_lock itself and would deadlock otherwise.
        lock.unlock();
        job();
        lock.lock();
        ++m_done;
        m_workDone.notify_all();
    }
}

void StudyThread::answer(std::function<void()> delivery)
{
    {
        const std::lock_guard lock(m_lock);
        m_answers.push_back(std::move(delivery));
        // One wake-up already on its way delivers this answer too.
        if (m_deliveryPosted)
            return;
        m_deliveryPosted = true;
    }
    QMetaObject::invokeMethod(this, "deliverAnswers", Qt::QueuedConnection);
}

void StudyThread::deliverAnswers()
{
    std::vector<std::function<void()>> answers;
    {
        const std::lock_guard lock(m_lock);
        answers.swap(m_answers);
        m_deliveryPosted = false;
    }
    // Called unlocked, so a delivery may post new work.
    for (auto &delivery : answers)
        delivery();
}

} // namespace cardeon::study
