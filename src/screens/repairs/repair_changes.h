#pragma once

#include "moment.h"
#include "repair.h"

#include <QString>
#include <optional>

// What the repair desk does to a job's money and status. Every computed amount
// is rounded to the hundredth, so that 100.3 paid as 70.1 then 30.2 leaves
// exactly 0 owing instead of a binary crumb that keeps the job open.
namespace RepairChanges
{

// The texts of the repair dialog, exactly as typed.
struct DialogFields {
    QString customerName;
    QString customerPhone;
    QString phoneType;
    QString reason;
    QString totalPrice;
    QString paidAmount;
    QString notes;
};

// The record the repair dialog saves: a new pending job dated `now`, or the
// edited job with its id, date and status kept and its remaining amount
// recomputed from price and paid. Throws ParseError when either amount is not
// a finite number.
Repair fromDialog(const std::optional<Repair> &edited, const DialogFields &fields, const Moment &now);

// A payment of `amount`: the job is completed exactly when nothing is owed
// afterwards, whatever it was before.
Repair afterPayment(Repair repair, double amount);

// A refund of `amount` always leaves the job pending.
Repair afterRefund(Repair repair, double amount);

// Completion clears what is owed (an overpayment included) and keeps the paid amount.
Repair afterCompletion(Repair repair);

// When a card offers each action.
bool canAddPayment(const Repair &repair);
bool canRefund(const Repair &repair);
bool canComplete(const Repair &repair);

} // namespace RepairChanges
