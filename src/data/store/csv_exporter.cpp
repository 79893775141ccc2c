// The CSV exports, streamed from their statements on the database worker.
#include "csv_exporter.h"

#include "csv_table.h"
#include "data_source.h"
#include "db_connection.h"
#include "text_forms.h"

#include <QSaveFile>

namespace
{

// Open ends of a span read as bounds that every moment text lies within.
QString fromOf(const DataExport::Span &span)
{
    // Moment texts are compared as text, so a bare "0000" sorts at or before any text that starts
    // with a four-digit year.
    return span.from.isEmpty() ? QStringLiteral("0000") : span.from;
}
QString untilOf(const DataExport::Span &span)
{
    // This bound is exclusive and must sort above the last real moment: "9999-99" passes
    // "9999-12-31T23:59:59" at the month's first digit, 9 against 1.
    return span.until.isEmpty() ? QStringLiteral("9999-99") : span.until;
}

// A CSV file written through QSaveFile: the old file, if any, stays until
// the new one is complete. Rows are gathered in a buffer of about a megabyte.
class CsvOut
{
public:
    // Opens the file at once, so a path that cannot be written fails before any row is read. Each
    // export builds its Statement first, so a query that fails to prepare never gets as far as the
    // file.
    CsvOut(const QString &path, const DataExport::CsvStyle &style)
        : m_file(path), m_separator(style.separator), m_decimalComma(style.decimalComma)
    {
        if (!m_file.open(QIODevice::WriteOnly))
            fail();
        // endRow() looks at the size only after a whole row, so the buffer passes its limit by
        // part of the last row; the extra 4096 bytes leave room for that.
        m_buffer.reserve(bufferSize + 4096);
        m_buffer.append("\xEF\xBB\xBF"); // so that a spreadsheet reads UTF-8
    }
    void text(QByteArrayView utf8)
    {
        separate();
        // A text that looks like a formula starts with an apostrophe.
        if (CsvWrite::needsGuard(utf8)) {
            // The apostrophe goes in before the quoting, so it ends up inside the field: =1+2 is
            // quoted as '=1+2.
            QByteArray guarded = "'" + utf8.toByteArray();
            CsvWrite::appendQuoted(m_buffer, guarded);
        } else {
            CsvWrite::appendQuoted(m_buffer, utf8);
        }
    }
    // The temporary UTF-8 bytes live until the end of this full expression, long enough for the
    // view passed on.
    void text(const QString &value) { text(QByteArrayView(value.toUtf8())); }
    void amount(double value)
    {
        separate();
        // Only the bytes from here on belong to this amount; starting the replacement earlier
        // would also change dots in the texts already buffered. With a decimal comma, 12.5 becomes
        // 12,5 and is not quoted, so the style's separator must then be another character.
        const qsizetype start = m_buffer.size();
        TextForms::appendAmountText(m_buffer, value);
        if (m_decimalComma)
            for (qsizetype i = start; i < m_buffer.size(); ++i)
                if (m_buffer[i] == '.')
                    m_buffer[i] = ',';
    }
    // A code of digits that a spreadsheet would turn into a number (losing
    // its leading zeros) is written so that it stays text.
    void code(QByteArrayView utf8)
    {
        // text() writes its own separator, so this branch has to leave before separate() is
        // called, or the row would gain an empty field.
        if (!CsvWrite::needsTextForm(utf8))
            return text(utf8);
        separate();
        CsvWrite::appendTextForm(m_buffer, utf8);
    }
    void integer(qint64 value)
    {
        separate();
        m_buffer.append(QByteArray::number(value));
    }
    // "2024-03-05T09:07:02.045" -> 2024-03-05 09:07:02
    void moment(QByteArrayView stored)
    {
        separate();
        // Nineteen characters reach exactly to the seconds: 10 for the day, 1 for the T, 8 for the
        // time. The minimum keeps first() within a shorter text, such as a day alone, which has no
        // T and is written as it stands.
        QByteArrayView shown = stored.first(std::min<qsizetype>(19, stored.size()));
        const qsizetype t = shown.indexOf('T');
        if (t < 0) {
            m_buffer.append(shown);
        } else {
            m_buffer.append(shown.first(t));
            m_buffer.append(' ');
            m_buffer.append(shown.sliced(t + 1));
        }
    }
    void endRow()
    {
        m_buffer.append("\r\n", 2);
        // The next field written opens a new row and must not be preceded by a separator. Flushing
        // is considered only here, between whole rows.
        m_first = true;
        if (m_buffer.size() >= bufferSize)
            flush();
    }
    // Has to be the last call of an export. Without it the QSaveFile is destroyed uncommitted and
    // the new content is dropped.
    void commit()
    {
        flush();
        // The file's own buffer first: commit() closes without saying that
        // this last write failed (a full disk).
        if (!m_file.flush() || !m_file.commit())
            fail();
    }

private:
    static constexpr qsizetype bufferSize = 1 << 20;
    void separate()
    {
        if (!m_first)
            m_buffer.append(m_separator);
        m_first = false;
    }
    void flush()
    {
        // A write that takes fewer bytes than given counts as a failure too; otherwise the clear
        // below would lose the rest unnoticed.
        if (m_file.write(m_buffer) != m_buffer.size())
            fail();
        m_buffer.clear();
    }
    [[noreturn]] void fail()
    {
        const QString detail = m_file.fileName() + QStringLiteral(": ") + m_file.errorString();
        throw DataExport::writeFailure(m_file.fileName(), detail, m_file.error() == QFileDevice::ResourceError);
    }

    // An exception in a row loop destroys this object before commit(), which is how a half-done
    // export leaves the old file in place.
    QSaveFile m_file;
    char m_separator;
    bool m_decimalComma;
    QByteArray m_buffer;
    bool m_first = true;
};

// Headers take the same quoting and guard as data. Nothing checks their number or order, so the
// caller's list must match the fields the export's loop writes.
void writeHeader(CsvOut &out, const QStringList &headers)
{
    for (const QString &header : headers)
        out.text(header);
    out.endRow();
}

// Returns a view into the caller's arrays, which must outlive its use; the exports therefore
// convert the two words once, ahead of their loops.
QByteArrayView flagText(bool on, const QByteArray &yes, const QByteArray &no)
{
    return on ? QByteArrayView(yes) : QByteArrayView(no);
}

} // namespace

QFuture<qint64> CsvExporter::exportProductsCsv(QString path, DataExport::CsvStyle style)
{
    return m_source.run([this, path, style] {
        Statement st(m_source.connection(), "SELECT name, quantity, purchasePrice, sellingPrice, barcode, category "
                                   "FROM products ORDER BY name ASC, id ASC");
        // Keys are converted to UTF-8 once, so that each row can look up its stored bytes
        // directly.
        QHash<QByteArray, QByteArray> categoryNames;
        for (auto it = style.categoryNames.begin(); it != style.categoryNames.end(); ++it)
            categoryNames.insert(it.key().toUtf8(), it.value().toUtf8());
        CsvOut out(path, style);
        writeHeader(out, style.headers);
        qint64 rows = 0;
        while (st.next()) {
            out.text(st.utf8(0));
            out.integer(st.integer(1));
            out.amount(st.real(2));
            out.amount(st.real(3));
            // A product without a barcode still writes an empty field, which keeps the category in
            // its own column.
            out.code(st.kind(4) == CellKind::Null ? QByteArrayView() : st.utf8(4));
            const QByteArray category = st.utf8(5).toByteArray();
            // A category missing from the style's names is written as stored, since it is its own
            // default.
            out.text(QByteArrayView(categoryNames.value(category, category)));
            out.endRow();
            ++rows;
        }
        out.commit();
        return rows;
    });
}

QFuture<qint64> CsvExporter::exportSalesCsv(QString path, DataExport::Span span, DataExport::CsvStyle style)
{
    return m_source.run([this, path, span, style] {
        // The span is half-open: a sale at exactly `until` is left out, so two adjoining spans
        // never both contain it.
        Statement st(m_source.connection(), "SELECT date, productName, quantity, purchasePrice, sellingPrice, profit, "
                                   "isForRepair FROM sales WHERE date >= ? AND date < ? ORDER BY date ASC, id ASC");
        st.bind(fromOf(span)).bind(untilOf(span));
        const QByteArray yes = style.yes.toUtf8(), no = style.no.toUtf8();
        CsvOut out(path, style);
        writeHeader(out, style.headers);
        qint64 rows = 0;
        while (st.next()) {
            out.moment(st.utf8(0));
            out.text(st.utf8(1));
            out.integer(st.integer(2));
            out.amount(st.real(3));
            out.amount(st.real(4));
            out.amount(st.real(5));
            // Only an integer 1 reads as yes; NULL or any other value reads as no.
            out.text(flagText(st.kind(6) == CellKind::Integer && st.integer(6) == 1, yes, no));
            out.endRow();
            ++rows;
        }
        out.commit();
        return rows;
    });
}

QFuture<qint64> CsvExporter::exportRepairsCsv(QString path, std::optional<bool> isCompleted,
                                                 DataExport::CsvStyle style)
{
    return m_source.run([this, path, isCompleted, style] {
        // Both queries list the same ten columns in the same order, because one loop reads either
        // of them by position. A new column has to go into both.
        Statement st(m_source.connection(),
                     isCompleted ? "SELECT date, customerName, customerPhone, phoneType, reason, notes, totalPrice, "
                                   "paidAmount, remainingAmount, isCompleted FROM repairs WHERE isCompleted = ? "
                                   "ORDER BY date DESC, id DESC"
                                 : "SELECT date, customerName, customerPhone, phoneType, reason, notes, totalPrice, "
                                   "paidAmount, remainingAmount, isCompleted FROM repairs ORDER BY date DESC, id DESC");
        if (isCompleted)
            st.bind(qint64(*isCompleted ? 1 : 0));
        const QByteArray completed = style.completed.toUtf8(), pending = style.pending.toUtf8();
        CsvOut out(path, style);
        writeHeader(out, style.headers);
        qint64 rows = 0;
        while (st.next()) {
            out.moment(st.utf8(0));
            for (int c = 1; c <= 5; ++c)
                out.text(st.kind(c) == CellKind::Text ? st.utf8(c) : QByteArrayView());
            // Money may be stored as an integer or a real, so the cell's kind picks the reader: a
            // stored 50 is read as an integer and becomes 50.0.
            for (int c = 6; c <= 8; ++c)
                out.amount(st.kind(c) == CellKind::Integer ? double(st.integer(c)) : st.real(c));
            out.text(flagText(st.kind(9) == CellKind::Integer && st.integer(9) == 1, completed, pending));
            out.endRow();
            ++rows;
        }
        out.commit();
        return rows;
    });
}

QFuture<qint64> CsvExporter::exportPaymentsCsv(QString path, DataExport::Span span, DataExport::CsvStyle style)
{
    return m_source.run([this, path, span, style] {
        // The left joins keep payments that have no ticket or no customer. An inner join would
        // drop them, and the export would no longer add up to the money moved.
        Statement st(m_source.connection(),
                     "SELECT p.date, p.kind, p.method, p.amount, t.number, p.repairId, c.name FROM payments p "
                     "LEFT JOIN tickets t ON t.id = p.ticketId LEFT JOIN customers c ON c.id = p.customerId "
                     "WHERE p.date >= ? AND p.date < ? ORDER BY p.date ASC, p.id ASC");
        st.bind(fromOf(span)).bind(untilOf(span));
        CsvOut out(path, style);
        writeHeader(out, style.headers);
        qint64 rows = 0;
        while (st.next()) {
            out.moment(st.utf8(0));
            out.text(st.utf8(1));
            out.text(st.utf8(2));
            out.amount(st.kind(3) == CellKind::Integer ? double(st.integer(3)) : st.real(3));
            // Without a ticket number the field is left empty rather than written as 0, and still
            // takes its separator so that later columns stay aligned.
            if (st.kind(4) == CellKind::Integer)
                out.integer(st.integer(4));
            else
                out.text(QByteArrayView());
            if (st.kind(5) == CellKind::Integer)
                out.integer(st.integer(5));
            else
                out.text(QByteArrayView());
            out.text(st.kind(6) == CellKind::Text ? st.utf8(6) : QByteArrayView());
            out.endRow();
            ++rows;
        }
        out.commit();
        return rows;
    });
}

QFuture<qint64> CsvExporter::exportClosesCsv(QString path, DataExport::Span span, DataExport::CsvStyle style)
{
    return m_source.run([this, path, span, style] {
        // The span is held against the closing moment, not the opening one: a drawer opened on the
        // 31st and closed on the 1st belongs to the second day. A drawer still open has no close
        // and is left out.
        Statement st(m_source.connection(),
                     "SELECT opened, closed, openingFloat, expected, counted, difference FROM drawer_sessions "
                     "WHERE closed IS NOT NULL AND closed >= ? AND closed < ? ORDER BY closed ASC, id ASC");
        st.bind(fromOf(span)).bind(untilOf(span));
        CsvOut out(path, style);
        writeHeader(out, style.headers);
        qint64 rows = 0;
        auto number = [&](int c) { return st.kind(c) == CellKind::Integer ? double(st.integer(c)) : st.real(c); };
        while (st.next()) {
            out.moment(st.utf8(0));
            out.moment(st.utf8(1));
            out.amount(number(2));
            out.amount(number(3));
            // The counted sum is a text in the table and is passed on unparsed; a close without
            // one gets an empty field.
            out.text(st.kind(4) == CellKind::Text ? st.utf8(4) : QByteArrayView());
            out.amount(number(5));
            out.endRow();
            ++rows;
        }
        out.commit();
        return rows;
    });
}
