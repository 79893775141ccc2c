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

const QStringList languages = {QStringLiteral("ar"), QStringLiteral("fr"), QStringLiteral("en")};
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
    case DataExport::Kind::Report:
        break;
    }
    return {};
}

} // namespace

const ProductImport::Words &importWords()
{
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
        for (const auto &[word, column] : plain)
            w.headers.insert(QString::fromLatin1(word), column);
        for (const QString &key : categoryKeys) {
            w.categories.insert(ProductImport::normalised(key), key);
            for (const QString &language : languages)
                w.categories.insert(ProductImport::normalised(getTranslation(key, language)), key);
        }
        return w;
    }();
    return words;
}

char separatorFor(const QString &language)
{
    return language.startsWith(QLatin1String("fr")) ? ';' : ',';
}

DataExport::CsvStyle csvStyle(DataExport::Kind kind, const QString &language)
{
    DataExport::CsvStyle style;
    style.separator = separatorFor(language);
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

bool isEarlierExport(const QString &path, DataExport::Kind kind)
{
    if (kind == DataExport::Kind::Report)
        return DataExport::isMarkedWorkbook(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray first = file.readLine(64 * 1024);
    if (!first.startsWith("\xEF\xBB\xBF"))
        return false;
    for (const QString &language : languages) {
        const DataExport::CsvStyle style = csvStyle(kind, language);
        QByteArray header = "\xEF\xBB\xBF";
        for (qsizetype i = 0; i < style.headers.size(); ++i) {
            if (i)
                header += style.separator;
            CsvWrite::appendQuoted(header, style.headers[i].toUtf8());
        }
        if (first == header + "\r\n")
            return true;
    }
    return false;
}

QString refusalText(ProductImport::Refusal refusal, const QString &language)
{
    using ProductImport::Refusal;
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
    }
    return {};
}

QString verdictText(const ProductImport::Row &row, const QString &language, bool withPurchasePrice)
{
    using ProductImport::Verdict;
    switch (row.verdict) {
    case Verdict::New:
        return t("import_new", language);
    case Verdict::Restock: {
        QString text = t("import_restock", language) + QString::number(row.added);
        QStringList changes;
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
    case Verdict::Refused: {
        QString text = t("import_refused", language) + refusalText(row.refusal, language);
        if (row.refusal == ProductImport::Refusal::Duplicate)
            text += QStringLiteral(" (") + t("import_row", language) + u' ' + QString::number(row.duplicateOf) + u')';
        else if (!row.offending.isEmpty())
            text += QStringLiteral(" (") + row.offending + u')';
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
    }
    return {};
}

} // namespace DataIoWords
