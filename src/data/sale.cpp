/*
 * Turns a sale into a row and back. Both ways of reading end in fromCells, which takes each value
 * by its position in `columns`; fromMap only wraps the map so that it can be addressed the same
 * way. The order of `columns` and the indices in fromCells must change together.
 */
#include "sale.h"

#include "cell_reader.h"

const std::array<const char *, 9> Sale::columns = {
    "id", "productId", "productName", "purchasePrice", "sellingPrice", "profit", "date", "quantity", "isForRepair"};

RowMap Sale::toMap() const
{
    // An id not yet set becomes NULL rather than 0, and the flag becomes 1 or 0, as a row holds no
    // booleans.
    return {
        {QStringLiteral("id"), id ? QVariant(qlonglong(*id)) : QVariant()},
        {QStringLiteral("productId"), qlonglong(productId)},
        {QStringLiteral("productName"), productName},
        {QStringLiteral("purchasePrice"), purchasePrice},
        {QStringLiteral("sellingPrice"), sellingPrice},
        {QStringLiteral("profit"), profit},
        {QStringLiteral("date"), date.toText()},
        {QStringLiteral("quantity"), qlonglong(quantity)},
        {QStringLiteral("isForRepair"), qlonglong(isForRepair ? 1 : 0)},
    };
}

Sale Sale::fromCells(const CellReader &r)
{
    const auto *c = columns.data();
    Sale s;
    s.id = Cells::id(r, table, c, 0);
    s.productId = Cells::integer(r, table, c, 1);
    s.productName = Cells::text(r, table, c, 2);
    s.purchasePrice = Cells::real(r, table, c, 3);
    s.sellingPrice = Cells::real(r, table, c, 4);
    s.profit = Cells::real(r, table, c, 5);
    s.date = Cells::moment(r, table, c, 6);
    s.quantity = Cells::integer(r, table, c, 7);
    s.isForRepair = Cells::flag(r, 8);
    return s;
}

Sale Sale::fromMap(const RowMap &row)
{
    return fromCells(RowMapCells(row, columns.data()));
}
