#include "app_look.h"
#include "data_manager.h"
#include "test_database.h"

#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QtQuickTest>
#include <memory>

Q_IMPORT_QML_PLUGIN(TellivanPlugin)

// Material style, the program's fonts, and two jobs: one with notes and a long
// customer name, one without notes.
class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        applyAppLook();

        m_db = std::make_unique<TestDatabase>();
        TestTasks::run(DataManager::getRepairsCount());
        m_db->exec(QStringLiteral("DELETE FROM repairs"));

        Repair r;
        r.customerName = QStringLiteral("محمد الأمين بن عبد الرحمن الجزائري");
        r.customerPhone = QStringLiteral("0555123456");
        r.phoneType = QStringLiteral("Samsung A52");
        r.reason = QStringLiteral("شاشة مكسورة");
        r.notes = QStringLiteral("الزبون يريد الهاتف قبل يوم الخميس");
        r.totalPrice = 90;
        r.paidAmount = 30;
        r.remainingAmount = 60;
        r.date = Moment(QDateTime(QDate(2024, 3, 5), QTime(9, 7)));
        TestTasks::run(DataManager::addRepair(r));
        r.customerName = QStringLiteral("Sara");
        r.notes.clear();
        r.date = Moment(QDateTime(QDate(2024, 3, 4), QTime(9, 7)));
        TestTasks::run(DataManager::addRepair(r));
    }
    // The module lives at qrc:/Tellivan, which a test's engine does not search by itself.
    void qmlEngineAvailable(QQmlEngine *engine) { engine->addImportPath(QStringLiteral("qrc:/")); }
    void cleanupTestCase() { m_db.reset(); }

private:
    std::unique_ptr<TestDatabase> m_db;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_repairs_views, Setup)
#include "tst_repairs_views.moc"
