// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "study/StudyService.h"

#include <QObject>
#include <QPointer>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace cardeon::study {

// The study service on a thread of its own, so that opening the database and asking it never
// holds up the window: the service is used there and only there, one piece of work after the
// other. The window either waits for an answer (a grade, which must be written before the window
// goes on) or has it handed back later (the status bar's figures at the start). Work and answers
// pass under this object's lock; only the wake-up of the GUI thread goes through Qt's queue.
// Owned by the composition root; its methods are called from the GUI thread. The clock is read
// on the study thread and must outlive this.
class StudyThread : public QObject
{
    Q_OBJECT
public:
    StudyThread(QString databasePath, const StudyClock &clock);
    // The service goes first, on its thread, writing what the disk refused so far if it can.
    ~StudyThread() override;
    StudyThread(const StudyThread &) = delete;
    StudyThread &operator=(const StudyThread &) = delete;

    // Runs work(service) on the study thread and returns its result once it is done.
    template <typename Work> auto run(Work work) -> std::invoke_result_t<Work &, StudyService &>
    {
        using Result = std::invoke_result_t<Work &, StudyService &>;
        if constexpr (std::is_void_v<Result>) {
            wait(post([&] { work(*m_service); }));
        } else {
            std::optional<Result> result;
            wait(post([&] { result.emplace(work(*m_service)); }));
            return std::move(*result);
        }
    }

    // Runs work(service) on the study thread and, back on the GUI thread, hands its result to
    // done, unless the context has gone by then.
    template <typename Work, typename Done> void runLater(Work work, QObject *context, Done done)
    {
        post([this, work = std::move(work), context = QPointer<QObject>(context), done = std::move(done)]() mutable {
            auto result = std::make_shared<decltype(work(*m_service))>(work(*m_service));
            answer([context, done = std::move(done), result]() mutable {
                if (context)
                    done(std::move(*result));
            });
        });
    }

private slots:
    void deliverAnswers();

private:
    // Queues a piece of work for the study thread; its number, for wait().
    std::uint64_t post(std::function<void()> job);
    void wait(std::uint64_t job);
    // From the study thread: an answer for the GUI thread, and its wake-up.
    void answer(std::function<void()> delivery);
    void loop();

    std::unique_ptr<StudyService> m_service; // used on the study thread only

    // Shared under m_lock.
    std::mutex m_lock;
    std::condition_variable m_workCame;
    std::condition_variable m_workDone;
    std::deque<std::function<void()>> m_jobs;
    std::uint64_t m_posted = 0;
    std::uint64_t m_done = 0;
    bool m_stopping = false;
    std::vector<std::function<void()>> m_answers;
    bool m_deliveryPosted = false;

    std::thread m_thread; // last: it starts once everything it uses exists
};

} // namespace cardeon::study
