#pragma once

// The one way the data layer's jobs reach the database: a connection that
// prepares statements and runs transactions, and statements that take
// parameters, step through their rows and read their columns. An engine
// implements the pair (SqliteConnection for the shop's file); the jobs never
// see more of it than this. Worker thread only.

#include "cell_reader.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QList>
#include <QVariant>
#include <array>

// One prepared statement of a connection. Parameters are numbered from 1 in
// the order of the SQL's placeholders.
class DbStatement
{
public:
    virtual ~DbStatement() = default;

    virtual void bindNull(int index) = 0;
    virtual void bindInteger(int index, qint64 value) = 0;
    virtual void bindReal(int index, double value) = 0;
    virtual void bindText(int index, QByteArrayView utf8) = 0;

    // Runs the statement on the first call of a run, then moves to the next
    // row: true while there is one. Throws DataError.
    virtual bool step() = 0;
    // Ready for the next run: the rows dropped and the parameters cleared.
    virtual void reset() noexcept = 0;

    virtual int columnCount() const = 0;
    virtual QByteArrayView columnName(int column) const = 0;
    virtual CellKind kind(int column) const = 0;
    virtual qint64 integer(int column) const = 0;
    virtual double real(int column) const = 0;
    virtual QByteArrayView utf8(int column) const = 0; // valid until the next step

    virtual qint64 changes() const = 0;      // rows changed by the last run
    virtual qint64 lastInsertId() const = 0; // the key of the row the last run inserted
};

// One connection to the shop's data. Besides statements and transactions,
// it answers the few things that each engine says in its own words (the
// stored schema version, the catalogue of tables and indexes, a pattern
// match), so that the jobs stay free of engine tests.
class DbConnection
{
public:
    enum class Lock {
        Write,     // other readers go on; other writers wait
        Exclusive, // nobody else reads or writes (the schema's upgrade)
    };

    virtual ~DbConnection() = default;

    // The statement for `sql`, prepared once for the life of the connection
    // and kept by it. Throws DataError.
    virtual DbStatement &prepare(const QByteArray &sql) = 0;
    // Runs SQL that takes no parameters and returns no rows (the schema,
    // settings); statements may be separated by semicolons. Throws DataError.
    virtual void execute(const QByteArray &sql) = 0;

    virtual void begin(Lock lock = Lock::Write) = 0;
    virtual void commit() = 0;
    // Rolls back the transaction in progress, if any; never throws.
    virtual void rollback() noexcept = 0;
    virtual bool inTransaction() const = 0;

    // The engine's own words.
    // The schema version the data keeps: 0 when it has none yet.
    virtual int userVersion() = 0;
    // Sets it, inside the caller's transaction.
    virtual void setUserVersion(int version) = 0;
    virtual QList<QByteArray> tableNames() = 0;
    virtual QList<QByteArray> indexNames() = 0;
    // Refreshes the planner's statistics where they are stale; may do nothing.
    virtual void refreshStatistics() = 0;
    // A condition: `column` LIKE the next parameter, with "%" and "_" as
    // wildcards, no escape character, and ASCII letters matched whatever
    // their case (other letters exactly).
    virtual QByteArray likeIgnoringAsciiCase(const QByteArray &column) const = 0;
    // A condition: `column` is `first` followed by exactly `digits` more
    // decimal digits, nothing else.
    virtual QByteArray isDigitsAfter(const QByteArray &column, char first, int digits) const = 0;
    // The file's triggers (see daily_totals.cpp) are written for SQLite.
    virtual bool runsSqliteTriggers() const { return false; }
};

// One run of a prepared statement: binds the parameters in order, steps, and
// makes the statement ready for its next run when it goes out of scope.
class Statement
{
public:
    Statement(DbConnection &db, const QByteArray &sql) : m_st(db.prepare(sql)) {}
    ~Statement() { m_st.reset(); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    Statement &bind(qint64 value)
    {
        m_st.bindInteger(m_next++, value);
        return *this;
    }
    Statement &bind(double value)
    {
        m_st.bindReal(m_next++, value);
        return *this;
    }
    Statement &bind(const QString &value)
    {
        m_st.bindText(m_next++, value.toUtf8());
        return *this;
    }
    Statement &bindNull()
    {
        m_st.bindNull(m_next++);
        return *this;
    }
    Statement &bind(const QVariant &value); // NULL, integer, real or text

    bool next() { return m_st.step(); } // true while there is a row; throws DataError
    void run()                          // steps to the end
    {
        while (next()) {
        }
    }
    qint64 changes() const { return m_st.changes(); }
    qint64 lastInsertId() const { return m_st.lastInsertId(); }

    CellKind kind(int column) const { return m_st.kind(column); }
    qint64 integer(int column) const { return m_st.integer(column); }
    double real(int column) const { return m_st.real(column); }
    QString text(int column) const { return QString::fromUtf8(m_st.utf8(column)); }
    QByteArrayView utf8(int column) const { return m_st.utf8(column); } // valid until the next step
    int columnIndex(const char *name) const;                              // -1 when absent

private:
    DbStatement &m_st;
    int m_next = 1;
};

inline Statement &Statement::bind(const QVariant &value)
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

inline int Statement::columnIndex(const char *name) const
{
    const int count = m_st.columnCount();
    for (int i = 0; i < count; ++i)
        if (m_st.columnName(i) == QByteArrayView(name))
            return i;
    return -1;
}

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

// Runs `work` in one write transaction: everything it writes stays, or
// nothing does.
template <typename F> void inTransaction(DbConnection &db, F work)
{
    db.begin();
    try {
        work();
        db.commit();
    } catch (...) {
        db.rollback();
        throw;
    }
}
