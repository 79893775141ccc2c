/*
 * Maps a product to and from a database row and checks its figures against the shop's limits.
 * fromMap wraps the row as cells and hands it to fromCells, so both ways of reading share one set
 * of conversions. Reading does not call checkBounds; a caller that wants the limits applied must
 * do so itself.
 */
#include "product.h"

#include "cell_reader.h"
#include "data_error.h"

#include <cmath>

// fromCells addresses these by position, so a column moved or inserted here must be moved there
// too.
const std::array<const char *, 9> Product::columns = {
    "id", "name", "quantity", "purchasePrice", "sellingPrice", "barcode", "category", "paidAmount", "remainingAmount"};

RowMap Product::toMap() const
{
    // A missing id or barcode goes out as a null QVariant, which keeps "none" apart from 0 or an
    // empty text.
    return {
        {QStringLiteral("id"), id ? QVariant(qlonglong(*id)) : QVariant()},
        {QStringLiteral("name"), name},
        {QStringLiteral("quantity"), qlonglong(quantity)},
        {QStringLiteral("purchasePrice"), purchasePrice},
        {QStringLiteral("sellingPrice"), sellingPrice},
        {QStringLiteral("barcode"), barcode ? QVariant(*barcode) : QVariant()},
        {QStringLiteral("category"), category},
        {QStringLiteral("paidAmount"), paidAmount},
        {QStringLiteral("remainingAmount"), remainingAmount},
    };
}

Product Product::fromCells(const CellReader &r)
{
    const auto *c = columns.data();
    Product p;
    p.id = Cells::id(r, table, c, 0);
    p.name = Cells::text(r, table, c, 1);
    p.quantity = Cells::integer(r, table, c, 2);
    p.purchasePrice = Cells::real(r, table, c, 3);
    p.sellingPrice = Cells::real(r, table, c, 4);
    p.barcode = Cells::optionalText(r, table, c, 5);
    p.category = Cells::text(r, table, c, 6);
    p.paidAmount = Cells::lenientReal(r, table, c, 7);
    p.remainingAmount = Cells::lenientReal(r, table, c, 8);
    return p;
}

Product Product::fromMap(const RowMap &row)
{
    return fromCells(RowMapCells(row, columns.data()));
}

void Product::checkBounds() const
{
    // Written as a negated <= so that NaN, for which the comparison is false, is thrown out as
    // well.
    for (const double amount : {purchasePrice, sellingPrice, paidAmount, remainingAmount})
        if (!(std::fabs(amount) <= maxAmount))
            throw DataError(DataError::Kind::TooLarge, QStringLiteral("amount %1").arg(amount));
    if (quantity > maxQuantity || quantity < -maxQuantity)
        throw DataError(DataError::Kind::TooLarge, QStringLiteral("quantity %1").arg(quantity));
}
