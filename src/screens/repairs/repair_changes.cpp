/*
 * Computes what a repair record becomes when its dialog is saved or it is paid, refunded or
 * completed, and tells which actions a card may offer. The functions work on copies and return the
 * changed record, which the caller has to store. Payment and refund take the amount as it comes,
 * NaN and negatives included, so the caller must check it.
 */
#include "repair_changes.h"

#include "text_forms.h"

namespace RepairChanges
{

namespace
{
// A failure names the dialog field it came from.
double parseAmount(const QString &typed, const char *fieldKey)
{
    try {
        return TextForms::parseDouble(typed);
    } catch (const ParseError &error) {
        throw error.inField(QLatin1String(fieldKey));
    }
}
} // namespace

Repair fromDialog(const std::optional<Repair> &edited, const DialogFields &fields, const Moment &now)
{
    // The price is parsed first, so it is the one reported when both amounts are bad.
    const double totalPrice = parseAmount(fields.totalPrice, "repair_price");
    const double paidAmount = parseAmount(fields.paidAmount, "paid_amount");

    Repair repair;
    if (edited) {
        repair.id = edited->id;
        repair.date = edited->date;
        // The status is not derived from the new amounts: a completed job with 100 paid whose
        // price is raised to 150 stays completed with 50 owing.
        repair.isCompleted = edited->isCompleted;
    } else {
        repair.date = now;
        repair.isCompleted = false;
    }
    repair.customerName = fields.customerName;
    repair.customerPhone = fields.customerPhone;
    repair.phoneType = fields.phoneType;
    repair.reason = fields.reason;
    repair.notes = fields.notes;
    repair.totalPrice = totalPrice;
    repair.paidAmount = paidAmount;
    repair.remainingAmount = TextForms::roundToCents(totalPrice - paidAmount);
    return repair;
}

// Rounding paid and remaining each on its own can move both up on a half
// cent (0.125 paid: 0.13 and 99.88 of 100); what the paid amount really
// moved by is what leaves the remaining amount.
Repair afterPayment(Repair repair, double amount)
{
    const double paid = TextForms::roundToCents(repair.paidAmount + amount);
    // Needs the old paidAmount, so it comes before the assignment below. With 100 owing, 0.125
    // counts as 0.13 paid and leaves 99.87.
    repair.remainingAmount = TextForms::roundToCents(repair.remainingAmount - (paid - repair.paidAmount));
    repair.paidAmount = paid;
    repair.isCompleted = repair.remainingAmount <= 0;
    return repair;
}

Repair afterRefund(Repair repair, double amount)
{
    const double paid = TextForms::roundToCents(repair.paidAmount - amount);
    repair.remainingAmount = TextForms::roundToCents(repair.remainingAmount + (repair.paidAmount - paid));
    repair.paidAmount = paid;
    // Holds even when nothing is owed: 120 paid on a price of 100, less a refund of 20, leaves 0
    // owing and a job that canComplete() accepts.
    repair.isCompleted = false;
    return repair;
}

Repair afterCompletion(Repair repair)
{
    // Price and paid amount stay, so a job of 100 with 120 paid goes from -20 to 0 owing, and
    // saving its dialog again computes -20 anew.
    repair.remainingAmount = 0.0;
    repair.isCompleted = true;
    return repair;
}

bool canAddPayment(const Repair &repair)
{
    return repair.remainingAmount > 0;
}
bool canRefund(const Repair &repair)
{
    return repair.paidAmount > 0;
}
bool canComplete(const Repair &repair)
{
    return !repair.isCompleted && repair.remainingAmount <= 0;
}

} // namespace RepairChanges
