/*
 * Runs SQL on one SQLite connection and turns its failures into DataError. A Statement borrows a
 * compiled statement from the cache, takes its parameters in order, is stepped with next() or
 * run(), and gives the statement back reset when it is destroyed. Column values belong to the
 * current row, so they are read only after next() has returned true. Errors are read from the
 * connection right after the failing call, before another call can replace them.
 */
#include "statement_cache.h"

#include "data_error.h"
#include "database_file_check.h"

#include <sqlite3.h>

DataError sqliteError(int code, const QString &detail)
{
    // A file that cannot be read in full is damaged; other I/O errors may pass.
    if (code == SQLITE_IOERR_READ || code == SQLITE_IOERR_SHORT_READ)
        return DataError(DataError::Kind::Damaged, detail);
    // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT, 517, gives 5,
    // SQLITE_BUSY. The two read errors are compared before this, since both would be reduced to
    // SQLITE_IOERR and end as Storage.
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DataError(DataError::Kind::Busy, detail);
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return DataError(DataError::Kind::ReadOnly, detail);
    case SQLITE_FULL:
        return DataError(DataError::Kind::DiskFull, detail);
    case SQLITE_NOTADB:
        return DataError(DataError::Kind::NotADatabase, detail);
    case SQLITE_CORRUPT:
        return DataError(DataError::Kind::Damaged, detail);
    default:
        return DataError(DataError::Kind::Storage, detail);
    }
}

DataError sqliteError(sqlite3 *db)
{
    return sqliteError(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
}

void throwSqliteCode(int code, const QString &detail)
{
    throw sqliteError(code, detail);
}

void throwSqliteError(sqlite3 *db)
{
    throw sqliteError(db);
}

void rollbackIfOpen(sqlite3 *db)
{
    // Autocommit is off only inside a transaction. SQLite may have rolled back by itself after a
    // serious error, and then there is nothing left to undo.
    if (!sqlite3_get_autocommit(db))
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void execSql(sqlite3 *db, const char *sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throwSqliteError(db);
}

// Must run before sqlite3_close, which refuses to close a connection that still has statements.
StatementCache::~StatementCache()
{
    for (sqlite3_stmt *stmt : std::as_const(m_statements))
        sqlite3_finalize(stmt);
}

// The same text gives the same pointer, so two Statement objects with equal SQL must not be alive
// at once: they would share one cursor and one set of bindings.
sqlite3_stmt *StatementCache::get(const QByteArray &sql)
{
    if (sqlite3_stmt *stmt = m_statements.value(sql))
        return stmt;
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v3(m_db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(stmt);
        throwSqliteError(m_db);
    }
    m_statements.insert(sql, stmt);
    return stmt;
}

Statement::Statement(StatementCache &cache, const QByteArray &sql) : m_db(cache.db()), m_stmt(cache.get(sql)) {}

Statement::~Statement()
{
    // The reset ends the run, even one left before its last row, and lets go of its locks. It
    // keeps the bindings, so they are cleared separately; otherwise the next user could inherit a
    // value it did not bind.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

// SQLite counts parameters from 1 and m_next only grows, so one Statement takes one set of values.
// A numbered parameter such as ?1 is bound once, however often the SQL repeats it.
Statement &Statement::bind(qint64 value)
{
    if (sqlite3_bind_int64(m_stmt, m_next++, value) != SQLITE_OK)
        throwSqliteError(m_db);
    return *this;
}

Statement &Statement::bind(double value)
{
    if (sqlite3_bind_double(m_stmt, m_next++, value) != SQLITE_OK)
        throwSqliteError(m_db);
    return *this;
}

Statement &Statement::bind(const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy, as utf8 is gone when this returns.
    if (sqlite3_bind_text(m_stmt, m_next++, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        throwSqliteError(m_db);
    return *this;
}

Statement &Statement::bindNull()
{
    if (sqlite3_bind_null(m_stmt, m_next++) != SQLITE_OK)
        throwSqliteError(m_db);
    return *this;
}

Statement &Statement::bind(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return bindNull();
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::Bool:
        return bind(qint64(value.toLongLong()));
    case QMetaType::Double:
        return bind(value.toDouble());
    default:
        return bind(value.toString());
    }
}

bool Statement::next()
{
    switch (sqlite3_step(m_stmt)) {
    case SQLITE_ROW:
        return true;
    case SQLITE_DONE:
        return false;
    default:
        throwSqliteError(m_db);
    }
}

void Statement::run()
{
    while (next()) {
    }
}

qint64 Statement::changes() const
{
    return sqlite3_changes64(m_db);
}
qint64 Statement::lastInsertId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

CellKind Statement::kind(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_NULL:
        return CellKind::Null;
    case SQLITE_INTEGER:
        return CellKind::Integer;
    case SQLITE_FLOAT:
        return CellKind::Real;
    case SQLITE_TEXT:
        return CellKind::Text;
    default:
        return CellKind::Other;
    }
}

qint64 Statement::integer(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}
double Statement::real(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

QString Statement::text(int column) const
{
    // The text is asked for before its length: the first call may convert the value, and the byte
    // count is then that of the UTF-8 form.
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return QString::fromUtf8(data, sqlite3_column_bytes(m_stmt, column));
}

QByteArrayView Statement::utf8(int column) const
{
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return QByteArrayView(data, sqlite3_column_bytes(m_stmt, column));
}

int Statement::columnIndex(const char *name) const
{
    const int count = sqlite3_column_count(m_stmt);
    for (int i = 0; i < count; ++i)
        if (qstrcmp(sqlite3_column_name(m_stmt, i), name) == 0)
            return i;
    return -1;
}
