#pragma once

#include "data_error.h"

#include <QFuture>
#include <QString>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <memory>
#include <optional>

struct sqlite3;
class DbConnection;
class PgConnection;
class SqliteConnection;

// Where the shop's data lives: the one database worker and the one
// connection that every job of the data layer shares. The worker is a
// single-thread pool whose thread never retires, so the connection stays on
// one thread and operations run one after another; each hands back a QFuture
// that the interface thread awaits, failures travelling in it as DataError.
//
// The connection is opened on first use. Opening a file is this class's
// work (its folder, whether it may be written, its checks, the schema's
// version step, the indexes and the daily totals); the jobs only ask for the
// connection, to read or to write.
class DataSource
{
public:
    // How long every connection waits for another program's lock.
    static constexpr int busyTimeoutMs = 5000;

    static DataSource &instance();

    // Start-up preparation: opens an in-memory database and closes it again,
    // so that the SQLite library is loaded before any database work.
    static void prepare();
    // Tests only: closes any open handle (on the worker) and makes the next
    // open use `path`; an empty path restores the default location.
    static void useDatabasePath(const QString &path);
    // Windows: C:\TellivanData/tellivan.db; elsewhere
    // $XDG_DATA_HOME/TellivanData/tellivan.db.
    static QString defaultDatabasePath();
    // The file that the next open uses: the tests' path when one is set, the
    // default location otherwise. Interface thread.
    static QString databasePath();
    // The shop's server instead of the file: closes what is open (on the
    // worker) and makes the next open connect with `conninfo` (a libpq
    // connection string without a password) and `password` (from the
    // keychain; empty to let libpq find it in its password file). An empty
    // `conninfo` goes back to the file.
    static void useServer(const QString &conninfo, const QString &password = {});
    // The server's connection string in use, or an empty text for the file.
    static QString serverConninfo();

    // Runs `work` on the worker. Anything it throws reaches the awaiting
    // coroutine as DataError.
    template <typename F> auto run(F work) -> QFuture<decltype(work())>;

    // Opens the file now and reads it whole (PRAGMA integrity_check), so that
    // a file that cannot be used is found at start; throws why it cannot be
    // used (later reads and writes of a refused file throw Unusable). The
    // first read of a screen may come before it: an open that writes nothing
    // checks only what it reads and leaves the whole-file check to this call.
    // A file that fails it is closed untouched and refused until it is set
    // aside.
    QFuture<void> openDatabase();

    // Worker thread only.
    // The connection, opened on first use.
    DbConnection &connection();
    // The connection to a file that has been read whole.
    DbConnection &checkedConnection();
    // For writing: also reads the file whole first when the open left that
    // to openDatabase(), so that nothing is written to a file it will refuse.
    DbConnection &writeConnection();
    // The open file keeps its daily totals.
    bool hasDailyTotals() const { return m_totals; }
    QString currentPath() const;

    // The tables, their version step (without the sample rows on a server)
    // and the indexes; the daily totals where the engine keeps them. Yields
    // whether the daily totals are kept. Worker thread.
    static bool prepareTables(DbConnection &db, bool sampleRows);
    // The tables of devices, customers, tickets, payments and the drawer,
    // created where they are missing.
    static void addTables(DbConnection &db);
    // The server's connection when the data is on a server, else null.
    PgConnection *server();
    bool onServer() const { return !m_conninfo.isEmpty(); }

    // Worker thread only, for the backups: what only a file engine has.
    // The open file's handle, or null when it is closed.
    sqlite3 *openHandle() const;
    void close();
    const std::optional<DataError> &refusal() const { return m_refused; }
    void clearRefusal() { m_refused.reset(); }
    // Copies every page of `from` over the data file in one write
    // transaction of the live connection (or of a new one when the file is
    // closed), then opens the result anew, bringing an older version up to
    // date. `from` must have been read whole.
    void replaceWith(sqlite3 *from);

private:
    DataSource();
    static void closeAtExit();

    std::unique_ptr<SqliteConnection> openFile();
    DbConnection &serverConnection();
    // Refuses the file from now on because of `error`, without writing to it.
    void refuse(const DataError &error);
    // A file that only this process's reading may touch: opened read-only.
    bool readOnlyFile() const;

    QThreadPool m_worker;
    QString m_path; // empty: the default location
    std::unique_ptr<SqliteConnection> m_connection;
    // The shop's server, when chosen: its connection string and password.
    QString m_conninfo;
    QString m_password;
    std::unique_ptr<PgConnection> m_server;
    // The open file has not yet been read whole.
    bool m_checkPending = false;
    // Why the file at the current path is refused; set by a failed check.
    std::optional<DataError> m_refused;
    // The file or its folder cannot be written: it is read, never written.
    bool m_readOnly = false;
    // The open file keeps its daily totals.
    bool m_totals = false;
};

// QFuture carries QException subclasses across threads, and only those.
template <typename F> auto DataSource::run(F work) -> QFuture<decltype(work())>
{
    return QtConcurrent::run(&m_worker, [work = std::move(work)]() mutable {
        try {
            return work();
        } catch (const DataError &) {
            throw;
        } catch (const QException &) {
            throw; // a typed failure of its own (a product list's FileError)
        } catch (const std::exception &e) {
            throw DataError(DataError::Kind::Storage, QString::fromUtf8(e.what()));
        } catch (...) {
            throw DataError(DataError::Kind::Storage, QStringLiteral("Unknown failure in the database worker"));
        }
    });
}
