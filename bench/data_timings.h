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

// What the daily totals' trigger adds to a sale's insert, on a busy day of
// the file, in microseconds per sale (without the commit's wait for the disk).
struct SaleWriteCost {
    qint64 daySales = 0;
    double withTotals = 0;
    double withoutTotals = 0;
};

namespace DataTimings
{
// `ours` must already have been opened once by the program (its indexes made).
// Only the operations whose name contains `only`, when it is not empty.
QList<DataTiming> run(const QString &ours, const QString &original, int rounds, const QString &only = {});
// `ours` must have its daily totals and be closed by the program; left unchanged.
SaleWriteCost saleWriteCost(const QString &ours, int count);
} // namespace DataTimings
