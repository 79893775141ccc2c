#include "csv_table.h"

#include <QStringDecoder>
#include <algorithm>
#include <csv.h>

namespace
{

QString decode(const QByteArray &bytes, CsvTable::Encoding &encoding)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        encoding = CsvTable::Encoding::Utf8WithBom;
        return QString::fromUtf8(bytes.mid(3));
    }
    // What a spreadsheet's "Unicode text" writes.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        encoding = CsvTable::Encoding::Utf16WithBom;
        QStringDecoder utf16(QStringDecoder::Utf16);
        return utf16(bytes);
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (!utf8.hasError()) {
        encoding = CsvTable::Encoding::Utf8;
        return text;
    }
    // A plain "CSV" saved on an Arabic Windows.
    QStringDecoder arabic("windows-1256");
    encoding = CsvTable::Encoding::Windows1256;
    return arabic(bytes);
}

// The separator counted most often in the first row, outside quotes.
char detectSeparator(const QString &text)
{
    int comma = 0, semicolon = 0, tab = 0;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == u'\n' || c == u'\r')
            break;
        else if (c == u',')
            ++comma;
        else if (c == u';')
            ++semicolon;
        else if (c == u'\t')
            ++tab;
    }
    if (semicolon > comma && semicolon >= tab)
        return ';';
    if (tab > comma && tab > semicolon)
        return '\t';
    return ',';
}

// Other formats a spreadsheet saves: a zip (xlsx, ods) or an OLE2 file
// (xls), and text with NUL bytes (UTF-16 without its byte-order mark).
void refuseOtherFormats(const QByteArray &bytes)
{
    if (bytes.startsWith("PK\x03\x04") || bytes.startsWith("\xD0\xCF\x11\xE0"))
        throw CsvError(CsvError::Kind::OtherFormat, QStringLiteral("a workbook, not CSV text"));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return;
    if (bytes.contains('\0'))
        throw CsvError(CsvError::Kind::OtherFormat, QStringLiteral("NUL bytes in the text"));
}

// Follows the quotes as libcsv reads them (a quote opens a field only at its
// start, after spaces; it closes only before a separator, a line break or the
// end; two quotes are one quote) and refuses a quoted field that never
// closes or runs over more than longestQuotedLines line breaks.
void checkQuotes(QStringView text, char separator)
{
    int line = 1, openedOn = 0, breaks = 0;
    bool quoted = false, fieldStart = true;
    const auto at = [&](qsizetype i) { return i < text.size() ? text[i] : QChar(); };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool lineBreak = c == u'\n' || (c == u'\r' && at(i + 1) != u'\n');
        if (quoted) {
            if (lineBreak) {
                ++line;
                if (++breaks > longestQuotedLines)
                    break;
            } else if (c == u'"') {
                if (at(i + 1) == u'"') {
                    ++i;
                    continue;
                }
                qsizetype next = i + 1;
                while (at(next) == u' ')
                    ++next;
                const QChar after = at(next);
                if (next >= text.size() || after == QLatin1Char(separator) || after == u'\n' || after == u'\r') {
                    quoted = false;
                    fieldStart = false;
                }
            }
            continue;
        }
        if (lineBreak) {
            ++line;
            fieldStart = true;
        } else if (c == QLatin1Char(separator) || c == u'\r') {
            fieldStart = true;
        } else if (c == u'"' && fieldStart) {
            quoted = true;
            openedOn = line;
            breaks = 0;
        } else if (c != u' ') {
            fieldStart = false;
        }
    }
    if (quoted)
        throw CsvError(CsvError::Kind::UnclosedQuote,
                       QStringLiteral("the quote opened on line %1 is not closed").arg(openedOn), openedOn);
}

struct Collector {
    CsvTable *table;
    QStringList row;
    bool anyText = false;
    int rowNumber = 0;
};

void onField(void *data, size_t size, void *context)
{
    auto *c = static_cast<Collector *>(context);
    QString cell = QString::fromUtf8(static_cast<const char *>(data), qsizetype(size));
    c->anyText = c->anyText || !cell.trimmed().isEmpty();
    c->row.append(std::move(cell));
}

void onRowEnd(int, void *context)
{
    auto *c = static_cast<Collector *>(context);
    ++c->rowNumber;
    // A spreadsheet saves the empty rows below a list as separators only.
    if (c->anyText) {
        c->table->rows.append(std::move(c->row));
        c->table->rowNumbers.append(c->rowNumber);
    }
    c->row = {};
    c->anyText = false;
}

// Spaces around an unquoted field are kept as the cell's text; the tab is
// never a space, since it may be the separator.
int isSpace(unsigned char c)
{
    return c == CSV_SPACE ? 1 : 0;
}

} // namespace

CsvTable CsvTable::parse(const QByteArray &bytes, const KeepGoing &keepGoing)
{
    CsvTable table;
    refuseOtherFormats(bytes);
    const QString text = decode(bytes, table.encoding);
    table.separator = detectSeparator(text);
    checkQuotes(text, table.separator);
    const QByteArray utf8 = text.toUtf8();

    csv_parser parser;
    if (csv_init(&parser, 0) != 0)
        throw CsvError(CsvError::Kind::NotCsv, QStringLiteral("libcsv could not start"));
    csv_set_delim(&parser, static_cast<unsigned char>(table.separator));
    csv_set_space_func(&parser, isSpace);
    Collector collector{&table, {}, false, 0};
    // In slices, so that a long read reports its progress and can stop.
    constexpr qsizetype slice = 1 << 20;
    bool failed = false;
    for (qsizetype at = 0; at < utf8.size() && !failed; at += slice) {
        if (keepGoing && !keepGoing(at, utf8.size())) {
            csv_free(&parser);
            throw CsvError(CsvError::Kind::Cancelled, QStringLiteral("the read was cancelled"));
        }
        const size_t size = size_t(std::min(slice, utf8.size() - at));
        failed = csv_parse(&parser, utf8.constData() + at, size, onField, onRowEnd, &collector) != size;
    }
    failed = failed || csv_fini(&parser, onField, onRowEnd, &collector) != 0;
    if (keepGoing && !failed)
        keepGoing(utf8.size(), utf8.size());
    const QString why = failed ? QString::fromLatin1(csv_strerror(csv_error(&parser))) : QString();
    csv_free(&parser);
    if (failed)
        throw CsvError(CsvError::Kind::NotCsv, why);
    if (table.rows.isEmpty())
        throw CsvError(CsvError::Kind::Empty, QStringLiteral("no header row"));
    return table;
}

namespace CsvWrite
{

void appendQuoted(QByteArray &out, QByteArrayView field)
{
    // At most every byte doubled, plus the two quotes.
    const qsizetype start = out.size();
    out.resize(start + 2 * field.size() + 2);
    const size_t written = csv_write(out.data() + start, size_t(out.size() - start), field.data(), size_t(field.size()));
    out.resize(start + qsizetype(written));
}

namespace
{
bool startsLikeFormula(QStringView text)
{
    if (text.isEmpty())
        return false;
    const QChar c = text.front();
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
}
} // namespace

bool needsGuard(QByteArrayView utf8)
{
    if (utf8.isEmpty())
        return false;
    switch (utf8.front()) {
    case '=':
    case '@':
    case '\t':
    case '\r':
        return true;
    case '+':
    case '-': {
        // A phone number (+213 555 12 34) or a negative count is data; a
        // sign before anything else may start a formula.
        const QByteArrayView rest = utf8.sliced(1);
        return rest.isEmpty() || !std::all_of(rest.begin(), rest.end(), [](char c) {
            return (c >= '0' && c <= '9') || c == ' ';
        }) || rest.front() == ' ';
    }
    default:
        return false;
    }
}

QString guarded(const QString &text)
{
    return needsGuard(text.toUtf8()) ? u'\'' + text : text;
}

QString unguarded(const QString &text)
{
    if (text.startsWith(u'\'') && startsLikeFormula(QStringView(text).mid(1)))
        return text.mid(1);
    return text;
}

} // namespace CsvWrite
