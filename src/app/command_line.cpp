#include "command_line.h"

#include "app_version.h"
#include "data_io_command.h"
#include "data_error.h"
#include "data_manager.h"
#include "data_source_choice.h"
#include "error_texts.h"
#include "future_wait.h"
#include "single_instance.h"
#include "translations.h"
#include "windows_api.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>

namespace
{

const QString language = QStringLiteral("en");

QString text(const char *key)
{
    return getTranslation(QString::fromLatin1(key), language);
}

QString explain(const DataError &error)
{
    // The file or folder concerned, where there is one: the folder to fix.
    const QString where = error.path().isEmpty() ? QString() : QStringLiteral(": ") + error.path();
    return errorText(error.kind(), language) + where + QStringLiteral(" (") + error.detail().simplified() + u')';
}

struct Options {
    QCommandLineOption backup{QStringLiteral("backup"), text("cli_help_backup"), QStringLiteral("PATH")};
    QCommandLineOption restore{QStringLiteral("restore"), text("cli_help_restore"), QStringLiteral("PATH")};
    QCommandLineOption useServer{QStringLiteral("use-server"), text("cli_help_use_server"), QStringLiteral("CONNINFO")};
    QCommandLineOption useFile{QStringLiteral("use-file"), text("cli_help_use_file")};
    QCommandLineOption moveToServer{QStringLiteral("move-to-server"), text("cli_help_move_to_server"),
                                    QStringLiteral("CONNINFO")};
};

// --use-server, --use-file and --move-to-server: where the data lives. The
// exit code, or nothing when none of them is asked for.
std::optional<int> chooseSource(const QCommandLineParser &parser, const Options &options, QTextStream &out,
                                QTextStream &err)
{
    if (parser.isSet(options.useFile)) {
        DataSourceChoice::saveFile();
        out << text("cli_file_chosen") << DataManager::defaultDatabasePath() << Qt::endl;
        return CommandLine::Success;
    }
    const bool move = parser.isSet(options.moveToServer);
    if (!move && !parser.isSet(options.useServer))
        return std::nullopt;
    const QString conninfo = parser.value(move ? options.moveToServer : options.useServer);
    try {
        if (move) {
            // From the file, whatever was chosen before.
            DataManager::useServer(QString());
            const qint64 rows = waitForTask(DataManager::moveToServer(conninfo));
            out << text("cli_moved_rows") << rows << Qt::endl;
        } else {
            waitForTask(DataManager::checkServer(conninfo));
        }
    } catch (const DataError &error) {
        err << text("cli_server_refused") << explain(error) << Qt::endl;
        return CommandLine::Failure;
    }
    DataSourceChoice::saveServer(conninfo);
    out << text("cli_server_chosen") << conninfo << Qt::endl;
    return CommandLine::Success;
}

} // namespace

namespace
{

// The toolkit's own options, which the window's application object takes
// (with one dash or two, a value after a space or an equals sign).
struct ToolkitOption {
    const char *name;
    bool takesValue;
};
const ToolkitOption toolkitOptions[] = {
    {"platform", true},      {"platformpluginpath", true},
    {"platformtheme", true}, {"plugin", true},
    {"qmljsdebugger", true}, {"qwindowgeometry", true},
    {"qwindowicon", true},   {"qwindowtitle", true},
    {"session", true},       {"display", true},
    {"geometry", true},      {"style", true},
    {"stylesheet", true},    {"name", true},
    {"title", true},         {"reverse", false},
    {"widgetcount", false},  {"nograb", false},
    {"dograb", false},       {"sync", false},
};

// The arguments after the program's name that the toolkit does not take.
QStringList leftOver(const QStringList &arguments)
{
    QStringList left;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        const QString name = argument.startsWith(QLatin1String("--")) ? argument.mid(2) : argument.mid(1);
        const auto option = std::find_if(std::begin(toolkitOptions), std::end(toolkitOptions), [&](const auto &o) {
            return QLatin1String(o.name) == name.section(u'=', 0, 0);
        });
        if (!argument.startsWith(u'-') || option == std::end(toolkitOptions)) {
            left.append(argument);
            continue;
        }
        if (option->takesValue && !name.contains(u'='))
            ++i;
    }
    return left;
}

} // namespace

bool CommandLine::isRequested(const QStringList &arguments)
{
    // Anything beyond the toolkit's options is ours, or a mistyped word that
    // must be refused rather than open a window as if nothing was asked.
    return !leftOver(arguments).isEmpty();
}

int CommandLine::run(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(text("cli_help_description"));
    const QCommandLineOption help = parser.addHelpOption();
    // Our own rather than addVersionOption(): it answers before an application
    // object names the program.
    const QCommandLineOption version(QStringLiteral("version"), text("cli_help_version"));
    parser.addOption(version);
    const Options options;
    parser.addOption(options.backup);
    parser.addOption(options.restore);
    parser.addOption(options.useServer);
    parser.addOption(options.useFile);
    parser.addOption(options.moveToServer);
    const DataIoCommand dataIo(parser);

    // The help's first line after any refusal: how the command is written.
    auto refuse = [&](const QString &why) {
        err << why << Qt::endl << parser.helpText().section(u'\n', 0, 0) << Qt::endl;
        return Failure;
    };
    if (!parser.parse(arguments.mid(0, 1) + leftOver(arguments)))
        return refuse(parser.errorText());
    // --help lists --help-all (the toolkit's options too): both answer.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        out << parser.helpText();
        return Success;
    }
    if (parser.isSet(version)) {
        out << QStringLiteral("Tellivan " TELLIVAN_VERSION) << Qt::endl;
        return Success;
    }
    const int sourceOptions = int(parser.isSet(options.useServer)) + int(parser.isSet(options.useFile)) +
                              int(parser.isSet(options.moveToServer));
    const bool backupOrRestore = parser.isSet(options.backup) || parser.isSet(options.restore);
    if (sourceOptions > 1 || (sourceOptions == 1 && (backupOrRestore || dataIo.isRequested(parser))))
        return refuse(text("cli_one_action"));
    if (const std::optional<int> code = chooseSource(parser, options, out, err))
        return *code;
    if (backupOrRestore && dataIo.isRequested(parser))
        return refuse(text("cli_one_action"));
    if (const std::optional<int> code = dataIo.run(parser, out, err))
        return *code;
    if (!parser.positionalArguments().isEmpty())
        return refuse(text("cli_unknown_argument") + parser.positionalArguments().first());
    if (parser.isSet(options.backup) == parser.isSet(options.restore))
        return refuse(text("cli_one_action"));

    if (parser.isSet(options.backup)) {
        const QString path = QFileInfo(parser.value(options.backup)).absoluteFilePath();
        try {
            waitForTask(DataManager::backupTo(path));
        } catch (const DataError &error) {
            if (error.kind() == DataError::Kind::NotADatabase && error.path() == path)
                err << text("backup_target_not_ours") << path << Qt::endl;
            else if (error.kind() == DataError::Kind::Damaged && !error.path().isEmpty())
                err << text("backup_source_damaged") << error.path() << Qt::endl;
            else
                err << text("backup_failed") << explain(error) << Qt::endl;
            return Failure;
        }
        out << text("backup_saved") << path << Qt::endl;
        return Success;
    }

    const QString path = QFileInfo(parser.value(options.restore)).absoluteFilePath();
    // Held until the process ends, so that no window opens half-way.
    SingleInstance instance(DataManager::defaultDatabasePath());
    if (!instance.hold()) {
        err << text("cli_window_open") << Qt::endl;
        return WindowOpen;
    }
    try {
        waitForTask(DataManager::inspectFile(path));
    } catch (const DataError &error) {
        err << text("restore_refused") << explain(error) << Qt::endl;
        return FileRefused;
    }
    try {
        const RestoreResult result = waitForTask(DataManager::restoreFrom(path));
        out << text("restore_done") << path << Qt::endl;
        if (!result.safetyBackup.isEmpty())
            out << text("restore_safety_backup") << result.safetyBackup << Qt::endl;
        if (!result.setAside.isEmpty())
            out << text("damaged_set_aside") << result.setAside << Qt::endl;
    } catch (const DataError &error) {
        err << text("restore_failed") << explain(error) << Qt::endl;
        return Failure;
    }
    return Success;
}

std::optional<int> CommandLine::runIfRequested(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (!isRequested(arguments))
        return std::nullopt;
#ifdef Q_OS_WIN
    // A windowed program has no console of its own: write to the one it was
    // started from, if any.
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        std::freopen("CONOUT$", "w", stdout);
        std::freopen("CONOUT$", "w", stderr);
    }
#endif
    // No window: a core application is enough, and works without a display.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tellivan"));
    QCoreApplication::setOrganizationName(QStringLiteral("Tellivan"));
    DataManager::prepare();
    // Every command acts on the chosen source: the file or the shop's server.
    DataSourceChoice::apply();
    QTextStream out(stdout);
    QTextStream err(stderr);
    // The paths as the system passed them: on Windows, argv holds them in the
    // local code page, which may lack the letters of a folder's name.
    const int code = run(QCoreApplication::arguments(), out, err);
    out.flush();
    err.flush();
    return code;
}
