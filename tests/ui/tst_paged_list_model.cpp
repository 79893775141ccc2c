/*
 * Scripts the paging model through loads that are answered by hand, so answers can come late or
 * out of order. A filter, or a paging move that changes the page, queues a pending load holding a
 * ticket and the filter of that moment. Answering it filters the in-memory store and hands one
 * page of rows to the model, unless a newer load has begun since. After each script the page, the
 * totals, the rows and the loading flag are compared with the table. Two smaller cases cover
 * nested flows and the page label.
 */
#include "i18n.h"
#include "paged_list_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace
{
// A list over an in-memory store whose loads the test answers by hand, in any
// order, the way a screen's awaited data arrives. Each answer does what a
// screen's loadData does after its awaits.
class FakeList : public PagedListModel
{
    Q_OBJECT

public:
    enum Role { NameRole = Qt::UserRole };
    Q_ENUM(Role)

    struct Load {
        quint64 ticket;
        QString prefix;
        int page;
    };

    QStringList store;
    QString prefix; // the filter: names starting with it
    // Oldest first, as requestLoad appends. Answering one takes it out and moves the later ones
    // down, so "answer 1" and then "answer 0" answers the newer of two loads before the older.
    QList<Load> pending;

    int recordCount() const override { return int(m_rows.size()); }
    QVariant roleData(int row, int role) const override { return role == NameRole ? m_rows.at(row) : QVariant(); }
    // An empty list gives an empty string here, which is what the empty-store row expects; at(0)
    // needs a row to exist.
    QString first() const { return m_rows.value(0); }

    // The page returns to 0 before the load is queued: "r1" leaves 20 of 120 names, a single page,
    // so staying on page 2 would ask for rows that do not exist.
    void setFilter(const QString &text)
    {
        prefix = text;
        setCurrentPage(0);
        requestLoad();
    }
    void answer(int which)
    {
        // Taken out before the ticket is checked, so a dropped load also leaves the queue and
        // "answer 0" then means the next one.
        const Load load = pending.takeAt(which);
        // A stale answer changes no rows and no total. It also skips endLoad, so the list keeps
        // loading until the newest load is answered.
        if (!isNewest(load.ticket))
            return;
        QStringList matching;
        for (const QString &name : std::as_const(store))
            if (name.startsWith(load.prefix))
                matching << name;
        // The total must be set before the slice is cut, because it can move the current page
        // back. With 60 names left and page 2 on display, the page becomes 1 and mid(50, 50) gives
        // 10 rows; a slice cut from the old page would start at 100 and be empty.
        setRowTotal(matching.size());
        replaceRows(m_rows, matching.mid(currentPage() * pageSize(), pageSize()));
        endLoad(load.ticket);
    }
    void reload() { requestLoad(); }
    using PagedListModel::beginFlow;
    using PagedListModel::endFlow;
    // Only the ticket and the filter's state are captured now. The store is read in answer(), so
    // names dropped before the answer are already missing from it.
    void requestLoad() override { pending.append({beginLoad(), prefix, currentPage()}); }

private:
    // The page on display, not the whole match: the total is passed to the model separately.
    QStringList m_rows;
};

// The padding to three digits keeps prefixes countable. Of 120 names "r1" matches r100 to r119, 20
// in all; unpadded it would also take r1 and r10 to r19, making 31.
QStringList names(int count)
{
    QStringList all;
    for (int i = 0; i < count; ++i)
        all << QStringLiteral("r%1").arg(i, 3, 10, QLatin1Char('0'));
    return all;
}
} // namespace

class TestPagedListModel : public QObject
{
    Q_OBJECT

private slots:
    // Each script starts with one load pending and runs steps: "answer N"
    // answers the Nth pending load (0 the oldest), "filter X", "drop N" removes
    // N names from the end of the store, "reload", and the four paging moves.
    void pagingFiltersAndStaleLoads_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QStringList>("script");
        // Pages are numbered from 0, while "pages" is a total that stays at 1 even for an empty
        // store.
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("first");
        QTest::addColumn<bool>("loading");

        QTest::newRow("empty store: one empty page")
            << 0 << QStringList{"answer 0"} << 0 << 1 << 0 << QStringLiteral("") << false;
        QTest::newRow("fifty fill one page, next does nothing")
            << 50 << QStringList{"answer 0", "next"} << 0 << 1 << 50 << QStringLiteral("r000") << false;
        QTest::newRow("fifty-one: the second page holds one")
            << 51 << QStringList{"answer 0", "next", "answer 0"} << 1 << 2 << 1 << QStringLiteral("r050") << false;
        QTest::newRow("last, then first") << 120 << QStringList{"answer 0", "last", "answer 0", "first", "answer 0"}
                                          << 0 << 3 << 50 << QStringLiteral("r000") << false;
        QTest::newRow("next, then previous")
            << 120 << QStringList{"answer 0", "next", "answer 0", "previous", "answer 0"} << 0 << 3 << 50
            << QStringLiteral("r000") << false;
        QTest::newRow("previous on the first page does nothing")
            << 120 << QStringList{"answer 0", "previous", "first"} << 0 << 3 << 50 << QStringLiteral("r000") << false;
        QTest::newRow("a filter starts on the first page")
            << 120 << QStringList{"answer 0", "last", "answer 0", "filter r1", "answer 0"} << 0 << 1 << 20
            << QStringLiteral("r100") << false;
        // "next" and "last" leave two loads waiting. "answer 1" shows rows 100 to 119, and the
        // older load, now at index 0, must not replace them.
        QTest::newRow("the older load answering last is dropped")
            << 120 << QStringList{"answer 0", "next", "last", "answer 1", "answer 0"} << 2 << 3 << 20
            << QStringLiteral("r100") << false;
        // The page number moves as soon as "last" is called, but the rows wait for the answer:
        // page 2 is current while the first page's 50 rows are still on display.
        QTest::newRow("the older load answering first is dropped, still loading")
            << 120 << QStringList{"answer 0", "next", "last", "answer 0"} << 2 << 3 << 50 << QStringLiteral("r000")
            << true;
        QTest::newRow("a filter typed during a load wins") << 120 << QStringList{"filter r11", "answer 0", "answer 0"}
                                                           << 0 << 1 << 10 << QStringLiteral("r110") << false;
        QTest::newRow("a shrunk store moves back onto its last page")
            << 120 << QStringList{"answer 0", "last", "answer 0", "drop 60", "reload", "answer 0"} << 1 << 2 << 10
            << QStringLiteral("r050") << false;
    }
    void pagingFiltersAndStaleLoads()
    {
        QFETCH(int, stored);
        QFETCH(QStringList, script);
        QFETCH(int, page);
        QFETCH(int, pages);
        QFETCH(int, rows);
        QFETCH(QString, first);
        QFETCH(bool, loading);

        FakeList list;
        // Attached before the first load, so that every row change of the script is checked for
        // consistent model signals.
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy counted(&list, &PagedListModel::countChanged);
        list.store = names(stored);
        list.reload();
        for (const QString &step : std::as_const(script)) {
            const QString verb = step.section(QLatin1Char(' '), 0, 0);
            const QString arg = step.section(QLatin1Char(' '), 1);
            if (verb == QLatin1String("answer"))
                list.answer(arg.toInt());
            else if (verb == QLatin1String("filter"))
                list.setFilter(arg);
            else if (verb == QLatin1String("drop"))
                list.store.resize(list.store.size() - arg.toInt());
            else if (verb == QLatin1String("reload"))
                list.reload();
            else if (verb == QLatin1String("next"))
                list.nextPage();
            else if (verb == QLatin1String("previous"))
                list.previousPage();
            else if (verb == QLatin1String("first"))
                list.firstPage();
            else if (verb == QLatin1String("last"))
                list.lastPage();
            else
                QFAIL(qPrintable(step));
        }
        QCOMPARE(list.currentPage(), page);
        QCOMPARE(list.totalPages(), pages);
        QCOMPARE(list.rowCount(), rows);
        QCOMPARE(list.count(), rows);
        QCOMPARE(list.first(), first);
        QCOMPARE(list.isLoading(), loading);
        QCOMPARE(list.hasPreviousPage(), page > 0);
        QCOMPARE(list.hasNextPage(), page + 1 < pages);
        // A list that is empty from start to end has no change of count to announce.
        if (rows > 0)
            QVERIFY(!counted.isEmpty());
    }

    // Flows nest: of the four calls only the first begin and the last end change the flag, hence
    // two signals.
    void busyLastsFromTheFirstFlowToTheLast()
    {
        FakeList list;
        QSignalSpy changed(&list, &PagedListModel::busyChanged);
        list.beginFlow();
        list.beginFlow();
        list.endFlow();
        QVERIFY(list.busy());
        list.endFlow();
        QVERIFY(!list.busy());
        QCOMPARE(changed.count(), 2);
    }

    void pageLabelSpeaksTheInterfaceLanguage()
    {
        FakeList list;
        list.store = names(120);
        list.reload();
        // The total of 120 has to arrive first, for the label to say 3 pages; it counts from 1
        // where currentPage() counts from 0.
        list.answer(0);
        I18n::instance()->setLanguage(QStringLiteral("en"));
        QCOMPARE(list.pageLabel(), QStringLiteral("Page 1 of 3"));
        // The language is held by a shared instance and would outlast this case.
        I18n::instance()->setLanguage(QStringLiteral("ar"));
    }
};

QTEST_GUILESS_MAIN(TestPagedListModel)
#include "tst_paged_list_model.moc"
