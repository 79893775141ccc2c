#pragma once

#include "cell_reader.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>
#include <array>

struct sqlite3;
struct sqlite3_stmt;

// Prepared statements of one connection, kept by their SQL text so that each
// statement is compiled once for the life of the connection. Worker thread only.
class StatementCache
{
public:
    explicit StatementCache(sqlite3 *db) : m_db(db) {}
    ~StatementCache();
    StatementCache(const StatementCache &) = delete;
    StatementCache &operator=(const StatementCache &) = delete;

    sqlite3_stmt *get(const QByteArray &sql); // throws DataError
    sqlite3 *db() const { return m_db; }

private:
    sqlite3 *m_db;
    QHash<QByteArray, sqlite3_stmt *> m_statements;
};

// One run of a cached statement: binds the parameters in order, steps, and
// resets the statement when it goes out of scope.
class Statement
{
public:
    Statement(StatementCache &cache, const QByteArray &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    Statement &bind(qint64 value);
    Statement &bind(double value);
    Statement &bind(const QString &value);
    Statement &bindNull();
    Statement &bind(const QVariant &value); // NULL, integer, real or text

    bool next();            // true while there is a row; throws DataError
    void run();             // steps to the end
    qint64 changes() const; // rows changed by the last run
    qint64 lastInsertId() const;

    CellKind kind(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    QString text(int column) const;
    QByteArrayView utf8(int column) const;   // valid until the next step
    int columnIndex(const char *name) const; // -1 when absent

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt;
    int m_next = 1;
};

// The current row of a statement, addressed by a record's fields. The column
// of each field is looked up once, not per row.
template <size_t N> class StatementCells : public CellReader
{
public:
    StatementCells(const Statement &st, const std::array<const char *, N> &columns) : m_st(st)
    {
        for (size_t i = 0; i < N; ++i)
            m_index[i] = st.columnIndex(columns[i]);
    }
    CellKind kind(int f) const override { return m_index[f] < 0 ? CellKind::Null : m_st.kind(m_index[f]); }
    qint64 integer(int f) const override { return m_st.integer(m_index[f]); }
    double real(int f) const override { return m_st.real(m_index[f]); }
    QString text(int f) const override { return m_st.text(m_index[f]); }
    std::optional<Moment> moment(int f) const override { return Moment::tryFromText(m_st.utf8(m_index[f])); }

private:
    const Statement &m_st;
    std::array<int, N> m_index;
};

// The connection's last error as a DataError: its kind from SQLite's result
// code, SQLite's own text as the detail.
DataError sqliteError(sqlite3 *db);
// The same for a result code and a text of the caller's.
DataError sqliteError(int code, const QString &detail);
[[noreturn]] void throwSqliteCode(int code, const QString &detail);
[[noreturn]] void throwSqliteError(sqlite3 *db);
// Runs SQL that needs no parameters and returns no rows (schema, transactions).
void execSql(sqlite3 *db, const char *sql);

// Rolls back the transaction in progress, if any, without throwing.
void rollbackIfOpen(sqlite3 *db);

// Runs `work` in one write transaction: everything it writes stays, or
// nothing does.
template <typename F> void inTransaction(sqlite3 *db, F work)
{
    execSql(db, "BEGIN IMMEDIATE");
    try {
        work();
        execSql(db, "COMMIT");
    } catch (...) {
        rollbackIfOpen(db);
        throw;
    }
}
