#include "unit.h"

QString Unit::stateText(State state)
{
    switch (state) {
    case State::InStock:
        return QStringLiteral("in_stock");
    case State::Sold:
        return QStringLiteral("sold");
    case State::ReturnedToSupplier:
        return QStringLiteral("returned_to_supplier");
    }
    return {};
}

std::optional<Unit::State> Unit::stateFrom(const QString &text)
{
    for (const State s : {State::InStock, State::Sold, State::ReturnedToSupplier})
        if (stateText(s) == text)
            return s;
    return std::nullopt;
}

int WarrantyTerms::monthsFor(const QString &category) const
{
    if (category == Product::phones)
        return phonesMonths;
    if (category == Product::accessories)
        return accessoriesMonths;
    if (category == Product::spareParts)
        return sparePartsMonths;
    return 0;
}

std::optional<QDate> WarrantyTerms::endAfterMonths(const QDate &start, int months)
{
    if (months <= 0 || !start.isValid())
        return std::nullopt;
    // QDate::addMonths keeps the day, or takes the month's last when it has
    // fewer days.
    return start.addMonths(months);
}

std::optional<QDate> WarrantyTerms::endAfterDays(const QDate &start, int days)
{
    if (days <= 0 || !start.isValid())
        return std::nullopt;
    return start.addDays(days);
}
