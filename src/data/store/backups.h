#pragma once

#include "backup_results.h"

#include <QFuture>
#include <QString>
#include <QStringList>

class DataSource;

// The backups job: copies of the data file, the automatic backups beside
// it, the restore and the start afresh after an unusable file. The copies go
// through SQLite's online backup, a thing of the file engine.
class Backups
{
public:
    explicit Backups(DataSource &source) : m_source(source) {}

    // Writes a consistent copy of the data file to `path` and yields `path`.
    // Works whether or not this process has the file open; never creates it.
    // Replaces only a Tellivan data file at `path` (NotADatabase otherwise).
    QFuture<QString> backupTo(QString path);
    // The automatic backup: when the file is open and the newest backup in
    // `backups` beside it is a day old or missing, writes a new one and keeps
    // the newest 30. Yields the new backup's path, or an empty text.
    QFuture<QString> backupIfDue();
    // The newest automatic backup, or an empty text.
    QFuture<QString> newestBackup();
    // The newest automatic backup in `backups` or in `otherFolders` that
    // passes checkDatabaseFile, with what it holds; an empty path when none.
    QFuture<SoundBackup> newestSoundBackup(QStringList otherFolders);
    // The automatic backups of `backups` and `otherFolders` not named later
    // than now, newest first.
    QFuture<QStringList> allBackups(QStringList otherFolders);
    // Copies the backup `backup` into `folder` as `fileName`, through the
    // same check and .part-then-rename, and keeps the newest 30 there.
    // Errors name the folder.
    QFuture<QString> copyBackup(QString backup, QString folder, QString fileName);
    // Checks a file that may replace the data (see checkDatabaseFile).
    QFuture<DatabaseFileSummary> inspectFile(QString path);
    // Checks `path`, backs up the current data (or sets an unusable file
    // aside), copies `path` in through the backup API and opens the result,
    // upgrading it like any older file. A failed check changes nothing.
    QFuture<RestoreResult> restoreFrom(QString path);
    // Sets an unusable data file aside and opens a new one in its place.
    // Yields where the old file went.
    QFuture<QString> startAfresh();

private:
    // Worker thread, with the file open; `prune` keeps only the newest 30.
    QString makeBackup(bool prune = true);

    DataSource &m_source;
    // The restored data has no backup yet: the next check writes one.
    bool m_backupOwed = false;
    // Backups named later than now were reported on the console.
    bool m_aheadReported = false;
};
