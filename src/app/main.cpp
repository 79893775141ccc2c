#include "allocator_arena.h"
#include "app_look.h"
#include "app_version.h"
#include "backup_controller.h"
#include "command_line.h"
#include "data_manager.h"
#include "data_source_choice.h"
#include "graphics_warm_up.h"
#include "scan_detector.h"
#include "single_instance.h"
#include "translations.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlExtensionPlugin>
#include <QWindow>
#include <cstdio>
#include <thread>

Q_IMPORT_QML_PLUGIN(TellivanPlugin)

int main(int argc, char *argv[])
{
    useOneAllocatorArena();
    // Qt Quick draws on this thread rather than on a render thread of its
    // own: a render thread keeps fonts of its own, and loaded every face and
    // size of the first page a second time while the window waited for its
    // first frame.
    if (!qEnvironmentVariableIsSet("QSG_RENDER_LOOP")) {
        qputenv("QSG_RENDER_LOOP", "basic");
        // Nor need Qt's X11 OpenGL check whether the driver may draw on a
        // render thread: that check made and threw away an OpenGL context of
        // its own in the window's constructor, before any of its content.
        if (!qEnvironmentVariableIsSet("QT_OPENGL_NO_SANITY_CHECK"))
            qputenv("QT_OPENGL_NO_SANITY_CHECK", "1");
    }
    if (const std::optional<int> code = CommandLine::runIfRequested(argc, argv))
        return *code;

    // A QApplication rather than a QGuiApplication: the system's print dialog
    // (receipts) is a widget.
    QApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Tellivan"));
    QGuiApplication::setOrganizationName(QStringLiteral("Tellivan"));
    QGuiApplication::setApplicationVersion(QStringLiteral(TELLIVAN_VERSION));
    // Ties the window to the desktop entry (its icon and name on Wayland).
    QGuiApplication::setDesktopFileName(QStringLiteral(TELLIVAN_APP_ID));
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/Tellivan/app/icons/tellivan.svg")));

    // The embedded fonts go into the font database on another thread while
    // this one claims the data file and reads the window's QML, work that
    // leaves the second core idle.
    std::jthread fonts(loadAppFonts);

    // One window per user and data file: a second start brings it forward.
    SingleInstance instance(DataManager::defaultDatabasePath());
    switch (instance.claim()) {
    case SingleInstance::Claim::First:
        break;
    case SingleInstance::Claim::HandedOver:
        return 0;
    case SingleInstance::Claim::Busy:
        std::fprintf(stderr, "%s\n", qPrintable(getTranslation(QStringLiteral("cli_busy"), QStringLiteral("en"))));
        return 1;
    case SingleInstance::Claim::NotAnswering:
        std::fprintf(stderr, "%s\n",
                     qPrintable(getTranslation(QStringLiteral("window_not_answering"), QStringLiteral("en"))));
        return 1;
    }

    // Loads the SQLite library before any database work starts.
    DataManager::prepare();
    // The file, or the shop's server when one was chosen (--use-server).
    DataSourceChoice::apply();

    // English (United States) is the toolkit's only locale: its own texts are
    // English and the window runs left to right whatever the interface
    // language; the program's labels follow the root's language instead.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);

    applyAppStyle();
    // Watches the keys from the start, so that a scan before any page asked
    // for the detector still counts.
    ScanDetector::instance();

    QQmlApplicationEngine engine;
    // The module's qmldir is in the resources (:/Tellivan/qmldir), where Qt
    // 6.4 does not look by default; without this, an installed program finds
    // no module and only the build tree's copy on disk would stand in.
    engine.addImportPath(QStringLiteral("qrc:/"));
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(1); },
        Qt::QueuedConnection);
    const QUrl mainQml(QStringLiteral("qrc:/Tellivan/app/Main.qml"));
    // The window's QML is read first, with the plugins of the modules it
    // imports; the OpenGL driver then loads on another thread while the
    // window is built from what was read.
    const QQmlComponent readFirst(&engine, mainQml);
    fonts.join();
    const GraphicsWarmUp warmUp;
    engine.load(mainQml);
    QObject::connect(&instance, &SingleInstance::activationRequested, &engine, [&engine] {
        for (QObject *root : engine.rootObjects())
            SingleInstance::bringToFront(qobject_cast<QWindow *>(root));
    });
    BackupController::instance()->start();
    return app.exec();
}
