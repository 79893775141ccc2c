#include "app_look.h"
#include "data_manager.h"
#include "run_task.h"
#include "test_database.h"

#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QtQuickTest>
#include <memory>

Q_IMPORT_QML_PLUGIN(TellivanPlugin)

// Material style, the program's fonts, and a fresh shop file with one sale of
// today (profit 1000, price 2500).
class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        applyAppLook();

        m_db = std::make_unique<TestDatabase>();
        Sale sale;
        sale.productId = 1;
        sale.productName = QStringLiteral("Screen");
        sale.purchasePrice = 1500;
        sale.sellingPrice = 2500;
        sale.profit = 1000;
        sale.date = Moment::now();
        TestTasks::run(DataManager::addSale(sale));
    }
    // The module lives at qrc:/Tellivan, which a test's engine does not search by itself.
    void qmlEngineAvailable(QQmlEngine *engine) { engine->addImportPath(QStringLiteral("qrc:/")); }
    void cleanupTestCase() { m_db.reset(); }

private:
    std::unique_ptr<TestDatabase> m_db;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_reports_views, Setup)
#include "tst_reports_views.moc"
