/*
 * Takes an export from a screen's request to a written file. start() keeps the kind, and the later
 * steps (password, file choice, replace question, write) work from it, answering with signals that
 * lead the view to the next call. write() turns the members into plain optional values and awaits
 * startExport(), which picks the DataManager call. m_pendingReplace carries a path from exportTo()
 * to replaceConfirmed(), and m_busy lets one write run at a time.
 */
#include "data_export_state.h"

#include "amount_format.h"
#include "data_io_words.h"
#include "data_manager.h"
#include "error_texts.h"
#include "i18n.h"
#include "moment.h"
#include "privacy_mode.h"
#include "translations.h"

#include <QCoroFuture>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>

namespace
{
// The failure's sentence, naming the folder or file concerned: the folder
// the owner chose, not the data file.
QString failureText(const std::exception &error, const QString &language)
{
    QString text = errorText(error, language);
    if (const auto *data = dynamic_cast<const DataError *>(&error); data && !data->path().isEmpty())
        text += QStringLiteral(": ") + AmountFormat::isolated(data->path());
    return text;
}
} // namespace

QString changedCellsText(qint64 changedCells, const QString &language)
{
    // The text opens with its own line break, so callers append it straight after a sentence; for
    // zero not even a blank line is added.
    if (changedCells <= 0)
        return {};
    return u'\n' + getTranslation(QStringLiteral("export_cells_cut"), language).arg(changedCells);
}

// The strings come by value because a reference could dangle once the coroutine has suspended.
// Products use neither days nor `completed`, repairs ignore the days, and sales and the report
// ignore `completed`.
QCoro::Task<qint64> startExport(DataExport::Kind kind, QString path, QString language, std::optional<QDate> firstDay,
                                std::optional<QDate> lastDay, std::optional<bool> completed)
{
    DataExport::Span span;
    if (firstDay)
        span.from = Moment(firstDay->startOfDay()).toText();
    // The upper bound is the first moment after the last day: 2024-03-31 gives the start of
    // 2024-04-01, so sales late on the 31st still lie before it.
    if (lastDay)
        span.until = Moment(lastDay->addDays(1).startOfDay()).toText();
    switch (kind) {
    case DataExport::Kind::Products:
        co_return co_await DataManager::exportProductsCsv(path, DataIoWords::csvStyle(kind, language));
    case DataExport::Kind::Sales:
        co_return co_await DataManager::exportSalesCsv(path, span, DataIoWords::csvStyle(kind, language));
    case DataExport::Kind::Repairs:
        co_return co_await DataManager::exportRepairsCsv(path, completed, DataIoWords::csvStyle(kind, language));
    case DataExport::Kind::Report:
        break;
    }
    // The labels carry the last day itself, not the day after it that span.until holds. A missing
    // day becomes an empty text, which workbookWords() replaces for the first day and keeps for
    // the last.
    const QString first = firstDay ? firstDay->toString(Qt::ISODate) : QString();
    const QString last = lastDay ? lastDay->toString(Qt::ISODate) : QString();
    co_return co_await DataManager::writeReportWorkbook(path, span, DataIoWords::workbookWords(language, first, last));
}

DataExportState::DataExportState(QObject *parent) : QObject(parent)
{
    Outcome::relay(this);
}

void DataExportState::setSpan(QDate firstDay, QDate lastDay)
{
    m_firstDay = firstDay;
    m_lastDay = lastDay;
    emit spanChanged();
}

QUrl DataExportState::folder() const
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QUrl::fromLocalFile(QFileInfo(documents).isDir() ? documents : QDir::homePath());
}

void DataExportState::setSpanDays(const QString &firstDay, const QString &lastDay)
{
    setSpan(QDate::fromString(firstDay, Qt::ISODate), QDate::fromString(lastDay, Qt::ISODate));
}

void DataExportState::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

bool DataExportState::needsPassword(Kind kind) const
{
    return kind != Kind::Repairs && PrivacyMode::instance()->hideProfits();
}

QString DataExportState::suggestedFileName(Kind kind) const
{
    QString span; // an open end is left out: "sales-2024-03-31.csv" for everything up to that day
    for (const QDate &day : {m_firstDay, m_lastDay})
        if (day.isValid())
            span += u'-' + day.toString(Qt::ISODate);
    const QString language = I18n::current();
    const auto named = [&](const char *key) { return getTranslation(QString::fromLatin1(key), language); };
    switch (kind) {
    case Kind::Products:
        return named("export_name_products") + QStringLiteral(".csv");
    case Kind::Sales:
        return named("export_name_sales") + span + QStringLiteral(".csv");
    case Kind::Repairs:
        return named("export_name_repairs") + QStringLiteral(".csv");
    case Kind::Report:
        return named("export_name_report") + span + QStringLiteral(".xlsx");
    }
    return {};
}

QString DataExportState::chosenPath(const QUrl &file, const QUrl &folder) const
{
    // A dialog returns a file URL, a bare or relative name, or a folder.
    QString path = file.isLocalFile() ? file.toLocalFile() : file.toString(QUrl::PreferLocalFile);
    if (path.trimmed().isEmpty())
        return {};
    const QString base = folder.isLocalFile() ? folder.toLocalFile() : this->folder().toLocalFile();
    // A relative name is resolved first, since the tests below would otherwise look in the working
    // directory of the process. For sales with the base /home/u, "march" becomes /home/u/march and
    // then, having no suffix, /home/u/march.csv; "march.txt" keeps its suffix.
    if (QFileInfo(path).isRelative())
        path = QDir(base).filePath(path);
    if (QFileInfo(path).isDir())
        path = QDir(path).filePath(suggestedFileName(m_kind));
    else if (QFileInfo(path).suffix().isEmpty())
        path += m_kind == Kind::Report ? QStringLiteral(".xlsx") : QStringLiteral(".csv");
    return QDir::cleanPath(path);
}

void DataExportState::start(Kind kind)
{
    // Stored before the signals: a handler connected directly may call confirmPassword() or
    // exportTo() at once, and both work from m_kind.
    m_kind = kind;
    if (needsPassword(kind))
        emit passwordRequested(kind);
    else
        emit fileRequested(kind, suggestedFileName(kind));
}

void DataExportState::confirmPassword(const QString &entered)
{
    if (PrivacyMode::instance()->checkPassword(entered))
        emit fileRequested(m_kind, suggestedFileName(m_kind));
    else {
        emit passwordRefused();
        emit outcome(Outcome::Failure, getTranslation(QStringLiteral("wrong_password"), I18n::current()));
    }
}

void DataExportState::exportTo(const QUrl &file, const QUrl &folder)
{
    const QString path = chosenPath(file, folder);
    if (path.isEmpty()) {
        // Never silent: the owner is told that nothing was written.
        const QString why = getTranslation(QStringLiteral("export_no_file"), I18n::current());
        emit failed(why);
        emit outcome(Outcome::Failure, why);
        return;
    }
    if (QFileInfo::exists(path)) {
        // Stored before the signal, because a direct handler may answer with replaceConfirmed()
        // while the emit is still running.
        m_pendingReplace = path;
        emit replaceRequested(path, getTranslation(QStringLiteral("export_replace_question"), I18n::current()) + u'\n' +
                                        AmountFormat::isolated(path));
        return;
    }
    // Drops the path of an earlier unanswered question, so a late confirmation cannot overwrite
    // that file.
    m_pendingReplace.clear();
    write(path);
}

void DataExportState::replaceConfirmed()
{
    // Emptied as it is taken, so a second confirmation finds no path and writes nothing.
    const QString path = std::exchange(m_pendingReplace, QString());
    if (!path.isEmpty())
        write(path);
}

QCoro::Task<> DataExportState::write(QString path)
{
    if (m_busy || path.isEmpty())
        co_return;
    // The object can be destroyed while the export is awaited; this guard turns null then, and has
    // to be tested after the await before a member is touched.
    QPointer<DataExportState> self(this);
    // Read once, so that the file and the closing message share a language even if the owner
    // switches during the write.
    const QString language = I18n::current();
    std::optional<bool> completed;
    // No value stands for all repairs, false for the open ones, true for the completed ones.
    if (m_repairsFilter != RepairsFilter::All)
        completed = m_repairsFilter == RepairsFilter::Completed;
    setBusy(true);
    try {
        // An invalid day leaves that end of the span open.
        const std::optional<QDate> firstDay = m_firstDay.isValid() ? std::optional(m_firstDay) : std::nullopt;
        const std::optional<QDate> lastDay = m_lastDay.isValid() ? std::optional(m_lastDay) : std::nullopt;
        // The cast goes by number, so both Kind enums must list their values in the same order.
        const qint64 rows =
            co_await startExport(DataExport::Kind(int(m_kind)), path, language, firstDay, lastDay, completed);
        if (!self)
            co_return;
        // Cleared before the signals, so a handler may start the next export from them.
        setBusy(false);
        const QString done = getTranslation(QStringLiteral("export_done"), language) + AmountFormat::isolated(path) +
                             changedCellsText(m_kind == Kind::Report ? rows : 0, language);
        emit exported(path, rows, done);
        emit outcome(Outcome::Plain, done);
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        setBusy(false);
        const QString why = getTranslation(QStringLiteral("export_failed"), language) + failureText(error, language);
        emit failed(why);
        emit outcome(Outcome::Failure, why);
    }
}
