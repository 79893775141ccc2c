/*
 * Copies a live database page by page into another file, and does the housekeeping of the files
 * that result: naming, listing, pruning and setting a damaged one aside. writeCopy wraps
 * copyDatabase in a temporary file and a rename, while DataSource::replaceWith calls copyDatabase
 * straight onto the live connection. The automatic backups have no index: the moment in a file's
 * name is the only record of its age, and list, newestUpTo, isDue and keepNewest all rest on
 * momentOf reading it back.
 */
#include "database_backup.h"

#include "data_error.h"
#include "database_file_check.h"
#include "sqlite_connection.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <filesystem>
#include <sqlite3.h>

namespace DatabaseBackup
{

namespace
{
// Shared by fileNameFor and momentOf, so a written name reads back to the same second. The inner
// quotes mark literal text; unquoted, letters such as d or m would be taken as date fields.
const QString namePattern = QStringLiteral("'tellivan-'yyyy-MM-dd-HHmmss'.db'");
// SQLite forms these names by appending to the whole file name, so setAside can do the same with
// both the old and the new path.
const char *const journalSuffixes[] = {"-journal", "-wal", "-shm"};
} // namespace

void copyDatabase(sqlite3 *from, sqlite3 *to)
{
    sqlite3_backup *backup = sqlite3_backup_init(to, "main", from, "main");
    // A failed init leaves its error on the destination handle, not on the source.
    if (!backup)
        throwSqliteCode(sqlite3_extended_errcode(to), QString::fromUtf8(sqlite3_errmsg(to)));
    // All pages in one step: the copy is of one moment. Another program's
    // lock is waited for as long as a statement would wait.
    int rc;
    QDeadlineTimer deadline(5000);
    // A busy or locked step is not fatal to the backup object, so the same step may be tried
    // again; any other result ends the loop.
    while ((rc = sqlite3_backup_step(backup, -1)) == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        if (deadline.hasExpired())
            break;
        QThread::msleep(50);
    }
    // Must run on failure too: it frees the backup and rolls back an incomplete write to `to`. The
    // outcome is judged by rc, which is still busy or locked when the deadline ran out.
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        throwSqliteCode(rc, QString::fromUtf8(sqlite3_errstr(rc)));
}

namespace
{
// The same failure, told about `where` (the folder the owner chose or must fix).
DataError about(const DataError &error, const QString &where)
{
    return DataError(error.kind(), error.detail(), error.path().isEmpty() ? where : error.path());
}
} // namespace

void writeCopy(sqlite3 *from, const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir())
        throw DataError(DataError::Kind::FolderMissing, QStringLiteral("No folder %1").arg(folder), folder);
    if (!QFileInfo(folder).isWritable())
        throw DataError(DataError::Kind::FolderNotWritable, QStringLiteral("Cannot write in %1").arg(folder), folder);
    const QString part = path + QStringLiteral(".part");
    // A leftover from an interrupted run would otherwise be opened as the destination.
    QFile::remove(part);
    sqlite3 *to = nullptr;
    const int rc = sqlite3_open_v2(part.toUtf8().constData(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    try {
        if (rc != SQLITE_OK)
            throwSqliteCode(rc, QStringLiteral("%1: %2").arg(part, QString::fromUtf8(sqlite3_errstr(rc))));
        copyDatabase(from, to);
    } catch (const DataError &error) {
        // SQLite usually hands back a handle even when the open fails, so it is closed on that
        // path as well; a null handle is accepted.
        sqlite3_close_v2(to);
        QFile::remove(part);
        // The copy's own file is the only one written here: a read-only
        // answer is about the folder, not the data file.
        if (error.kind() == DataError::Kind::ReadOnly)
            throw DataError(DataError::Kind::FolderNotWritable, error.detail(), folder);
        throw about(error, folder);
    } catch (...) {
        sqlite3_close_v2(to);
        QFile::remove(part);
        throw;
    }
    // Plain sqlite3_close reports a handle that is still in use, where sqlite3_close_v2 would
    // defer the close and answer OK. The rename must not run before the file is closed.
    if (sqlite3_close(to) != SQLITE_OK) {
        QFile::remove(part);
        throw DataError(DataError::Kind::Storage, QStringLiteral("Cannot close %1").arg(part), folder);
    }
    // Replaces an existing file in one step on every system.
    std::error_code error;
    std::filesystem::rename(part.toStdU16String(), path.toStdU16String(), error);
    if (error) {
        QFile::remove(part);
        throw DataError(error == std::errc::no_space_on_device ? DataError::Kind::DiskFull : DataError::Kind::Storage,
                        QStringLiteral("Cannot write %1: %2").arg(path, QString::fromStdString(error.message())), path);
    }
}

bool isDataFile(const QString &path)
{
    QFile file(path);
    // The header is 15 characters and a closing zero byte, hence the explicit length of 16. An
    // empty or shorter file yields fewer bytes and compares unequal.
    if (!file.open(QIODevice::ReadOnly) || file.read(16) != QByteArray("SQLite format 3", 16))
        return false;
    file.close();
    sqlite3 *db = nullptr;
    bool found = false;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'products'", -1, &stmt,
                               nullptr) == SQLITE_OK)
            found = sqlite3_step(stmt) == SQLITE_ROW;
        sqlite3_finalize(stmt);
    }
    sqlite3_close_v2(db);
    return found;
}

QString folderFor(const QString &dataPath)
{
    return QFileInfo(dataPath).absoluteDir().filePath(QStringLiteral("backups"));
}

QString fileNameFor(const QDateTime &moment)
{
    return moment.toString(namePattern);
}

QDateTime momentOf(const QString &fileName)
{
    // The shape is checked before the date: a name ending in 140709.db reads as 14:07:09, while a
    // month of 13 passes the shape and still comes back invalid.
    static const QRegularExpression shape(QStringLiteral("^tellivan-\\d{4}-\\d{2}-\\d{2}-\\d{6}\\.db$"));
    if (!shape.match(fileName).hasMatch())
        return {};
    return QDateTime::fromString(fileName, namePattern);
}

QStringList list(const QString &folder)
{
    QList<std::pair<QDateTime, QString>> found;
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("tellivan-*.db")}, QDir::Files);
    for (const QFileInfo &file : files) {
        const QDateTime moment = momentOf(file.fileName());
        // The wildcard also lets through names such as tellivan-old.db; only a readable moment
        // makes a file an automatic backup.
        if (moment.isValid())
            found.append({moment, file.absoluteFilePath()});
    }
    // newestUpTo and keepNewest depend on this order.
    std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QStringList paths;
    for (const auto &entry : std::as_const(found))
        paths.append(entry.second);
    return paths;
}

QString newestUpTo(const QString &folder, const QDateTime &now)
{
    // With the newest first, the first name not ahead of `now` is the answer.
    for (const QString &backup : list(folder))
        if (momentOf(QFileInfo(backup).fileName()) <= now)
            return backup;
    return QString();
}

bool isDue(const QString &folder, const QDateTime &now)
{
    const QString newest = newestUpTo(folder, now);
    // The limit is inclusive: at 86400 seconds a backup is due, at 86399 it is not.
    return newest.isEmpty() || momentOf(QFileInfo(newest).fileName()).secsTo(now) >= backupIntervalSeconds;
}

QStringList keepNewest(const QString &folder, const QDateTime &now, int keep)
{
    QStringList ahead;
    int kept = 0;
    for (const QString &backup : list(folder)) {
        if (momentOf(QFileInfo(backup).fileName()) > now) {
            // Names ahead skip the count. With keep = 2 and four past backups, kept runs 1, 2, 3,
            // 4 and the third and fourth are removed. A failed removal throws at once, leaving the
            // older files in place.
            ahead.append(backup);
        } else if (++kept > keep && !QFile::remove(backup)) {
            throw DataError(DataError::Kind::Storage, QStringLiteral("Cannot remove %1").arg(backup), folder);
        }
    }
    return ahead;
}

QString damagedPathFor(const QString &dataPath, const QDateTime &moment)
{
    return dataPath + QStringLiteral(".damaged-") + moment.toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

QString setAside(const QString &dataPath, const QDateTime &moment)
{
    const QString target = damagedPathFor(dataPath, moment);
    // Names go down to the second, so a second call within the same second would meet the first
    // one's file.
    if (QFileInfo::exists(target))
        throw DataError(DataError::Kind::Storage, QStringLiteral("%1 exists already").arg(target));
    // The journals first: a new file must never meet the old one's journal.
    QStringList moved;
    for (const char *suffix : journalSuffixes) {
        const QString journal = dataPath + QLatin1String(suffix);
        if (!QFileInfo::exists(journal))
            continue;
        // The suffix follows the new name, so SQLite still finds the journal beside the damaged
        // file if that is opened later.
        if (!QFile::rename(journal, target + QLatin1String(suffix)))
            throw DataError(DataError::Kind::ReadOnly, QStringLiteral("Cannot rename %1").arg(journal));
        moved.append(QLatin1String(suffix));
    }
    // When the data file stays, its journals go back to it, since they may hold changes that
    // SQLite needs to recover it.
    if (!QFile::rename(dataPath, target)) {
        for (const QString &suffix : std::as_const(moved))
            QFile::rename(target + suffix, dataPath + suffix);
        throw DataError(DataError::Kind::ReadOnly, QStringLiteral("Cannot rename %1").arg(dataPath));
    }
    return target;
}

} // namespace DatabaseBackup
