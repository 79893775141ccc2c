// Backups, restore and unusable files. Everything here runs on the database
// worker, so no statement of this process runs beside a copy.
#include "backups.h"

#include "data_source.h"
#include "database_backup.h"
#include "database_file_check.h"
#include "pg_connection.h"
#include "server_copy.h"
#include "sqlite_connection.h"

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
        sqlite3_busy_timeout(db, DataSource::busyTimeoutMs);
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
        if (sqlite3_exec(db, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK)
            throwSqliteError(db);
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

QString Backups::makeBackup(bool prune)
{
    const QString folder = DatabaseBackup::folderFor(m_source.currentPath());
    if (!QDir(folder).exists() && !QDir().mkpath(folder))
        throw DataError(DataError::Kind::ReadOnly, QStringLiteral("Cannot create the folder %1").arg(folder));
    // Names count seconds: a second backup within the same second waits for
    // the next one rather than replace the first.
    QString path;
    while (QFileInfo::exists(path = QDir(folder).filePath(DatabaseBackup::fileNameFor(QDateTime::currentDateTime()))))
        QThread::msleep(100);
    if (PgConnection *server = m_source.server())
        ServerCopy::writeSnapshot(*server, path);
    else
        DatabaseBackup::writeCopy(m_source.openHandle(), path);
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

QFuture<QString> Backups::backupTo(QString path)
{
    return m_source.run([this, path] {
        // From the shop's server: a file of one consistent moment of it.
        if (PgConnection *server = m_source.server()) {
            if (QFileInfo::exists(path) && !isTellivanFile(path))
                throw DataError(DataError::Kind::NotADatabase,
                                QStringLiteral("%1 exists and is not a Tellivan data file").arg(path), path);
            ServerCopy::writeSnapshot(*server, path);
            return path;
        }
        if (sameFile(path, m_source.currentPath()))
            throw DataError(DataError::Kind::Storage, QStringLiteral("The copy would replace the data file itself"));
        // A scheduled copy to the same path replaces yesterday's; any other
        // file there is the owner's and stays as it is.
        if (QFileInfo::exists(path) && !isTellivanFile(path))
            throw DataError(DataError::Kind::NotADatabase,
                            QStringLiteral("%1 exists and is not a Tellivan data file").arg(path), path);
        // A copy of a damaged file never takes the place of a good one.
        try {
            if (sqlite3 *open = m_source.openHandle()) {
                DatabaseBackup::writeCopy(open, path, DatabaseBackup::Check::Whole);
            } else {
                // As SQLite reads the file: a crashed writer's change rolled back.
                const ReadConnection source(m_source.currentPath(), true);
                rollBackOrSayWhere(source.db, m_source.currentPath());
                DatabaseBackup::writeCopy(source.db, path, DatabaseBackup::Check::Whole);
            }
        } catch (const DataError &error) {
            if (error.kind() == DataError::Kind::Damaged || error.kind() == DataError::Kind::NotADatabase)
                throw DataError(DataError::Kind::Damaged, error.detail(), m_source.currentPath());
            throw;
        }
        return path;
    });
}

QFuture<QString> Backups::backupIfDue()
{
    return m_source.run([this] {
        if (m_source.onServer()) {
            if (!m_backupOwed && !DatabaseBackup::isDue(DatabaseBackup::folderFor(m_source.currentPath()),
                                                         QDateTime::currentDateTime()))
                return QString();
            return makeBackup();
        }
        if (!m_source.openHandle() || (!m_backupOwed &&
                      !DatabaseBackup::isDue(DatabaseBackup::folderFor(m_source.currentPath()), QDateTime::currentDateTime())))
            return QString();
        // Never a copy of a damaged file among the kept ones.
        m_source.checkedConnection();
        return makeBackup();
    });
}

QFuture<QString> Backups::newestBackup()
{
    return m_source.run([this] {
        return DatabaseBackup::newestUpTo(DatabaseBackup::folderFor(m_source.currentPath()), QDateTime::currentDateTime());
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

QFuture<SoundBackup> Backups::newestSoundBackup(QStringList otherFolders)
{
    return m_source.run([this, otherFolders] {
        for (const QString &backup : backupsOf(QStringList{DatabaseBackup::folderFor(m_source.currentPath())} + otherFolders)) {
            try {
                return SoundBackup{backup, checkDatabaseFile(backup)};
            } catch (const DataError &error) {
                qWarning().noquote() << "Backup skipped:" << backup << error.detail();
            }
        }
        return SoundBackup{};
    });
}

QFuture<QStringList> Backups::allBackups(QStringList otherFolders)
{
    return m_source.run([this, otherFolders] {
        return backupsOf(QStringList{DatabaseBackup::folderFor(m_source.currentPath())} + otherFolders);
    });
}

QFuture<QString> Backups::copyBackup(QString backup, QString folder, QString fileName)
{
    return m_source.run([backup, folder, fileName] {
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

QFuture<DatabaseFileSummary> Backups::inspectFile(QString path)
{
    return m_source.run([path] { return checkDatabaseFile(path); });
}

QFuture<RestoreResult> Backups::restoreFrom(QString path)
{
    return m_source.run([this, path] {
        const QString target = m_source.currentPath();
        if (sameFile(path, target))
            throw DataError(DataError::Kind::Storage, QStringLiteral("The chosen file is the data file itself"));
        checkDatabaseFile(path);
        // Onto the shop's server: its rows replaced by the file's in one
        // transaction, after a backup of what they were.
        if (PgConnection *server = m_source.server()) {
            RestoreResult result;
            result.safetyBackup = makeBackup(false);
            const auto file = SqliteConnection::open(path, true, DataSource::busyTimeoutMs);
            ServerCopy::copyToServer(*file, *server, true);
            return result;
        }
        const ReadConnection source(path);

        RestoreResult result;
        if (QFileInfo::exists(target)) {
            try {
                m_source.checkedConnection();
                // Without pruning: the chosen file may be the oldest kept
                // backup, open here (Windows refuses to remove it) and still
                // to be copied. The next automatic backup prunes.
                result.safetyBackup = makeBackup(false);
            } catch (const DataError &error) {
                if (!isUnusable(error))
                    throw;
                m_source.close();
                result.setAside = DatabaseBackup::setAside(target, QDateTime::currentDateTime());
                m_source.clearRefusal();
            }
        }
        // A refused file that is no longer there (moved away by hand) says
        // nothing of the copy about to take its place.
        m_source.clearRefusal();
        m_source.replaceWith(source.db);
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

QFuture<QString> Backups::startAfresh()
{
    return m_source.run([this] {
        // Only a file that still cannot be used is set aside.
        try {
            m_source.checkedConnection();
            return QString();
        } catch (const DataError &error) {
            if (!isUnusable(error))
                throw;
        }
        // A refused file may have been moved away by hand meanwhile.
        const QString setAside = QFileInfo::exists(m_source.currentPath())
                                     ? DatabaseBackup::setAside(m_source.currentPath(), QDateTime::currentDateTime())
                                     : QString();
        m_source.clearRefusal();
        m_source.connection();
        return setAside;
    });
}
