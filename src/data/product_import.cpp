/*
 * Reads a CSV list of products and judges each row as new, a restock or refused, without changing
 * the stored products. read and readFile make a first pass that settles the encoding, separator,
 * header and columns and counts the rows. forEachRow then opens the same bytes or file again and
 * hands over the data rows. Judge must get them in file order, since it remembers accepted rows to
 * find duplicates. judge runs this second pass, counting all rows but keeping only some for
 * display. A CsvError raised in either pass is passed on as a FileError.
 */
#include "product_import.h"

#include "text_forms.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace ProductImport
{

// Header and category cells go through here before they are looked up, so the keys of Words must
// be in this same form. "  Catégorie " becomes "categorie".
QString normalised(const QString &text)
{
    // Splits é into e and a combining accent, and أ into a bare alef and a mark, so that the loop
    // can drop the marks by their category.
    const QString decomposed = text.simplified().toCaseFolded().normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing || c == QChar(0x0640)) // accents, Arabic vowels, tatweel
            continue;
        switch (c.unicode()) {
        case 0x0622: // آ
        case 0x0623: // أ
        case 0x0625: // إ
        case 0x0671: // ٱ
            out += QChar(0x0627);
            break;
        // Alef maksura is folded to yeh, and teh marbuta below to heh, so that spellings differing
        // only in these letters give one key.
        case 0x0649: // ى
            out += QChar(0x064A);
            break;
        case 0x0629: // ة
            out += QChar(0x0647);
            break;
        default:
            out += c;
        }
    }
    // The decomposition split آ and the like: made whole again first.
    return out.normalized(QString::NormalizationForm_C);
}

namespace
{

// Covers both the Arabic-Indic digits and the extended ones used for Persian; any other character
// comes back unchanged.
QChar westernDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 0x0660 && u <= 0x0669)
        return QChar(u'0' + (u - 0x0660));
    if (u >= 0x06F0 && u <= 0x06F9)
        return QChar(u'0' + (u - 0x06F0));
    return c;
}

// The Arabic thousands separator (U+066C) counts as a space here, so that readNumber can treat it
// and the no-break and thin spaces by one rule.
bool isSpaceSeparator(QChar c)
{
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F) || c == QChar(0x2009) || c == QChar(0x066C);
}

// Whether `groups` (the parts between one kind of thousands separator) group
// by three: the first one to three digits, the others three.
bool groupsByThree(const QStringList &groups)
{
    if (groups.size() < 2 || groups.first().isEmpty() || groups.first().size() > 3)
        return false;
    for (qsizetype i = 1; i < groups.size(); ++i)
        if (groups[i].size() != 3)
            return false;
    return true;
}

// Empty text is not digits. So "1 234," with nothing after its comma is refused as a grouped
// number.
bool allDigits(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

// Rewrites a typed number with a point and no grouping, then leaves the parsing to
// TextForms::parseDouble. When it fails, `value` stays unset and `doubt` tells whether the
// separators were the reason.
NumberRead readNumber(const QString &input, bool decimalComma)
{
    QString text;
    text.reserve(input.size());
    bool spaceGroups = false;
    for (const QChar c : input.trimmed()) {
        // Takes the file's own decimal sign, so that in a file with decimal points this separator
        // followed by three digits is not held for a doubtful comma.
        if (c == QChar(0x066B)) // Arabic decimal separator
            text += decimalComma ? u',' : u'.';
        else if (isSpaceSeparator(c)) {
            text += u' ';
            spaceGroups = true;
        } else
            text += westernDigit(c);
    }
    NumberRead read;
    // The sign, then digits and separators.
    QString sign;
    // Taken off first because it would count as a character of the first group: "-123 456" would
    // start with a group of four.
    if (text.startsWith(u'-') || text.startsWith(u'+')) {
        sign = text.left(1);
        text.remove(0, 1);
    }
    // Puts the sign back and parses; a ParseError leaves `value` unset, which is how the caller
    // learns that this is no number.
    const auto plain = [&](const QString &number) {
        try {
            read.value = TextForms::parseDouble(sign + number);
        } catch (const ParseError &) {
        }
        return read;
    };
    // An exponent rules out grouping, so the text goes straight to the parser, at most with its
    // decimal comma changed: "6,13E+12" becomes "6.13E+12" in a file with decimal commas.
    if (text.contains(u'e') || text.contains(u'E') || text.isEmpty())
        return plain(decimalComma && !text.contains(u'.') ? QString(text).replace(u',', u'.') : text);
    if (spaceGroups) {
        // Spaces group the whole part; a comma or a point may end it.
        const qsizetype point = std::max(text.lastIndexOf(u','), text.lastIndexOf(u'.'));
        // "1 234,5" splits into "1 234" and "5", and is parsed as "1234.5".
        const QString whole = point < 0 ? text : text.left(point);
        const QString fraction = point < 0 ? QString() : text.mid(point + 1);
        if (!groupsByThree(whole.split(u' ')) || (point >= 0 && !allDigits(fraction)) ||
            !allDigits(QString(whole).remove(u' '))) {
            // Blames the grouping only when nothing but digits and separators is there: "12 34" is
            // badly grouped, while "12 kg" is simply not a number.
            read.doubt = allDigits(QString(text).remove(u' ').remove(u',').remove(u'.')) ? NumberDoubt::BadGrouping
                                                                                         : NumberDoubt::None;
            return read;
        }
        return plain(QString(whole).remove(u' ') + (point < 0 ? QString() : u'.' + fraction));
    }
    const qsizetype commas = text.count(u','), points = text.count(u'.');
    // Removes `group` and turns `decimal` into a point: "1.234,5" becomes "1234.5". A null
    // `decimal` means the text has no fraction, so all of it must group by three.
    const auto grouped = [&](QChar group, QChar decimal) {
        const qsizetype at = decimal.isNull() ? -1 : text.lastIndexOf(decimal);
        const QString whole = at < 0 ? text : text.left(at);
        const QString fraction = at < 0 ? QString() : text.mid(at + 1);
        if (!groupsByThree(whole.split(group)) || (at >= 0 && !allDigits(fraction))) {
            read.doubt = NumberDoubt::BadGrouping;
            return read;
        }
        return plain(QString(whole).remove(group) + (at < 0 ? QString() : u'.' + fraction));
    };
    if (commas > 0 && points > 0) {
        // Both: the last one is the decimal separator.
        return text.lastIndexOf(u',') > text.lastIndexOf(u'.') ? grouped(u'.', u',') : grouped(u',', u'.');
    }
    // A decimal separator can occur only once, so a repeated one must be grouping: "1,234,567" is
    // 1234567 and "1,23,4" is refused.
    if (commas > 1)
        return grouped(u',', QChar());
    if (points > 1)
        return grouped(u'.', QChar());
    if (commas == 1) {
        const qsizetype at = text.indexOf(u',');
        // A comma followed by three digits in a file whose decimals are
        // points may be a thousands separator as well as a decimal comma.
        if (!decimalComma && text.size() - at - 1 == 3 && allDigits(QStringView(text).left(at)) &&
            allDigits(QStringView(text).mid(at + 1))) {
            // With decimal points "1,234" stops here, while "1,23" is read as 1.23. In a file with
            // decimal commas "1,234" is read as 1.234.
            read.doubt = NumberDoubt::Ambiguous;
            return read;
        }
        return plain(QString(text).replace(u',', u'.'));
    }
    // A single point is the decimal point, whatever the file's separator.
    return plain(text);
}

namespace
{

Layout layoutOf(const QStringList &header, char separator, const Words &words)
{
    Layout layout;
    // A list separated by semicolons is taken to write its decimals with a comma, and all its
    // numbers are read by that rule.
    layout.decimalComma = separator == ';';
    for (int i = 0; i < header.size(); ++i) {
        const auto found = words.headers.constFind(normalised(header[i]));
        // The first column with a given meaning wins; a second one, like an unknown header, is
        // listed as ignored.
        if (found != words.headers.constEnd() && !layout.columns.contains(*found))
            layout.columns.insert(*found, i);
        else if (!header[i].trimmed().isEmpty())
            layout.ignored.append(header[i].trimmed());
    }
    return layout;
}

FileError::Kind fileErrorKind(CsvError::Kind kind)
{
    // There is no default label, so a compiler that warns about unhandled enumerators points here
    // when CsvError gains a kind.
    switch (kind) {
    case CsvError::Kind::Empty:
        return FileError::Kind::Empty;
    case CsvError::Kind::OtherFormat:
        return FileError::Kind::OtherFormat;
    case CsvError::Kind::UnclosedQuote:
        return FileError::Kind::UnclosedQuote;
    case CsvError::Kind::Unreadable:
        return FileError::Kind::Unreadable;
    case CsvError::Kind::Cancelled:
        return FileError::Kind::Cancelled;
    case CsvError::Kind::NotCsv:
        break;
    }
    return FileError::Kind::NotCsv;
}

CsvReader::KeepGoing keepGoingOf(const ProgressPtr &progress)
{
    // An empty function stands for "no progress wanted"; check tests for it before wrapping it in
    // its own.
    if (!progress)
        return {};
    return [progress](qint64 done, qint64 total) {
        progress->total = total;
        progress->done = done;
        return !progress->cancelled;
    };
}

// The list's file opened, or its bytes as a device.
std::unique_ptr<QIODevice> openList(const ProductList &list)
{
    // An empty path marks a list that was given as bytes.
    if (list.path.isEmpty()) {
        auto buffer = std::make_unique<QBuffer>();
        buffer->setData(list.bytes);
        buffer->open(QIODevice::ReadOnly);
        return buffer;
    }
    auto file = std::make_unique<QFile>(list.path);
    if (!file->open(QIODevice::ReadOnly))
        throw FileError(FileError::Kind::Unreadable, list.path + QStringLiteral(": ") + file->errorString());
    return file;
}

// The header row found, the rows counted, the layout checked.
void check(ProductList &list, const Words &words, const ProgressPtr &progress, std::optional<Encoding> encoding)
{
    const std::unique_ptr<QIODevice> device = openList(list);
    try {
        // The encoding's own pass is the first half of the progress.
        const CsvReader::KeepGoing keepGoing = keepGoingOf(progress);
        const qint64 size = device->size();
        list.encodingChosen = encoding.has_value();
        // An encoding chosen by the caller is used as it is; the detection pass runs only without
        // one.
        list.encoding = encoding ? *encoding
                                 : CsvReader::detectEncoding(*device, keepGoing ? CsvReader::KeepGoing(
                                                                              [&](qint64 done, qint64) {
                                                                                  return keepGoing(done / 2, size);
                                                                              })
                                                                        : CsvReader::KeepGoing());
        bool header = true;
        list.separator = CsvReader::read(
            *device, list.encoding,
            [&](const QStringList &cells, int) {
                // The first row delivered is the header and is not counted in rowCount.
                if (header)
                    list.header = cells;
                else
                    ++list.rowCount;
                header = false;
            },
            keepGoing ? CsvReader::KeepGoing([&](qint64 done, qint64) {
                // With a size of 1000 and detection done before, 400 is reported as 700. With a
                // chosen encoding there was no first half, and 400 stays 400.
                return keepGoing(encoding ? done : size / 2 + done / 2, size);
            })
                      : CsvReader::KeepGoing());
        // Brings the progress to its end even if the last report fell short. The answer is
        // ignored, as there is nothing left to stop.
        if (keepGoing)
            keepGoing(size, size);
        // Still true only when the reader delivered no row at all.
        if (header)
            throw CsvError(CsvError::Kind::Empty, QStringLiteral("no header row"));
    } catch (const CsvError &error) {
        throw FileError(fileErrorKind(error.kind()), error.detail(), error.line());
    }
    list.layout = layoutOf(list.header, list.separator, words);
    list.categories = words.categories;
    // Other columns may be absent: Judge then sees an empty cell, which for the quantity means 0.
    for (Column needed : {Column::Name, Column::PurchasePrice, Column::SellingPrice})
        if (!list.layout.columns.contains(needed))
            throw FileError(FileError::Kind::MissingColumns, QStringLiteral("header: ") + list.header.join(u'|'));
}

} // namespace

ProductList read(const QByteArray &bytes, const Words &words, ProgressPtr progress, std::optional<Encoding> encoding)
{
    ProductList list;
    list.bytes = bytes;
    list.size = bytes.size();
    check(list, words, progress, encoding);
    return list;
}

ProductList readFile(const QString &path, const Words &words, ProgressPtr progress, std::optional<Encoding> encoding)
{
    ProductList list;
    list.path = path;
    const QFileInfo info(path);
    // Size and time are noted before the content is read, so that a change made during the reading
    // also shows in forEachRow's comparison.
    list.size = info.size();
    list.modified = info.lastModified();
    check(list, words, progress, encoding);
    return list;
}

void forEachRow(const ProductList &list, const CsvReader::OnRow &onRow, ProgressPtr progress)
{
    if (!list.path.isEmpty()) {
        const QFileInfo info(list.path);
        // The columns and the row count come from the first pass and hold only for that content,
        // so a file altered since then is refused and not read with an old layout.
        if (!info.exists() || info.size() != list.size || info.lastModified() != list.modified)
            throw FileError(FileError::Kind::Changed, list.path);
    }
    const std::unique_ptr<QIODevice> device = openList(list);
    bool header = true;
    try {
        CsvReader::read(
            *device, list.encoding,
            [&](const QStringList &cells, int rowNumber) {
                // The exchange yields true once, for the header row, and false from then on.
                if (!std::exchange(header, false))
                    onRow(cells, rowNumber);
            },
            keepGoingOf(progress));
    } catch (const CsvError &error) {
        throw FileError(fileErrorKind(error.kind()), error.detail(), error.line());
    }
}

namespace
{

std::optional<double> amount(const QString &text, bool decimalComma, NumberDoubt &doubt)
{
    const NumberRead read = readNumber(text, decimalComma);
    // `doubt` is written only on failure, so a number that was read leaves the caller's
    // NumberDoubt::None in place.
    if (!read.value)
        doubt = read.doubt;
    return read.value;
}

std::optional<qint64> wholeNumber(const QString &text, bool decimalComma, NumberDoubt &doubt)
{
    try {
        // Tried first so that a plain count never passes through a double.
        return TextForms::parseInt(text);
    } catch (const ParseError &) {
    }
    // A spreadsheet may write a count as 5.0, or 1 000.
    const std::optional<double> value = amount(text, decimalComma, doubt);
    // The limit lies just under 2^53, up to which a double holds whole numbers exactly. "5.0"
    // gives 5; "2.5" gives nothing.
    if (value && std::trunc(*value) == *value && std::fabs(*value) < 9.0e15)
        return qint64(*value);
    return std::nullopt;
}

QString keyOf(const QString &name, const QString &category)
{
    // The control character between them keeps the pair apart: without it "ab" with "c" and "a"
    // with "bc" would be one key.
    return name + u'\x1f' + category;
}

// A row's identity, remembered for the rest of the file as a hash of 64 bits:
// two different rows share one about once in 10^10 files of a million rows.
quint64 hashOf(const QString &key)
{
    return quint64(qHash(key, size_t(0x5EED'7E11'1A4Full)));
}

QString withoutLeadingZeros(const QString &digits)
{
    qsizetype zeros = 0;
    // Stops before the last digit, so that "000" becomes "0" and not an empty text.
    while (zeros < digits.size() - 1 && digits[zeros] == u'0')
        ++zeros;
    return digits.mid(zeros);
}

// "6.13E+12" (or "6,13E+12"), as a spreadsheet shows a code of 13 digits: the
// digits shown ("613") and how many the code had (13).
std::optional<std::pair<QString, int>> exponentForm(const QString &code)
{
    static const QRegularExpression form(QStringLiteral("^([1-9])(?:[.,](\\d+))?[eE]\\+?(\\d{1,2})$"));
    const QRegularExpressionMatch m = form.match(code);
    if (!m.hasMatch())
        return std::nullopt;
    const QString shown = m.captured(1) + m.captured(2);
    // An exponent of 12 stands for a number of 13 digits.
    const int length = m.captured(3).toInt() + 1;
    // At least one digit must be hidden. "1.23E+2" shows all three of its digits and is left as an
    // ordinary code.
    if (length <= shown.size())
        return std::nullopt;
    return std::pair(shown, length);
}

} // namespace

// What Judge looks rows up in. `stored` holds the products and the other containers refer to them
// by position, so it must not be reordered or shortened once the constructor has filled them. The
// two `seen` tables grow with each accepted row.
struct Judge::Index {
    QList<Product> stored;
    QHash<QString, qsizetype> byBarcode, byName;
    QHash<QString, QList<qsizetype>> byDigits; // codes of digits without their leading zeros
    QList<std::pair<QString, qsizetype>> sortedDigits; // the same, by length then digits
    QHash<quint64, int> seenKeys;     // a row's identity -> its row number
    QHash<qsizetype, int> seenStored; // a stored product restocked -> its row number

    // The stored products a code may be: the same code; the same digits
    // without leading zeros; the codes that a code in exponent form shows.
    QList<qsizetype> matches(const QString &code, bool &shortened) const
    {
        shortened = false;
        // An identical code wins outright, even if other stored codes differ from it only by
        // leading zeros.
        if (const qsizetype exact = byBarcode.value(code, -1); exact >= 0)
            return {exact};
        if (allDigits(code))
            return byDigits.value(withoutLeadingZeros(code));
        const auto exponent = exponentForm(code);
        if (!exponent)
            return {};
        shortened = true;
        // The codes of that length whose first digits round to those shown.
        const auto &[shown, length] = *exponent;
        const qint64 shownValue = shown.toLongLong();
        // For "6.13E+12" these are 6125 and 6135. Padded with nine zeros they bound the codes from
        // 6125000000000 up to, but not including, 6135000000000.
        QString low = QString::number(shownValue * 10 - 5), high = QString::number(shownValue * 10 + 5);
        // Just above a power of ten the lower bound would lose a digit: "1.00E+12" gives 995. It
        // is raised to 1000, the smallest number with the right count of digits.
        if (low.size() <= shown.size())
            low = u'1' + QString(shown.size(), u'0');
        low += QString(length - shown.size() - 1, u'0');
        high += QString(length - shown.size() - 1, u'0');
        // Compares length before digits, which for codes without leading zeros is the order of
        // their values.
        const auto before = [](const std::pair<QString, qsizetype> &a, const QString &b) {
            return a.first.size() != b.size() ? a.first.size() < b.size() : a.first < b;
        };
        QList<qsizetype> found;
        for (auto it = std::lower_bound(sortedDigits.begin(), sortedDigits.end(), low, before);
             it != sortedDigits.end() && before(*it, high); ++it)
            found.append(it->second);
        return found;
    }
};

Judge::Judge(const ProductList &list, QList<Product> stored) : m_list(list), m_index(std::make_unique<Index>())
{
    Index &index = *m_index;
    index.stored = std::move(stored);
    for (qsizetype i = 0; i < index.stored.size(); ++i) {
        const Product &p = index.stored[i];
        if (p.barcode && !p.barcode->trimmed().isEmpty()) {
            const QString code = p.barcode->trimmed();
            index.byBarcode.insert(code, i);
            if (allDigits(code)) {
                // Keeps a list for each key: with 0123 and 123 both stored, a row with 00123 finds
                // the two, and next refuses it as ambiguous.
                index.byDigits[withoutLeadingZeros(code)].append(i);
                index.sortedDigits.append({withoutLeadingZeros(code), i});
            }
        }
        // Products with a barcode are entered too, so a row without one can still restock them. Of
        // two with the same name and category, the later is kept.
        index.byName.insert(keyOf(p.name.trimmed(), p.category), i);
    }
    // Must be the same order as `before` in matches, whose binary search depends on it.
    std::sort(index.sortedDigits.begin(), index.sortedDigits.end(), [](const auto &a, const auto &b) {
        return a.first.size() != b.first.size() ? a.first.size() < b.first.size() : a.first < b.first;
    });
}

// Defined here, where Index is complete, because destroying the unique_ptr needs the whole type.
Judge::~Judge() = default;

// Reads one row, refuses it at the first check that fails, and otherwise matches it with the
// stored products. Only accepted rows are remembered, so a refused row does not make a later,
// correct one a duplicate.
Row Judge::next(const QStringList &cells, int rowNumber)
{
    Index &index = *m_index;
    const Layout &layout = m_list.layout;
    const auto cell = [&](Column column) -> QString {
        const int at = layout.columns.value(column, -1);
        // A row shorter than the header gives an empty text for the cells it lacks.
        return at < 0 ? QString() : cells.value(at);
    };
    // Text as our export writes it: a formula guard, a code kept as text.
    const auto text = [&](Column column) {
        return CsvWrite::unguarded(CsvWrite::withoutTextForm(cell(column).trimmed()));
    };

    Row row;
    row.rowNumber = rowNumber;
    // Only marks the row; the code that calls it must itself return or skip what follows.
    auto refuse = [&](Refusal why, const QString &offending = {}) {
        row.verdict = Verdict::Refused;
        row.refusal = why;
        row.offending = offending;
    };
    Product &p = row.product;
    p.name = text(Column::Name);
    const QString barcode = text(Column::Barcode);
    if (!barcode.isEmpty())
        p.barcode = barcode;
    const QString quantityText = cell(Column::Quantity).trimmed();
    const QString purchaseText = cell(Column::PurchasePrice).trimmed();
    const QString sellingText = cell(Column::SellingPrice).trimmed();
    const QString categoryText = text(Column::Category);
    NumberDoubt purchaseDoubt = NumberDoubt::None, sellingDoubt = NumberDoubt::None,
                quantityDoubt = NumberDoubt::None;
    const std::optional<double> purchase = amount(purchaseText, layout.decimalComma, purchaseDoubt);
    const std::optional<double> selling = amount(sellingText, layout.decimalComma, sellingDoubt);
    // An empty cell counts as 0, whereas text that cannot be read leaves `quantity` unset and gets
    // the row refused.
    const std::optional<qint64> quantity = quantityText.isEmpty()
                                               ? std::optional<qint64>(0)
                                               : wholeNumber(quantityText, layout.decimalComma, quantityDoubt);
    // An unknown word yields an empty category, tested below after the case of an empty cell.
    const QString category = m_list.categories.value(normalised(categoryText));
    // What was read stays on the row, so that the preview shows it.
    p.purchasePrice = purchase.value_or(0);
    p.sellingPrice = selling.value_or(0);
    p.quantity = quantity.value_or(0);

    // The order decides which single reason a row with several faults shows. It also matters to
    // the code: the optionals are dereferenced only after the branches that catch them unset.
    if (p.name.isEmpty())
        refuse(Refusal::NoName);
    else if (!purchase) {
        refuse(Refusal::PriceNotNumber, purchaseText);
        row.doubt = purchaseDoubt;
    } else if (!selling) {
        refuse(Refusal::PriceNotNumber, sellingText);
        row.doubt = sellingDoubt;
    } else if (!quantity) {
        refuse(Refusal::QuantityNotNumber, quantityText);
        row.doubt = quantityDoubt;
    } else if (*quantity < 0)
        refuse(Refusal::NegativeQuantity, quantityText);
    else if (*quantity > Product::maxQuantity)
        refuse(Refusal::QuantityTooLarge, quantityText);
    else if (!(std::fabs(*purchase) <= Product::maxAmount))
        refuse(Refusal::AmountTooLarge, purchaseText);
    else if (!(std::fabs(*selling) <= Product::maxAmount))
        refuse(Refusal::AmountTooLarge, sellingText);
    else if (categoryText.isEmpty())
        refuse(Refusal::MissingCategory);
    else if (category.isEmpty())
        refuse(Refusal::UnknownCategory, categoryText);
    if (row.refusal != Refusal::None)
        return row;

    p.category = category;
    // The same barcode (a code that lost its leading zeros or shows in
    // exponent form in a spreadsheet is the same), or without one the same
    // name and category.
    qsizetype match = -1;
    if (p.barcode) {
        bool shortened = false;
        const QList<qsizetype> found = index.matches(*p.barcode, shortened);
        // Several products fit, so the row is refused with their codes listed rather than given to
        // one of them.
        if (found.size() > 1) {
            QStringList codes;
            for (const qsizetype i : found)
                codes.append(*index.stored[i].barcode);
            refuse(Refusal::BarcodeAmbiguous, *p.barcode + QStringLiteral(": ") + codes.join(QStringLiteral(", ")));
            return row;
        }
        // A shortened code without a match cannot become a new product, since its hidden digits
        // are unknown.
        if (found.isEmpty() && shortened) {
            refuse(Refusal::BarcodeShortened, *p.barcode);
            return row;
        }
        match = found.isEmpty() ? -1 : found.first();
    } else {
        match = index.byName.value(keyOf(p.name, category), -1);
    }
    // A matched row is known by its stored product, so rows that name that product in different
    // ways collide. New rows go by barcode, with 0123 and 123 alike, or else by name and category.
    const QString key = match >= 0 ? QStringLiteral("#stored") + QString::number(match)
                        : p.barcode ? u'#' + (allDigits(*p.barcode) ? withoutLeadingZeros(*p.barcode) : *p.barcode)
                                    : keyOf(p.name, p.category);
    const quint64 hash = hashOf(key);
    // 0 is what a missing entry yields, so this counts on row numbers above zero.
    if (const int earlier = index.seenKeys.value(hash); earlier > 0) {
        refuse(Refusal::Duplicate);
        row.duplicateOf = earlier;
    } else if (const int earlierRestock = match >= 0 ? index.seenStored.value(match) : 0; earlierRestock > 0) {
        refuse(Refusal::Duplicate);
        row.duplicateOf = earlierRestock;
    } else if (match >= 0 && index.stored[match].quantity > Product::maxQuantity - p.quantity) {
        // Tested by subtraction, before the sum is made: with 999990 in stock and 20 to add,
        // 999990 exceeds 1000000 - 20 and the row is refused.
        refuse(Refusal::StockTooLarge, QString::number(index.stored[match].quantity));
    } else if (match >= 0) {
        index.seenKeys.insert(hash, row.rowNumber);
        index.seenStored.insert(match, row.rowNumber);
        row.verdict = Verdict::Restock;
        row.stored = index.stored[match];
        // Must be taken before `p`, which refers to row.product, is overwritten below.
        row.added = p.quantity;
        // Starts from the stored product, so its id, name, barcode, category and paid amounts
        // stay. The file supplies the prices and the units to add: 5 in stock and 3 in the row
        // give 8.
        Product restocked = index.stored[match];
        restocked.quantity += p.quantity;
        restocked.purchasePrice = p.purchasePrice;
        restocked.sellingPrice = p.sellingPrice;
        p = restocked;
    } else {
        index.seenKeys.insert(hash, row.rowNumber);
        row.verdict = Verdict::New;
    }
    return row;
}

Preview judge(const ProductList &list, const QList<Product> &stored, ProgressPtr progress)
{
    Preview preview;
    preview.list = list;
    preview.ignoredColumns = list.layout.ignored;
    Judge judge(list, stored);
    int refusedShown = 0;
    forEachRow(
        list,
        [&](const QStringList &cells, int rowNumber) {
            Row row = judge.next(cells, rowNumber);
            // Counted before the row may be moved into the preview, and for rows that are not kept
            // as well.
            switch (row.verdict) {
            case Verdict::New:
                ++preview.newCount;
                break;
            case Verdict::Restock:
                ++preview.restockCount;
                break;
            case Verdict::Refused:
                ++preview.refusedCount;
                break;
            }
            // The first shownRows rows are kept whatever their verdict, then up to as many refused
            // ones from further down. The preview thus holds at most twice shownRows rows, in file
            // order, and still shows late refusals.
            if (preview.rows.size() < Preview::shownRows) {
                preview.rows.append(std::move(row));
            } else if (row.verdict == Verdict::Refused && refusedShown < Preview::shownRows) {
                ++refusedShown;
                preview.rows.append(std::move(row));
            }
        },
        std::move(progress));
    return preview;
}

} // namespace ProductImport
