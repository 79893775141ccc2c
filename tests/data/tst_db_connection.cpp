// What the jobs rely on from the connection and statement interface, held
// against both engines: the same cases run on the file and on the test
// server (skipped when there is none, see test_server.h).
#include "data_error.h"
#include "db_connection.h"
#include "pg_sql.h"
#include "sqlite_connection.h"
#include "test_server.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

// Runs one set of checks on a database interface against a local SQLite file and a test server,
// and checks the SQL translation the server needs on its own. The flag given to the constructor
// picks the engine, and other() is the one place that opens connections, for the engine under test
// as well as for a rival. Each case gets a new connection and an empty table t, while the file or
// server lives for the whole run. main() runs the translation cases first, then this class once
// per engine, and merges the results into one exit status.
class TestDbConnection : public QObject
{
    Q_OBJECT

public:
    explicit TestDbConnection(bool server) : m_onServer(server) {}

private:
    const bool m_onServer;
    QTemporaryDir m_dir;
    // Declared before m_engine, so that on destruction the connection goes before the server it
    // came from.
    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<DbConnection> m_engine;
    DbConnection &db() { return *m_engine; }

    // A second connection to the same data, waiting at most 100 ms for a lock.
    std::unique_ptr<DbConnection> other()
    {
        // The same path on each call is what makes separate connections share their data.
        if (!m_onServer)
            return SqliteConnection::open(m_dir.filePath(QStringLiteral("c.db")), false, 100);
        auto connection = m_server->connect();
        connection->exec("SET lock_timeout = '100ms'");
        return connection;
    }

    qint64 count()
    {
        // COUNT(*) yields one row even for an empty table, so -1 can't be mistaken for a real
        // count.
        Statement st(db(), "SELECT COUNT(*) FROM t");
        return st.next() ? st.integer(0) : -1;
    }

private slots:
    void initTestCase()
    {
        if (!m_onServer)
            return;
        // A skip here makes Qt Test skip the remaining cases of this run too, so none of them
        // meets a null m_server.
        if (!TestServer::available())
            QSKIP("no test server (TELLIVAN_TEST_PG)");
        m_server = std::make_unique<TestServer>();
    }
    void init()
    {
        m_engine = other();
        // Only t is rebuilt between cases. The stored version and other tables stay in the file or
        // on the server, so a case that depends on them must not assume a reset.
        db().execute("DROP TABLE IF EXISTS t; CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, n INTEGER, x REAL)");
    }
    void cleanup() { m_engine.reset(); }
    void cleanupTestCase() { m_server.reset(); }

    void cellsKeepTheirKindAndText()
    {
        Statement insert(db(), "INSERT INTO t (name, n, x) VALUES (?, ?, ?)");
        // 1 << 40 is 1099511627776, too large for 32 bits, so a column or binding narrowed to int
        // would show up here. The chained binds fill the placeholders from left to right.
        insert.bind(QStringLiteral("شاشة 13 ✓")).bind(qint64(1) << 40).bind(2.5).run();
        QCOMPARE(insert.changes(), 1);
        QCOMPARE(insert.lastInsertId(), 1);

        Statement st(db(), "SELECT id, name, n, x, NULL AS empty FROM t");
        QVERIFY(st.next());
        QCOMPARE(st.kind(1), CellKind::Text);
        QCOMPARE(st.text(1), QStringLiteral("شاشة 13 ✓"));
        QCOMPARE(st.kind(2), CellKind::Integer);
        QCOMPARE(st.integer(2), qint64(1) << 40);
        QCOMPARE(st.kind(3), CellKind::Real);
        QCOMPARE(st.real(3), 2.5);
        QCOMPARE(st.kind(4), CellKind::Null);
        QCOMPARE(st.columnIndex("empty"), 4);
        QCOMPARE(st.columnIndex("absent"), -1);
        QVERIFY(!st.next());

        // An empty text stays a text, whether or not the QString is null.
        Statement(db(), "INSERT INTO t (name) VALUES (?)").bind(QString()).run();
        // This is the second insert into a fresh table, hence id 2.
        Statement empty(db(), "SELECT name FROM t WHERE id = 2");
        QVERIFY(empty.next());
        // The kind is the check that matters: in Qt a null QString equals an empty one, so the
        // text comparison alone would also accept a NULL read back as a null string.
        QCOMPARE(empty.kind(0), CellKind::Text);
        QCOMPARE(empty.text(0), QString(""));
    }

    // A run left after its first row starts over at the next run, with its
    // parameters cleared: a prepared statement is kept for the connection's
    // life and shared by every job.
    void aStatementStartsEachRunAfresh()
    {
        db().execute("INSERT INTO t (name) VALUES ('a'), ('b'), ('c')");
        const QByteArray sql = "SELECT name FROM t WHERE name >= ? ORDER BY name";
        {
            // Rows b and c match but only b is read, so the run is abandoned with c still waiting.
            // The braces end this Statement before the same SQL is used again.
            Statement st(db(), sql);
            st.bind(QStringLiteral("b"));
            QVERIFY(st.next());
            QCOMPARE(st.text(0), QStringLiteral("b"));
        }
        {
            // If the earlier binding of b had survived, this would return a row.
            Statement unbound(db(), sql);
            QVERIFY(!unbound.next()); // an unbound parameter is NULL: no row
        }
        // Getting a shows that the run begins at the first row and doesn't carry on at c, where
        // the first one stopped.
        Statement again(db(), sql);
        again.bind(QStringLiteral("a"));
        QVERIFY(again.next());
        QCOMPARE(again.text(0), QStringLiteral("a"));
    }

    void aTransactionKeepsAllOrNothing()
    {
        // The exception comes out of inTransaction() with its own type, after the insert has been
        // undone; the count of 0 below proves the undoing.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, inTransaction(db(), [&] {
                                     Statement(db(), "INSERT INTO t (name) VALUES ('kept?')").run();
                                     throw std::runtime_error("failed midway");
                                 }));
        QVERIFY(!db().inTransaction());
        QCOMPARE(count(), 0);

        inTransaction(db(), [&] {
            Statement(db(), "INSERT INTO t (name) VALUES ('one')").run();
            Statement(db(), "INSERT INTO t (name) VALUES ('two')").run();
        });
        QCOMPARE(count(), 2);
        db().rollback(); // nothing open: nothing happens
        QCOMPARE(count(), 2);
    }

    void failuresAreDataErrorsOfTheirKind()
    {
        // Unknown names are reported by prepare() itself, before anything is run.
        QVERIFY_THROWS_EXCEPTION(DataError, db().prepare("SELECT nonsense FROM nowhere"));
        QVERIFY_THROWS_EXCEPTION(DataError, db().execute("INSERT INTO missing VALUES (1)"));
        Statement(db(), "INSERT INTO t (id) VALUES (1)").run();
        try {
            Statement(db(), "INSERT INTO t (id) VALUES (1)").run();
            QFAIL("a second row with the same key was written");
        } catch (const DataError &error) {
            QCOMPARE(int(error.kind()), int(DataError::Kind::Storage));
        }

        // Another connection's exclusive lock: waited for, then Busy.
        const auto second = other();
        // db() was opened through other() as well, so it also gives up after 100 ms and this case
        // can't hang on the lock.
        second->begin(DbConnection::Lock::Exclusive);
        try {
            db().begin(DbConnection::Lock::Exclusive);
            QFAIL("two writers at once");
        } catch (const DataError &error) {
            QCOMPARE(int(error.kind()), int(DataError::Kind::Busy));
        }
        second->rollback();
        // A begin() that failed must not leave the connection believing it has a transaction open.
        QVERIFY(!db().inTransaction());
    }

    // The engines' own words: the stored version, the catalogue, the
    // case-blind search with its wildcards, the digit pattern.
    void theEnginesSayTheSameThings()
    {
        // Holds only while no earlier case in the same run stores a version, since init() doesn't
        // reset it.
        QCOMPARE(db().userVersion(), 0);
        db().begin();
        db().setUserVersion(6);
        db().commit();
        QCOMPARE(db().userVersion(), 6);
        db().execute("CREATE INDEX IF NOT EXISTS idx_t_name ON t(name)");
        QVERIFY(db().tableNames().contains("t"));
        QVERIFY(db().indexNames().contains("idx_t_name"));

        db().execute("INSERT INTO t (name) VALUES ('Screen 13'), ('screen 14'), ('SCREENS'), ('Écran'), ('écran'), "
                     "('50% off'), ('a_b'), ('a\\b'), ('2000000000017'), ('20000000000171'), ('2x00000000017')");
        // A null pattern means the condition has no placeholder to bind. Joining the names lets
        // one comparison check both which rows match and their order.
        const auto matching = [&](const QByteArray &where, const QString &pattern) {
            Statement st(db(), "SELECT name FROM t WHERE " + where + " ORDER BY name");
            if (!pattern.isNull())
                st.bind(pattern);
            QStringList names;
            while (st.next())
                names.append(st.text(0));
            return names.join(QLatin1Char('|'));
        };
        const QByteArray like = db().likeIgnoringAsciiCase("name");
        // The order is by byte value: C (0x43) sorts before c (0x63), so SCREENS precedes Screen
        // 13, and lower-case s comes last.
        QCOMPARE(matching(like, QStringLiteral("%screen%")), QStringLiteral("SCREENS|Screen 13|screen 14"));
        // Letters beyond ASCII keep their case; no escape character.
        QCOMPARE(matching(like, QStringLiteral("%cran")), QStringLiteral("Écran|écran"));
        QCOMPARE(matching(like, QStringLiteral("é%")), QStringLiteral("écran"));
        // The underscore stands for any one character, so it also matches the backslash, which
        // sorts first (0x5C before 0x5F).
        QCOMPARE(matching(like, QStringLiteral("a_b")), QStringLiteral("a\\b|a_b"));
        QCOMPARE(matching(like, QStringLiteral("a\\b")), QStringLiteral("a\\b"));
        // The pattern is %\%% once C++ has read it: a backslash anywhere. Were the backslash an
        // escape, this would find '50% off' instead.
        QCOMPARE(matching(like, QStringLiteral("%\\%%")), QStringLiteral("a\\b"));
        // A 2 followed by exactly 12 digits, 13 characters in all. The other two candidates fail
        // for having 14 characters and for the x. The condition takes no parameter, hence the null
        // pattern.
        QCOMPARE(matching(db().isDigitsAfter("name", '2', 12), QString()), QStringLiteral("2000000000017"));
    }

    // Names in lowerCamelCase read back as written; sums of integers are
    // integers and sums of reals reals; a parameter may be used twice.
    void resultsReadAsTheFileGivesThem()
    {
        db().execute("CREATE TABLE IF NOT EXISTS camel (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                     "sellingPrice REAL NOT NULL DEFAULT 0.0, isForRepair INTEGER DEFAULT 0, "
                     "productName TEXT NOT NULL)");
        // The flags add up to 1 and the three rows get counted below. 1e15 + 0.5 fits a double
        // exactly but not a 4-byte float.
        for (const auto &[price, flag] : std::initializer_list<std::pair<double, int>>{{0.1, 0}, {0.2, 1}, {1e15 + 0.5, 0}}) {
            Statement insert(db(), "INSERT INTO camel (sellingPrice, isForRepair, productName) VALUES (?, ?, ?) "
                                   "RETURNING id");
            insert.bind(price).bind(qint64(flag)).bind(QStringLiteral("p"));
            QVERIFY(insert.next());
            QCOMPARE(insert.kind(0), CellKind::Integer);
            // Finishes the run that next() began and must not insert again: three passes of this
            // loop have to leave three rows, as COUNT(*) checks below.
            insert.run();
            Statement(db(), "SELECT 1").run(); // another statement between runs
        }
        // Two values serve three places: ?1 is both the suffix and the operand in WHERE, so 'p' ||
        // 'ab' gives pab.
        Statement st(db(), "SELECT SUM(isForRepair) AS repairs, SUM(sellingPrice) AS total, COUNT(*) AS n, "
                           "MAX(productName) AS productName, MAX(productName) || ?1 AS twice FROM camel "
                           "WHERE id >= ?2 AND ?1 <> ''");
        QCOMPARE(st.columnIndex("productName"), 3);
        st.bind(QStringLiteral("ab")).bind(qint64(1));
        QVERIFY(st.next());
        // PostgreSQL sums BIGINT columns as NUMERIC, yet the caller must still see an integer, as
        // SQLite gives.
        QCOMPARE(st.kind(0), CellKind::Integer);
        QCOMPARE(st.integer(0), 1);
        QCOMPARE(st.kind(1), CellKind::Real);
        QCOMPARE(st.real(1), 0.1 + 0.2 + (1e15 + 0.5));
        QCOMPARE(st.kind(2), CellKind::Integer);
        QCOMPARE(st.integer(2), 3);
        QCOMPARE(st.text(4), QStringLiteral("pab"));
    }
};

// The server's translation of the jobs' SQL.
class TestPgSql : public QObject
{
    Q_OBJECT

private slots:
    // Supplies the rows for translate(), which fetches the columns by these names and runs once
    // per row. No connection is involved, so these cases run without a server.
    void translate_data()
    {
        QTest::addColumn<QByteArray>("sql");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<int>("parameters");
        QTest::newRow("placeholders") << QByteArray("SELECT * FROM t WHERE a = ? AND b = ?")
                                      << QByteArray("SELECT * FROM t WHERE a = $1 AND b = $2") << 2;
        // Four placeholders but three parameters, because ?1 returns and keeps its number.
        QTest::newRow("numbered") << QByteArray("WHERE d >= ?1 AND d < ?2 LIMIT ?3 OFFSET ?1")
                                  << QByteArray("WHERE d >= $1 AND d < $2 LIMIT $3 OFFSET $1") << 3;
        // Question marks in literals, quoted names and line comments are plain text and take no
        // number, so the only real placeholder becomes $1. The comment ends at the newline.
        QTest::newRow("quotes kept") << QByteArray("SELECT '?', \"a?b\", x -- why?\n FROM t WHERE y = ?")
                                     << QByteArray("SELECT '?', \"a?b\", x -- why?\n FROM t WHERE y = $1") << 1;
        QTest::newRow("doubled quote") << QByteArray("SELECT 'it''s ?', ?") << QByteArray("SELECT 'it''s ?', $1")
                                       << 1;
        // PostgreSQL folds unquoted names to lower case, so mixed-case ones need quotes to read
        // back as written. The quotes go around the column alone, not the alias before the dot,
        // and all-capital words such as SUM stay bare.
        QTest::newRow("camel names") << QByteArray("SELECT s.productId, SUM(sellingPrice) AS revenue FROM sales s")
                                     << QByteArray("SELECT s.\"productId\", SUM(\"sellingPrice\") AS revenue FROM sales s")
                                     << 0;
        // REAL has to widen because it is only 4 bytes in PostgreSQL, and the "C" collation gives
        // text the byte order that the sorted searches above expect.
        QTest::newRow("table") << QByteArray("CREATE TABLE IF NOT EXISTS units (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                             "imei TEXT NOT NULL UNIQUE, price REAL DEFAULT 0.0, isSold INTEGER)")
                               << QByteArray("CREATE TABLE IF NOT EXISTS units (id BIGINT GENERATED BY DEFAULT AS "
                                             "IDENTITY PRIMARY KEY, imei TEXT COLLATE \"C\" NOT NULL UNIQUE, price "
                                             "DOUBLE PRECISION DEFAULT 0.0, \"isSold\" BIGINT)")
                               << 0;
        QTest::newRow("without rowid") << QByteArray("CREATE TABLE d (day TEXT PRIMARY KEY) WITHOUT ROWID")
                                       << QByteArray("CREATE TABLE d (day TEXT COLLATE \"C\" PRIMARY KEY)") << 0;
        // Integers widen in a cast too, but TEXT gets its collation only in a table definition.
        // The e in 1.5e3 belongs to the number and is left alone.
        QTest::newRow("cast outside a table") << QByteArray("SELECT CAST(x AS INTEGER), CAST(y AS TEXT), 1.5e3")
                                              << QByteArray("SELECT CAST(x AS BIGINT), CAST(y AS TEXT), 1.5e3") << 0;
    }
    void translate()
    {
        QFETCH(QByteArray, sql);
        QFETCH(QByteArray, expected);
        QFETCH(int, parameters);
        const PgSql::Translated out = PgSql::translate(sql);
        QCOMPARE(out.sql, expected);
        QCOMPARE(out.parameters, parameters);
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    TestPgSql sql;
    TestDbConnection file(false);
    TestDbConnection server(true);
    int status = QTest::qExec(&sql, argc, argv);
    // qExec() returns 0 only when nothing failed, so combining the results with OR keeps an
    // earlier failure from being hidden by a later clean run.
    status |= QTest::qExec(&file, argc, argv);
    status |= QTest::qExec(&server, argc, argv);
    return status;
}
#include "tst_db_connection.moc"
