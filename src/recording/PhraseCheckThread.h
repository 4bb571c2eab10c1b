// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "recording/PhraseRecognizer.h"

#include <QObject>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace cardeon::recording {

// The recognizer on a thread of its own, so a take is checked off the GUI thread. The decoder
// is made on that thread when it starts (loading the model takes a moment, done before the
// first take ends) and freed there. Answers arrive in checked() on the object's thread, taken
// from under the thread's lock. GUI thread calls only.
class PhraseCheckThread final : public QObject
{
    Q_OBJECT
public:
    explicit PhraseCheckThread(QObject *parent = nullptr);
    ~PhraseCheckThread() override;
    PhraseCheckThread(const PhraseCheckThread &) = delete;
    PhraseCheckThread &operator=(const PhraseCheckThread &) = delete;

    // Queues a check; the answer carries the serial returned.
    std::uint64_t check(const QStringList &phrase, const TakeSamples &take);

signals:
    void checked(std::uint64_t serial, const cardeon::recording::PhraseHearing &hearing);

private slots:
    void deliver();

private:
    struct Job
    {
        std::uint64_t serial = 0;
        QStringList phrase;
        TakeSamples take;
    };
    void run();

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    std::deque<std::pair<std::uint64_t, PhraseHearing>> m_answers;
    bool m_stopping = false;
    std::uint64_t m_lastSerial = 0; // GUI thread only
    std::thread m_thread;
};

} // namespace cardeon::recording

Q_DECLARE_METATYPE(cardeon::recording::PhraseHearing)
