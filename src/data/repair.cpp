/*
 * Converts a repair job between its record and a table row, both ways. Reading has one path:
 * fromMap wraps the map in an adapter and passes it to fromCells, which picks cells by their
 * position in `columns`.
 */
#include "repair.h"

#include "cell_reader.h"

// The order is a contract with fromCells, which uses literal indexes: 5 must stay "notes" and 10
// "isCompleted". Inserting a name midway means renumbering the reads after it.
const std::array<const char *, 11> Repair::columns = {
    "id",         "customerName", "customerPhone",   "phoneType", "reason",     "notes",
    "totalPrice", "paidAmount",   "remainingAmount", "date",      "isCompleted"};

RowMap Repair::toMap() const
{
    // A record without an id gives a null QVariant, not 0; the flag becomes integer 1 or 0.
    return {
        {QStringLiteral("id"), id ? QVariant(qlonglong(*id)) : QVariant()},
        {QStringLiteral("customerName"), customerName},
        {QStringLiteral("customerPhone"), customerPhone},
        {QStringLiteral("phoneType"), phoneType},
        {QStringLiteral("reason"), reason},
        {QStringLiteral("notes"), notes},
        {QStringLiteral("totalPrice"), totalPrice},
        {QStringLiteral("paidAmount"), paidAmount},
        {QStringLiteral("remainingAmount"), remainingAmount},
        {QStringLiteral("date"), date.toText()},
        {QStringLiteral("isCompleted"), qlonglong(isCompleted ? 1 : 0)},
    };
}

Repair Repair::fromCells(const CellReader &r)
{
    const auto *c = columns.data();
    Repair p;
    p.id = Cells::id(r, table, c, 0);
    p.customerName = Cells::text(r, table, c, 1);
    p.customerPhone = Cells::text(r, table, c, 2);
    p.phoneType = Cells::text(r, table, c, 3);
    p.reason = Cells::text(r, table, c, 4);
    // The column allows NULL; such a job simply has no notes.
    p.notes = Cells::optionalText(r, table, c, 5).value_or(QString());
    p.totalPrice = Cells::real(r, table, c, 6);
    p.paidAmount = Cells::real(r, table, c, 7);
    p.remainingAmount = Cells::real(r, table, c, 8);
    p.date = Cells::moment(r, table, c, 9);
    p.isCompleted = Cells::flag(r, 10);
    return p;
}

Repair Repair::fromMap(const RowMap &row)
{
    return fromCells(RowMapCells(row, columns.data()));
}
