#include "app_look.h"
#include "inventory_fixture.h"

#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QtQuickTest>
#include <memory>

Q_IMPORT_QML_PLUGIN(TellivanPlugin)

// Material style, the program's fonts, and a small inventory: a phone, a spare
// part out of stock and a spare part in stock (with a barcode), and six sales
// made today.
class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        applyAppLook();

        m_db = std::make_unique<InventoryFixture>();
        m_db->addProduct(1, QStringLiteral("A phone"), 3, 100, 200, QStringLiteral("phones"));
        m_db->addProduct(2, QStringLiteral("B part"), 0, 10, 20, QStringLiteral("spare_parts"));
        m_db->addProduct(3, QStringLiteral("C part"), 2, 10, 20, QStringLiteral("spare_parts"));
        m_db->exec(QStringLiteral("UPDATE products SET barcode = 'BAR100001' WHERE id = 3"));
        // Today's sales: long names and seven-digit amounts, as a busy day has.
        for (int i = 0; i < 6; ++i)
            m_db->exec(QStringLiteral("INSERT INTO sales (productId, productName, purchasePrice, sellingPrice, profit, "
                                      "date, quantity, isForRepair) VALUES (1, 'Écran LCD d''origine avec cadre pour "
                                      "Samsung Galaxy A52 noir %1', 1000000, 1250000, 250000, '%2', 1, 0)")
                           .arg(i)
                           .arg(Moment::now().toText()));
    }
    void qmlEngineAvailable(QQmlEngine *engine) { engine->addImportPath(QStringLiteral("qrc:/")); }
    void cleanupTestCase() { m_db.reset(); }

private:
    std::unique_ptr<InventoryFixture> m_db;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_inventory_views, Setup)
#include "tst_inventory_views.moc"
