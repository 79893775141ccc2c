/*
 * Puts the imports and exports into words in the three interface languages, and takes such words
 * back. csvStyle() gathers the headers, separator and value texts of one kind; workbookWords()
 * styles its two record sheets with it and isEarlierExport() rebuilds header lines from it, so a
 * change there shows in all three. importWords() is the reverse table, from words to columns and
 * category keys. The remaining functions turn an import's verdicts, refusals and file errors into
 * sentences.
 */
#include "data_io_words.h"

#include "amount_format.h"
#include "language_code.h"
#include "product.h"
#include "translations.h"

#include <QFile>

namespace DataIoWords
{

namespace
{

// The import tables and the recognition of earlier exports both run over this list, so a newly
// translated language has to be added here as well.
const QStringList languages = {QStringLiteral("ar"), QStringLiteral("fr"), QStringLiteral("en")};
// A reference rather than a copy, so it does not matter whether Product::categories is already
// filled when this unit's statics are set up.
const QStringList &categoryKeys = Product::categories;

QString t(const char *key, const QString &language)
{
    return getTranslation(QString::fromLatin1(key), language);
}

QStringList translated(const QStringList &keys, const QString &language)
{
    QStringList out;
    for (const QString &key : keys)
        out.append(getTranslation(key, language));
    return out;
}

QStringList columnsOf(DataExport::Kind kind)
{
    switch (kind) {
    case DataExport::Kind::Products:
        return DataExport::productColumns();
    case DataExport::Kind::Sales:
        return DataExport::saleColumns();
    case DataExport::Kind::Repairs:
        return DataExport::repairColumns();
    // A report has no single column list: workbookWords() asks for the sales and repairs styles
    // instead.
    case DataExport::Kind::Report:
        break;
    }
    return {};
}

} // namespace

const ProductImport::Words &importWords()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Should two threads come first together, C++ lets one build the table while the other
    // waits.
    static const ProductImport::Words words = [] {
        using ProductImport::Column;
        ProductImport::Words w;
        const std::pair<const char *, Column> keys[] = {
            {"product_name", Column::Name},
            {"quantity", Column::Quantity},
            {"purchase_price", Column::PurchasePrice},
            {"selling_price", Column::SellingPrice},
            {"barcode", Column::Barcode},
            {"category", Column::Category},
        };
        // Three languages times six columns make 18 insertions, whatever language the interface
        // uses, so French headers are known under an Arabic interface too.
        for (const QString &language : languages)
            for (const auto &[key, column] : keys)
                w.headers.insert(ProductImport::normalised(t(key, language)), column);
        const std::pair<const char *, Column> plain[] = {
            {"name", Column::Name},
            {"quantity", Column::Quantity},
            {"purchase price", Column::PurchasePrice},
            {"selling price", Column::SellingPrice},
            {"barcode", Column::Barcode},
            {"category", Column::Category},
        };
        // These words go in without normalised(), so they have to be written above in the form it
        // yields, in lower case and without accents.
        for (const auto &[word, column] : plain)
            w.headers.insert(QString::fromLatin1(word), column);
        for (const QString &key : categoryKeys) {
            w.categories.insert(ProductImport::normalised(key), key);
            // replace() changes the string it is called on, hence the copy: "spare_parts" is
            // entered as "spare parts" too, while the stored value stays the raw key.
            w.categories.insert(ProductImport::normalised(QString(key).replace(u'_', u' ')), key);
            for (const QString &language : languages)
                w.categories.insert(ProductImport::normalised(getTranslation(key, language)), key);
        }
        // The other ways owners write them, in the three languages (compared
        // without case, accents, vowel marks or the forms of alef).
        const std::pair<const char *, const char *> spellings[] = {
            {"قطع الغيار", "spare_parts"},  {"قطع غيار", "spare_parts"},     {"قطاع غيار", "spare_parts"},
            {"قطعة غيار", "spare_parts"},   {"pièces détachées", "spare_parts"}, {"pièce détachée", "spare_parts"},
            {"pièces de rechange", "spare_parts"}, {"pièce de rechange", "spare_parts"},
            {"pièces", "spare_parts"},      {"spare part", "spare_parts"},   {"spare-parts", "spare_parts"},
            {"parts", "spare_parts"},       {"إكسسوارات", "accessories"},    {"اكسسوار", "accessories"},
            {"الإكسسوار", "accessories"},   {"لواحق", "accessories"},        {"accessoire", "accessories"},
            {"accessoires", "accessories"}, {"accessory", "accessories"},    {"هواتف", "phones"},
            {"هاتف", "phones"},             {"الهاتف", "phones"},            {"جوال", "phones"},
            {"الجوالات", "phones"},         {"téléphone", "phones"},         {"téléphones", "phones"},
            {"mobile", "phones"},           {"mobiles", "phones"},           {"smartphone", "phones"},
            {"smartphones", "phones"},      {"phone", "phones"},
        };
        // The left side holds Arabic and accented letters and is decoded as UTF-8; the right side
        // is stored as it stands, so it must match a category key exactly.
        for (const auto &[spelling, key] : spellings)
            w.categories.insert(ProductImport::normalised(QString::fromUtf8(spelling)), QString::fromLatin1(key));
        return w;
    }();
    return words;
}

char separatorFor(const QString &language)
{
    // A prefix test, so a code with a region such as "fr_CA" gets the semicolon too.
    return language.startsWith(QLatin1String("fr")) ? ';' : ',';
}

DataExport::CsvStyle csvStyle(DataExport::Kind kind, const QString &language)
{
    DataExport::CsvStyle style;
    // Set first, because the decimal mark is derived from it. The pairs are ';' with a comma and
    // ',' with a point, so the two marks do not collide.
    style.separator = separatorFor(language);
    // A French spreadsheet reads a decimal comma; the others a point.
    style.decimalComma = style.separator == ';';
    style.headers = translated(columnsOf(kind), language);
    for (const QString &key : categoryKeys)
        style.categoryNames.insert(key, getTranslation(key, language));
    style.yes = t("yes", language);
    style.no = t("no", language);
    style.completed = t("completed", language);
    style.pending = t("pending", language);
    return style;
}

DataExport::WorkbookWords workbookWords(const QString &language, const QString &firstDay, const QString &lastDay)
{
    DataExport::WorkbookWords w;
    w.rightToLeft = isRightToLeft(language);
    w.figuresSheet = t("profits", language);
    w.salesSheet = t("sold_products", language);
    w.repairsSheet = t("repairs", language);
    w.periodLabel = t("report_period", language);
    // These labels travel without their keys, so position alone tells which figure each belongs
    // to; keep the order when adding one.
    w.figureLabels = translated({QStringLiteral("repair_profit"), QStringLiteral("product_profit"),
                                 QStringLiteral("product_revenue"), QStringLiteral("product_capital"),
                                 QStringLiteral("total_profit"), QStringLiteral("total_revenue")},
                                language);
    w.sales = csvStyle(DataExport::Kind::Sales, language);
    w.repairs = csvStyle(DataExport::Kind::Repairs, language);
    // The lifetime has no first day: its name stands there instead.
    w.firstDay = firstDay.isEmpty() ? t("lifetime", language) : firstDay;
    w.lastDay = lastDay;
    return w;
}

// A report is known by its mark, a CSV file by its first line alone; the rows below are not looked
// at. A CSV file that cannot be opened counts as foreign.
bool isEarlierExport(const QString &path, DataExport::Kind kind)
{
    if (kind == DataExport::Kind::Report)
        return DataExport::isMarkedWorkbook(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The limit of 65,536 bytes keeps a large file without line breaks from being read whole.
    // Opening without the Text flag leaves the carriage return in place for the comparison below.
    const QByteArray first = file.readLine(64 * 1024);
    if (!first.startsWith("\xEF\xBB\xBF"))
        return false;
    // The file may have been written while the interface used another language, so each one is
    // tried with its own headers and separator.
    for (const QString &language : languages) {
        const DataExport::CsvStyle style = csvStyle(kind, language);
        QByteArray header = "\xEF\xBB\xBF";
        for (qsizetype i = 0; i < style.headers.size(); ++i) {
            if (i)
                header += style.separator;
            CsvWrite::appendQuoted(header, style.headers[i].toUtf8());
        }
        // The match is byte for byte: one renamed column, another separator or a bare line feed
        // makes the file foreign. Changing a header's translation therefore also stops older
        // exports from being recognised.
        if (first == header + "\r\n")
            return true;
    }
    return false;
}

QString refusalText(ProductImport::Refusal refusal, const QString &language)
{
    using ProductImport::Refusal;
    // There is no default case, so a compiler can warn when a new refusal lacks its sentence; the
    // empty text at the end covers values outside the enum.
    switch (refusal) {
    case Refusal::None:
        return {};
    case Refusal::NoName:
        return t("import_no_name", language);
    case Refusal::PriceNotNumber:
        return t("import_price_not_number", language);
    case Refusal::QuantityNotNumber:
        return t("import_quantity_not_number", language);
    case Refusal::NegativeQuantity:
        return t("import_negative_quantity", language);
    case Refusal::MissingCategory:
        return t("import_missing_category", language);
    case Refusal::UnknownCategory:
        return t("import_unknown_category", language);
    case Refusal::Duplicate:
        return t("import_duplicate", language);
    case Refusal::QuantityTooLarge:
        return t("import_quantity_too_large", language);
    case Refusal::AmountTooLarge:
        return t("import_amount_too_large", language);
    case Refusal::StockTooLarge:
        return t("import_stock_too_large", language);
    case Refusal::BarcodeAmbiguous:
        return t("import_barcode_ambiguous", language);
    case Refusal::BarcodeShortened:
        return t("import_barcode_shortened", language);
    }
    return {};
}

QString encodingName(ProductImport::Encoding encoding, const QString &language)
{
    // Both UTF-8 forms share one name, because the owner's list of choices offers UTF-8 once.
    switch (encoding) {
    case ProductImport::Encoding::Utf8:
    case ProductImport::Encoding::Utf8WithBom:
        return t("encoding_utf8", language);
    case ProductImport::Encoding::Utf16WithBom:
        return t("encoding_utf16", language);
    case ProductImport::Encoding::Windows1256:
        return t("encoding_windows_1256", language);
    case ProductImport::Encoding::Windows1252:
        return t("encoding_windows_1252", language);
    }
    return {};
}

QString readValuesText(const ProductImport::Row &row, const QString &language, bool withPurchasePrice)
{
    const Product &p = row.product;
    // A restock reports what the file's row adds, not the product's quantity: a row that adds 5
    // reads as 5 whatever is in stock.
    const qint64 quantity = row.verdict == ProductImport::Verdict::Restock ? row.added : p.quantity;
    const auto shown = [](double amount) {
        return AmountFormat::isolated(AmountFormat::plain(amount, AmountFormat::Form::Text, false));
    };
    // arg() with several texts fills its places in one pass, so a value that contains a percent
    // sign is not taken for a place.
    return t("import_read_values", language)
        .arg(QString::number(quantity), withPurchasePrice ? shown(p.purchasePrice) : AmountFormat::cardMask,
             shown(p.sellingPrice));
}

QString verdictText(const ProductImport::Row &row, const QString &language, bool withPurchasePrice)
{
    using ProductImport::Verdict;
    switch (row.verdict) {
    case Verdict::New:
        return t("import_new", language);
    // A restock has to carry `stored`, the product its prices are compared with: it is read here
    // without a test.
    case Verdict::Restock: {
        QString text = t("import_restock", language) + QString::number(row.added);
        QStringList changes;
        // Adds an entry when the two prices differ, by exact comparison. A selling price going
        // from 2500 to 2600 gives one entry; with equal prices the list stays empty and no
        // brackets follow.
        const auto change = [&](const char *key, double before, double after) {
            if (before != after)
                // Isolated as one run, so the arrow points from the old price
                // to the new one in Arabic too.
                changes.append(t(key, language) + QStringLiteral(": ") +
                               AmountFormat::isolated(AmountFormat::plain(before, AmountFormat::Form::Text, false) +
                                                      QStringLiteral(" → ") +
                                                      AmountFormat::plain(after, AmountFormat::Form::Text, false)));
        };
        if (withPurchasePrice)
            change("purchase_price", row.stored->purchasePrice, row.product.purchasePrice);
        change("selling_price", row.stored->sellingPrice, row.product.sellingPrice);
        if (!changes.isEmpty())
            text += QStringLiteral(" (") + changes.join(QStringLiteral(", ")) + u')';
        return text;
    }
    // The sentence grows in a fixed order: the reason, then in brackets the earlier row or the
    // offending text, then the doubt about a number, then the accepted categories. A duplicate of
    // row 4 names that row and leaves `offending` out.
    case Verdict::Refused: {
        QString text = t("import_refused", language) + refusalText(row.refusal, language);
        if (row.refusal == ProductImport::Refusal::Duplicate)
            text += QStringLiteral(" (") + t("import_row", language) + u' ' + QString::number(row.duplicateOf) + u')';
        else if (!row.offending.isEmpty())
            text += QStringLiteral(" (") + row.offending + u')';
        // Why a number did not read, and which categories would.
        if (row.doubt == ProductImport::NumberDoubt::Ambiguous)
            text += QStringLiteral(": ") + t("import_number_ambiguous", language);
        else if (row.doubt == ProductImport::NumberDoubt::BadGrouping)
            text += QStringLiteral(": ") + t("import_number_grouping", language);
        if (row.refusal == ProductImport::Refusal::UnknownCategory ||
            row.refusal == ProductImport::Refusal::MissingCategory)
            text += QStringLiteral("; ") +
                    t("import_accepted_categories", language).arg(translated(categoryKeys, language).join(QStringLiteral(", ")));
        return text;
    }
    }
    return {};
}

QString fileErrorText(ProductImport::FileError::Kind kind, const QString &language)
{
    using Kind = ProductImport::FileError::Kind;
    switch (kind) {
    case Kind::Unreadable:
        return t("import_file_unreadable", language);
    case Kind::NotCsv:
        return t("import_file_not_csv", language);
    case Kind::Empty:
        return t("import_file_empty", language);
    case Kind::MissingColumns:
        return t("import_file_missing_columns", language);
    case Kind::OtherFormat:
        return t("import_file_only_csv", language);
    case Kind::UnclosedQuote:
        return t("import_file_unclosed_quote", language);
    case Kind::Changed:
        return t("import_file_changed", language);
    // A cancelled read is no problem of the file, so there is no sentence for it.
    case Kind::Cancelled:
        return {};
    }
    return {};
}

QString fileErrorText(const ProductImport::FileError &error, const QString &language)
{
    const QString text = fileErrorText(error.kind(), language);
    // arg() on a text without a place would change nothing and log a warning, so the line number
    // goes in just where the translation asks for it.
    return text.contains(QLatin1String("%1")) ? text.arg(error.line()) : text;
}

} // namespace DataIoWords
