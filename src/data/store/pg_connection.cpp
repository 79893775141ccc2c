#include "pg_connection.h"

#include "pg_sql.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <libpq-fe.h>
#include <vector>

namespace
{

// Type oids of the server's built-in types (pg_type.dat).
constexpr Oid boolOid = 16, int8Oid = 20, int2Oid = 21, int4Oid = 23, oidOid = 26, float4Oid = 700,
              float8Oid = 701, numericOid = 1700;

// Any number will do: it only has to be the same for every counter.
constexpr qint64 schemaLockKey = 0x54656c6c6976616e; // "Tellivan"

QString connectionText(pg_conn *conn)
{
    return QString::fromUtf8(PQerrorMessage(conn)).trimmed();
}

QString describe(pg_conn *conn)
{
    const char *host = PQhost(conn);
    const char *port = PQport(conn);
    const char *db = PQdb(conn);
    return QStringLiteral("%1:%2/%3")
        .arg(QString::fromUtf8(host ? host : ""), QString::fromUtf8(port ? port : ""), QString::fromUtf8(db ? db : ""));
}

// A refused connection, by what libpq knows of it: the server's reason is
// sent before its SQLSTATE reaches any result, so the words are read.
DataError refusedConnection(pg_conn *conn)
{
    const QString detail = connectionText(conn);
    const QString where = describe(conn);
    const QString text = where + QStringLiteral(": ") + detail;
    if (detail.contains(QLatin1String("database \"")) && detail.contains(QLatin1String("does not exist")))
        return DataError(DataError::Kind::DatabaseMissing, text, where);
    if (PQconnectionNeedsPassword(conn) || detail.contains(QLatin1String("password authentication failed")) ||
        detail.contains(QLatin1String("no password supplied")) ||
        (PQconnectionUsedPassword(conn) && detail.contains(QLatin1String("authentication"))))
        return DataError(DataError::Kind::PasswordRefused, text, where);
    if (detail.contains(QLatin1String("authentication failed")) || detail.contains(QLatin1String("no pg_hba.conf")))
        return DataError(DataError::Kind::PasswordRefused, text, where);
    return DataError(DataError::Kind::ServerUnreachable, text, where);
}

} // namespace

DataError pgError(const char *sqlState, const QString &detail, const QString &server)
{
    const QByteArray state(sqlState ? sqlState : "");
    const auto kind = [&] {
        if (state.startsWith("08") || state == "57P01" || state == "57P02" || state == "57P03")
            return DataError::Kind::ServerUnreachable; // the connection or the server went away
        if (state == "40001" || state == "40P01" || state == "55P03" || state == "57014")
            return DataError::Kind::Busy; // another counter's lock, waited for long enough
        if (state == "53100")
            return DataError::Kind::DiskFull;
        if (state == "25006" || state == "42501")
            return DataError::Kind::ReadOnly;
        if (state == "28P01" || state == "28000")
            return DataError::Kind::PasswordRefused;
        if (state == "3D000")
            return DataError::Kind::DatabaseMissing;
        return DataError::Kind::Storage;
    }();
    return DataError(kind, kind == DataError::Kind::ServerUnreachable ? server + QStringLiteral(": ") + detail : detail,
                     kind == DataError::Kind::ServerUnreachable ? server : QString());
}

// One prepared statement of a server connection, kept by it.
class PgStatement final : public DbStatement
{
public:
    PgStatement(PgConnection &db, QByteArray name, int parameters, PGresult *description)
        : m_db(db), m_name(std::move(name)), m_values(parameters), m_set(parameters, false),
          m_description(description)
    {
    }
    ~PgStatement() override
    {
        PQclear(m_result);
        PQclear(m_description);
    }
    PgStatement(const PgStatement &) = delete;
    PgStatement &operator=(const PgStatement &) = delete;

    void bindNull(int index) override { slot(index) = QByteArray(), m_set[index - 1] = false; }
    void bindInteger(int index, qint64 value) override { set(index, QByteArray::number(value)); }
    void bindReal(int index, double value) override
    {
        // The shortest text that reads back as the same double.
        if (std::isnan(value))
            set(index, "NaN");
        else if (std::isinf(value))
            set(index, value > 0 ? "Infinity" : "-Infinity");
        else
            set(index, QByteArray::number(value, 'g', 17));
    }
    void bindText(int index, QByteArrayView utf8) override { set(index, utf8.toByteArray()); }

    bool step() override
    {
        if (!m_result) {
            std::vector<const char *> values(m_values.size());
            for (size_t i = 0; i < m_values.size(); ++i)
                values[i] = m_set[i] ? m_values[i].constData() : nullptr;
            m_result = PQexecPrepared(m_db.handle(), m_name.constData(), int(values.size()), values.data(), nullptr,
                                      nullptr, 0);
            const ExecStatusType status = PQresultStatus(m_result);
            if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
                const DataError error = m_db.lastError(PQresultErrorField(m_result, PG_DIAG_SQLSTATE));
                PQclear(m_result);
                m_result = nullptr;
                throw error;
            }
            m_row = -1;
            m_rows = PQntuples(m_result);
        }
        if (m_row < m_rows)
            ++m_row;
        return m_row < m_rows;
    }
    void reset() noexcept override
    {
        PQclear(m_result);
        m_result = nullptr;
        m_row = -1;
        m_rows = 0;
        for (size_t i = 0; i < m_values.size(); ++i) {
            m_values[i] = QByteArray();
            m_set[i] = false;
        }
    }

    int columnCount() const override { return PQnfields(shape()); }
    QByteArrayView columnName(int column) const override { return PQfname(shape(), column); }
    CellKind kind(int column) const override
    {
        if (!m_result || m_row < 0 || m_row >= m_rows || PQgetisnull(m_result, m_row, column))
            return CellKind::Null;
        switch (PQftype(m_result, column)) {
        case boolOid:
        case int2Oid:
        case int4Oid:
        case int8Oid:
        case oidOid:
            return CellKind::Integer;
        case float4Oid:
        case float8Oid:
            return CellKind::Real;
        case numericOid: {
            // A sum of integers is an integer, as in the file.
            const QByteArrayView text = utf8(column);
            for (const char c : text)
                if (c != '-' && (c < '0' || c > '9'))
                    return CellKind::Real;
            return text.size() <= 18 ? CellKind::Integer : CellKind::Real;
        }
        default:
            return CellKind::Text;
        }
    }
    qint64 integer(int column) const override
    {
        if (kind(column) == CellKind::Null)
            return 0;
        const char *text = PQgetvalue(m_result, m_row, column);
        if (PQftype(m_result, column) == boolOid)
            return text[0] == 't' ? 1 : 0;
        if (kind(column) == CellKind::Real)
            return qint64(std::strtod(text, nullptr));
        return std::strtoll(text, nullptr, 10);
    }
    double real(int column) const override
    {
        if (kind(column) == CellKind::Null)
            return 0.0;
        // strtod reads "Infinity" and "NaN" as the server writes them.
        return std::strtod(PQgetvalue(m_result, m_row, column), nullptr);
    }
    QByteArrayView utf8(int column) const override
    {
        if (!m_result || m_row < 0 || m_row >= m_rows)
            return {};
        return QByteArrayView(PQgetvalue(m_result, m_row, column), PQgetlength(m_result, m_row, column));
    }

    qint64 changes() const override
    {
        const char *count = m_result ? PQcmdTuples(m_result) : "";
        return *count ? std::strtoll(count, nullptr, 10) : 0;
    }
    qint64 lastInsertId() const override
    {
        // Prefer INSERT ... RETURNING id; this asks the session for the last
        // value that any identity of it handed out.
        PGresult *r = PQexec(m_db.handle(), "SELECT lastval()");
        const qint64 id = PQresultStatus(r) == PGRES_TUPLES_OK ? std::strtoll(PQgetvalue(r, 0, 0), nullptr, 10) : 0;
        PQclear(r);
        return id;
    }

private:
    QByteArray &slot(int index)
    {
        if (index < 1 || index > int(m_values.size()))
            throw DataError(DataError::Kind::Storage, QStringLiteral("column index out of range"));
        return m_values[index - 1];
    }
    void set(int index, QByteArray value)
    {
        slot(index) = std::move(value);
        m_set[index - 1] = true;
    }
    // The columns, known from the description before the first run.
    const PGresult *shape() const { return m_result ? m_result : m_description; }

    PgConnection &m_db;
    QByteArray m_name;
    std::vector<QByteArray> m_values;
    std::vector<bool> m_set;
    PGresult *m_description;
    PGresult *m_result = nullptr;
    int m_row = -1;
    int m_rows = 0;
};

PgConnection::PgConnection(pg_conn *conn) : m_conn(conn), m_name(describe(conn)) {}

std::unique_ptr<PgConnection> PgConnection::open(const QString &conninfo, const QString &password)
{
    const QByteArray info = conninfo.toUtf8();
    const QByteArray secret = password.toUtf8();
    const QByteArray timeout = QByteArray::number(connectTimeoutSeconds);
    const QByteArray userTimeout = QByteArray::number(connectTimeoutSeconds * 1000);
    // Given after the connection string, these win over it; the password
    // only when the caller has one (libpq's password file otherwise).
    std::vector<const char *> keys = {"dbname", "connect_timeout", "tcp_user_timeout", "client_encoding",
                                      "application_name"};
    std::vector<const char *> values = {info.constData(), timeout.constData(), userTimeout.constData(), "UTF8",
                                        "Tellivan"};
    if (!password.isEmpty()) {
        keys.push_back("password");
        values.push_back(secret.constData());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    pg_conn *conn = PQconnectdbParams(keys.data(), values.data(), 1);
    if (!conn)
        throw DataError(DataError::Kind::Storage, QStringLiteral("Out of memory"));
    if (PQstatus(conn) != CONNECTION_OK) {
        const DataError error = refusedConnection(conn);
        PQfinish(conn);
        throw error;
    }
    // The server's notices ("table does not exist, skipping") are not ours
    // to print.
    PQsetNoticeProcessor(conn, [](void *, const char *) {}, nullptr);
    std::unique_ptr<PgConnection> db(new PgConnection(conn));
    // Another counter's lock is waited for as long as the file's, then Busy.
    db->exec("SET lock_timeout = '5s'");
    return db;
}

void PgConnection::checkConninfo(const QString &conninfo)
{
    char *error = nullptr;
    PQconninfoOption *options = PQconninfoParse(conninfo.toUtf8().constData(), &error);
    if (!options) {
        const QString detail = error ? QString::fromUtf8(error).trimmed() : QStringLiteral("Out of memory");
        PQfreemem(error);
        throw DataError(DataError::Kind::Storage, QStringLiteral("not a connection string: ") + detail);
    }
    bool password = false;
    for (PQconninfoOption *o = options; o->keyword; ++o)
        password = password || (std::strcmp(o->keyword, "password") == 0 && o->val && *o->val);
    PQconninfoFree(options);
    if (password)
        throw DataError(DataError::Kind::Storage,
                        QStringLiteral("the connection string holds a password: keep it in libpq's password file"));
}

PgConnection::~PgConnection()
{
    qDeleteAll(m_statements);
    PQfinish(m_conn);
}

DataError PgConnection::lastError(const char *sqlState) const
{
    if (PQstatus(m_conn) == CONNECTION_BAD)
        return DataError(DataError::Kind::ServerUnreachable, m_name + QStringLiteral(": ") + connectionText(m_conn),
                         m_name);
    return pgError(sqlState, connectionText(m_conn), m_name);
}

bool PgConnection::lost() const
{
    return PQstatus(m_conn) == CONNECTION_BAD;
}

void PgConnection::reconnect()
{
    qDeleteAll(m_statements);
    m_statements.clear();
    PQreset(m_conn);
    if (PQstatus(m_conn) != CONNECTION_OK)
        throw DataError(DataError::Kind::ServerUnreachable, m_name + QStringLiteral(": ") + connectionText(m_conn),
                        m_name);
    exec("SET lock_timeout = '5s'");
}

void PgConnection::ensureConnected()
{
    // The server went away since the last statement: the next one tries
    // again on a new session. Inside a transaction there is nothing to go on
    // with: the transaction went with the session, and going on would write
    // the rest of it outside any transaction. It fails until rolled back.
    if (PQstatus(m_conn) != CONNECTION_BAD)
        return;
    if (m_transaction)
        throw DataError(DataError::Kind::ServerUnreachable,
                        m_name + QStringLiteral(": the connection was lost in a transaction"), m_name);
    reconnect();
}

void PgConnection::exec(const QByteArray &sql)
{
    ensureConnected();
    PGresult *r = PQexec(m_conn, sql.constData());
    const ExecStatusType status = PQresultStatus(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const DataError error = lastError(PQresultErrorField(r, PG_DIAG_SQLSTATE));
        PQclear(r);
        throw error;
    }
    PQclear(r);
}

DbStatement &PgConnection::prepare(const QByteArray &sql)
{
    ensureConnected();
    if (PgStatement *kept = m_statements.value(sql))
        return *kept;
    const PgSql::Translated translated = PgSql::translate(sql);
    const QByteArray name = "t" + QByteArray::number(++m_nextName);
    PGresult *r = PQprepare(m_conn, name.constData(), translated.sql.constData(), 0, nullptr);
    if (PQresultStatus(r) != PGRES_COMMAND_OK) {
        const DataError error = lastError(PQresultErrorField(r, PG_DIAG_SQLSTATE));
        PQclear(r);
        throw error;
    }
    PQclear(r);
    PGresult *description = PQdescribePrepared(m_conn, name.constData());
    if (PQresultStatus(description) != PGRES_COMMAND_OK) {
        const DataError error = lastError(PQresultErrorField(description, PG_DIAG_SQLSTATE));
        PQclear(description);
        throw error;
    }
    auto *kept = new PgStatement(*this, name, PQnparams(description), description);
    m_statements.insert(sql, kept);
    return *kept;
}

void PgConnection::execute(const QByteArray &sql)
{
    exec(PgSql::translate(sql).sql);
}

void PgConnection::begin(Lock lock)
{
    // Read Committed: a conditional UPDATE waits for another counter's write
    // to the same row and then tests its condition again on the new row.
    // The schema's changes take a lock of their own that every counter
    // asks for first.
    m_transaction = true;
    try {
        if (lock == Lock::Exclusive)
            exec("BEGIN; SELECT pg_advisory_xact_lock(" + QByteArray::number(schemaLockKey) + ")");
        else
            exec("BEGIN");
    } catch (...) {
        rollback(); // a lock not had leaves no transaction behind
        throw;
    }
}

void PgConnection::commit()
{
    // A COMMIT after a failed statement only rolls back: said as a failure.
    if (PQtransactionStatus(m_conn) == PQTRANS_INERROR) {
        rollback();
        throw DataError(DataError::Kind::Storage, QStringLiteral("the transaction failed and was rolled back"));
    }
    exec("COMMIT");
    m_transaction = false;
}

void PgConnection::rollback() noexcept
{
    m_transaction = false;
    if (PQtransactionStatus(m_conn) == PQTRANS_INTRANS || PQtransactionStatus(m_conn) == PQTRANS_INERROR)
        PQclear(PQexec(m_conn, "ROLLBACK"));
}

bool PgConnection::inTransaction() const
{
    const PGTransactionStatusType status = PQtransactionStatus(m_conn);
    return m_transaction && (status == PQTRANS_INTRANS || status == PQTRANS_INERROR || status == PQTRANS_ACTIVE);
}

// The schema's version lives in a table of its own: the server has no
// user_version.
int PgConnection::userVersion()
{
    {
        Statement exists(*this, "SELECT to_regclass('tellivan_meta') IS NOT NULL");
        if (!exists.next() || exists.integer(0) == 0)
            return 0;
    }
    Statement st(*this, "SELECT value FROM tellivan_meta WHERE key = 'user_version'");
    return st.next() ? int(st.integer(0)) : 0;
}

void PgConnection::setUserVersion(int version)
{
    execute("CREATE TABLE IF NOT EXISTS tellivan_meta (key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
    Statement(*this, "INSERT INTO tellivan_meta (key, value) VALUES ('user_version', ?) "
                     "ON CONFLICT (key) DO UPDATE SET value = excluded.value")
        .bind(qint64(version))
        .run();
}

namespace
{
QList<QByteArray> names(DbConnection &db, const char *sql)
{
    Statement st(db, sql);
    QList<QByteArray> out;
    while (st.next())
        out.append(st.utf8(0).toByteArray());
    return out;
}
} // namespace

QList<QByteArray> PgConnection::tableNames()
{
    return names(*this, "SELECT tablename FROM pg_tables WHERE schemaname = current_schema() "
                        "AND tablename <> 'tellivan_meta' ORDER BY 1");
}

QList<QByteArray> PgConnection::indexNames()
{
    return names(*this, "SELECT indexname FROM pg_indexes WHERE schemaname = current_schema() ORDER BY 1");
}

QByteArray PgConnection::likeIgnoringAsciiCase(const QByteArray &column) const
{
    // ILIKE would fold every letter the server's locale knows; the file
    // folds ASCII letters only. No escape character either, as in the file.
    const QByteArray fold = ", 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz')";
    return "translate(" + column + fold + " LIKE translate(?" + fold + " ESCAPE ''";
}

QByteArray PgConnection::isDigitsAfter(const QByteArray &column, char first, int digits) const
{
    return column + " ~ '^" + QByteArray(1, first) + "[0-9]{" + QByteArray::number(digits) + "}$'";
}
