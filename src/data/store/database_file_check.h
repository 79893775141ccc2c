#pragma once

#include "backup_results.h"

#include <QString>

struct sqlite3;

// Checks a file before it replaces the shop's data: it opens read-only as
// SQLite, PRAGMA integrity_check is ok, it has Tellivan's tables, its
// user_version is 1 to 6 and every table has the columns of that version.
// Throws DataError (NotADatabase, Damaged, UnsupportedVersion, MissingTable,
// Busy or Storage) and never writes to the file. Runs on any thread: it uses
// a connection of its own.
DatabaseFileSummary checkDatabaseFile(const QString &path);

// Throws DataError::Damaged unless PRAGMA integrity_check answers "ok".
void checkIntegrity(sqlite3 *db);

// Throws DataError::MissingTable unless every table has the columns that a
// file of `version` (1 to 6; above 6 counts as 6) has. Extra columns pass.
void checkColumns(sqlite3 *db, int version);
