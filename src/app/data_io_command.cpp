/*
 * Carries out the command line's product import and its exports of sales, repairs, reports and
 * money. The constructor registers the options with the caller's parser, and run() later reads
 * that same parser, turns away combinations that make no sense and passes on to one import or
 * export path. The work itself is done by the data layer's tasks, which each path waits for, so
 * the exit code is known when run() returns. Results go to out and failures to err, and exceptions
 * from the tasks become exit codes here.
 */
#include "data_io_command.h"

#include "command_line.h"
#include "data_export_state.h"
#include "data_io_words.h"
#include "data_manager.h"
#include "error_texts.h"
#include "future_wait.h"
#include "single_instance.h"
#include "translations.h"

#include <QFileInfo>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

namespace
{

const QString language = QStringLiteral("en");

QString text(const char *key)
{
    return getTranslation(QString::fromLatin1(key), language);
}

// The cast gives null for an exception that is not a DataError, and that one's own what() text is
// used. For a DataError the parts are joined as "text: path (detail)", with simplified() folding
// line breaks in the detail so that the message stays on one line.
QString explain(const std::exception &error)
{
    if (const auto *data = dynamic_cast<const DataError *>(&error)) {
        // The file or folder concerned, where there is one: the folder to fix.
        const QString where = data->path().isEmpty() ? QString() : QStringLiteral(": ") + data->path();
        return errorText(data->kind(), language) + where + QStringLiteral(" (") + data->detail().simplified() + u')';
    }
    return QString::fromUtf8(error.what());
}

// Payments and closes are absent on purpose: exportTo() looks for them in moneyColumns before it
// searches here. The lookup is case-sensitive, so "Sales" is not found.
const QHash<QString, DataExport::Kind> kinds = {
    {QStringLiteral("products"), DataExport::Kind::Products},
    {QStringLiteral("sales"), DataExport::Kind::Sales},
    {QStringLiteral("repairs"), DataExport::Kind::Repairs},
    {QStringLiteral("report"), DataExport::Kind::Report},
};

} // namespace

// Must run before the parser reads the arguments, or it would treat these options as unknown. An
// option given a value name takes a value; --dry-run has none and is a plain switch.
DataIoCommand::DataIoCommand(QCommandLineParser &parser)
    : m_import(QStringLiteral("import-products"), text("cli_help_import"), QStringLiteral("FILE")),
      m_dryRun(QStringLiteral("dry-run"), text("cli_help_dry_run")),
      m_export(QStringLiteral("export"), text("cli_help_export"), QStringLiteral("KIND")),
      m_from(QStringLiteral("from"), text("cli_help_from"), QStringLiteral("YYYY-MM-DD")),
      m_to(QStringLiteral("to"), text("cli_help_to"), QStringLiteral("YYYY-MM-DD"))
{
    parser.addOption(m_import);
    parser.addOption(m_dryRun);
    parser.addOption(m_export);
    parser.addOption(m_from);
    parser.addOption(m_to);
}

bool DataIoCommand::isRequested(const QCommandLineParser &parser) const
{
    // The dependent options count too, so that a lone --dry-run or --from reaches run() and gets
    // its usage message.
    return parser.isSet(m_import) || parser.isSet(m_dryRun) || parser.isSet(m_export) || parser.isSet(m_from) ||
           parser.isSet(m_to);
}

std::optional<int> DataIoCommand::run(const QCommandLineParser &parser, QTextStream &out, QTextStream &err) const
{
    const bool import = parser.isSet(m_import), exporting = parser.isSet(m_export);
    if (!import && !exporting) {
        // An option that belongs to another: how that one is written.
        if (parser.isSet(m_dryRun)) {
            err << text("cli_dry_run_usage") << Qt::endl;
            return CommandLine::Failure;
        }
        if (parser.isSet(m_from) || parser.isSet(m_to)) {
            err << text("cli_export_usage") << Qt::endl;
            return CommandLine::Failure;
        }
        // Reached only when none of the five options is set, which leaves the arguments to the
        // caller.
        return std::nullopt;
    }
    if (import && exporting) {
        err << text("cli_one_action") << Qt::endl;
        return CommandLine::Failure;
    }
    if (import) {
        // The import's file is the value of its option, so a positional argument is one too many.
        // An export is the other way round: the option's value is the kind, and the file is
        // positional.
        if (!parser.positionalArguments().isEmpty() || parser.isSet(m_from) || parser.isSet(m_to)) {
            err << text("cli_one_action") << Qt::endl;
            return CommandLine::Failure;
        }
        return importProducts(QFileInfo(parser.value(m_import)).absoluteFilePath(), parser.isSet(m_dryRun), out,
                              err);
    }
    return exportTo(parser, out, err);
}

namespace
{
// Reads the file on another thread and says on standard error how far it
// got, every tenth of the file: a long read is not mistaken for a hang.
ProductImport::ProductList readWithProgress(const QString &path, QTextStream &err)
{
    // Shared with the reading thread, so the counters live until both sides have let go of them.
    const auto progress = std::make_shared<ProductImport::Progress>();
    QFuture<ProductImport::ProductList> reading =
        QtConcurrent::run(&ProductImport::readFile, path, DataIoWords::importWords(), progress,
                          std::optional<ProductImport::Encoding>());
    int said = 0;
    while (!reading.isFinished()) {
        QThread::msleep(100);
        const qint64 total = progress->total;
        // Whole tenths, rounded down: 350 of 1000 gives 3 and prints 30%. A total of 0 counts as
        // no progress, which also avoids dividing by zero.
        const int tenths = total > 0 ? int(progress->done * 10 / total) : 0;
        // Each tenth is printed at most once, and a read that jumps from 1 to 4 between two looks
        // prints only 40%. 100% is not printed, as the results follow at once.
        if (tenths > said && tenths < 10) {
            said = tenths;
            err << text("import_reading") << tenths * 10 << u'%' << Qt::endl;
        }
    }
    return reading.result(); // rethrows the read's failure
}
} // namespace

int DataIoCommand::importProducts(const QString &path, bool dryRun, QTextStream &out, QTextStream &err) const
{
    // Held until the process ends, so that no window opens half-way.
    SingleInstance instance(DataManager::defaultDatabasePath());
    // A dry run writes nothing, so it does not ask for the hold and works beside an open window.
    // An import takes it before reading, so that the preview and the import fall under the same
    // hold.
    if (!dryRun && !instance.hold()) {
        err << text("cli_window_open") << Qt::endl;
        return CommandLine::WindowOpen;
    }
    ProductImport::Preview preview;
    try {
        ProductImport::ProductList list = readWithProgress(path, err);
        // Sorts the rows into new, restocked and refused without importing them; a dry run ends
        // with these results.
        preview = waitForTask(DataManager::previewImport(std::move(list)));
    } catch (const ProductImport::FileError &error) {
        err << DataIoWords::fileErrorText(error, language) << QStringLiteral(": ") << path << Qt::endl;
        return CommandLine::FileRefused;
    } catch (const std::exception &error) {
        err << text("import_failed") << explain(error) << Qt::endl;
        return CommandLine::Failure;
    }

    out << text("import_added") << preview.newCount << Qt::endl;
    out << text("import_restocked") << preview.restockCount << Qt::endl;
    out << text("import_refused_count") << preview.refusedCount << Qt::endl;
    if (!preview.ignoredColumns.isEmpty())
        out << text("import_ignored_columns") << preview.ignoredColumns.join(QStringLiteral(", ")) << Qt::endl;
    // Counts the refused rows really listed. With 120 refused and 50 of them kept in the preview,
    // the closing line reports 70 more.
    int refusedListed = 0;
    for (const ProductImport::Row &row : std::as_const(preview.rows))
        if (row.verdict == ProductImport::Verdict::Refused) {
            ++refusedListed;
            out << text("import_row") << u' ' << row.rowNumber << QStringLiteral(": ")
                << DataIoWords::verdictText(row, language) << Qt::endl;
        }
    // The preview keeps a bounded number of rows, whatever the file's length.
    if (preview.refusedCount > refusedListed)
        out << text("import_more_refused") << preview.refusedCount - refusedListed << Qt::endl;
    if (dryRun) {
        out << text("import_dry_run") << Qt::endl;
        return CommandLine::Success;
    }
    try {
        // Imports from the same preview whose counts were just printed. A failure here therefore
        // comes after the counts on standard output, and only the exit code and standard error
        // tell of it.
        waitForTask(DataManager::importProducts(preview, nullptr));
    } catch (const std::exception &error) {
        err << text("import_failed") << explain(error) << Qt::endl;
        return CommandLine::Failure;
    }
    return CommandLine::Success;
}

namespace
{
// The money's own exports: every movement, and the drawer's closes.
const QHash<QString, QStringList> moneyColumns = {
    {QStringLiteral("payments"),
     {QStringLiteral("date"), QStringLiteral("movement_kind"), QStringLiteral("payment_method"),
      QStringLiteral("paid_amount"), QStringLiteral("ticket_number"), QStringLiteral("receipt_job_number"),
      QStringLiteral("customer_name")}},
    {QStringLiteral("closes"),
     {QStringLiteral("opened_at"), QStringLiteral("drawer_closed_at"), QStringLiteral("opening_float"),
      QStringLiteral("expected_cash"), QStringLiteral("counted_amount"), QStringLiteral("difference")}},
};
} // namespace

int DataIoCommand::exportTo(const QCommandLineParser &parser, QTextStream &out, QTextStream &err) const
{
    const QStringList rest = parser.positionalArguments();
    if (moneyColumns.contains(parser.value(m_export)))
        return exportMoney(parser, out, err);
    const auto kind = kinds.constFind(parser.value(m_export));
    // An empty optional means the option was not given; text that is no ISO date leaves an invalid
    // QDate inside it. The check below needs that difference.
    std::optional<QDate> first, last;
    if (parser.isSet(m_from))
        first = QDate::fromString(parser.value(m_from), Qt::ISODate);
    if (parser.isSet(m_to))
        last = QDate::fromString(parser.value(m_to), Qt::ISODate);
    // Both ends or neither, both valid, and in order. The 5th to the 5th passes as a single day;
    // the 6th to the 5th does not.
    const bool badSpan = first.has_value() != last.has_value() || (first && (!first->isValid() || !last->isValid())) ||
                         (first && *first > *last);
    // The test for an unknown kind must stay first, because the later ones dereference the
    // iterator. Products and repairs take no dates.
    if (kind == kinds.constEnd() || rest.size() != 1 || badSpan ||
        (first && (*kind == DataExport::Kind::Products || *kind == DataExport::Kind::Repairs))) {
        err << text("cli_export_usage") << Qt::endl;
        return CommandLine::Failure;
    }
    const QString path = QFileInfo(rest.first()).absoluteFilePath();
    if (QFileInfo::exists(path) && !DataIoWords::isEarlierExport(path, *kind)) {
        err << text("cli_export_exists") << path << Qt::endl;
        return CommandLine::Failure;
    }
    qint64 written = 0;
    try {
        written = waitForTask(startExport(*kind, path, language, first, last, std::nullopt));
    } catch (const std::exception &error) {
        err << text("export_failed") << explain(error) << Qt::endl;
        return CommandLine::Failure;
    }
    // Only a report passes its number on to the changed-cells text; the other kinds pass 0.
    out << text("export_done") << path << changedCellsText(*kind == DataExport::Kind::Report ? written : 0, language)
        << Qt::endl;
    return CommandLine::Success;
}

// Expects a kind that is a key of moneyColumns, as exportTo() has checked. Any other would leave
// the header list empty, and first() and last() below need at least one entry.
int DataIoCommand::exportMoney(const QCommandLineParser &parser, QTextStream &out, QTextStream &err) const
{
    const QString kind = parser.value(m_export);
    const QStringList rest = parser.positionalArguments();
    std::optional<QDate> first, last;
    if (parser.isSet(m_from))
        first = QDate::fromString(parser.value(m_from), Qt::ISODate);
    if (parser.isSet(m_to))
        last = QDate::fromString(parser.value(m_to), Qt::ISODate);
    const bool badSpan = first.has_value() != last.has_value() || (first && (!first->isValid() || !last->isValid())) ||
                         (first && *first > *last);
    if (rest.size() != 1 || badSpan) {
        err << text("cli_export_usage") << Qt::endl;
        return CommandLine::Failure;
    }
    // The headers follow the column order in moneyColumns. The first and last also serve to
    // recognise an earlier export, so changing either makes files written before count as foreign.
    DataExport::CsvStyle style;
    for (const QString &key : moneyColumns.value(kind))
        style.headers.append(getTranslation(key, language));
    const QString path = QFileInfo(rest.first()).absoluteFilePath();
    // Only a file this export wrote is replaced: its first line is our header.
    if (QFileInfo::exists(path)) {
        QFile existing(path);
        // A file that cannot be opened, or is empty, gives an empty line without the headers and
        // is refused rather than replaced.
        const QByteArray head = existing.open(QIODevice::ReadOnly) ? existing.readLine(4096) : QByteArray();
        if (!head.contains(style.headers.first().toUtf8()) || !head.contains(style.headers.last().toUtf8())) {
            err << text("cli_export_exists") << path << Qt::endl;
            return CommandLine::Failure;
        }
    }
    DataExport::Span span;
    if (first) {
        // The upper bound is the start of the day after the last: 1 to 3 March gives the starts of
        // 1 March and 4 March, which takes in the whole of the 3rd. Without dates the span keeps
        // its defaults.
        span.from = Moment(first->startOfDay()).toText();
        span.until = Moment(last->addDays(1).startOfDay()).toText();
    }
    try {
        waitForTask(kind == QLatin1String("payments") ? DataManager::exportPaymentsCsv(path, span, style)
                                                      : DataManager::exportClosesCsv(path, span, style));
    } catch (const std::exception &error) {
        err << text("export_failed") << explain(error) << Qt::endl;
        return CommandLine::Failure;
    }
    out << text("export_done") << path << Qt::endl;
    return CommandLine::Success;
}
