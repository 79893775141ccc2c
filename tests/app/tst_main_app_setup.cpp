// Runs the main window's Qt Quick tests with the program's style and fonts,
// and with a settings store of their own, so the privacy password is the
// default whatever the machine holds.
#include "app_look.h"

#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QTemporaryDir>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(TellivanPlugin)

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        qputenv("XDG_DATA_HOME", m_data.path().toUtf8());
        applyAppLook();
    }

    // The module's QML files live in the resources under qrc:/Tellivan.
    void qmlEngineAvailable(QQmlEngine *engine) { engine->addImportPath(QStringLiteral("qrc:/")); }

private:
    QTemporaryDir m_config;
    QTemporaryDir m_data;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_main_app, Setup)

#include "tst_main_app_setup.moc"
