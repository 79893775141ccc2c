// DatabaseHelper: backups, restore and unusable files. Everything here runs
// on the database worker, so no statement of this process runs beside a copy.
#include "database_backup.h"
#include "database_file_check.h"
#include "database_helper.h"
#include "statement_cache.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <sqlite3.h>

namespace
{

// A connection of its own to a file that must already exist, for reading.
// With `rollBack`, it opens for writing where it can, so that SQLite rolls
// back what a crashed writer left in a journal; it writes nothing else.
struct ReadConnection {
    sqlite3 *db = nullptr;
    explicit ReadConnection(const QString &path, bool rollBack = false)
    {
        if (!QFileInfo(path).isFile())
            throw DataError(DataError::Kind::Storage, QStringLiteral("No such file: %1").arg(path));
        const QFileInfo info(path);
        const bool writable = rollBack && info.isWritable() && QFileInfo(info.absolutePath()).isWritable();
        const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db,
                                       writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY, nullptr);
        if (rc != SQLITE_OK) {
            const QString detail = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("Out of memory");
            sqlite3_close_v2(db);
            throwSqliteCode(rc, detail);
        }
        sqlite3_busy_timeout(db, DatabaseHelper::busyTimeoutMs);
    }
    ~ReadConnection() { sqlite3_close_v2(db); }
    ReadConnection(const ReadConnection &) = delete;
    ReadConnection &operator=(const ReadConnection &) = delete;
};

// Reads the schema, so that SQLite rolls back what a crashed writer left in a
// journal. Where it cannot (the data file's folder is read-only), the folder
// to fix is the data file's, not the one the copy goes to.
void rollBackOrSayWhere(sqlite3 *db, const QString &dataPath)
{
    try {
        execSql(db, "SELECT COUNT(*) FROM sqlite_master");
    } catch (const DataError &error) {
        if (error.kind() != DataError::Kind::ReadOnly)
            throw;
        const QString folder = QFileInfo(dataPath).absolutePath();
        throw DataError(DataError::Kind::FolderNotWritable,
                        QStringLiteral("An interrupted write must be rolled back in %1: %2").arg(folder, error.detail()),
                        folder);
    }
}

bool sameFile(const QString &a, const QString &b)
{
    const QFileInfo x(a), y(b);
    if (!x.exists() || !y.exists())
        return QDir::cleanPath(x.absoluteFilePath()) == QDir::cleanPath(y.absoluteFilePath());
    return x.canonicalFilePath() == y.canonicalFilePath();
}

// An unusable file is one that a new file may replace once it is set aside;
// a locked or read-only one is not (it is fine, only out of reach).
bool isUnusable(const DataError &error)
{
    return error.makesFileUnusable() || error.kind() == DataError::Kind::Unusable;
}

} // namespace

QString DatabaseHelper::makeBackup(bool prune)
{
    const QString folder = DatabaseBackup::folderFor(currentPath());
    if (!QDir(folder).exists() && !QDir().mkpath(folder))
        throw DataError(DataError::Kind::ReadOnly, QStringLiteral("Cannot create the folder %1").arg(folder));
    // Names count seconds: a second backup within the same second waits for
    // the next one rather than replace the first.
    QString path;
    while (QFileInfo::exists(path = QDir(folder).filePath(DatabaseBackup::fileNameFor(QDateTime::currentDateTime()))))
        QThread::msleep(100);
    DatabaseBackup::writeCopy(m_db, path);
    m_backupOwed = false;
    if (prune) {
        const QStringList ahead = DatabaseBackup::keepNewest(folder, QDateTime::currentDateTime());
        if (!ahead.isEmpty() && !m_aheadReported) {
            m_aheadReported = true;
            qWarning().noquote() << QStringLiteral("%1 backups are named later than now (the clock ran ahead); "
                                                   "they are kept and not counted, the nearest is %2")
                                        .arg(ahead.size())
                                        .arg(ahead.last());
        }
    }
    return path;
}

QFuture<void> DatabaseHelper::openDatabase()
{
    return onWorker([this] {
        // The reason, not only that the file is refused: the window offers
        // what fits it.
        if (m_refused)
            throw *m_refused;
        checkedDatabase();
    });
}

QFuture<QString> DatabaseHelper::backupTo(QString path)
{
    return onWorker([this, path] {
        if (sameFile(path, currentPath()))
            throw DataError(DataError::Kind::Storage, QStringLiteral("The copy would replace the data file itself"));
        // A scheduled copy to the same path replaces yesterday's; any other
        // file there is the owner's and stays as it is.
        if (QFileInfo::exists(path) && !isTellivanFile(path))
            throw DataError(DataError::Kind::NotADatabase,
                            QStringLiteral("%1 exists and is not a Tellivan data file").arg(path), path);
        // A copy of a damaged file never takes the place of a good one.
        try {
            if (m_db) {
                DatabaseBackup::writeCopy(m_db, path, DatabaseBackup::Check::Whole);
            } else {
                // As SQLite reads the file: a crashed writer's change rolled back.
                const ReadConnection source(currentPath(), true);
                rollBackOrSayWhere(source.db, currentPath());
                DatabaseBackup::writeCopy(source.db, path, DatabaseBackup::Check::Whole);
            }
        } catch (const DataError &error) {
            if (error.kind() == DataError::Kind::Damaged || error.kind() == DataError::Kind::NotADatabase)
                throw DataError(DataError::Kind::Damaged, error.detail(), currentPath());
            throw;
        }
        return path;
    });
}

QFuture<QString> DatabaseHelper::backupIfDue()
{
    return onWorker([this] {
        if (!m_db || (!m_backupOwed &&
                      !DatabaseBackup::isDue(DatabaseBackup::folderFor(currentPath()), QDateTime::currentDateTime())))
            return QString();
        // Never a copy of a damaged file among the kept ones.
        checkedDatabase();
        return makeBackup();
    });
}

QFuture<QString> DatabaseHelper::newestBackup()
{
    return onWorker([this] {
        return DatabaseBackup::newestUpTo(DatabaseBackup::folderFor(currentPath()), QDateTime::currentDateTime());
    });
}

namespace
{
// The backups of several folders, newest first, none named later than now.
QStringList backupsOf(const QStringList &folders)
{
    const QDateTime now = QDateTime::currentDateTime();
    QList<std::pair<QDateTime, QString>> found;
    for (const QString &folder : folders) {
        if (folder.isEmpty())
            continue;
        for (const QString &backup : DatabaseBackup::list(folder)) {
            const QDateTime moment = DatabaseBackup::momentOf(QFileInfo(backup).fileName());
            if (moment <= now)
                found.append({moment, backup});
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QStringList paths;
    for (const auto &entry : std::as_const(found))
        paths.append(entry.second);
    return paths;
}
} // namespace

QFuture<DatabaseHelper::SoundBackup> DatabaseHelper::newestSoundBackup(QStringList otherFolders)
{
    return onWorker([this, otherFolders] {
        for (const QString &backup : backupsOf(QStringList{DatabaseBackup::folderFor(currentPath())} + otherFolders)) {
            try {
                return SoundBackup{backup, checkDatabaseFile(backup)};
            } catch (const DataError &error) {
                qWarning().noquote() << "Backup skipped:" << backup << error.detail();
            }
        }
        return SoundBackup{};
    });
}

QFuture<QStringList> DatabaseHelper::allBackups(QStringList otherFolders)
{
    return onWorker([this, otherFolders] {
        return backupsOf(QStringList{DatabaseBackup::folderFor(currentPath())} + otherFolders);
    });
}

QFuture<QString> DatabaseHelper::copyBackup(QString backup, QString folder, QString fileName)
{
    return onWorker([backup, folder, fileName] {
        if (!QFileInfo(folder).isDir())
            throw DataError(DataError::Kind::FolderMissing, QStringLiteral("No folder %1").arg(folder), folder);
        checkDatabaseFile(backup);
        const ReadConnection source(backup);
        const QString path = QDir(folder).filePath(fileName);
        DatabaseBackup::writeCopy(source.db, path);
        DatabaseBackup::keepNewest(folder, QDateTime::currentDateTime());
        return path;
    });
}

QFuture<DatabaseFileSummary> DatabaseHelper::inspectFile(QString path)
{
    return onWorker([path] { return checkDatabaseFile(path); });
}

QFuture<DatabaseHelper::RestoreResult> DatabaseHelper::restoreFrom(QString path)
{
    return onWorker([this, path] {
        const QString target = currentPath();
        if (sameFile(path, target))
            throw DataError(DataError::Kind::Storage, QStringLiteral("The chosen file is the data file itself"));
        checkDatabaseFile(path);
        const ReadConnection source(path);

        RestoreResult result;
        if (QFileInfo::exists(target)) {
            try {
                checkedDatabase();
                // Without pruning: the chosen file may be the oldest kept
                // backup, open here (Windows refuses to remove it) and still
                // to be copied. The next automatic backup prunes.
                result.safetyBackup = makeBackup(false);
            } catch (const DataError &error) {
                if (!isUnusable(error))
                    throw;
                close();
                result.setAside = DatabaseBackup::setAside(target, QDateTime::currentDateTime());
                m_refused.reset();
            }
        }
        // A refused file that is no longer there (moved away by hand) says
        // nothing of the copy about to take its place.
        m_refused.reset();

        // The copy runs in one write transaction of the live connection: it
        // lands whole or not at all.
        m_statements.reset();
        sqlite3 *into = m_db;
        if (!into) {
            const QString dir = QFileInfo(target).absolutePath();
            if (!QDir(dir).exists() && !QDir().mkpath(dir))
                throw DataError(DataError::Kind::ReadOnly, QStringLiteral("Cannot create the folder %1").arg(dir));
            const int rc = sqlite3_open_v2(target.toUtf8().constData(), &into,
                                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
            if (rc != SQLITE_OK) {
                sqlite3_close_v2(into);
                throwSqliteCode(rc, target);
            }
            sqlite3_busy_timeout(into, busyTimeoutMs);
        }
        m_db = nullptr;
        try {
            DatabaseBackup::copyDatabase(source.db, into);
        } catch (...) {
            sqlite3_close_v2(into);
            throw;
        }
        sqlite3_close_v2(into);
        // Opens the copy anew, bringing an older version up to date. The
        // chosen file was read whole before it was copied.
        database();
        m_checkPending = false;
        // The copy carries the chosen file's journal mode: a file written in
        // WAL mode would keep -wal and -shm files beside the data for good.
        execSql(m_db, "PRAGMA journal_mode = DELETE");
        // The safety copy is now the newest backup: without a backup of the
        // restored data, "restore the newest" would bring back what was replaced.
        m_backupOwed = true;
        try {
            result.newBackup = makeBackup(false);
        } catch (const DataError &error) {
            qWarning().noquote() << "The backup of the restored data waits for the next check:" << error.detail();
        }
        return result;
    });
}

QFuture<QString> DatabaseHelper::startAfresh()
{
    return onWorker([this] {
        // Only a file that still cannot be used is set aside.
        try {
            checkedDatabase();
            return QString();
        } catch (const DataError &error) {
            if (!isUnusable(error))
                throw;
        }
        // A refused file may have been moved away by hand meanwhile.
        const QString setAside = QFileInfo::exists(currentPath())
                                     ? DatabaseBackup::setAside(currentPath(), QDateTime::currentDateTime())
                                     : QString();
        m_refused.reset();
        database();
        return setAside;
    });
}
