#pragma once

#include <QCoroTask>
#include <QtGlobal>
#include <coroutine>
#include <optional>
#include <vector>

// Lets only the newest of overlapping loads of a page run. When requests come
// faster than the statements (a search per keystroke), a load that is still
// waiting for the one in flight when a newer one arrives never runs: it waits
// for the newest to finish instead, so whoever awaited it still sees a page
// at least as new as its request. A load overtaken while it runs shows
// nothing and leaves. Interface thread only.
class NewestLoad
{
public:
    NewestLoad() = default;
    NewestLoad(const NewestLoad &) = delete;
    NewestLoad &operator=(const NewestLoad &) = delete;
    // Loads still waiting give up; they must not touch their page afterwards.
    ~NewestLoad();

    // The ticket of a load that may run now, or nothing when a newer load ran
    // in its place (and has finished) or the page is going away.
    QCoro::Task<std::optional<quint64>> enter();
    // False once a newer load has asked to run: its result must not be shown.
    bool isNewest(quint64 ticket) const { return ticket == m_newest; }
    // Ends the running load and lets the next one in.
    void leave(quint64 ticket);
    // Waits until the newest load has finished (or the page is going away).
    QCoro::Task<> settled();

private:
    struct Wake {
        NewestLoad *gate;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiter) { gate->m_waiting.push_back(waiter); }
        void await_resume() const noexcept {}
    };
    bool idle() const { return !m_running && m_finished == m_newest; }
    void wakeAll();

    quint64 m_newest = 0;   // the ticket of the last load that asked to run
    quint64 m_finished = 0; // the ticket of the last load that ran to its end
    bool m_running = false;
    bool m_closing = false;
    std::vector<std::coroutine_handle<>> m_waiting;
};
