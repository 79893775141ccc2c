#include "app_look.h"
#include "app_version.h"
#include "database_helper.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>

#include <cstdio>
#include <cstring>

#ifdef Q_OS_WIN
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

Q_IMPORT_QML_PLUGIN(TellivanPlugin)

namespace
{
// `tellivan --version` answers before anything needs a display.
bool printVersionIfAsked(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") != 0)
            continue;
#ifdef Q_OS_WIN
        // A windowed program has no console of its own: write to the one it
        // was started from, if any.
        if (AttachConsole(ATTACH_PARENT_PROCESS))
            std::freopen("CONOUT$", "w", stdout);
#endif
        std::printf("Tellivan %s\n", TELLIVAN_VERSION);
        return true;
    }
    return false;
}
} // namespace

int main(int argc, char *argv[])
{
    if (printVersionIfAsked(argc, argv))
        return 0;

    // A QApplication rather than a QGuiApplication: the system's print dialog
    // (receipts) is a widget.
    QApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Tellivan"));
    QGuiApplication::setOrganizationName(QStringLiteral("Tellivan"));
    QGuiApplication::setApplicationVersion(QStringLiteral(TELLIVAN_VERSION));
    // Ties the window to the desktop entry (its icon and name on Wayland).
    QGuiApplication::setDesktopFileName(QStringLiteral(TELLIVAN_APP_ID));
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/Tellivan/app/icons/tellivan.svg")));

    // Loads the SQLite library before any database work starts.
    DatabaseHelper::prepare();

    // English (United States) is the toolkit's only locale: its own texts are
    // English and the window runs left to right whatever the interface
    // language; the program's labels follow the root's language instead.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);

    applyAppLook();

    QQmlApplicationEngine engine;
    // The module's qmldir is in the resources (:/Tellivan/qmldir), where Qt
    // 6.4 does not look by default; without this, an installed program finds
    // no module and only the build tree's copy on disk would stand in.
    engine.addImportPath(QStringLiteral("qrc:/"));
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(1); },
        Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/Tellivan/app/Main.qml")));
    return app.exec();
}
