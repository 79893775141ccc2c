#include "csv_table.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <csv.h>
#include <exception>

namespace CsvReader
{

namespace
{

constexpr qint64 slice = 1 << 20;

[[noreturn]] void cancelled()
{
    throw CsvError(CsvError::Kind::Cancelled, QStringLiteral("the read was cancelled"));
}

QByteArray readSlice(QIODevice &device)
{
    QByteArray bytes = device.read(slice);
    if (bytes.isEmpty() && !device.atEnd())
        throw CsvError(CsvError::Kind::Unreadable, device.errorString());
    return bytes;
}

// Which bytes are Arabic letters (or their marks) in Windows-1256.
const std::array<bool, 256> &arabicIn1256()
{
    static const std::array<bool, 256> table = [] {
        std::array<bool, 256> t{};
        QStringDecoder decoder("windows-1256", QStringDecoder::Flag::Stateless);
        for (int b = 0x80; b < 0x100; ++b) {
            const char byte = char(b);
            const QString c = decoder(QByteArrayView(&byte, 1));
            t[size_t(b)] = c.size() == 1 && c[0].script() == QChar::Script_Arabic && (c[0].isLetter() || c[0].isMark());
        }
        return t;
    }();
    return table;
}

bool isAsciiLetter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A UTF-8 check that goes on from slice to slice.
class Utf8Check
{
public:
    void feed(QByteArrayView bytes)
    {
        for (const char ch : bytes) {
            const auto c = static_cast<unsigned char>(ch);
            if (m_pending > 0) {
                if ((c & 0xC0) != 0x80 || (m_first && !m_firstOk(c))) {
                    m_valid = false;
                    return;
                }
                m_first = false;
                --m_pending;
                continue;
            }
            if (c < 0x80)
                continue;
            // The first continuation byte bounds overlong forms, surrogates
            // and code points above U+10FFFF.
            m_first = true;
            if (c >= 0xC2 && c <= 0xDF) {
                m_pending = 1;
                m_firstOk = [](unsigned char) { return true; };
            } else if (c == 0xE0) {
                m_pending = 2;
                m_firstOk = [](unsigned char n) { return n >= 0xA0; };
            } else if (c == 0xED) {
                m_pending = 2;
                m_firstOk = [](unsigned char n) { return n <= 0x9F; };
            } else if (c >= 0xE1 && c <= 0xEF) {
                m_pending = 2;
                m_firstOk = [](unsigned char) { return true; };
            } else if (c == 0xF0) {
                m_pending = 3;
                m_firstOk = [](unsigned char n) { return n >= 0x90; };
            } else if (c >= 0xF1 && c <= 0xF3) {
                m_pending = 3;
                m_firstOk = [](unsigned char) { return true; };
            } else if (c == 0xF4) {
                m_pending = 3;
                m_firstOk = [](unsigned char n) { return n <= 0x8F; };
            } else {
                m_valid = false;
                return;
            }
        }
    }
    bool valid() const { return m_valid && m_pending == 0; }

private:
    bool m_valid = true;
    bool m_first = false;
    int m_pending = 0;
    bool (*m_firstOk)(unsigned char) = nullptr;
};

// Follows the quotes as libcsv reads them (a quote opens a field only at its
// start, after spaces; it closes only before a separator, a line break or the
// end; two quotes are one quote) over UTF-8 bytes, slice after slice, and
// refuses a quoted field that never closes or runs over more than
// longestQuotedLines line breaks.
class QuoteCheck
{
public:
    explicit QuoteCheck(char separator) : m_separator(separator) {}

    void feed(QByteArrayView bytes)
    {
        for (const char c : bytes)
            step(c);
    }
    void finish() const
    {
        // A quote waiting for what follows closes at the end.
        if (m_quoted && m_pending == Pending::None)
            unclosed();
    }

private:
    enum class Pending { None, Quote, QuoteSpaces };

    [[noreturn]] void unclosed() const
    {
        throw CsvError(CsvError::Kind::UnclosedQuote,
                       QStringLiteral("the quote opened on line %1 is not closed").arg(m_openedOn), m_openedOn);
    }

    void step(char c)
    {
        // "\r\n" is one line break, counted at the "\r".
        const bool lfAfterCr = c == '\n' && m_afterCr;
        const bool lineBreak = (c == '\n' && !m_afterCr) || c == '\r';
        m_afterCr = c == '\r';
        const bool ends = c == m_separator || c == '\n' || c == '\r';
        if (m_quoted && m_pending != Pending::None) {
            if (m_pending == Pending::Quote && c == '"') {
                m_pending = Pending::None; // a doubled quote is text
                return;
            }
            if (c == ' ') {
                m_pending = Pending::QuoteSpaces;
                return;
            }
            m_pending = Pending::None;
            if (ends) {
                m_quoted = false;
                m_fieldStart = false;
            }
        }
        if (lfAfterCr)
            return;
        if (m_quoted) {
            if (lineBreak) {
                ++m_line;
                if (++m_breaks > longestQuotedLines)
                    unclosed();
            } else if (c == '"') {
                m_pending = Pending::Quote;
            }
            return;
        }
        if (lineBreak) {
            ++m_line;
            m_fieldStart = true;
        } else if (c == m_separator) {
            m_fieldStart = true;
        } else if (c == '"' && m_fieldStart) {
            m_quoted = true;
            m_openedOn = m_line;
            m_breaks = 0;
        } else if (c != ' ') {
            m_fieldStart = false;
        }
    }

    char m_separator;
    int m_line = 1, m_openedOn = 0, m_breaks = 0;
    bool m_quoted = false, m_fieldStart = true, m_afterCr = false;
    Pending m_pending = Pending::None;
};

// The separator counted most often in the first row, outside quotes.
char detectSeparator(QByteArrayView text)
{
    int comma = 0, semicolon = 0, tab = 0;
    bool quoted = false;
    for (const char c : text) {
        if (c == '"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == '\n' || c == '\r')
            break;
        else if (c == ',')
            ++comma;
        else if (c == ';')
            ++semicolon;
        else if (c == '\t')
            ++tab;
    }
    if (semicolon > comma && semicolon >= tab)
        return ';';
    if (tab > comma && tab > semicolon)
        return '\t';
    return ',';
}

struct Collector {
    const OnRow *onRow;
    QStringList row;
    bool anyText = false;
    int rowNumber = 0;
    std::exception_ptr failure; // thrown by onRow: the rest is skipped
};

void onField(void *data, size_t size, void *context)
{
    auto *c = static_cast<Collector *>(context);
    if (c->failure)
        return;
    QString cell = QString::fromUtf8(static_cast<const char *>(data), qsizetype(size));
    c->anyText = c->anyText || !cell.trimmed().isEmpty();
    c->row.append(std::move(cell));
}

void onRowEnd(int, void *context)
{
    auto *c = static_cast<Collector *>(context);
    ++c->rowNumber;
    // A spreadsheet saves the empty rows below a list as separators only.
    if (c->anyText && !c->failure) {
        // No exception may cross libcsv's C frames: kept for the caller.
        try {
            (*c->onRow)(c->row, c->rowNumber);
        } catch (...) {
            c->failure = std::current_exception();
        }
    }
    c->row.clear();
    c->anyText = false;
}

// Spaces around an unquoted field are kept as the cell's text; the tab is
// never a space, since it may be the separator.
int isSpace(unsigned char c)
{
    return c == CSV_SPACE ? 1 : 0;
}

class Parser
{
public:
    Parser()
    {
        if (csv_init(&m_parser, 0) != 0)
            throw CsvError(CsvError::Kind::NotCsv, QStringLiteral("libcsv could not start"));
    }
    ~Parser() { csv_free(&m_parser); }
    Parser(const Parser &) = delete;
    Parser &operator=(const Parser &) = delete;
    csv_parser *operator->() { return &m_parser; }
    csv_parser *get() { return &m_parser; }
    [[noreturn]] void fail()
    {
        throw CsvError(CsvError::Kind::NotCsv, QString::fromLatin1(csv_strerror(csv_error(&m_parser))));
    }

private:
    csv_parser m_parser;
};

} // namespace

Encoding detectEncoding(QIODevice &device, const KeepGoing &keepGoing)
{
    if (!device.seek(0))
        throw CsvError(CsvError::Kind::Unreadable, device.errorString());
    const QByteArray start = device.peek(4);
    // Other formats a spreadsheet saves: a zip (xlsx, ods) or an OLE2 file (xls).
    if (start.startsWith("PK\x03\x04") || start.startsWith("\xD0\xCF\x11\xE0"))
        throw CsvError(CsvError::Kind::OtherFormat, QStringLiteral("a workbook, not CSV text"));
    // What a spreadsheet's "Unicode text" writes.
    if (start.startsWith("\xFF\xFE") || start.startsWith("\xFE\xFF"))
        return Encoding::Utf16WithBom;
    const bool bom = start.startsWith("\xEF\xBB\xBF");
    Utf8Check utf8;
    const std::array<bool, 256> &arabic = arabicIn1256();
    // Pairs of neighbouring bytes: two Arabic letters of Windows-1256, or one
    // beside a Latin letter.
    qint64 arabicPairs = 0, latinPairs = 0;
    unsigned char previous = ' ';
    const qint64 total = device.size();
    while (!device.atEnd()) {
        if (keepGoing && !keepGoing(device.pos(), total))
            cancelled();
        const QByteArray bytes = readSlice(device);
        if (bytes.contains('\0'))
            throw CsvError(CsvError::Kind::OtherFormat, QStringLiteral("NUL bytes in the text"));
        utf8.feed(bytes);
        for (const char ch : bytes) {
            const auto c = static_cast<unsigned char>(ch);
            if (c >= 0x80 || previous >= 0x80) {
                const bool a = arabic[c], b = arabic[previous];
                if (a && b)
                    ++arabicPairs;
                else if ((a && isAsciiLetter(previous)) || (b && isAsciiLetter(c)))
                    ++latinPairs;
            }
            previous = c;
        }
    }
    if (utf8.valid())
        return bom ? Encoding::Utf8WithBom : Encoding::Utf8;
    // A plain "CSV" saved on an Arabic or a French Windows. Without Arabic
    // letters in runs, the accented letters both share are read as Latin.
    return arabicPairs > latinPairs ? Encoding::Windows1256 : Encoding::Windows1252;
}

char read(QIODevice &device, Encoding encoding, const OnRow &onRow, const KeepGoing &keepGoing)
{
    if (!device.seek(0))
        throw CsvError(CsvError::Kind::Unreadable, device.errorString());
    // UTF-8 goes to the parser as it is; other encodings as UTF-8 made from
    // their text. Every character the parser and the quote check look at is
    // ASCII, which no UTF-8 sequence holds inside it.
    std::optional<QStringDecoder> decoder;
    switch (encoding) {
    case Encoding::Utf8:
    case Encoding::Utf8WithBom:
        if (device.peek(3) == "\xEF\xBB\xBF")
            device.read(3);
        break;
    case Encoding::Utf16WithBom:
        decoder.emplace(QStringDecoder::Utf16);
        break;
    case Encoding::Windows1256:
        decoder.emplace("windows-1256");
        break;
    case Encoding::Windows1252:
        decoder.emplace("windows-1252");
        break;
    }
    Parser parser;
    csv_set_space_func(parser.get(), isSpace);
    Collector collector{&onRow, {}, false, 0, {}};
    std::optional<QuoteCheck> quotes;
    char separator = ',';
    const qint64 total = device.size();
    while (!device.atEnd()) {
        if (keepGoing && !keepGoing(device.pos(), total))
            cancelled();
        QByteArray bytes = readSlice(device);
        if (decoder)
            bytes = QString((*decoder)(bytes)).toUtf8();
        if (!quotes) {
            if (bytes.isEmpty())
                continue;
            separator = detectSeparator(bytes);
            csv_set_delim(parser.get(), static_cast<unsigned char>(separator));
            quotes.emplace(separator);
        }
        quotes->feed(bytes);
        if (csv_parse(parser.get(), bytes.constData(), size_t(bytes.size()), onField, onRowEnd, &collector) !=
            size_t(bytes.size()))
            parser.fail();
        if (collector.failure)
            std::rethrow_exception(collector.failure);
    }
    if (quotes)
        quotes->finish();
    if (csv_fini(parser.get(), onField, onRowEnd, &collector) != 0)
        parser.fail();
    if (collector.failure)
        std::rethrow_exception(collector.failure);
    if (keepGoing)
        keepGoing(total, total);
    return separator;
}

} // namespace CsvReader

namespace CsvWrite
{

void appendQuoted(QByteArray &out, QByteArrayView field)
{
    if (field.contains('\0')) {
        QByteArray safe = field.toByteArray();
        safe.replace(QByteArrayView("\0", 1), QByteArrayView("\xEF\xBF\xBD"));
        appendQuoted(out, safe);
        return;
    }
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

bool needsTextForm(QByteArrayView utf8)
{
    const bool digits = !utf8.isEmpty() && std::all_of(utf8.begin(), utf8.end(), [](char c) {
        return c >= '0' && c <= '9';
    });
    return digits && (utf8.front() == '0' || utf8.size() > 11);
}

void appendTextForm(QByteArray &out, QByteArrayView digits)
{
    appendQuoted(out, "=\"" + digits.toByteArray() + '"');
}

QString withoutTextForm(const QString &text)
{
    if (text.size() >= 3 && text.startsWith(QLatin1String("=\"")) && text.endsWith(u'"'))
        return text.mid(2, text.size() - 3).replace(QLatin1String("\"\""), QLatin1String("\""));
    return text;
}

} // namespace CsvWrite
