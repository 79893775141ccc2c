#pragma once

#include <QList>
#include <QString>

// One read of a screen, timed three ways: through DataManager on our file,
// and as the bare statement on raw SQLite, once on a copy with only the
// original schema and once on our file. Each figure is the best of `rounds`
// runs after one warm-up run, in milliseconds.
struct DataTiming {
    QString operation;
    double dataManager = 0;
    double rawOriginal = 0;
    double rawOurs = 0;
    bool sameResult = false; // DataManager's result equals the statement's on the original copy
};

namespace DataTimings
{
// `ours` must already have been opened once by the program (its indexes made).
// Only the operations whose name contains `only`, when it is not empty.
QList<DataTiming> run(const QString &ours, const QString &original, int rounds, const QString &only = {});
} // namespace DataTimings
