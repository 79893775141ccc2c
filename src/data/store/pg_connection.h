#pragma once

#include "data_error.h"
#include "db_connection.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>

struct pg_conn;
class PgStatement;

// The shop's data on a PostgreSQL server through libpq: the second engine of
// the interface in db_connection.h. The jobs' SQL is translated once per
// statement (see pg_sql.h) and prepared once per connection; results come as
// text and are read back as the kinds SQLite would give. Worker thread only:
// libpq forbids two threads on one connection.
class PgConnection final : public DbConnection
{
public:
    // How long an open, or a new try after the server went away, waits for
    // the server.
    static constexpr int connectTimeoutSeconds = 5;

    // Connects with `conninfo` (a libpq connection string; a password comes
    // from the caller's keychain as `password`, or from libpq's own password
    // file). Throws DataError: ServerUnreachable, PasswordRefused,
    // DatabaseMissing, or Storage.
    static std::unique_ptr<PgConnection> open(const QString &conninfo, const QString &password = {});
    // Throws DataError (Storage) when `conninfo` does not read as a libpq
    // connection string, or when it holds a password: a password belongs in
    // the keychain or libpq's password file, never in a saved setting.
    static void checkConninfo(const QString &conninfo);
    ~PgConnection() override;
    PgConnection(const PgConnection &) = delete;
    PgConnection &operator=(const PgConnection &) = delete;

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
    void refreshStatistics() override {} // the server's autovacuum keeps them
    QByteArray likeIgnoringAsciiCase(const QByteArray &column) const override;
    QByteArray isDigitsAfter(const QByteArray &column, char first, int digits) const override;

    // "host:port/database" for messages.
    QString serverName() const { return m_name; }
    pg_conn *handle() const { return m_conn; }
    // Runs `sql` (no parameters) and fails with the server's error.
    void exec(const QByteArray &sql);
    // The error of the last failed call as a DataError.
    DataError lastError(const char *sqlState = nullptr) const;
    // After a failure: whether the connection itself is gone.
    bool lost() const;
    // Connects anew after the server went away; the prepared statements go
    // with the old session. Throws ServerUnreachable.
    void reconnect();

private:
    explicit PgConnection(pg_conn *conn);
    void ensureConnected();

    pg_conn *m_conn;
    QString m_name;
    QHash<QByteArray, PgStatement *> m_statements; // owned
    int m_nextName = 0;
    bool m_transaction = false; // begun and not yet committed or rolled back
};

// The kind of a server error by its SQLSTATE.
DataError pgError(const char *sqlState, const QString &detail, const QString &server);
