/*
 * Copies whole tables between a shop's file and a PostgreSQL server, in either direction, through
 * the common DbConnection interface. Both directions list the source's tables, check their names
 * and pass rows through copyTable with their ids unchanged. Towards the server, the copy first
 * checks the database's version and contents, then writes, sets the id sequences and compares
 * figures in one transaction that commits when both sides agree. Towards a file, the rows are read
 * in a single server transaction into a temporary file, which takes the final name after it has
 * been closed.
 */
#include "server_copy.h"

#include "data_source.h"
#include "db_connection.h"
#include "pg_connection.h"
#include "schema.h"
#include "sqlite_connection.h"
#include "statement_reads.h"
#include "text_forms.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace
{

// Tables that the file keeps for itself: made anew from the rows.
bool copied(const QByteArray &table)
{
    // Names starting with sqlite_ belong to SQLite itself, such as the sqlite_sequence table
    // behind AUTOINCREMENT.
    return table != "daily_totals" && !table.startsWith("sqlite_");
}

// Names from a catalogue are still checked before they become SQL.
void checkName(const QByteArray &name)
{
    // Table and column names cannot be bound as parameters, so they are joined into the SQL text
    // as they stand, without quotes. "sale_links" passes; "2x" and "a b" throw.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(QString::fromLatin1(name)).hasMatch())
        throw DataError(DataError::Kind::Storage, QStringLiteral("unexpected table or column name %1")
                                                       .arg(QString::fromUtf8(name)));
}

QList<QByteArray> columnsOf(DbConnection &db, const QByteArray &table)
{
    // The columns are read from the prepared statement without stepping it, so an empty table
    // gives its names too.
    DbStatement &st = db.prepare("SELECT * FROM " + table + " LIMIT 0");
    QList<QByteArray> columns;
    for (int i = 0; i < st.columnCount(); ++i) {
        // columnName() returns a view into the statement's memory, hence the copy.
        columns.append(st.columnName(i).toByteArray());
        checkName(columns.last());
    }
    return columns;
}

// Every row of `table` from one connection to the other, the same columns.
qint64 copyTable(DbConnection &from, DbConnection &to, const QByteArray &table)
{
    const QList<QByteArray> columns = columnsOf(from, table);
    // The first "?" is already in this text, so the loop starts at 1. Columns id and name give
    // "(id, name) VALUES (?, ?)".
    QByteArray insert = "INSERT INTO " + table + " (" + columns.join(", ") + ") VALUES (?";
    for (qsizetype i = 1; i < columns.size(); ++i)
        insert += ", ?";
    insert += ")";
    // The columns are named in both statements, so the two tables may keep them in different
    // orders.
    Statement read(from, "SELECT " + columns.join(", ") + " FROM " + table);
    qint64 rows = 0;
    while (read.next()) {
        Statement write(to, insert);
        for (int c = 0; c < columns.size(); ++c) {
            // The kind is asked for each cell, because SQLite may store different types in one
            // column from row to row.
            switch (read.kind(c)) {
            case CellKind::Null:
                write.bindNull();
                break;
            case CellKind::Integer:
                write.bind(read.integer(c));
                break;
            case CellKind::Real:
                write.bind(read.real(c));
                break;
            default:
                write.bind(read.text(c));
                break;
            }
        }
        write.run();
        ++rows;
    }
    return rows;
}

// The count and the sum of every column that holds numbers, as the owner
// reads amounts: to the cent.
QStringList figuresOf(DbConnection &db, const QByteArray &table, const QList<QByteArray> &columns)
{
    QByteArray sql = "SELECT COUNT(*)";
    // Counts the filled cells of each column, so a value lost as NULL shows even when the row
    // count agrees. Over an empty table SUM gives NULL, which is read as 0 below.
    for (const QByteArray &column : columns)
        sql += ", SUM(CASE WHEN " + column + " IS NULL THEN 0 ELSE 1 END)";
    sql += " FROM " + table;
    QStringList figures;
    {
        Statement st(db, sql);
        if (st.next())
            for (int i = 0; i <= columns.size(); ++i)
                figures.append(QString::number(st.kind(i) == CellKind::Null ? 0 : st.integer(i)));
    }
    for (const QByteArray &column : columns) {
        // Only the columns that hold numbers are summed.
        Statement kind(db, "SELECT " + column + " FROM " + table + " WHERE " + column + " IS NOT NULL LIMIT 1");
        // The first value found decides for the whole column. A column with no values gets no sum;
        // its count of 0 is already in the figures.
        if (!kind.next() || (kind.kind(0) != CellKind::Integer && kind.kind(0) != CellKind::Real))
            continue;
        Statement sum(db, "SELECT SUM(" + column + ") FROM " + table);
        // An aggregate without GROUP BY gives one row even for an empty table, so the result needs
        // no test.
        sum.next();
        figures.append(QString::fromLatin1(column) + QLatin1Char('=') + TextForms::twoDecimals(readNumber(sum, 0)));
    }
    return figures;
}

QList<QByteArray> tablesToCopy(DbConnection &db)
{
    QList<QByteArray> tables;
    for (const QByteArray &table : db.tableNames())
        if (copied(table)) {
            checkName(table);
            tables.append(table);
        }
    return tables;
}

void checkServer(PgConnection &server)
{
    const int version = Schema::storedVersion(server);
    // Version 0 without tables is a fresh database and passes. Version 0 with tables means the
    // database belongs to something else.
    if (version == 0 && !server.tableNames().isEmpty())
        throw DataError(DataError::Kind::ForeignTables,
                        QStringLiteral("%1 holds tables and no Tellivan version").arg(server.serverName()),
                        server.serverName());
    // With Schema::version at 6, a server at 7 is refused, while one at 4 passes here.
    if (version > Schema::version)
        throw DataError(DataError::Kind::UnsupportedVersion, QStringLiteral("Version %1").arg(version));
}

} // namespace

void ServerCopy::check(const QString &conninfo, const QString &password)
{
    PgConnection::checkConninfo(conninfo);
    const auto server = PgConnection::open(conninfo, password);
    checkServer(*server);
}

qint64 ServerCopy::moveToServer(DbConnection &from, const QString &conninfo, const QString &password)
{
    PgConnection::checkConninfo(conninfo);
    const auto server = PgConnection::open(conninfo, password);
    return copyToServer(from, *server, false);
}

qint64 ServerCopy::copyToServer(DbConnection &from, PgConnection &to, bool replace)
{
    PgConnection *server = &to;
    checkServer(*server);
    // Runs before the copy's own transaction, so rolling the copy back does not undo it. The
    // server's table list is read afterwards to include the tables made here.
    DataSource::prepareTables(*server, false);
    const QList<QByteArray> tables = tablesToCopy(from);
    const QList<QByteArray> there = server->tableNames();
    qint64 rows = 0;
    server->begin(DbConnection::Lock::Exclusive);
    try {
        // A full pass over the tables before the first row is copied: a missing table, or one that
        // already holds rows, ends the job early.
        for (const QByteArray &table : tables) {
            if (!there.contains(table))
                throw DataError(DataError::Kind::MissingTable, QStringLiteral("the server has no table %1")
                                                                   .arg(QString::fromLatin1(table)));
            if (replace) {
                // Part of the transaction, so a restore that fails later gets the old rows back
                // with the rollback.
                Statement(*server, "DELETE FROM " + table).run();
                continue;
            }
            Statement holds(*server, "SELECT COUNT(*) FROM " + table);
            if (readCount(holds) > 0)
                throw DataError(DataError::Kind::ForeignTables,
                                QStringLiteral("%1 already holds rows in %2")
                                    .arg(server->serverName(), QString::fromLatin1(table)),
                                server->serverName());
        }
        for (const QByteArray &table : tables) {
            rows += copyTable(from, *server, table);
            // New rows take the keys after the highest copied one.
            const QList<QByteArray> columns = columnsOf(from, table);
            if (columns.contains("id")) {
                // Writing ids explicitly does not advance a PostgreSQL sequence, so the next new
                // row would collide with a copied one. With false as the last argument, setval
                // makes the next key the given number itself: a highest id of 41 gives 42, and an
                // empty table gives 1.
                Statement next(*server, "SELECT setval(pg_get_serial_sequence(?, 'id'), "
                                        "COALESCE((SELECT MAX(id) FROM " + table + "), 0) + 1, false)");
                next.bind(QString::fromLatin1(table)).run();
            }
            const QStringList mine = figuresOf(from, table, columns);
            // Uses the source's column list for both sides, so the figures line up one by one.
            const QStringList theirs = figuresOf(*server, table, columns);
            if (mine != theirs)
                throw DataError(DataError::Kind::Storage,
                                QStringLiteral("%1 differs after the copy: %2 on the file, %3 on the server")
                                    .arg(QString::fromLatin1(table), mine.join(u' '), theirs.join(u' ')));
        }
        // Inside the try, so a commit that fails is rolled back as well.
        server->commit();
    } catch (...) {
        server->rollback();
        throw;
    }
    return rows;
}

void ServerCopy::writeSnapshot(PgConnection &server, const QString &path)
{
    const QString part = path + QStringLiteral(".part");
    // A file left by an interrupted run would otherwise be opened and filled a second time.
    QFile::remove(part);
    {
        // The enclosing block closes this connection before the rename, since Windows does not
        // rename an open database file.
        const auto file = SqliteConnection::open(part, false, DataSource::busyTimeoutMs);
        DataSource::prepareTables(*file, false);
        const QList<QByteArray> inFile = file->tableNames();
        server.exec("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
        try {
            // Inside the try, so a failure to start on the file also ends the server's
            // transaction.
            file->begin();
            // Tables the new file does not have are passed over. No counter has to be set as on
            // the server: SQLite raises an AUTOINCREMENT counter itself when a larger id is
            // inserted.
            for (const QByteArray &table : tablesToCopy(server))
                if (inFile.contains(table))
                    copyTable(server, *file, table);
            file->commit();
            server.exec("COMMIT");
        } catch (...) {
            file->rollback();
            server.rollback();
            QFile::remove(part);
            throw;
        }
        // Has to wait for the commit, because SQLite cannot leave WAL mode inside a transaction.
        // Leaving it folds the log into the database, so the one file renamed below holds all the
        // rows.
        file->execute("PRAGMA journal_mode = DELETE");
    }
    // QFile::rename does not overwrite, so an existing file has to go first; the rename is tried
    // when that succeeded.
    if ((QFileInfo::exists(path) && !QFile::remove(path)) || !QFile::rename(part, path)) {
        QFile::remove(part);
        throw DataError(DataError::Kind::FolderNotWritable, QStringLiteral("Cannot write %1").arg(path),
                        QFileInfo(path).absolutePath());
    }
}
