/*
 * Checks the state behind the profits screen by writing repairs and sales into a temporary shop
 * file, letting a screen state load them, and comparing the title, the amounts and the chart bars
 * with figures worked out by hand. In tests of the whole screen the database is created before the
 * state, and each load or period change is a task that must be run to its end before anything is
 * read. Language and privacy are program-wide settings, so they are put back after each test. The
 * cases concentrate on calendar edges, overlapping loads, masking and failed reads.
 */
#include "bare_figures.h"
#include "data_manager.h"
#include "i18n.h"
#include "model_contract.h"
#include "privacy_mode.h"
#include "profits_screen_state.h"
#include "run_task.h"
#include "test_database.h"
#include "test_sale.h"

#include <QSignalSpy>
#include <QTest>

#include <ctime>

using namespace Qt::StringLiterals;

namespace
{
// Without an explicit zone QDateTime takes local time, so these moments depend on the zone set in
// initTestCase. Parts left out default to zero: at(2024, 4, 1) is midnight.
Moment at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0)
{
    return Moment(QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms)));
}

// Total and paid amount are equal, so nothing is left owing and the tests can expect the whole sum
// as both repair revenue and repair profit. The task is finished before returning, so a later load
// finds the row.
void addRepairPaid(double paid, const Moment &date)
{
    Repair repair;
    repair.customerName = u"Customer"_s;
    repair.totalPrice = paid;
    repair.paidAmount = paid;
    repair.date = date;
    TestTasks::run(DataManager::addRepair(repair));
}

// The profit expected later is selling minus purchase, which may be negative: 100 and 80 give -20.
void addSale(double purchase, double selling, const Moment &date)
{
    TestTasks::run(DataManager::addSale(testSale(purchase, selling, date)));
}

void addSaleToday(double purchase, double selling)
{
    addSale(purchase, selling, Moment::now());
}

// Reads through data(), as a view does. An invalid QVariant is a meaningful answer here: it stands
// for a profit that must not be drawn, as opposed to a profit of zero.
QVariant chartValue(const ProfitsScreenState &state, int row, ProfitChartModel::Role role)
{
    return state.chart()->data(state.chart()->index(row), role);
}

// The key order is the order of every expected list below, and index 1, the product profit, is
// also read on its own by the privacy and failed-load tests. Reordering the keys means changing
// those too.
QStringList shownAmounts(const ProfitsScreenState &state)
{
    QStringList texts;
    for (const char *key :
         {"repairProfit", "productProfit", "productRevenue", "productCapital", "totalProfit", "totalRevenue"})
        texts << state.amounts().value(QString::fromLatin1(key)).toString();
    return texts;
}
} // namespace

class TestProfitsScreenState : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A zone with daylight-saving changes, so that stepping by calendar
        // day can be told apart from stepping by 24 hours.
        qputenv("TZ", "Europe/Paris");
        // Makes the C library read the changed TZ again; setting the variable alone need not
        // affect conversions already set up.
        tzset();
        // In summer time 1 April 00:30 is 22:30 UTC on 31 March. Going back 24 hours reaches 22:30
        // UTC on 30 March, which is 23:30 in winter time. A zone without the change would give 31
        // March, and the run stops here instead of letting the daylight-saving rows pass for
        // nothing.
        QVERIFY2(at(2024, 4, 1, 0, 30).dateTime().addSecs(-24 * 3600).date() == QDate(2024, 3, 30),
                 "the daylight-saving zone is not in effect");
    }

    // Qt Test calls this after each test function and each data row, also after a failure. Tests
    // that set no language rely on the Arabic restored here.
    void cleanup()
    {
        PrivacyMode::instance()->setHideProfits(false);
        I18n::instance()->setLanguage(u"ar"_s);
    }

    void opensOnTodayLikeTheDashboard()
    {
        TestDatabase db;
        addSaleToday(1500, 2500);
        ProfitsScreenState state;
        checkModelContract(state.chart());
        I18n::instance()->setLanguage(u"en"_s);
        // Read before any load: the daily period and its title must already be there when the
        // screen opens.
        QCOMPARE(state.selectedPeriod(), u"daily"_s);
        QVERIFY(state.hasPeriodTitle());
        TestTasks::run(state.loadProfit());
        QVERIFY(!state.isLoading());
        // U+2066 and U+2069 are the left-to-right isolate and its terminator, which keep the
        // digits of the date in order inside right-to-left text.
        QCOMPARE(state._getPeriodText(),
                 u"Daily \u2066"_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s) + QChar(0x2069));
        // One sale bought at 1500 and sold at 2500 gives 1000 profit. With no repairs the totals
        // equal the product figures.
        QCOMPARE(bare(shownAmounts(state)), (QStringList{u"0.00 د.ج"_s, u"1000.00 د.ج"_s, u"2500.00 د.ج"_s,
                                                         u"1500.00 د.ج"_s, u"1000.00 د.ج"_s, u"2500.00 د.ج"_s}));
    }

    // Months and years land on the first midnight of the new period, whereas days keep their time
    // of day down to the millisecond.
    void arrowsStepToTheNeighbouringPeriod_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<Moment>("from");
        QTest::addColumn<int>("direction");
        QTest::addColumn<Moment>("to");
        QTest::addColumn<QString>("title");

        // February 2024 has no 31st, so the step must go by month and not carry the day number
        // along: 31 March 10:15 becomes 1 February 00:00.
        QTest::newRow("month back from the 31st")
            << u"monthly"_s << at(2024, 3, 31, 10, 15) << -1 << at(2024, 2, 1) << u"Monthly \u20662024-02\u2069"_s;
        QTest::newRow("December on to January")
            << u"monthly"_s << at(2024, 12, 15, 8) << +1 << at(2025, 1, 1) << u"Monthly \u20662025-01\u2069"_s;
        QTest::newRow("January back to December")
            << u"monthly"_s << at(2024, 1, 1) << -1 << at(2023, 12, 1) << u"Monthly \u20662023-12\u2069"_s;
        QTest::newRow("year back") << u"yearly"_s << at(2024, 6, 15, 14, 30) << -1 << at(2023, 1, 1)
                                   << u"Yearly \u20662023\u2069"_s;
        QTest::newRow("year on") << u"yearly"_s << at(2024, 12, 31, 23, 59) << +1 << at(2025, 1, 1)
                                 << u"Yearly \u20662025\u2069"_s;
        QTest::newRow("day back into a leap day") << u"daily"_s << at(2024, 3, 1, 10, 15) << -1
                                                  << at(2024, 2, 29, 10, 15) << u"Daily \u20662024-02-29\u2069"_s;
        QTest::newRow("day on across the year") << u"daily"_s << at(2024, 12, 31, 23, 59, 59, 999) << +1
                                                << at(2025, 1, 1, 23, 59, 59, 999) << u"Daily \u20662025-01-01\u2069"_s;
        // 31 March 2024 lasts 23 hours in this zone: 24 hours back from
        // 1 April 00:30 would land on 30 March.
        QTest::newRow("day back across the spring change")
            << u"daily"_s << at(2024, 4, 1, 0, 30) << -1 << at(2024, 3, 31, 0, 30) << u"Daily \u20662024-03-31\u2069"_s;
        // 27 October 2024 lasts 25 hours: 24 hours on from 00:30 would
        // reach 23:30 the same day.
        QTest::newRow("day on across the autumn change")
            << u"daily"_s << at(2024, 10, 27, 0, 30) << +1 << at(2024, 10, 28, 0, 30)
            << u"Daily \u20662024-10-28\u2069"_s;
    }

    void arrowsStepToTheNeighbouringPeriod()
    {
        QFETCH(QString, period);
        QFETCH(Moment, from);
        QFETCH(int, direction);
        QFETCH(Moment, to);
        QFETCH(QString, title);

        TestDatabase db;
        ProfitsScreenState state;
        checkModelContract(state.chart());
        I18n::instance()->setLanguage(u"en"_s);
        // Chosen before the moment is set, so that the step is the only thing that moves the
        // moment away from its starting value.
        TestTasks::run(state.selectPeriod(period));
        state.setSelectedMoment(from);
        TestTasks::run(state.step(direction));
        QCOMPARE(state.selectedMoment().toText(), to.toText());
        QCOMPARE(state._getPeriodText(), title);
        QVERIFY(!state.isLoading());
    }

    // Only the title follows the period. Stepping back from 4 January 09:45 gives 3 January, and
    // the yearly view then says 2024 while the moment still holds 3 January 09:45, not the start
    // of the year.
    void switchingPeriodKeepsTheMoment()
    {
        TestDatabase db;
        ProfitsScreenState state;
        checkModelContract(state.chart());
        I18n::instance()->setLanguage(u"fr"_s);
        state.setSelectedMoment(at(2024, 1, 4, 9, 45));
        TestTasks::run(state.step(-1));
        QCOMPARE(state._getPeriodText(), u"Quotidien \u20662024-01-03\u2069"_s);
        TestTasks::run(state.selectPeriod(u"yearly"_s));
        QCOMPARE(state._getPeriodText(), u"Annuel \u20662024\u2069"_s);
        QCOMPARE(state.selectedMoment(), at(2024, 1, 3, 9, 45));
    }

    void lifetimeHidesTheTitleAndReturnsToNow()
    {
        TestDatabase db;
        ProfitsScreenState state;
        checkModelContract(state.chart());
        // A date far in the past, so that the return to today on choosing the lifetime is visible.
        state.setSelectedMoment(at(2020, 5, 5));
        TestTasks::run(state.selectPeriod(u"lifetime"_s));
        QVERIFY(!state.hasPeriodTitle());
        QCOMPARE(state.selectedMoment().dateTime().date(), QDate::currentDate());
        // Keeps the exact moment, not just its day, so that even a small shift by the step would
        // be noticed.
        const Moment now = state.selectedMoment();
        TestTasks::run(state.step(-1)); // no arrows on this period
        QCOMPARE(state.selectedMoment(), now);
        TestTasks::run(state.selectPeriod(u"daily"_s));
        QVERIFY(state.hasPeriodTitle());
        QCOMPARE(state._getPeriodText(),
                 u"يومي \u2066"_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s) + QChar(0x2069));
    }

    void periodsCoverTheirCalendarSpan_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<Moment>("moment");
        QTest::addColumn<double>("repairMoney");

        // Repairs of the fixture: 1 on 29 Feb 23:59:59.999, 10 on 1 March
        // 00:00, 100 on 31 March 23:59:59.999, 1000 on 1 April 00:00 (2024),
        // 10000 on 31 December 2023 23:59:59.999.
        QTest::newRow("month from its first midnight to its last millisecond")
            << u"monthly"_s << at(2024, 3, 15, 13) << 110.0;
        QTest::newRow("month from a late moment of its last day") << u"monthly"_s << at(2024, 3, 31, 23, 30) << 110.0;
        QTest::newRow("leap February") << u"monthly"_s << at(2024, 2, 1) << 1.0;
        QTest::newRow("year 2024") << u"yearly"_s << at(2024, 7, 1, 12) << 1111.0;
        QTest::newRow("year 2023 from its first midnight") << u"yearly"_s << at(2023, 1, 1) << 10000.0;
    }

    void periodsCoverTheirCalendarSpan()
    {
        QFETCH(QString, period);
        QFETCH(Moment, moment);
        QFETCH(double, repairMoney);

        TestDatabase db;
        // Each repair is a different power of ten, so the sum tells which ones were counted. March
        // gives 10 + 100 = 110, and a stray neighbour would show as an extra 1 or 1000; the year
        // 2024 gives 1 + 10 + 100 + 1000 = 1111, without the 10000 of the year before.
        addRepairPaid(1, at(2024, 2, 29, 23, 59, 59, 999));
        addRepairPaid(10, at(2024, 3, 1));
        addRepairPaid(100, at(2024, 3, 31, 23, 59, 59, 999));
        addRepairPaid(1000, at(2024, 4, 1));
        addRepairPaid(10000, at(2023, 12, 31, 23, 59, 59, 999));

        ProfitsScreenState state;
        checkModelContract(state.chart());
        TestTasks::run(state.selectPeriod(period));
        state.setSelectedMoment(moment);
        // The period was loaded for the present moment above, so the figures have to be read again
        // for the moment just set.
        TestTasks::run(state.loadProfit());
        const Report report = state.report();
        QCOMPARE(report.repairProfit, repairMoney);
        QCOMPARE(report.totalProfit, repairMoney);
        QCOMPARE(report.totalRevenue, repairMoney);
        // Repairs alone must leave the product figures, and the total capital, untouched.
        for (double zero : {report.productProfit, report.productRevenue, report.productCapital, report.totalCapital})
            QCOMPARE(zero, 0.0);
    }

    void monthCountsItsSalesAndDrawsOneBarPerDay()
    {
        TestDatabase db;
        // 10 March 2024: a sale at its last millisecond and a job; 11 March:
        // a sale at midnight, at a loss. Nothing else that month.
        addSale(1500, 2500, at(2024, 3, 10, 23, 59, 59, 999));
        addRepairPaid(300, at(2024, 3, 10, 9));
        addSale(100, 80, at(2024, 3, 11));
        ProfitsScreenState state;
        checkModelContract(state.chart());
        I18n::instance()->setLanguage(u"en"_s);
        state.setSelectedMoment(at(2024, 3, 15, 12));
        TestTasks::run(state.selectPeriod(u"monthly"_s));

        // Products: profit 1000 - 20 = 980, revenue 2500 + 80 = 2580, capital 1500 + 100 = 1600.
        // The repair adds 300 to both totals: profit 1280 and revenue 2880.
        QCOMPARE(bare(shownAmounts(state)), (QStringList{u"300.00 د.ج"_s, u"980.00 د.ج"_s, u"2580.00 د.ج"_s,
                                                         u"1600.00 د.ج"_s, u"1280.00 د.ج"_s, u"2880.00 د.ج"_s}));
        const ProfitChartModel *chart = state.chart();
        // March has 31 days and each gets a bar, also those without money. The row is the day
        // number minus one, so row 9 is 10 March.
        QCOMPARE(chart->count(), 31);
        QCOMPARE(chartValue(state, 0, ProfitChartModel::LabelRole), u"1"_s);
        QCOMPARE(chartValue(state, 9, ProfitChartModel::ProductRevenueRole), 2500.0);
        QCOMPARE(chartValue(state, 9, ProfitChartModel::RepairRevenueRole), 300.0);
        // The sale's 1000 and the repair's 300 fall into the same bar, although one is at 09:00
        // and the other in the last millisecond of the day.
        QCOMPARE(chartValue(state, 9, ProfitChartModel::ProfitRole), 1300.0);
        // The loss of the sale at midnight belongs to 11 March, not to the day it follows, and
        // keeps its sign.
        QCOMPARE(chartValue(state, 10, ProfitChartModel::ProfitRole), -20.0);
        QCOMPARE(chartValue(state, 30, ProfitChartModel::RevenueRole), 0.0);
        // The highest single bar, 2500 + 300 on 10 March, not the month's sum of 2880.
        QCOMPARE(chart->maxRevenue(), 2800.0);
        QCOMPARE(chart->minProfit(), -20.0);
        QCOMPARE(chart->bestRow(), 9);
        QCOMPARE(chart->accessibleName(), u"Revenue and profit chart"_s);
        QCOMPARE(chart->accessibleDescription(),
                 u"Monthly \u20662024-03\u2069 — highest bar: 10, \u20662800.00 د.ج\u2069."_s);

        // The year: one bar per month, named in the interface language.
        TestTasks::run(state.selectPeriod(u"yearly"_s));
        QCOMPARE(chart->count(), 12);
        // Row 2 is March, which now gathers the whole month: 2580 from sales and 300 from the
        // repair.
        QCOMPARE(chartValue(state, 2, ProfitChartModel::RevenueRole), 2880.0);
        QCOMPARE(chartValue(state, 1, ProfitChartModel::RevenueRole), 0.0);
        QCOMPARE(chartValue(state, 0, ProfitChartModel::LabelRole), u"Jan"_s);
        // The language changes with no load in between, so month names and the description have to
        // follow the current language when they are read.
        I18n::instance()->setLanguage(u"fr"_s);
        QCOMPARE(chartValue(state, 0, ProfitChartModel::LabelRole), u"janv."_s);
        QCOMPARE(chart->accessibleDescription(),
                 u"Annuel \u20662024\u2069 — barre la plus haute : mars, \u20662880.00 د.ج\u2069."_s);
        I18n::instance()->setLanguage(u"ar"_s);
        QCOMPARE(chartValue(state, 0, ProfitChartModel::LabelRole), u"جانفي"_s);

        // The lifetime: a bar per year up to this one, the empty ones at zero.
        TestTasks::run(state.selectPeriod(u"lifetime"_s));
        // The first bar is 2024, the year of the records added here, and the + 1 counts both ends:
        // in 2026 there would be three bars.
        QCOMPARE(chart->count(), QDate::currentDate().year() - 2024 + 1);
        QCOMPARE(chartValue(state, 0, ProfitChartModel::LabelRole), u"2024"_s);
    }

    // The profit line stops at today: a day of this month, or a month of
    // this year, not yet come has no profit to draw, not a zero. Earlier
    // periods, hours and years are drawn whole.
    void chartDrawsNoProfitForWhatIsToCome_data()
    {
        QTest::addColumn<int>("grouping");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<int>("bars");
        QTest::addColumn<int>("firstToCome"); // the first row without a profit

        const QDateTime now(QDate(2024, 3, 15), QTime(12, 0));
        // Today is 15 March at row 14 and still has a profit; row 15, the 16th, is the first
        // without one.
        QTest::newRow("this month") << int(ChartGrouping::Day) << QDate(2024, 3, 2) << 31 << 15;
        // A first missing row equal to the number of bars means that no row is missing.
        QTest::newRow("last month") << int(ChartGrouping::Day) << QDate(2024, 2, 20) << 29 << 29;
        // Zero means that not even the first row has a profit.
        QTest::newRow("next month") << int(ChartGrouping::Day) << QDate(2024, 4, 1) << 30 << 0;
        QTest::newRow("this year") << int(ChartGrouping::Month) << QDate(2024, 3, 15) << 12 << 3;
        QTest::newRow("last year") << int(ChartGrouping::Month) << QDate(2023, 6, 1) << 12 << 12;
        // The hours after noon are still to come, yet all 24 keep a profit: the cut applies to
        // days and months only.
        QTest::newRow("today's hours") << int(ChartGrouping::Hour) << QDate(2024, 3, 15) << 24 << 24;
    }
    void chartDrawsNoProfitForWhatIsToCome()
    {
        QFETCH(int, grouping);
        QFETCH(QDate, day);
        QFETCH(int, bars);
        QFETCH(int, firstToCome);
        // Filled by hand with a fixed present moment, so the result depends neither on a shop file
        // nor on the clock.
        ProfitChartModel chart;
        // One bar with money on the first day (or hour, or month).
        ChartBucket first{grouping == int(ChartGrouping::Hour) ? 0 : 1, 0.0, 500.0, 200.0};
        chart.setBars(ChartGrouping(grouping), day, {first}, u"t"_s, QDateTime(QDate(2024, 3, 15), QTime(12, 0)));
        QCOMPARE(chart.count(), bars);
        // Only the first bar was given money. The other rows up to today must still answer with a
        // valid profit, while later ones answer with an invalid value.
        for (int row = 0; row < bars; ++row) {
            const QVariant profit = chart.data(chart.index(row), ProfitChartModel::ProfitRole);
            QVERIFY2(profit.isValid() == (row < firstToCome), qPrintable(QString::number(row)));
        }
        if (firstToCome > 0)
            QCOMPARE(chart.data(chart.index(0), ProfitChartModel::ProfitRole), 200.0);
    }

    // Two sales one millisecond apart on either side of midnight. Only the earlier belongs to 10
    // March and falls into the 23:00 bar; the later one, wrongly taken in, would show up in row 0.
    void dayChartHasTwentyFourHours()
    {
        TestDatabase db;
        addSale(100, 300, at(2024, 3, 10, 23, 59, 59, 999));
        addSale(100, 300, at(2024, 3, 11));
        ProfitsScreenState state;
        checkModelContract(state.chart());
        state.setSelectedMoment(at(2024, 3, 10, 8));
        TestTasks::run(state.loadProfit());
        QCOMPARE(state.chart()->count(), 24);
        QCOMPARE(chartValue(state, 23, ProfitChartModel::LabelRole), u"23:00"_s);
        QCOMPARE(chartValue(state, 23, ProfitChartModel::ProductRevenueRole), 300.0);
        QCOMPARE(chartValue(state, 0, ProfitChartModel::ProductRevenueRole), 0.0);
        QCOMPARE(state.chart()->accessibleDescription(),
                 u"يومي \u20662024-03-10\u2069 — أعلى عمود: 23:00، \u2066300.00 د.ج\u2069."_s);
    }

    void privacyMasksTheChartsProfitAndAmounts()
    {
        TestDatabase db;
        addSaleToday(1500, 2500);
        ProfitsScreenState state;
        checkModelContract(state.chart());
        I18n::instance()->setLanguage(u"en"_s);
        TestTasks::run(state.loadProfit());
        // The sale was made just now, so its row depends on the hour of the run and has to be
        // asked for.
        const int row = state.chart()->bestRow();
        QVERIFY(row >= 0);
        // The spies start after the load, so they count only what the privacy switch causes.
        QSignalSpy redraws(state.chart(), &QAbstractItemModel::dataChanged);
        QSignalSpy texts(state.chart(), &ProfitChartModel::textsChanged);

        PrivacyMode::instance()->setHideProfits(true);
        QCOMPARE(redraws.count(), 1);
        QCOMPARE(texts.count(), 1);
        QVERIFY(state.chart()->masked());
        QVERIFY(chartValue(state, row, ProfitChartModel::MaskedRole).toBool());
        // The number itself is withheld, not just its text; otherwise the line could still be
        // drawn from it.
        QVERIFY(!chartValue(state, row, ProfitChartModel::ProfitRole).isValid());
        for (auto role : {ProfitChartModel::ProfitTextRole, ProfitChartModel::ProductRevenueTextRole,
                          ProfitChartModel::RepairRevenueTextRole})
            QCOMPARE(chartValue(state, row, role), u"********"_s);
        QVERIFY(state.chart()->accessibleDescription().endsWith(u", ********."_s));
        // The bars themselves stay: only the profit line is hidden.
        QCOMPARE(chartValue(state, row, ProfitChartModel::RevenueRole), 2500.0);

        // No load follows, so the figures must have been kept behind the mask: 2500 - 1500 = 1000
        // comes back.
        PrivacyMode::instance()->setHideProfits(false);
        QCOMPARE(chartValue(state, row, ProfitChartModel::ProfitRole), 1000.0);
        QCOMPARE(bare(chartValue(state, row, ProfitChartModel::ProfitTextRole).toString()), u"1000.00 د.ج"_s);
    }

    void emptyPeriodSaysSo()
    {
        TestDatabase db;
        ProfitsScreenState state;
        checkModelContract(state.chart());
        I18n::instance()->setLanguage(u"en"_s);
        state.setSelectedMoment(at(2020, 5, 5));
        TestTasks::run(state.selectPeriod(u"monthly"_s));
        // With no money in any bar there is no highest one: the row is -1, and callers must check
        // it before using it as an index. The description switches to a sentence without bar and
        // amount.
        QCOMPARE(state.chart()->bestRow(), -1);
        QCOMPARE(state.chart()->maxRevenue(), 0.0);
        QCOMPARE(state.chart()->accessibleDescription(), u"Monthly \u20662020-05\u2069 — no sales and no repairs."_s);
    }

    void lifetimeCountsEverythingUpToTheEndOfToday()
    {
        TestDatabase db;
        ProfitsScreenState state;
        checkModelContract(state.chart());
        TestTasks::run(state.selectPeriod(u"lifetime"_s));
        // Repairs already in the fresh shop file are counted by the lifetime too, so the final
        // check looks only at what is added to this sum.
        const double seeded = state.report().repairProfit;

        const QDate today = QDate::currentDate();
        addRepairPaid(1, at(1990, 1, 1));
        // The last millisecond of today is counted and the first moment of tomorrow is not, so 1 +
        // 10 = 11 is added and the 100 stays out.
        addRepairPaid(10, Moment(QDateTime(today, QTime(23, 59, 59, 999))));
        addRepairPaid(100, Moment(today.addDays(1).startOfDay()));
        // Whatever time of day the moment carries.
        state.setSelectedMoment(Moment(QDateTime(today, QTime(0, 0, 1))));
        TestTasks::run(state.loadProfit());
        QCOMPARE(state.report().repairProfit, seeded + 11.0);
    }

    // Both orders are tried, so that the result cannot come from one period simply being slower or
    // being preferred.
    void theLatestStartedLoadDecides_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("daily, then monthly") << u"daily"_s << u"monthly"_s;
        QTest::newRow("monthly, then daily") << u"monthly"_s << u"daily"_s;
    }

    // Two loads in flight at once, awaited in either order: the figures and
    // the title are those of the one started last.
    void theLatestStartedLoadDecides()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        TestDatabase db;
        addSaleToday(1500, 2500);
        ProfitsScreenState state;
        checkModelContract(state.chart());
        // QCoro tasks start running when called, so both loads are under way before either is
        // awaited. Awaiting the later one first leaves the earlier one to finish last, when it
        // must not overwrite the newer result.
        auto earlier = state.selectPeriod(first);
        auto later = state.selectPeriod(second);
        TestTasks::run(std::move(later));
        TestTasks::run(std::move(earlier));
        QVERIFY(!state.isLoading());
        QCOMPARE(state.selectedPeriod(), second);
        // Both periods contain today's sale, so this figure shows that a result arrived but not
        // whose it is; the number of bars below decides that.
        QCOMPARE(state.report().productProfit, 1000.0);
        // The chart is the second's: hours of the day or days of the month.
        QCOMPARE(state.chart()->count(), second == u"daily"_s ? 24 : QDate::currentDate().daysInMonth());
    }

    void privacyMasksAllSixAmountsWithoutReloading()
    {
        TestDatabase db;
        addSaleToday(1500, 2500);
        ProfitsScreenState state;
        checkModelContract(state.chart());
        TestTasks::run(state.loadProfit());
        // Watched only after the load, so the single signal expected comes from the privacy
        // switch.
        QSignalSpy redraws(&state, &ProfitsScreenState::amountsChanged);

        PrivacyMode::instance()->setHideProfits(true);
        QCOMPARE(redraws.count(), 1);
        QCOMPARE(bare(shownAmounts(state)), QStringList(6, u"********"_s));
        // Single numbers formatted on request obey the switch too, not only the six stored
        // amounts.
        QCOMPARE(state._formatNumber(1500), u"********"_s);

        PrivacyMode::instance()->setHideProfits(false);
        QCOMPARE(bare(shownAmounts(state)).at(1), u"1000.00 د.ج"_s);
        // Unlike the amounts passed through bare(), this text is compared with its isolates in
        // place.
        QCOMPARE(state._formatNumber(1500), u"\u20661500.00 د.ج\u2069"_s);
    }

    // Title, selected period and figures always describe the same period.
    void failedLoadPutsBackThePeriodOfTheShownFigures_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("another period") << u"monthly"_s;
        QTest::newRow("previous day") << u"previous"_s;
        QTest::newRow("next day") << u"next"_s;
    }

    void failedLoadPutsBackThePeriodOfTheShownFigures()
    {
        TestDatabase db;
        addSaleToday(1500, 2500);
        ProfitsScreenState state;
        checkModelContract(state.chart());
        I18n::instance()->setLanguage(u"en"_s);
        TestTasks::run(state.loadProfit());
        // Title and moment are kept from the successful load; after the failure both must be
        // exactly these again.
        const QString title = state._getPeriodText();
        const Moment moment = state.selectedMoment();
        // Renaming makes the reads fail while keeping the rows, so the same file can be made whole
        // later in the test.
        QVERIFY(db.exec(u"ALTER TABLE repairs RENAME TO repairs_elsewhere"_s));
        // The longer periods read the day totals: they go too.
        QVERIFY(db.exec(u"ALTER TABLE daily_totals RENAME TO totals_elsewhere"_s));

        QFETCH(QString, change);
        // At least two signals are expected: one as the title moves to the requested period and
        // one as it returns to the old one.
        QSignalSpy titles(&state, &ProfitsScreenState::periodTextChanged);
        if (change == u"previous"_s)
            TestTasks::run(state.step(-1));
        else if (change == u"next"_s)
            TestTasks::run(state.step(+1));
        else
            TestTasks::run(state.selectPeriod(change));

        QVERIFY(!state.isLoading());
        QCOMPARE(state.selectedPeriod(), u"daily"_s);
        QCOMPARE(state._getPeriodText(), title);
        // Compared in full, so a step that failed must give back the time of day as well as the
        // date.
        QCOMPARE(state.selectedMoment().dateTime(), moment.dateTime());
        QCOMPARE(bare(shownAmounts(state)).at(1), u"1000.00 د.ج"_s);
        // The view was told to draw the title again.
        QVERIFY(titles.count() >= 2);

        // Once the file is whole again the next choice loads as usual.
        QVERIFY(db.exec(u"ALTER TABLE repairs_elsewhere RENAME TO repairs"_s));
        QVERIFY(db.exec(u"ALTER TABLE totals_elsewhere RENAME TO daily_totals"_s));
        // A failed load must not leave the state stuck: this choice takes effect and the title no
        // longer is the daily one.
        TestTasks::run(state.selectPeriod(u"monthly"_s));
        QCOMPARE(state.selectedPeriod(), u"monthly"_s);
        QVERIFY(state._getPeriodText() != title);
    }
};

// Runs with a QCoreApplication, so no display is needed. The .moc file is included below because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestProfitsScreenState)
#include "tst_profits_screen_state.moc"
