#pragma once

#include "database_file_check.h"

#include <QString>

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
