#include "app_look.h"
#include "database_helper.h"

#include <QApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(TellivanPlugin)

int main(int argc, char *argv[])
{
    // A QApplication rather than a QGuiApplication: the system's print dialog
    // (receipts) is a widget.
    QApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Tellivan"));
    QGuiApplication::setOrganizationName(QStringLiteral("Tellivan"));

    // Loads the SQLite library before any database work starts.
    DatabaseHelper::prepare();

    // English (United States) is the toolkit's only locale: its own texts are
    // English and the window runs left to right whatever the interface
    // language; the program's labels follow the root's language instead.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);

    applyAppLook();

    QQmlApplicationEngine engine;
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(1); },
        Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/Tellivan/app/Main.qml")));
    return app.exec();
}
