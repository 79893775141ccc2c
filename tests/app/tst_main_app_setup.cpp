// Runs the main window's Qt Quick tests with the program's style and fonts,
// and with a settings store of their own, so the privacy password is the
// default whatever the machine holds.
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickStyle>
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
        QQuickStyle::setStyle(QStringLiteral("Material"));
        for (const char *font : {":/fonts/NotoSansArabic-Regular.ttf", ":/fonts/NotoSansArabic-Bold.ttf",
                                 ":/fonts/MaterialIcons-Regular.ttf"})
            QFontDatabase::addApplicationFont(QString::fromLatin1(font));
        QGuiApplication::setFont(QFont(QStringLiteral("Noto Sans Arabic")));
    }

    // The module's QML files live in the resources under qrc:/Tellivan.
    void qmlEngineAvailable(QQmlEngine *engine) { engine->addImportPath(QStringLiteral("qrc:/")); }

private:
    QTemporaryDir m_config;
    QTemporaryDir m_data;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_main_app, Setup)

#include "tst_main_app_setup.moc"
