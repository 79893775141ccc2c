/*
 * Waiting coroutines park in m_waiting and check the guard's state again each time wakeAll()
 * resumes them.
 */
#include "load_guard.h"

LoadGuard::~LoadGuard()
{
    // Set before waking, so that resumed waiters return instead of queuing again.
    m_closing = true;
    wakeAll();
}

QCoro::Task<std::optional<quint64>> LoadGuard::enter()
{
    const quint64 ticket = ++m_newest;
    for (;;) {
        if (m_closing)
            co_return std::nullopt;
        if (ticket == m_newest && !m_running) {
            m_running = true;
            co_return ticket;
        }
        // With 1 running and 2 and 3 waiting, leave(1) admits 3, while 2 waits until leave(3).
        if (ticket != m_newest && idle())
            co_return std::nullopt;
        co_await Wake{this};
    }
}

void LoadGuard::leave(quint64 ticket)
{
    m_running = false;
    m_finished = ticket;
    wakeAll();
}

QCoro::Task<> LoadGuard::settled()
{
    while (!m_closing && !idle())
        co_await Wake{this};
}

void LoadGuard::wakeAll()
{
    // Each waiter looks at the state again and may wait anew, so the list is
    // taken first.
    std::vector<std::coroutine_handle<>> waiting;
    waiting.swap(m_waiting);
    for (std::coroutine_handle<> waiter : waiting)
        waiter.resume();
}
