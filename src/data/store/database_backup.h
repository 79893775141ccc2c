#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

struct sqlite3;

// Consistent copies of a live database through SQLite's online backup API,
// and the folder of automatic backups beside the data file. These functions
// hold no state; the backups job calls them on the worker.
namespace DatabaseBackup
{

// How many automatic backups are kept, and how old the newest may grow
// before the next one is due.
constexpr int keptBackups = 30;
constexpr qint64 backupIntervalSeconds = 24 * 60 * 60;

// Copies every page of `from` into `to` (both open), as of one moment.
// Throws DataError; `to` is unchanged when the copy fails.
void copyDatabase(sqlite3 *from, sqlite3 *to);

// Writes a copy of `from` to `path`: first beside it under a temporary name,
// then renamed over `path`, so that a failed copy never leaves half a file.
// A missing or unwritable folder and a full disk are said as such, with the
// folder as the error's path.
void writeCopy(sqlite3 *from, const QString &path);

// Whether `path` is a file that a backup may replace: a Tellivan data file
// (SQLite with a products table), as yesterday's copy to the same path is.
bool isDataFile(const QString &path);

// `backups` beside the data file.
QString folderFor(const QString &dataPath);
// tellivan-YYYY-MM-DD-HHMMSS.db, local time.
QString fileNameFor(const QDateTime &moment);
// The moment in an automatic backup's name; invalid for any other name.
QDateTime momentOf(const QString &fileName);
// The automatic backups in `folder` (full paths), newest first. Files with
// other names are never listed, so never removed.
QStringList list(const QString &folder);
// The newest automatic backup in `folder` not later than `now` (a name later
// than now was written while the clock ran ahead: its copy is older than it
// says); empty when there is none.
QString newestUpTo(const QString &folder, const QDateTime &now);
// Whether the newest backup not later than `now` is at least a day older, or
// none exists.
bool isDue(const QString &folder, const QDateTime &now);
// Removes all but the newest `keep` automatic backups not later than `now`.
// Names later than now (written while the clock ran ahead) are neither
// counted nor removed; they are returned, so that the caller can say so.
QStringList keepNewest(const QString &folder, const QDateTime &now, int keep = keptBackups);

// tellivan.db.damaged-YYYYMMDD-HHMMSS beside the data file.
QString damagedPathFor(const QString &dataPath, const QDateTime &moment);
// Renames the data file (and any journal beside it, which belongs to it) to
// its damaged name, so that a new file never meets the old one's journal.
// Returns the new path. Throws DataError when the file cannot be renamed.
QString setAside(const QString &dataPath, const QDateTime &moment);

} // namespace DatabaseBackup
