/*
 * Does the sums of the counter in whole cents: doubles are rounded to cents as they come in, added
 * or shared as integers, and turned back into a double at the end. Adding the doubles themselves
 * could leave a total a fraction of a cent away from its parts.
 */
#include "money.h"

#include <algorithm>
#include <cmath>
#include <numeric>

qint64 Money::toCents(double amount)
{
    // Rounds and does not cut: 0.29 * 100 comes out just under 29 as a double and must still give
    // 29.
    return std::llround(amount * 100.0);
}

double Money::fromCents(qint64 cents)
{
    return double(cents) / 100.0;
}

std::optional<QList<qint64>> Money::shareReduction(const QList<qint64> &amountsCents, qint64 reductionCents)
{
    if (amountsCents.isEmpty() || reductionCents < 0)
        return std::nullopt;
    qint64 total = 0;
    for (const qint64 amount : amountsCents) {
        if (amount < 0)
            return std::nullopt;
        total += amount;
    }
    if (reductionCents > total)
        return std::nullopt;
    QList<qint64> out = amountsCents;
    // Also keeps the divisions below from a zero total: past this point the reduction is at least
    // 1 and the total no smaller.
    if (reductionCents == 0)
        return out;
    // Each amount's exact share is reduction * amount / total; the whole cents
    // first, then one cent more to the largest remainders until the shares
    // reach the reduction.
    QList<std::pair<__int128, qsizetype>> remainders;
    qint64 shared = 0;
    for (qsizetype i = 0; i < out.size(); ++i) {
        // In 128 bits, since the product of two cent amounts can pass the range of 64.
        const __int128 exact = __int128(reductionCents) * out[i];
        const qint64 share = qint64(exact / total);
        remainders.append({exact % total, i});
        out[i] -= share;
        shared += share;
    }
    std::stable_sort(remainders.begin(), remainders.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    // Fewer cents are left than there are non-zero remainders, so the index stays in the list and
    // no amount falls below zero. A reduction of 100 over 100, 100, 100 takes 33 each, then one
    // more from the first: 66, 67, 67.
    for (qsizetype k = 0; shared < reductionCents; ++k, ++shared)
        out[remainders[k].second] -= 1;
    return out;
}

bool Money::paysExactly(const QList<PaymentPart> &parts, double total)
{
    if (parts.isEmpty())
        return false;
    qint64 sum = 0;
    for (const PaymentPart &part : parts) {
        // The finite test comes before toCents because rounding NaN or infinity to an integer has
        // no defined result. A part of 0.004 rounds to 0 cents and is refused.
        if (!methods.contains(part.method) || !std::isfinite(part.amount) || toCents(part.amount) <= 0)
            return false;
        sum += toCents(part.amount);
    }
    return sum == toCents(total);
}

double Basket::listTotal() const
{
    qint64 cents = 0;
    for (const BasketLine &line : lines)
        cents += Money::toCents(line.listPrice) * line.quantity;
    return Money::fromCents(cents);
}

double Basket::total() const
{
    qint64 cents = 0;
    for (const BasketLine &line : lines)
        cents += Money::toCents(line.price) * line.quantity;
    return Money::fromCents(cents - Money::toCents(reduction));
}

double DrawerFigures::methodTotal(const QString &method) const
{
    for (const auto &[name, amount] : perMethod)
        if (name == method)
            return amount;
    return 0.0;
}

double DrawerFigures::expectedCash() const
{
    const qint64 cents = Money::toCents(openingFloat) + Money::toCents(cashSales) + Money::toCents(cashRepairs) +
                         Money::toCents(cashAccountPayments) - Money::toCents(cashRefunds) -
                         Money::toCents(cashPayouts);
    return Money::fromCents(cents);
}
