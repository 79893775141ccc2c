/*
 * Turns products and sales into maps and back, one field at a time under fixed string keys, so the
 * two directions of a record must spell each key the same. An optional field without a value goes
 * out as an invalid QVariant and comes back as an empty optional, which keeps "no id" apart from
 * id 0. A key absent from the map raises no error for numbers and texts: they read as zero or
 * empty.
 */
#include "record_variants.h"

namespace RecordVariants
{

namespace
{
QVariant optionalId(const std::optional<qint64> &id)
{
    return id ? QVariant(*id) : QVariant();
}

// The test comes first because toLongLong gives 0 for an invalid or null value, and 0 would then
// pass for a real id.
std::optional<qint64> toOptionalId(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toLongLong();
}
} // namespace

QVariantMap fromProduct(const Product &product)
{
    return {
        {QStringLiteral("id"), optionalId(product.id)},
        {QStringLiteral("name"), product.name},
        {QStringLiteral("quantity"), product.quantity},
        {QStringLiteral("purchasePrice"), product.purchasePrice},
        {QStringLiteral("sellingPrice"), product.sellingPrice},
        {QStringLiteral("barcode"), product.barcode ? QVariant(*product.barcode) : QVariant()},
        {QStringLiteral("category"), product.category},
        {QStringLiteral("paidAmount"), product.paidAmount},
        {QStringLiteral("remainingAmount"), product.remainingAmount},
    };
}

Product toProduct(const QVariantMap &map)
{
    Product p;
    p.id = toOptionalId(map.value(QStringLiteral("id")));
    p.name = map.value(QStringLiteral("name")).toString();
    p.quantity = map.value(QStringLiteral("quantity")).toLongLong();
    p.purchasePrice = map.value(QStringLiteral("purchasePrice")).toDouble();
    p.sellingPrice = map.value(QStringLiteral("sellingPrice")).toDouble();
    // Without this check toString would put an empty string in the optional, and a product with no
    // barcode would count as having one.
    const QVariant barcode = map.value(QStringLiteral("barcode"));
    if (barcode.isValid() && !barcode.isNull())
        p.barcode = barcode.toString();
    p.category = map.value(QStringLiteral("category")).toString();
    p.paidAmount = map.value(QStringLiteral("paidAmount")).toDouble();
    p.remainingAmount = map.value(QStringLiteral("remainingAmount")).toDouble();
    return p;
}

QVariantMap fromSale(const Sale &sale)
{
    // The date is the one field converted to text here, in the form toText gives; toSale hands
    // that text to Moment::fromText.
    return {
        {QStringLiteral("id"), optionalId(sale.id)},         {QStringLiteral("productId"), sale.productId},
        {QStringLiteral("productName"), sale.productName},   {QStringLiteral("purchasePrice"), sale.purchasePrice},
        {QStringLiteral("sellingPrice"), sale.sellingPrice}, {QStringLiteral("profit"), sale.profit},
        {QStringLiteral("date"), sale.date.toText()},        {QStringLiteral("quantity"), sale.quantity},
        {QStringLiteral("isForRepair"), sale.isForRepair},
    };
}

Sale toSale(const QVariantMap &map)
{
    Sale s;
    s.id = toOptionalId(map.value(QStringLiteral("id")));
    s.productId = map.value(QStringLiteral("productId")).toLongLong();
    s.productName = map.value(QStringLiteral("productName")).toString();
    s.purchasePrice = map.value(QStringLiteral("purchasePrice")).toDouble();
    s.sellingPrice = map.value(QStringLiteral("sellingPrice")).toDouble();
    s.profit = map.value(QStringLiteral("profit")).toDouble();
    // A missing date reaches fromText as an empty string, it is not skipped. If parsing throws,
    // the caller gets no half-filled sale, since `s` is local.
    s.date = Moment::fromText(map.value(QStringLiteral("date")).toString());
    s.quantity = map.value(QStringLiteral("quantity")).toLongLong();
    s.isForRepair = map.value(QStringLiteral("isForRepair")).toBool();
    return s;
}

} // namespace RecordVariants
