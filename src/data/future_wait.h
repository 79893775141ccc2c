#pragma once

#include <QEventLoop>
#include <QFuture>
#include <QFutureWatcher>

// Waits for a worker's future in a local event loop and yields its result or
// rethrows its error. Unlike QFuture::waitForFinished(), it never runs a task
// that has not started yet on the calling thread: the connection stays on the
// database worker. For code without a window (the command line, tests).
template <typename T> T waitForFuture(QFuture<T> future)
{
    if (!future.isFinished()) {
        QEventLoop loop;
        QFutureWatcher<T> watcher;
        QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
        watcher.setFuture(future);
        if (!future.isFinished())
            loop.exec();
    }
    if constexpr (std::is_void_v<T>)
        future.waitForFinished(); // rethrows
    else
        return future.result();
}
