// Runs the whole-window layout test on a crowded data file of its own, with
// the program's style and fonts and a settings store of its own.
#include "app_look.h"
#include "crowded_day.h"
#include "test_database.h"

#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QTemporaryDir>
#include <QtQuickTest>
#include <memory>

Q_IMPORT_QML_PLUGIN(TellivanPlugin)

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        applyAppLook();
        m_db = std::make_unique<TestDatabase>();
        CrowdedDay::fill();
    }

    void qmlEngineAvailable(QQmlEngine *engine) { engine->addImportPath(QStringLiteral("qrc:/")); }
    void cleanupTestCase() { m_db.reset(); }

private:
    QTemporaryDir m_config;
    std::unique_ptr<TestDatabase> m_db;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_whole_layout, Setup)

#include "tst_whole_layout.moc"
