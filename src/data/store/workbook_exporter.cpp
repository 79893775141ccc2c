// The period's workbook: its figures, its sales and its repairs, written by
// libxlsxwriter on the database worker. Rows are streamed (constant memory
// mode), so a year of sales does not sit in memory.
#include "workbook_exporter.h"

#include "data_source.h"
#include "db_connection.h"
#include "report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <xlsxwriter.h>

namespace
{

// Sheet names may not hold []:*?/\ and have at most 31 characters.
QByteArray sheetName(const QString &name)
{
    QString clean = name;
    for (const QChar c : QStringLiteral("[]:*?/\\"))
        clean.remove(c);
    return clean.left(31).toUtf8();
}

lxw_datetime datetimeOf(QByteArrayView text)
{
    // "2024-03-05T09:07:02.045[120]"
    const auto number = [&](qsizetype at, qsizetype size) { return text.sliced(at, size).toInt(); };
    lxw_datetime dt{};
    if (text.size() < 19)
        return dt;
    dt.year = number(0, 4);
    dt.month = number(5, 2);
    dt.day = number(8, 2);
    dt.hour = number(11, 2);
    dt.min = number(14, 2);
    dt.sec = number(17, 2);
    return dt;
}

class Workbook
{
public:
    Workbook(const QString &path, const QString &target) : m_path(path.toUtf8()), m_target(target)
    {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        m_tmpdir = QDir::tempPath().toUtf8();
        options.tmpdir = m_tmpdir.data();
        m_book = workbook_new_opt(m_path.constData(), &options);
        if (!m_book)
            throw DataExport::writeFailure(m_target, QStringLiteral("cannot start the workbook"), false,
                                           QDir::tempPath());
        m_amount = workbook_add_format(m_book);
        format_set_num_format(m_amount, "0.00");
        m_date = workbook_add_format(m_book);
        format_set_num_format(m_date, "yyyy-mm-dd hh:mm");
        m_bold = workbook_add_format(m_book);
        format_set_bold(m_bold);
        workbook_set_custom_property_string(m_book, DataExport::workbookMarkName, DataExport::workbookMarkValue);
    }
    ~Workbook()
    {
        if (m_book)
            workbook_close(m_book); // only after a failure: nothing is kept then
    }

    lxw_worksheet *sheet(const QString &name, bool rightToLeft)
    {
        lxw_worksheet *s = workbook_add_worksheet(m_book, sheetName(name).constData());
        if (!s)
            throw DataError(DataError::Kind::Storage, QStringLiteral("cannot add the sheet ") + name);
        if (rightToLeft)
            worksheet_right_to_left(s);
        return s;
    }
    void close()
    {
        lxw_workbook *book = m_book;
        m_book = nullptr;
        if (const lxw_error error = workbook_close(book); error != LXW_NO_ERROR)
            throw DataExport::writeFailure(m_target,
                                           QString::fromUtf8(m_path) + QStringLiteral(": ") +
                                               QString::fromUtf8(lxw_strerror(error)),
                                           false, QDir::tempPath());
    }

    lxw_format *amount() const { return m_amount; }
    lxw_format *date() const { return m_date; }
    lxw_format *bold() const { return m_bold; }

private:
    QByteArray m_path;
    QString m_target;
    QByteArray m_tmpdir;
    lxw_workbook *m_book = nullptr;
    lxw_format *m_amount = nullptr;
    lxw_format *m_date = nullptr;
    lxw_format *m_bold = nullptr;
};

// The most characters a workbook cell holds.
constexpr qsizetype longestCell = 32767;

// The text as a cell can hold it: a NUL (which would end the text there)
// shows as U+FFFD, and a text longer than a cell ends with "[…]" where it
// was cut. Returns whether it had to change.
bool fitCell(QByteArray &text)
{
    bool changed = false;
    if (text.contains('\0')) {
        text.replace(QByteArrayView("\0", 1), QByteArrayView("\xEF\xBF\xBD"));
        changed = true;
    }
    // Characters as the workbook counts them: UTF-8 sequences.
    static const QByteArray mark = QStringLiteral("[\u2026]").toUtf8();
    const qsizetype keep = longestCell - 3;
    qsizetype characters = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if ((uchar(text[i]) & 0xC0) == 0x80)
            continue;
        if (characters++ == keep) {
            if (lxw_utf8_strlen(text.constData()) <= size_t(longestCell))
                break;
            text.truncate(i);
            text.append(mark);
            return true;
        }
    }
    return changed;
}

// Counts the cells that had to change to fit (see fitCell).
qint64 changedCells = 0;

void writeText(lxw_worksheet *sheet, int row, int column, QByteArrayView utf8, lxw_format *format = nullptr)
{
    QByteArray text = utf8.toByteArray(); // NUL-terminated
    if (fitCell(text))
        ++changedCells;
    worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column), text.constData(), format);
}

void writeHeaders(lxw_worksheet *sheet, const QStringList &headers, lxw_format *bold)
{
    for (int c = 0; c < headers.size(); ++c)
        writeText(sheet, 0, c, headers[c].toUtf8(), bold);
}

// Width in characters: the longest of the header and the column's texts.
void fitColumn(lxw_worksheet *sheet, int column, qsizetype longest, const QString &header)
{
    const double width = double(std::clamp<qsizetype>(std::max(longest, header.size()) + 2, 8, 60));
    worksheet_set_column(sheet, lxw_col_t(column), lxw_col_t(column), width, nullptr);
}

qint64 longestText(DbConnection &db, const QByteArray &sql, const QString &from, const QString &until)
{
    Statement st(db, sql);
    st.bind(from).bind(until);
    return st.next() && st.kind(0) == CellKind::Integer ? st.integer(0) : 0;
}

double total(DbConnection &db, const QByteArray &sql, const QString &from, const QString &until)
{
    Statement st(db, sql);
    st.bind(from).bind(until);
    if (!st.next())
        return 0.0;
    switch (st.kind(0)) {
    case CellKind::Integer:
        return double(st.integer(0));
    case CellKind::Real:
        return st.real(0);
    default:
        return 0.0;
    }
}

} // namespace

QFuture<qint64> WorkbookExporter::writeReportWorkbook(QString path, DataExport::Span span,
                                                      DataExport::WorkbookWords words)
{
    return m_source.run([this, path, span, words] {
        changedCells = 0; // the worker writes one workbook at a time
        DbConnection &db = m_source.connection();
        const QString from = span.from.isEmpty() ? QStringLiteral("0000") : span.from;
        const QString until = span.until.isEmpty() ? QStringLiteral("9999-99") : span.until;

        // Written beside the target and renamed at the end: a failure leaves
        // an existing file as it was.
        const QFileInfo target(path);
        if (!QFileInfo(target.absolutePath()).isWritable() || (target.exists() && !target.isWritable()))
            throw DataExport::writeFailure(path, QStringLiteral("cannot write ") + path);
        const QString partial = target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                                QStringLiteral(".part");
        QFile::remove(partial);
        try {
            Workbook book(partial, path);

            // The figures, in the profits screen's order.
            const double repairs =
                total(db, "SELECT SUM(paidAmount) as total FROM repairs WHERE date >= ? AND date < ?", from, until);
            const double profit = total(db,
                                        "SELECT SUM(profit * quantity) as total FROM sales "
                                        "WHERE date >= ? AND date < ? AND isForRepair = 0",
                                        from, until);
            const double revenue = total(db,
                                         "SELECT SUM(sellingPrice * quantity) as total FROM sales "
                                         "WHERE date >= ? AND date < ? AND isForRepair = 0",
                                         from, until);
            const double capital = total(db,
                                         "SELECT SUM(purchasePrice * quantity) as total FROM sales "
                                         "WHERE date >= ? AND date < ? AND isForRepair = 0",
                                         from, until);
            const Report report = Report::fromTotals(repairs, profit, revenue, capital);
            const double figures[] = {report.repairProfit,   report.productProfit, report.productRevenue,
                                      report.productCapital, report.totalProfit,   report.totalRevenue};
            lxw_worksheet *sheet = book.sheet(words.figuresSheet, words.rightToLeft);
            qsizetype labelWidth = words.periodLabel.size();
            for (const QString &label : words.figureLabels)
                labelWidth = std::max(labelWidth, label.size());
            fitColumn(sheet, 0, labelWidth, {});
            fitColumn(sheet, 1, 16, {});
            fitColumn(sheet, 2, 10, {});
            writeText(sheet, 0, 0, words.periodLabel.toUtf8(), book.bold());
            writeText(sheet, 0, 1, words.firstDay.toUtf8());
            writeText(sheet, 0, 2, words.lastDay.toUtf8());
            for (int i = 0; i < 6; ++i) {
                writeText(sheet, i + 2, 0, words.figureLabels.value(i).toUtf8());
                worksheet_write_number(sheet, lxw_row_t(i + 2), 1, figures[i], book.amount());
            }

            // The sales, oldest first.
            sheet = book.sheet(words.salesSheet, words.rightToLeft);
            const QStringList &sh = words.sales.headers;
            fitColumn(sheet, 0, 16, sh.value(0));
            fitColumn(sheet, 1,
                      longestText(db, "SELECT MAX(LENGTH(productName)) FROM sales WHERE date >= ? AND date < ?",
                                  from, until),
                      sh.value(1));
            for (int c = 2; c < 7; ++c)
                fitColumn(sheet, c, c == 6 ? std::max(words.sales.yes.size(), words.sales.no.size()) : 10, sh.value(c));
            writeHeaders(sheet, sh, book.bold());
            {
                Statement st(db, "SELECT date, productName, quantity, purchasePrice, sellingPrice, profit, "
                                    "isForRepair FROM sales WHERE date >= ? AND date < ? ORDER BY date ASC, id ASC");
                st.bind(from).bind(until);
                const QByteArray yes = words.sales.yes.toUtf8(), no = words.sales.no.toUtf8();
                lxw_row_t r = 1;
                while (st.next()) {
                    lxw_datetime dt = datetimeOf(st.utf8(0));
                    worksheet_write_datetime(sheet, r, 0, &dt, book.date());
                    writeText(sheet, int(r), 1, st.utf8(1));
                    worksheet_write_number(sheet, r, 2, double(st.integer(2)), nullptr);
                    worksheet_write_number(sheet, r, 3, st.real(3), book.amount());
                    worksheet_write_number(sheet, r, 4, st.real(4), book.amount());
                    worksheet_write_number(sheet, r, 5, st.real(5), book.amount());
                    writeText(sheet, int(r), 6, st.kind(6) == CellKind::Integer && st.integer(6) == 1 ? yes : no);
                    ++r;
                }
            }

            // The repairs recorded in the span, oldest first.
            sheet = book.sheet(words.repairsSheet, words.rightToLeft);
            const QStringList &rh = words.repairs.headers;
            fitColumn(sheet, 0, 16, rh.value(0));
            const char *const textColumns[] = {"customerName", "customerPhone", "phoneType", "reason", "notes"};
            for (int c = 1; c <= 5; ++c)
                fitColumn(sheet, c,
                          longestText(db,
                                      QByteArray("SELECT MAX(LENGTH(") + textColumns[c - 1] +
                                          ")) FROM repairs WHERE date >= ? AND date < ?",
                                      from, until),
                          rh.value(c));
            for (int c = 6; c <= 8; ++c)
                fitColumn(sheet, c, 10, rh.value(c));
            fitColumn(sheet, 9, std::max(words.repairs.completed.size(), words.repairs.pending.size()), rh.value(9));
            writeHeaders(sheet, rh, book.bold());
            {
                Statement st(db, "SELECT date, customerName, customerPhone, phoneType, reason, notes, totalPrice, "
                                    "paidAmount, remainingAmount, isCompleted FROM repairs "
                                    "WHERE date >= ? AND date < ? ORDER BY date ASC, id ASC");
                st.bind(from).bind(until);
                const QByteArray completed = words.repairs.completed.toUtf8();
                const QByteArray pending = words.repairs.pending.toUtf8();
                lxw_row_t r = 1;
                while (st.next()) {
                    lxw_datetime dt = datetimeOf(st.utf8(0));
                    worksheet_write_datetime(sheet, r, 0, &dt, book.date());
                    for (int c = 1; c <= 5; ++c)
                        writeText(sheet, int(r), c, st.kind(c) == CellKind::Text ? st.utf8(c) : QByteArrayView());
                    for (int c = 6; c <= 8; ++c)
                        worksheet_write_number(sheet, r, lxw_col_t(c), st.real(c), book.amount());
                    writeText(sheet, int(r), 9,
                              st.kind(9) == CellKind::Integer && st.integer(9) == 1 ? completed : pending);
                    ++r;
                }
            }
            book.close();
            QFile::remove(path);
            if (!QFile::rename(partial, path))
                throw DataExport::writeFailure(path, QStringLiteral("cannot write ") + path);
        } catch (...) {
            QFile::remove(partial);
            throw;
        }
        return changedCells;
    });
}
