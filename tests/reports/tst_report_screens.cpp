// What the two report screens share when the data file fails them: a load
// says why in red and keeps the figures on display, and a screen opened on
// the broken file shows zeros, never a part of the figures read before the
// failure.
#include "bare_figures.h"
#include "dashboard_screen_state.h"
#include "data_manager.h"
#include "messages.h"
#include "model_contract.h"
#include "profits_screen_state.h"
#include "run_task.h"
#include "test_database.h"
#include "test_sale.h"

#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace
{
// One report screen as the case drives it.
struct ReportScreen {
    std::function<std::unique_ptr<QObject>()> open;
    std::function<QCoro::Task<>(QObject &)> load;
    // A load of what the owner asks for next (another period where there is one).
    std::function<QCoro::Task<>(QObject &)> loadNext;
    // Its figures as shown, without their isolates: amounts, then counts.
    std::function<QStringList(QObject &)> figures;
    std::function<bool(QObject &)> isLoading;
};

QStringList amounts(const QVariantMap &shown, const QStringList &keys)
{
    QStringList texts;
    for (const QString &key : keys)
        texts << bare(shown.value(key).toString());
    return texts;
}

ReportScreen dashboard()
{
    const auto state = [](QObject &page) -> DashboardScreenState & {
        return static_cast<DashboardScreenState &>(page);
    };
    return {
        [] {
            auto page = std::make_unique<DashboardScreenState>();
            checkModelContract(page->lowStock());
            checkModelContract(page->bestSellers());
            return std::unique_ptr<QObject>(std::move(page));
        },
        [state](QObject &page) { return state(page).loadData(); },
        [state](QObject &page) { return state(page).loadData(); },
        [state](QObject &page) {
            return amounts(state(page).amounts(),
                           {u"repairProfit"_s, u"productProfit"_s, u"totalProfit"_s, u"totalRevenue"_s})
                   << QString::number(state(page).productCount());
        },
        [state](QObject &page) { return state(page).isLoading(); },
    };
}

ReportScreen profits()
{
    const auto state = [](QObject &page) -> ProfitsScreenState & { return static_cast<ProfitsScreenState &>(page); };
    return {
        [] {
            auto page = std::make_unique<ProfitsScreenState>();
            checkModelContract(page->chart());
            return std::unique_ptr<QObject>(std::move(page));
        },
        [state](QObject &page) { return state(page).loadProfit(); },
        [state](QObject &page) { return state(page).selectPeriod(u"monthly"_s); },
        [state](QObject &page) {
            return amounts(state(page).amounts(), {u"repairProfit"_s, u"productProfit"_s, u"productRevenue"_s,
                                                   u"productCapital"_s, u"totalProfit"_s, u"totalRevenue"_s});
        },
        [state](QObject &page) { return state(page).isLoading(); },
    };
}
} // namespace

class TestReportScreens : public QObject
{
    Q_OBJECT

private slots:
    void failedLoadShowsTheErrorAndKeepsPreviousFigures_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("breaking");   // SQL that makes the screen's reads fail
        QTest::addColumn<QString>("named");          // what every message says went wrong
        QTest::addColumn<QStringList>("loaded");     // the figures kept on display
        QTest::addColumn<QStringList>("openedLate"); // a screen opened on the broken file

        // The counts are read before the report fails; they are not shown alone.
        QTest::newRow("dashboard") << u"dashboard"_s << QStringList{u"ALTER TABLE sales RENAME TO sales_elsewhere"_s}
                                   << u"sales"_s
                                   << QStringList{u"0.00"_s, u"1000.00"_s, u"1000.00"_s, u"2500.00"_s, u"5"_s}
                                   << QStringList{u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0"_s};
        // The longer periods read the day totals: they go too.
        QTest::newRow("profits") << u"profits"_s
                                 << QStringList{u"ALTER TABLE repairs RENAME TO repairs_elsewhere"_s,
                                                u"ALTER TABLE daily_totals RENAME TO totals_elsewhere"_s}
                                 << u"no such table"_s
                                 << QStringList{u"0.00 د.ج"_s,    u"1000.00 د.ج"_s, u"2500.00 د.ج"_s,
                                                u"1500.00 د.ج"_s, u"1000.00 د.ج"_s, u"2500.00 د.ج"_s}
                                 << QStringList(6, u"0.00 د.ج"_s);
    }

    void failedLoadShowsTheErrorAndKeepsPreviousFigures()
    {
        QFETCH(QString, screen);
        QFETCH(QStringList, breaking);
        QFETCH(QString, named);
        QFETCH(QStringList, loaded);
        QFETCH(QStringList, openedLate);
        const ReportScreen report = screen == u"dashboard"_s ? dashboard() : profits();
        TestDatabase db;
        TestTasks::run(DataManager::addSale(testSale(1500, 2500, Moment::now())));
        const auto early = report.open();
        TestTasks::run(report.load(*early));
        QCOMPARE(report.figures(*early), loaded);
        for (const QString &sql : breaking)
            QVERIFY(db.exec(sql));

        QSignalSpy messages(Messages::instance(), &Messages::shown);
        const auto late = report.open();
        TestTasks::run(report.load(*late));
        TestTasks::run(report.loadNext(*early));

        QCOMPARE(messages.count(), 2);
        for (const auto &message : messages) {
            const QString text = message.at(0).toString();
            QVERIFY2(text.startsWith(u"خطأ في تحميل البيانات: "_s), qPrintable(text));
            QVERIFY2(text.contains(named), qPrintable(text));
            QCOMPARE(message.at(1).value<Outcome::Tone>(), Outcome::Failure);
        }
        QVERIFY(!report.isLoading(*late));
        QCOMPARE(report.figures(*late), openedLate);
        QVERIFY(!report.isLoading(*early));
        QCOMPARE(report.figures(*early), loaded);
    }
};

QTEST_GUILESS_MAIN(TestReportScreens)
#include "tst_report_screens.moc"
