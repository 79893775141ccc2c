#pragma once

#include "future_wait.h"

// Runs a task to its end in a nested event loop and returns its result, or
// rethrows its exception. Use this rather than QCoro::waitFor: in QCoro 0.8,
// waitFor never returns when the task throws (its loop is never quit).
namespace TestTasks
{
template <typename T> T run(QCoro::Task<T> task)
{
    return waitForTask(std::move(task));
}
} // namespace TestTasks
