/*
 * Turns a looked-up device into lines of translated text. The functions keep no state: they are
 * given the record, the language and, for lines(), whether to mask the purchase price. title() and
 * lines() tell apart a device with a product or unit on record, one known by its repairs alone,
 * and a code that is not known.
 */
#include "device_texts.h"

#include "amount_format.h"
#include "translations.h"

namespace DeviceTexts
{

namespace
{
QString t(const char *key, const QString &language)
{
    return getTranslation(QString::fromLatin1(key), language);
}
QString isolated(const QString &text)
{
    return AmountFormat::isolatedName(text);
}
} // namespace

QString day(const QDate &date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QString warrantyLine(const std::optional<QDate> &end, qint64 daysLeft, const QString &language)
{
    if (!end)
        return t("warranty_none", language);
    // Day 0 still counts as covered: with 8 or 0 days left the "until" text is used, with -1 the
    // "ended" one.
    if (daysLeft < 0)
        return t("warranty_ended_on", language).arg(AmountFormat::isolated(day(*end)));
    return t("warranty_until_days", language)
        .arg(AmountFormat::isolated(day(*end)), AmountFormat::isolated(QString::number(daysLeft)));
}

QString title(const DeviceLookup &found, const QString &language)
{
    if (found.product)
        return found.product->name;
    // Known without a product is taken to mean known through a repair, so the list must hold at
    // least one entry here: first() requires a non-empty list.
    if (found.known())
        return found.repairs.first().phoneType;
    return t("device_unknown", language).arg(AmountFormat::isolated(found.code));
}

QStringList lines(const DeviceLookup &found, const QString &language, bool hideProfits)
{
    QStringList out;
    if (!found.known())
        return out;
    if (found.unit) {
        const Unit &unit = *found.unit;
        if (!unit.imei.isEmpty())
            out.append(t("imei", language) + QStringLiteral(": ") + AmountFormat::isolated(unit.imei));
        if (!unit.imei2.isEmpty())
            out.append(t("imei2", language) + QStringLiteral(": ") + AmountFormat::isolated(unit.imei2));
        if (!unit.serial.isEmpty())
            out.append(t("serial_number", language) + QStringLiteral(": ") + AmountFormat::isolated(unit.serial));
        switch (unit.state) {
        case Unit::State::InStock:
            out.append(t("unit_in_stock_since", language)
                           .arg(AmountFormat::isolated(day(unit.receivedAt.date()))));
            // The line stays when profits are hidden, with the mask in place of the amount.
            out.append(t("purchase_price", language) + QStringLiteral(": ") +
                       (hideProfits ? AmountFormat::cardMask
                                    : AmountFormat::format(unit.purchasePrice, AmountFormat::Form::Text, true)));
            break;
        case Unit::State::Sold:
            // A sold unit may come without its sale; the text then leaves out date and price.
            if (found.sale)
                out.append(t("unit_sold_on_for", language)
                               .arg(AmountFormat::isolated(day(found.sale->date.date())),
                                    AmountFormat::format(found.sale->sellingPrice, AmountFormat::Form::Text, true)));
            else
                out.append(t("unit_sold", language));
            break;
        case Unit::State::ReturnedToSupplier:
            out.append(t("unit_returned_to_supplier", language));
            break;
        }
    } else {
        out.append(t("device_repaired_only", language));
    }
    if (found.customer)
        out.append(t("customer_line", language)
                       .arg(isolated(found.customer->name), AmountFormat::isolated(found.customer->phone)));
    // A sale without a warranty end gets the "none" text, while a device with neither a sale nor
    // an end gets no warranty line.
    if (found.sale || found.warrantyEnd)
        out.append(warrantyLine(found.warrantyEnd, found.daysLeft, language));
    return out;
}

QStringList repairLines(const DeviceLookup &found, const QString &language)
{
    QStringList out;
    for (const Repair &r : found.repairs) {
        out.append(AmountFormat::isolated(day(r.date.date())) + QStringLiteral(" · ") + isolated(r.reason) +
                   QStringLiteral(" · ") + t(r.isCompleted ? "completed" : "pending", language));
    }
    return out;
}

} // namespace DeviceTexts
