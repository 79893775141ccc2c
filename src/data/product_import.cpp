#include "product_import.h"

#include "text_forms.h"

#include <QFile>
#include <QSet>
#include <cmath>

namespace ProductImport
{

QString normalised(const QString &text)
{
    return text.trimmed().toCaseFolded();
}

namespace
{

Layout layoutOf(const CsvTable &table, const Words &words)
{
    Layout layout;
    layout.decimalComma = table.separator == ';';
    const QStringList &header = table.rows.first();
    for (int i = 0; i < header.size(); ++i) {
        const auto found = words.headers.constFind(normalised(header[i]));
        if (found != words.headers.constEnd() && !layout.columns.contains(*found))
            layout.columns.insert(*found, i);
        else if (!header[i].trimmed().isEmpty())
            layout.ignored.append(header[i].trimmed());
    }
    return layout;
}

FileError::Kind fileErrorKind(CsvError::Kind kind)
{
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

} // namespace

ProductList read(const QByteArray &bytes, const Words &words, ProgressPtr progress)
{
    ProductList list;
    CsvTable::KeepGoing keepGoing;
    if (progress)
        keepGoing = [progress](qint64 parsed, qint64 total) {
            progress->total = total;
            progress->done = parsed;
            return !progress->cancelled;
        };
    try {
        list.table = CsvTable::parse(bytes, keepGoing);
    } catch (const CsvError &error) {
        throw FileError(fileErrorKind(error.kind()), error.detail(), error.line());
    }
    list.layout = layoutOf(list.table, words);
    list.categories = words.categories;
    for (Column needed : {Column::Name, Column::PurchasePrice, Column::SellingPrice})
        if (!list.layout.columns.contains(needed))
            throw FileError(FileError::Kind::MissingColumns,
                            QStringLiteral("header: ") + list.table.rows.first().join(u'|'));
    return list;
}

ProductList readFile(const QString &path, const Words &words, ProgressPtr progress)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(FileError::Kind::Unreadable, path + QStringLiteral(": ") + file.errorString());
    // In slices, so that a cancel stops a long read here too.
    QByteArray bytes;
    bytes.reserve(file.size());
    constexpr qint64 slice = 4 << 20;
    while (!file.atEnd()) {
        if (progress && progress->cancelled)
            throw FileError(FileError::Kind::Cancelled, QStringLiteral("the read was cancelled"));
        const QByteArray some = file.read(slice);
        if (some.isEmpty() && file.error() != QFileDevice::NoError)
            break;
        bytes.append(some);
    }
    if (file.error() != QFileDevice::NoError)
        throw FileError(FileError::Kind::Unreadable, path + QStringLiteral(": ") + file.errorString());
    return read(bytes, words, std::move(progress));
}

namespace
{

// No thousands separators are guessed: "1.500" is one and a half, and
// "1 500" or "1,500.00" are not numbers.
std::optional<double> amount(QString text, bool decimalComma)
{
    text = text.trimmed();
    if (decimalComma && !text.contains(u'.'))
        text.replace(u',', u'.');
    try {
        return TextForms::parseDouble(text);
    } catch (const ParseError &) {
        return std::nullopt;
    }
}

std::optional<qint64> wholeNumber(const QString &text, bool decimalComma)
{
    try {
        return TextForms::parseInt(text);
    } catch (const ParseError &) {
    }
    // A spreadsheet may write a count as 5.0.
    const std::optional<double> value = amount(text, decimalComma);
    if (value && std::trunc(*value) == *value && std::fabs(*value) < 9.0e15)
        return qint64(*value);
    return std::nullopt;
}

QString keyOf(const QString &name, const QString &category)
{
    return name + u'\x1f' + category;
}

} // namespace

Preview judge(const ProductList &list, const QList<Product> &stored)
{
    QHash<QString, qsizetype> byBarcode, byName;
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const Product &p = stored[i];
        if (p.barcode && !p.barcode->trimmed().isEmpty())
            byBarcode.insert(p.barcode->trimmed(), i);
        byName.insert(keyOf(p.name.trimmed(), p.category), i);
    }

    const Layout &layout = list.layout;
    const auto cell = [&](const QStringList &cells, Column column) -> QString {
        const int at = layout.columns.value(column, -1);
        return at < 0 ? QString() : cells.value(at);
    };

    Preview preview;
    preview.ignoredColumns = layout.ignored;
    QHash<QString, int> seenKeys;        // a row's identity -> its row number
    QHash<qsizetype, int> seenStored;    // a stored product restocked -> its row number
    for (qsizetype r = 1; r < list.table.rows.size(); ++r) {
        const QStringList &cells = list.table.rows[r];
        Row row;
        row.rowNumber = list.table.rowNumbers[r];
        auto refuse = [&](Refusal why, const QString &text = {}) {
            row.verdict = Verdict::Refused;
            row.refusal = why;
            row.offending = text;
        };
        Product &p = row.product;
        p.name = CsvWrite::unguarded(cell(cells, Column::Name).trimmed());
        const QString barcode = CsvWrite::unguarded(cell(cells, Column::Barcode).trimmed());
        if (!barcode.isEmpty())
            p.barcode = barcode;
        const QString quantityText = cell(cells, Column::Quantity).trimmed();
        const QString purchaseText = cell(cells, Column::PurchasePrice);
        const QString sellingText = cell(cells, Column::SellingPrice);
        const QString categoryText = CsvWrite::unguarded(cell(cells, Column::Category).trimmed());
        const std::optional<double> purchase = amount(purchaseText, layout.decimalComma);
        const std::optional<double> selling = amount(sellingText, layout.decimalComma);
        const std::optional<qint64> quantity =
            quantityText.isEmpty() ? std::optional<qint64>(0) : wholeNumber(quantityText, layout.decimalComma);

        const QString category = list.categories.value(normalised(categoryText));

        if (p.name.isEmpty())
            refuse(Refusal::NoName);
        else if (!purchase)
            refuse(Refusal::PriceNotNumber, purchaseText.trimmed());
        else if (!selling)
            refuse(Refusal::PriceNotNumber, sellingText.trimmed());
        else if (!quantity)
            refuse(Refusal::QuantityNotNumber, quantityText);
        else if (*quantity < 0)
            refuse(Refusal::NegativeQuantity, quantityText);
        else if (*quantity > Product::maxQuantity)
            refuse(Refusal::QuantityTooLarge, quantityText);
        else if (!(std::fabs(*purchase) <= Product::maxAmount))
            refuse(Refusal::AmountTooLarge, purchaseText.trimmed());
        else if (!(std::fabs(*selling) <= Product::maxAmount))
            refuse(Refusal::AmountTooLarge, sellingText.trimmed());
        else if (categoryText.isEmpty())
            refuse(Refusal::MissingCategory);
        else if (category.isEmpty())
            refuse(Refusal::UnknownCategory, categoryText);

        if (row.refusal == Refusal::None) {
            p.quantity = *quantity;
            p.purchasePrice = *purchase;
            p.sellingPrice = *selling;
            p.category = category;
            // The same barcode, or without one the same name and category.
            const QString key = p.barcode ? u'#' + *p.barcode : keyOf(p.name, p.category);
            const qsizetype match = p.barcode ? byBarcode.value(*p.barcode, -1) : byName.value(keyOf(p.name, category), -1);
            if (const int earlier = seenKeys.value(key); earlier > 0) {
                refuse(Refusal::Duplicate);
                row.duplicateOf = earlier;
            } else if (const int earlierRestock = match >= 0 ? seenStored.value(match) : 0; earlierRestock > 0) {
                refuse(Refusal::Duplicate);
                row.duplicateOf = earlierRestock;
            } else if (match >= 0 && stored[match].quantity > Product::maxQuantity - p.quantity) {
                refuse(Refusal::StockTooLarge, QString::number(stored[match].quantity));
            } else if (match >= 0) {
                seenKeys.insert(key, row.rowNumber);
                seenStored.insert(match, row.rowNumber);
                row.verdict = Verdict::Restock;
                row.stored = stored[match];
                row.added = p.quantity;
                Product restocked = stored[match];
                restocked.quantity += p.quantity;
                restocked.purchasePrice = p.purchasePrice;
                restocked.sellingPrice = p.sellingPrice;
                p = restocked;
            } else {
                seenKeys.insert(key, row.rowNumber);
                row.verdict = Verdict::New;
            }
        }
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
        preview.rows.append(std::move(row));
    }
    return preview;
}

} // namespace ProductImport
