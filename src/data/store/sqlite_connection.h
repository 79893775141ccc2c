#pragma once

#include "data_error.h"
#include "db_connection.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

class SqliteStatement;

// The shop's file through SQLite's C API: the one engine of the interface in
// db_connection.h. Statements are kept by their SQL text, so that each is
// compiled once for the life of the connection. Worker thread only.
class SqliteConnection final : public DbConnection
{
public:
    // Opens `path` (read-only, or for writing and created when missing) for
    // the one thread that uses it, waiting `busyTimeoutMs` for another
    // program's lock. Throws DataError.
    static std::unique_ptr<SqliteConnection> open(const QString &path, bool readOnly, int busyTimeoutMs);
    explicit SqliteConnection(sqlite3 *db) : m_db(db) {} // takes the handle over
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection &) = delete;
    SqliteConnection &operator=(const SqliteConnection &) = delete;

    DbStatement &prepare(const QByteArray &sql) override;
    void execute(const QByteArray &sql) override;
    void begin(Lock lock = Lock::Write) override;
    void commit() override;
    void rollback() noexcept override;
    bool inTransaction() const override;
    int userVersion() override;
    void setUserVersion(int version) override;
    QList<QByteArray> tableNames() override;
    QList<QByteArray> indexNames() override;
    void refreshStatistics() override;
    QByteArray likeIgnoringAsciiCase(const QByteArray &column) const override;
    QByteArray isDigitsAfter(const QByteArray &column, char first, int digits) const override;
    bool runsSqliteTriggers() const override { return true; }

    // What only a file engine has: the handle for the file's checks and the
    // online backup, and a way to let go of every statement before the file
    // is copied over.
    sqlite3 *handle() const { return m_db; }
    void finalizeStatements();

private:
    sqlite3 *m_db;
    QHash<QByteArray, SqliteStatement *> m_statements; // owned
};

// The connection's last error as a DataError: its kind from SQLite's result
// code, SQLite's own text as the detail.
DataError sqliteError(sqlite3 *db);
// The same for a result code and a text of the caller's.
DataError sqliteError(int code, const QString &detail);
[[noreturn]] void throwSqliteCode(int code, const QString &detail);
[[noreturn]] void throwSqliteError(sqlite3 *db);
