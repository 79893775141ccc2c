#pragma once

#include <QCoroTask>
#include <QtGlobal>
#include <coroutine>
#include <optional>
#include <vector>

// Newest load wins. Every load of a page takes a ticket when it starts; when
// its awaited data arrives, only the holder of the newest ticket may store it,
// so a slow earlier load never overwrites what a later one showed.
//
// A page whose loads can come faster than the statements (a search per
// keystroke) also lets them in one at a time with enter() and leave(): a load
// still waiting for the one in flight when a newer one asks never runs. It
// waits for the newest to finish instead, so whoever awaited it still sees a
// page at least as new as its request. A guard serves loads of one form:
// begin() for all of them, or enter() for all of them. Interface thread only.
class LoadGuard
{
public:
    LoadGuard() = default;
    LoadGuard(const LoadGuard &) = delete;
    LoadGuard &operator=(const LoadGuard &) = delete;
    // Loads still waiting give up; they must not touch their page afterwards.
    ~LoadGuard();

    // The ticket of a load that runs at once.
    quint64 begin() { return ++m_newest; }
    // False once a newer load has started or asked to run: the holder's
    // result must not be shown.
    bool isNewest(quint64 ticket) const { return ticket == m_newest; }

    // The ticket of a load that may run now, or nothing when a newer load ran
    // in its place (and has finished) or the page is going away.
    QCoro::Task<std::optional<quint64>> enter();
    // Ends the running load and lets the next one in.
    void leave(quint64 ticket);
    // Waits until the newest load has finished (or the page is going away).
    QCoro::Task<> settled();

private:
    struct Wake {
        LoadGuard *guard;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiter) { guard->m_waiting.push_back(waiter); }
        void await_resume() const noexcept {}
    };
    bool idle() const { return !m_running && m_finished == m_newest; }
    void wakeAll();

    quint64 m_newest = 0;   // the ticket of the last load that started or asked to run
    quint64 m_finished = 0; // the ticket of the last load that entered and ran to its end
    bool m_running = false;
    bool m_closing = false;
    std::vector<std::coroutine_handle<>> m_waiting;
};
