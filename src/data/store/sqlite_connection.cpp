/*
 * Runs the storage interface on SQLite's C API. SqliteConnection owns the database handle and a
 * cache of compiled statements keyed by their SQL text; SqliteStatement wraps one of them for
 * binding, stepping and reading cells. Failed calls are turned into DataError by the sqliteError
 * functions, which sort SQLite's codes into the kinds the rest of the program acts on. Statements
 * are finalized before the handle is closed, and a reference from prepare() stays valid until
 * then.
 */
#include "sqlite_connection.h"

#include "data_error.h"

#include <sqlite3.h>

DataError sqliteError(int code, const QString &detail)
{
    // A file that cannot be read in full is damaged; other I/O errors may pass.
    if (code == SQLITE_IOERR_READ || code == SQLITE_IOERR_SHORT_READ)
        return DataError(DataError::Kind::Damaged, detail);
    // The low byte is the primary code and the higher bits give the detail: SQLITE_BUSY_SNAPSHOT
    // is 517, and 517 & 0xff is 5, SQLITE_BUSY. The read errors are tested before this because the
    // mask would reduce them to plain SQLITE_IOERR, which falls to the default.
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

// Call it straight after the failing call: the next call on the same handle replaces the code and
// the message.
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

// One compiled statement, kept by its connection.
class SqliteStatement final : public DbStatement
{
public:
    // Takes over stmt and finalizes it in the destructor; db is borrowed from the connection.
    SqliteStatement(sqlite3 *db, sqlite3_stmt *stmt) : m_db(db), m_stmt(stmt) {}
    ~SqliteStatement() override { sqlite3_finalize(m_stmt); }
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    // SQLite counts parameters from 1 but result columns from 0.
    void bindNull(int index) override { check(sqlite3_bind_null(m_stmt, index)); }
    void bindInteger(int index, qint64 value) override { check(sqlite3_bind_int64(m_stmt, index, value)); }
    void bindReal(int index, double value) override { check(sqlite3_bind_double(m_stmt, index, value)); }
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the caller's buffer may go
    // away before the statement runs.
    void bindText(int index, QByteArrayView utf8) override
    {
        // An empty text is a text, never NULL: SQLite binds NULL for a null pointer.
        check(sqlite3_bind_text(m_stmt, index, utf8.isNull() ? "" : utf8.data(), int(utf8.size()), SQLITE_TRANSIENT));
    }

    bool step() override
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
    void reset() noexcept override
    {
        // sqlite3_reset repeats the error of the last step. It is ignored here because step() has
        // already thrown it.
        sqlite3_reset(m_stmt);
        // A reset alone keeps the old values, and a kept statement would carry them into its next
        // use.
        sqlite3_clear_bindings(m_stmt);
    }

    int columnCount() const override { return sqlite3_column_count(m_stmt); }
    QByteArrayView columnName(int column) const override { return sqlite3_column_name(m_stmt, column); }
    CellKind kind(int column) const override
    {
        // Ask before reading the value: once a read has converted the cell, SQLite leaves the
        // reported type undefined. A blob comes out as Other.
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
    // A NULL cell reads as 0, so callers that must tell the two apart check kind() first.
    qint64 integer(int column) const override { return sqlite3_column_int64(m_stmt, column); }
    double real(int column) const override { return sqlite3_column_double(m_stmt, column); }
    QByteArrayView utf8(int column) const override
    {
        // The text is fetched before its length, because fetching may convert the cell and the
        // length must be that of the UTF-8 form. The view ends with the next step or reset; a NULL
        // cell gives an empty one.
        const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
        return QByteArrayView(data, sqlite3_column_bytes(m_stmt, column));
    }

    // Both this and lastInsertId() report on the connection's latest write, not on this
    // statement's, so read them before anything else is written.
    qint64 changes() const override { return sqlite3_changes64(m_db); }
    qint64 lastInsertId() const override { return sqlite3_last_insert_rowid(m_db); }

private:
    void check(int rc) const
    {
        if (rc != SQLITE_OK)
            throwSqliteError(m_db);
    }

    sqlite3 *m_db;
    sqlite3_stmt *m_stmt;
};

std::unique_ptr<SqliteConnection> SqliteConnection::open(const QString &path, bool readOnly, int busyTimeoutMs)
{
    sqlite3 *db = nullptr;
    // No mutex per call: only the worker thread ever uses the connection.
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
        rc != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails. Its message is copied before
        // the handle is closed, and closing a null handle does nothing.
        const QString detail = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("Out of memory");
        sqlite3_close_v2(db);
        throwSqliteCode(rc, detail);
    }
    // Another program (a backup tool, a virus scanner, the command line) may
    // hold a lock for a moment: wait for it rather than fail at once.
    sqlite3_busy_timeout(db, busyTimeoutMs);
    return std::make_unique<SqliteConnection>(db);
}

SqliteConnection::~SqliteConnection()
{
    // sqlite3_close_v2 keeps the database open while statements remain, so they go first.
    finalizeStatements();
    sqlite3_close_v2(m_db);
}

// Ends every reference that prepare() has handed out; nothing may still be stepping through one.
void SqliteConnection::finalizeStatements()
{
    qDeleteAll(m_statements);
    m_statements.clear();
}

DbStatement &SqliteConnection::prepare(const QByteArray &sql)
{
    // The same text gives the same statement object, so two loops open at once over identical SQL
    // would disturb each other. Values belong in parameters: joined into the text, each new value
    // would add an entry.
    if (SqliteStatement *kept = m_statements.value(sql))
        return *kept;
    sqlite3_stmt *stmt = nullptr;
    // Compiles the first statement in the text and ignores what follows it; texts with several
    // statements go through execute().
    if (sqlite3_prepare_v3(m_db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(stmt);
        throwSqliteError(m_db);
    }
    auto *kept = new SqliteStatement(m_db, stmt);
    m_statements.insert(sql, kept);
    return *kept;
}

void SqliteConnection::execute(const QByteArray &sql)
{
    if (sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throwSqliteError(m_db);
}

void SqliteConnection::begin(Lock lock)
{
    // IMMEDIATE takes the write lock at once, so waiting for another program happens here and not
    // at a write halfway through the job.
    execute(lock == Lock::Exclusive ? "BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE");
}

void SqliteConnection::commit()
{
    execute("COMMIT");
}

void SqliteConnection::rollback() noexcept
{
    // Autocommit is on when no transaction is open. SQLite may already have rolled back by itself
    // after a full disk, and a second ROLLBACK would be an error.
    if (!sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool SqliteConnection::inTransaction() const
{
    return !sqlite3_get_autocommit(m_db);
}

int SqliteConnection::userVersion()
{
    Statement st(*this, "PRAGMA user_version");
    return st.next() ? int(st.integer(0)) : 0;
}

void SqliteConnection::setUserVersion(int version)
{
    execute("PRAGMA user_version = " + QByteArray::number(version));
}

namespace
{
QList<QByteArray> namesOf(DbConnection &db, const char *type)
{
    Statement st(db, "SELECT name FROM sqlite_master WHERE type = ? ORDER BY name");
    st.bind(QString::fromLatin1(type));
    QList<QByteArray> names;
    while (st.next())
        names.append(st.utf8(0).toByteArray());
    return names;
}
} // namespace

QList<QByteArray> SqliteConnection::tableNames()
{
    QList<QByteArray> names = namesOf(*this, "table");
    // The AUTOINCREMENT tables bring sqlite_sequence with them, which would otherwise be listed
    // beside the program's own tables.
    names.removeIf([](const QByteArray &name) { return name.startsWith("sqlite_"); });
    return names;
}

QList<QByteArray> SqliteConnection::indexNames()
{
    // Not filtered, so the sqlite_autoindex_ entries that SQLite makes for UNIQUE constraints are
    // included.
    return namesOf(*this, "index");
}

void SqliteConnection::refreshStatistics()
{
    // The limit keeps the work to a few milliseconds on a large file.
    execute("PRAGMA analysis_limit = 1000; PRAGMA optimize");
}

QByteArray SqliteConnection::likeIgnoringAsciiCase(const QByteArray &column) const
{
    // SQLite's LIKE folds ASCII letters only and has no escape by default.
    return column + " LIKE ?";
}

QByteArray SqliteConnection::isDigitsAfter(const QByteArray &column, char first, int digits) const
{
    // For column barcode, first 'T' and 3 digits this gives barcode GLOB 'T[0-9][0-9][0-9]'. GLOB
    // matches the whole text and respects case, so T123 matches while t123 and T1234 do not. The
    // first character goes in as it is and should be a plain letter or digit.
    QByteArray pattern(1, first);
    for (int i = 0; i < digits; ++i)
        pattern += "[0-9]";
    return column + " GLOB '" + pattern + "'";
}
