// The one worker and the one connection, and the open of the shop's file:
// its folder, whether it may be written, its checks, then the schema's
// version step, the indexes and the daily totals.
#include "data_source.h"

#include "daily_totals.h"
#include "database_backup.h"
#include "database_file_check.h"
#include "device_tables.h"
#include "indexes.h"
#include "money_tables.h"
#include "pg_connection.h"
#include "schema.h"
#include "sqlite_connection.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtGlobal>
#include <future>
#include <sqlite3.h>

namespace
{
DataSource *created = nullptr;
} // namespace

DataSource::DataSource()
{
    // One thread that never retires: the connection must stay on the thread
    // that opened it, and statements run one after another.
    m_worker.setMaxThreadCount(1);
    m_worker.setExpiryTimeout(-1);
}

DataSource &DataSource::instance()
{
    // Created on first use and kept for the life of the process, like the
    // connection it holds. Function-local static: thread-safe creation.
    static DataSource *const source = [] {
        // The file is closed when the application object goes, so that the
        // planner's statistics are brought up to date for the next run.
        qAddPostRoutine(&DataSource::closeAtExit);
        return created = new DataSource;
    }();
    return *source;
}

void DataSource::prepare()
{
    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_close(db);
}

QString DataSource::defaultDatabasePath()
{
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\TellivanData/tellivan.db");
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/TellivanData/tellivan.db");
#endif
}

namespace
{
// The interface thread's copy of the worker's m_path, for databasePath().
QString &chosenPath()
{
    static QString path;
    return path;
}
} // namespace

QString DataSource::databasePath()
{
    return chosenPath().isEmpty() ? defaultDatabasePath() : chosenPath();
}

namespace
{
// The interface thread's copy of the worker's m_conninfo.
QString &chosenServer()
{
    static QString conninfo;
    return conninfo;
}
} // namespace

QString DataSource::serverConninfo()
{
    return chosenServer();
}

void DataSource::useServer(const QString &conninfo, const QString &password)
{
    chosenServer() = conninfo;
    DataSource *self = &instance();
    std::promise<void> done;
    self->m_worker.start([self, conninfo, password, &done] {
        self->close();
        self->m_conninfo = conninfo;
        self->m_password = password;
        self->m_refused.reset();
        done.set_value();
    });
    done.get_future().wait();
}

PgConnection *DataSource::server()
{
    if (!onServer())
        return nullptr;
    serverConnection();
    return m_server.get();
}

bool DataSource::prepareTables(DbConnection &db, bool sampleRows)
{
    const int version = Schema::storedVersion(db);
    if (version > Schema::version)
        throw DataError(DataError::Kind::UnsupportedVersion, QStringLiteral("Version %1").arg(version));
    if (version != Schema::version)
        Schema::bringUpToDate(db, sampleRows);
    Indexes::ensure(db);
    const bool totals = DailyTotals::ensure(db);
    addTables(db);
    return totals;
}

void DataSource::addTables(DbConnection &db)
{
    // Without them the shop's own records still read and write; only
    // devices and customers fail, with the reason.
    try {
        DeviceTables::ensure(db);
    } catch (const DataError &error) {
        qWarning().noquote() << QStringLiteral("Could not add the tables of devices and customers: ") + error.detail();
    }
    MoneyTables::ensure(db);
}

DbConnection &DataSource::serverConnection()
{
    if (m_server)
        return *m_server;
    std::unique_ptr<PgConnection> opened = PgConnection::open(m_conninfo, m_password);
    try {
        // A database of someone else's is never written to.
        if (Schema::storedVersion(*opened) == 0 && !opened->tableNames().isEmpty())
            throw DataError(DataError::Kind::ForeignTables,
                            QStringLiteral("%1 holds tables and no Tellivan version").arg(opened->serverName()),
                            opened->serverName());
        // A new database starts empty: the sample products and jobs are for
        // a file tried on one computer, not a shop's shared data.
        m_totals = prepareTables(*opened, false);
    } catch (...) {
        opened->rollback();
        throw;
    }
    m_server = std::move(opened);
    return *m_server;
}
void DataSource::closeAtExit()
{
    DataSource *self = created;
    std::promise<void> done;
    self->m_worker.start([self, &done] {
        self->close();
        done.set_value();
    });
    done.get_future().wait();
}

void DataSource::useDatabasePath(const QString &path)
{
    chosenPath() = path;
    DataSource *self = &instance();
    // Wait on a plain promise: QFuture::waitForFinished() runs a task that has
    // not started yet on the calling thread, which would close the connection
    // beside a statement still running on the worker.
    std::promise<void> done;
    self->m_worker.start([self, path, &done] {
        self->close();
        self->m_path = path;
        self->m_refused.reset();
        done.set_value();
    });
    done.get_future().wait();
}

QString DataSource::currentPath() const
{
    return m_path.isEmpty() ? defaultDatabasePath() : m_path;
}

void DataSource::close()
{
    m_server.reset();
    if (m_connection) {
        // Statistics are written only into a file known to be sound.
        if (!m_checkPending)
            Indexes::optimize(*m_connection);
        m_connection.reset();
    }
    m_checkPending = false;
    m_readOnly = false;
    m_totals = false;
}

void DataSource::refuse(const DataError &error)
{
    m_connection.reset();
    m_checkPending = false;
    m_readOnly = false;
    m_refused = error;
}

bool DataSource::readOnlyFile() const
{
    const QString path = currentPath();
    return QFileInfo::exists(path) &&
           (!QFileInfo(path).isWritable() || !QFileInfo(QFileInfo(path).absolutePath()).isWritable());
}

sqlite3 *DataSource::openHandle() const
{
    return m_connection && !onServer() ? m_connection->handle() : nullptr;
}

QFuture<void> DataSource::openDatabase()
{
    return run([this] {
        // The reason, not only that the file is refused: the window offers
        // what fits it.
        if (m_refused)
            throw *m_refused;
        checkedConnection();
    });
}

DbConnection &DataSource::connection()
{
    if (onServer())
        return serverConnection();
    // Runs on the worker only, so a second operation that arrives during the
    // first open simply waits its turn and finds the connection set.
    if (m_refused) {
        // Why was said when the file was refused; every screen now says only
        // that the file cannot be used, never what a read of it found.
        throw DataError(DataError::Kind::Unusable, m_refused->detail(), currentPath());
    }
    if (!m_connection) {
        std::unique_ptr<SqliteConnection> opened;
        try {
            opened = openFile();
        } catch (const DataError &error) {
            if (error.makesFileUnusable())
                refuse(error);
            throw;
        }
        if (!m_readOnly)
            Indexes::ensure(*opened);
        m_totals = m_readOnly ? DailyTotals::present(*opened) : DailyTotals::ensure(*opened);
        if (!m_readOnly)
            addTables(*opened);
        m_connection = std::move(opened);
    }
    return *m_connection;
}

DbConnection &DataSource::checkedConnection()
{
    // The server checks its own data.
    if (onServer())
        return serverConnection();
    DbConnection &db = connection();
    if (m_checkPending) {
        try {
            checkIntegrity(m_connection->handle());
        } catch (const DataError &error) {
            if (error.makesFileUnusable())
                refuse(error);
            throw;
        }
        m_checkPending = false;
    }
    return db;
}

DbConnection &DataSource::writeConnection()
{
    if (onServer())
        return serverConnection();
    DbConnection &db = checkedConnection();
    if (m_readOnly)
        throw DataError(DataError::Kind::ReadOnly, QStringLiteral("Opened for reading only"), currentPath());
    return db;
}

std::unique_ptr<SqliteConnection> DataSource::openFile()
{
    const QString path = currentPath();
    const QString dir = QFileInfo(path).absolutePath();
    if (!QDir(dir).exists() && !QDir().mkpath(dir))
        throw DataError(DataError::Kind::ReadOnly,
                        QStringLiteral("Cannot create the folder %1").arg(QDir::toNativeSeparators(dir)));
    // SQLite writes its journal beside the file: a file or folder that cannot
    // be written is opened for reading only, so that the figures still show
    // and every write is refused before it starts.
    const bool readOnly = readOnlyFile();
    if (!readOnly && !QFileInfo(dir).isWritable())
        throw DataError(DataError::Kind::ReadOnly,
                        QStringLiteral("Cannot write %1").arg(QDir::toNativeSeparators(path)), dir);

    std::unique_ptr<SqliteConnection> db = SqliteConnection::open(path, readOnly, busyTimeoutMs);
    try {
        const int version = Schema::storedVersion(*db);
        // A file with our tables' names and not their columns would read as
        // empty: refused like a damaged one. A new file has no tables yet.
        if (version != 0)
            checkColumns(db->handle(), std::min(version, Schema::version));
        if (readOnly) {
            // Nothing can be brought up to date: only a current file reads.
            if (version != Schema::version)
                throw DataError(DataError::Kind::ReadOnly, QStringLiteral("Version %1 needs an upgrade").arg(version),
                                path);
            m_checkPending = true;
            m_readOnly = true;
            return db;
        }
        // Reading a large file whole takes seconds. When this open writes
        // nothing, the first screen is shown first and openDatabase() reads
        // the file whole right after; an open that writes (a new or older
        // file, missing indexes) reads it whole before it writes.
        const bool writes = version != Schema::version || Indexes::missing(*db) > 0 || !DailyTotals::present(*db) ||
                            DeviceTables::missing(*db);
        if (writes)
            checkIntegrity(db->handle());
        m_checkPending = !writes;
        if (version != Schema::version)
            Schema::bringUpToDate(*db);
    } catch (...) {
        db->rollback();
        throw; // the connection closes as it goes
    }
    return db;
}

void DataSource::replaceWith(sqlite3 *from)
{
    const QString target = currentPath();
    // The copy runs in one write transaction of the live connection: it
    // lands whole or not at all.
    std::unique_ptr<SqliteConnection> into = std::move(m_connection);
    if (into) {
        into->finalizeStatements();
    } else {
        const QString dir = QFileInfo(target).absolutePath();
        if (!QDir(dir).exists() && !QDir().mkpath(dir))
            throw DataError(DataError::Kind::ReadOnly, QStringLiteral("Cannot create the folder %1").arg(dir));
        sqlite3 *handle = nullptr;
        const int rc =
            sqlite3_open_v2(target.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_close_v2(handle);
            throwSqliteCode(rc, target);
        }
        sqlite3_busy_timeout(handle, busyTimeoutMs);
        into = std::make_unique<SqliteConnection>(handle);
    }
    DatabaseBackup::copyDatabase(from, into->handle());
    into.reset();
    // Opens the copy anew, bringing an older version up to date. The chosen
    // file was read whole before it was copied.
    connection();
    m_checkPending = false;
    // The copy carries the chosen file's journal mode: a file written in
    // WAL mode would keep -wal and -shm files beside the data for good.
    m_connection->execute("PRAGMA journal_mode = DELETE");
}
