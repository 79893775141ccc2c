// What the jobs rely on from the connection and statement interface, held
// against the SQLite engine. Written against DbConnection alone, so that
// another engine can be held to the same cases.
#include "data_error.h"
#include "db_connection.h"
#include "sqlite_connection.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

class TestDbConnection : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<SqliteConnection> m_engine;
    DbConnection &db() { return *m_engine; }

    qint64 count()
    {
        Statement st(db(), "SELECT COUNT(*) FROM t");
        return st.next() ? st.integer(0) : -1;
    }

private slots:
    void init()
    {
        m_engine = SqliteConnection::open(m_dir.filePath(QStringLiteral("c.db")), false, 100);
        db().execute("DROP TABLE IF EXISTS t; CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, n INTEGER, x REAL)");
    }
    void cleanup() { m_engine.reset(); }

    void cellsKeepTheirKindAndText()
    {
        Statement insert(db(), "INSERT INTO t (name, n, x) VALUES (?, ?, ?)");
        insert.bind(QStringLiteral("شاشة 13 ✓")).bind(qint64(1) << 40).bind(2.5).run();
        QCOMPARE(insert.changes(), 1);
        QCOMPARE(insert.lastInsertId(), 1);

        Statement st(db(), "SELECT id, name, n, x, NULL AS nothing FROM t");
        QVERIFY(st.next());
        QCOMPARE(st.kind(1), CellKind::Text);
        QCOMPARE(st.text(1), QStringLiteral("شاشة 13 ✓"));
        QCOMPARE(st.kind(2), CellKind::Integer);
        QCOMPARE(st.integer(2), qint64(1) << 40);
        QCOMPARE(st.kind(3), CellKind::Real);
        QCOMPARE(st.real(3), 2.5);
        QCOMPARE(st.kind(4), CellKind::Null);
        QCOMPARE(st.columnIndex("nothing"), 4);
        QCOMPARE(st.columnIndex("absent"), -1);
        QVERIFY(!st.next());
    }

    // A run left after its first row starts over at the next run, with its
    // parameters cleared: a prepared statement is kept for the connection's
    // life and shared by every job.
    void aStatementStartsEachRunAfresh()
    {
        db().execute("INSERT INTO t (name) VALUES ('a'), ('b'), ('c')");
        const QByteArray sql = "SELECT name FROM t WHERE name >= ? ORDER BY name";
        {
            Statement st(db(), sql);
            st.bind(QStringLiteral("b"));
            QVERIFY(st.next());
            QCOMPARE(st.text(0), QStringLiteral("b"));
        }
        {
            Statement unbound(db(), sql);
            QVERIFY(!unbound.next()); // an unbound parameter is NULL: no row
        }
        Statement again(db(), sql);
        again.bind(QStringLiteral("a"));
        QVERIFY(again.next());
        QCOMPARE(again.text(0), QStringLiteral("a"));
    }

    void aTransactionKeepsAllOrNothing()
    {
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
        QVERIFY_THROWS_EXCEPTION(DataError, db().prepare("SELECT nonsense FROM nowhere"));
        QVERIFY_THROWS_EXCEPTION(DataError, db().execute("INSERT INTO missing VALUES (1)"));
        Statement(db(), "INSERT INTO t (id) VALUES (1)").run();
        try {
            Statement(db(), "INSERT INTO t (id) VALUES (1)").run();
            QFAIL("a second row with the same key was written");
        } catch (const DataError &error) {
            QCOMPARE(int(error.kind()), int(DataError::Kind::Storage));
        }

        // Another connection's write lock: waited for, then Busy.
        const auto other = SqliteConnection::open(m_dir.filePath(QStringLiteral("c.db")), false, 100);
        other->begin(DbConnection::Lock::Exclusive);
        try {
            db().begin();
            QFAIL("two writers at once");
        } catch (const DataError &error) {
            QCOMPARE(int(error.kind()), int(DataError::Kind::Busy));
        }
        other->rollback();
        QVERIFY(!db().inTransaction());
    }
};

QTEST_GUILESS_MAIN(TestDbConnection)
#include "tst_db_connection.moc"
