#include "load_guard.h"

#include <QMap>
#include <QTest>
#include <memory>

namespace
{
// Runs loads named by letters against one guard and writes down what each
// was told, in order. The guard answers synchronously: no event loop needed.
class Loads
{
public:
    std::unique_ptr<LoadGuard> guard = std::make_unique<LoadGuard>();
    QMap<QString, quint64> tickets;
    QStringList log;

    // The guard goes first, as a page's does: the loads it tells to give up
    // still write to the log.
    ~Loads() { guard.reset(); }

    void step(const QString &step)
    {
        const QString verb = step.section(QLatin1Char(' '), 0, 0);
        const QString name = step.section(QLatin1Char(' '), 1);
        if (verb == QLatin1String("begin"))
            tickets[name] = guard->begin();
        else if (verb == QLatin1String("enter"))
            enter(name);
        else if (verb == QLatin1String("leave"))
            guard->leave(tickets.value(name));
        else if (verb == QLatin1String("settle"))
            settle(name);
        else if (verb == QLatin1String("close"))
            guard.reset();
        else
            QFAIL(qPrintable(step));
    }

private:
    QCoro::Task<> enter(QString name)
    {
        const std::optional<quint64> ticket = co_await guard->enter();
        if (ticket) {
            tickets[name] = *ticket;
            log << name + QStringLiteral(" runs");
        } else {
            log << name + QStringLiteral(" gives up");
        }
    }
    QCoro::Task<> settle(QString name)
    {
        co_await guard->settled();
        log << name + QStringLiteral(" settled");
    }
};
} // namespace

class TestLoadGuard : public QObject
{
    Q_OBJECT

private slots:
    // Steps: "begin X" (a load that runs at once), "enter X" (one that takes
    // its turn), "leave X", "settle X" (a caller waiting for the newest load
    // to finish), "close" (the page goes away). `newest` is the one load whose
    // result may still be shown, among those that got a ticket.
    void newestLoadWins_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<QString>("newest");

        QTest::newRow("of loads that run at once, only the last may show its result")
            << QStringList{"begin a", "begin b"} << QStringList{} << "b";
        QTest::newRow("a load alone runs at once") << QStringList{"enter a"} << QStringList{"a runs"} << "a";
        QTest::newRow("a load overtaken while it runs may not show its result")
            << QStringList{"enter a", "enter b"} << QStringList{"a runs"} << "";
        QTest::newRow("the next load runs when the one in flight leaves")
            << QStringList{"enter a", "enter b", "leave a"} << QStringList{"a runs", "b runs"} << "b";
        QTest::newRow("a waiting load overtaken never runs")
            << QStringList{"enter a", "enter b", "enter c", "leave a"} << QStringList{"a runs", "c runs"} << "c";
        QTest::newRow("a load overtaken while waiting gives up once the newest has finished")
            << QStringList{"enter a", "enter b", "enter c", "leave a", "leave c"}
            << QStringList{"a runs", "c runs", "b gives up"} << "c";
        QTest::newRow("settled waits for the newest load, not the one in flight")
            << QStringList{"enter a", "enter b", "settle x", "leave a", "leave b"}
            << QStringList{"a runs", "b runs", "x settled"} << "b";
        QTest::newRow("settled with nothing loading returns at once")
            << QStringList{"enter a", "leave a", "settle x"} << QStringList{"a runs", "x settled"} << "a";
        QTest::newRow("loads still waiting give up when the page goes away")
            << QStringList{"enter a", "enter b", "settle x", "close"}
            << QStringList{"a runs", "b gives up", "x settled"} << "";
    }
    void newestLoadWins()
    {
        QFETCH(QStringList, script);
        QFETCH(QStringList, told);
        QFETCH(QString, newest);

        Loads loads;
        for (const QString &step : std::as_const(script))
            loads.step(step);
        QCOMPARE(loads.log, told);
        if (!loads.guard)
            return;
        for (auto it = loads.tickets.cbegin(); it != loads.tickets.cend(); ++it)
            QCOMPARE(loads.guard->isNewest(it.value()), it.key() == newest);
    }
};

QTEST_GUILESS_MAIN(TestLoadGuard)
#include "tst_load_guard.moc"
