#pragma once

#include <QString>
#include <QVariantMap>

// What a candidate data file holds, read by the file's check.
struct DatabaseFileSummary {
    int version = 0;
    qint64 products = 0;
    qint64 sales = 0;
    qint64 repairs = 0;
    QString newestSale;   // moment text, empty when there is none
    QString newestRepair; // moment text, empty when there is none

    // The later of the newest sale and the newest repair; empty when neither.
    QString newestRecord() const;
    QVariantMap toMap() const;
};

// What a restore did, for the owner to be told.
struct RestoreResult {
    QString safetyBackup; // the backup of the data replaced; empty when there was none to keep
    QString setAside;     // where an unusable data file was moved; empty when none was
    QString newBackup;    // the backup of the restored data; empty when it must wait for the next check
};

// The newest automatic backup that passes the file's checks, with what it
// holds; an empty path when none does.
struct SoundBackup {
    QString path;
    DatabaseFileSummary summary;
};
