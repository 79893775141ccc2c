/*
 * Serves one page of repair jobs to the view as list rows and runs the writes behind the card
 * buttons and dialogs. Opening a dialog stores a copy of the job, if there is one, in
 * m_dialogTarget; the matching confirm flow computes the changed record from that copy and hands a
 * DataManager task to finishWrite, which awaits it, reloads the page and closes the dialog. The
 * writing flows first check busy(), and those started from a dialog also check that it is the open
 * one, so a repeated or late click starts nothing. A flow can outlive this object, so after a wait
 * it tests a QPointer before touching the state again.
 */
#include "repairs_screen_state.h"

#include "amount_format.h"
#include "i18n.h"

#include "currency.h"
#include "customer_notice.h"
#include "data_manager.h"
#include "error_texts.h"
#include "link_opener.h"
#include "outcome.h"
#include "receipt_offer.h"
#include "repair_changes.h"
#include "store_settings_manager.h"
#include "text_forms.h"
#include "translations.h"

#include <QDebug>
#include <QPointer>
#include <cmath>
#include <memory>

namespace
{

const QString &currency = ::currencySuffix;

QString money(double amount)
{
    return AmountFormat::format(amount, AmountFormat::Form::Text, true);
}

// The amount typed into the payment or refund dialog, or NaN when it does not
// read as a finite number (NaN then fails every bound).
double typedAmount(const QString &text)
{
    try {
        return TextForms::parseDouble(text);
    } catch (const ParseError &) {
        return std::nan("");
    }
}

// An amount row: the formatter isolates the amount, so a negative one keeps
// its minus sign in front whatever the language.
QVariantMap amountRow(const QString &labelKey, double amount,
                      RepairsScreenState::DetailTone tone = RepairsScreenState::DefaultTone)
{
    return RepairsScreenState::_buildDetailRow(labelKey, money(amount), tone);
}

QVariantList detailRows(const Repair &r)
{
    QVariantList details{
        RepairsScreenState::_buildDetailRow(QStringLiteral("customer_phone"), r.customerPhone),
        RepairsScreenState::_buildDetailRow(QStringLiteral("repair_reason"), r.reason),
        amountRow(QStringLiteral("repair_price"), r.totalPrice),
        amountRow(QStringLiteral("paid_amount"), r.paidAmount, RepairsScreenState::PaidTone),
        amountRow(QStringLiteral("remaining_amount"), r.remainingAmount, RepairsScreenState::RemainingTone),
    };
    // The notes row is left out when there are none, while phone and reason keep their rows even
    // when empty, so a card has five or six rows.
    if (!r.notes.isEmpty())
        details.append(RepairsScreenState::_buildDetailRow(QStringLiteral("notes"), r.notes));
    return details;
}

} // namespace

RepairsScreenState::RepairsScreenState(QObject *parent) : PagedListModel(parent)
{
    // The returned task is dropped on purpose: a QCoro task runs on by itself, so the constructor
    // returns at the first wait and the rows arrive later.
    loadData();
}

QVariant RepairsScreenState::roleData(int row, int role) const
{
    // `row` must lie within m_repairs, whose size recordCount() gives to the base.
    const Repair &r = m_repairs.at(row);
    switch (role) {
    case CustomerNameRole:
        return r.customerName;
    case SubtitleRole:
        // Each part isolated: an Arabic device name would otherwise turn the
        // whole line right to left and put the time before the date.
        return AmountFormat::isolatedName(r.phoneType) + QStringLiteral(" • ") +
               AmountFormat::isolated(r.date.format(QStringLiteral("dd/MM/yyyy HH:mm")));
    case IsCompletedRole:
        return r.isCompleted;
    case DetailsRole:
        return detailRows(r);
    case CanAddPaymentRole:
        return RepairChanges::canAddPayment(r);
    case CanRefundRole:
        return RepairChanges::canRefund(r);
    case CanCompleteRole:
        return RepairChanges::canComplete(r);
    }
    return {};
}

QVariantMap RepairsScreenState::_buildDetailRow(const QString &labelKey, const QString &value, DetailTone tone)
{
    return {
        {QStringLiteral("labelKey"), labelKey}, {QStringLiteral("value"), value}, {QStringLiteral("tone"), int(tone)}};
}

QCoro::Task<> RepairsScreenState::loadData()
{
    QPointer<RepairsScreenState> self(this);
    // A later load (another filter, another page) supersedes this one: only the
    // newest stores what it read and ends the loading state.
    const quint64 ticket = beginLoad();
    // The order matters: a destroyed state has to be noticed before isNewest() is called on it.
    // Capturing by reference is fine, as `self` and `ticket` live in the coroutine's frame as long
    // as the lambda does.
    auto superseded = [&] { return !self || !self->isNewest(ticket); };

    // Stays empty for the "all" filter, which puts no condition on the status; false asks for the
    // open jobs, true for the completed ones.
    std::optional<bool> isCompleted;
    if (m_statusFilter == pendingJobs)
        isCompleted = false;
    else if (m_statusFilter == completedJobs)
        isCompleted = true;

    try {
        const qint64 count = co_await DataManager::getRepairsCount(isCompleted);
        // Tested after each wait, because during it the page can be discarded or a newer load can
        // begin.
        if (superseded())
            co_return;
        setRowTotal(count);

        // The page number is read here, after the total has been set, and not when the load began.
        QList<Repair> page = co_await DataManager::getRepairs(isCompleted, currentPage());
        if (superseded())
            co_return;
        replaceRows(m_repairs, std::move(page));
        loadStatus()->succeed();
    } catch (const std::exception &e) {
        // The error of an outdated load is dropped as well, or it would replace the status of the
        // newer one.
        if (superseded())
            co_return;
        loadStatus()->fail(e);
    }
    // Reached after success and failure alike; a superseded load returns earlier and leaves the
    // ending to the newer one.
    endLoad(ticket);
}

DataExportState::RepairsFilter RepairsScreenState::exportFilter() const
{
    if (m_statusFilter == pendingJobs)
        return DataExportState::RepairsFilter::Open;
    if (m_statusFilter == completedJobs)
        return DataExportState::RepairsFilter::Completed;
    // Any other filter value means all jobs, just as it leaves the condition empty in loadData(),
    // so the export and the list agree.
    return DataExportState::RepairsFilter::All;
}

void RepairsScreenState::_selectFilter(const QString &filter)
{
    if (m_statusFilter != filter) {
        m_statusFilter = filter;
        emit statusFilterChanged();
    }
    // Has to come before loadData(), which reads the current page: the fourth page of all jobs may
    // not exist among the completed ones. Choosing the same chip again emits no change but still
    // returns to the first page and reloads.
    setCurrentPage(0);
    loadData();
}

RepairForm RepairsScreenState::repairForm() const
{
    return dialogPayload<RepairForm>();
}

RepairDeleteTexts RepairsScreenState::deleteTexts() const
{
    return dialogPayload<RepairDeleteTexts>();
}

AmountTexts RepairsScreenState::amountTexts() const
{
    return dialogPayload<AmountTexts>();
}

namespace
{
// "Add repairs" or "Edit repairs", in the interface language.
QString repairDialogTitle(RepairsScreenState::RepairDialogMode mode)
{
    const QString action = mode == RepairsScreenState::EditMode ? QStringLiteral("edit") : QStringLiteral("add");
    return getTranslation(action, I18n::current()) + QLatin1Char(' ') +
           getTranslation(QStringLiteral("repairs"), I18n::current());
}
} // namespace

void RepairsScreenState::_showRepairDialog(int row)
{
    // A negative row passes here because it means add mode; the other dialog openers refuse it.
    if (busy() || row >= m_repairs.size())
        return;
    if (row < 0) {
        RepairForm form;
        form.title = repairDialogTitle(AddMode);
        // The empty target is what later makes saveRepair() insert a job instead of updating one.
        openDialog(RepairDialog, std::nullopt, form);
        return;
    }
    const Repair &r = m_repairs.at(row);
    RepairForm form;
    form.mode = EditMode;
    form.title = repairDialogTitle(EditMode);
    form.customerName = r.customerName;
    form.customerPhone = r.customerPhone;
    form.phoneType = r.phoneType;
    form.reason = r.reason;
    form.totalPrice = TextForms::amountText(r.totalPrice);
    form.paidAmount = TextForms::amountText(r.paidAmount);
    form.notes = r.notes;
    // The target is a copy of the record and not a row number, so a reload that replaces the rows
    // cannot change which job gets saved.
    openDialog(RepairDialog, r, form);
}

void RepairsScreenState::_deleteRepair(int row)
{
    if (busy() || row < 0 || row >= m_repairs.size())
        return;
    openDialog(DeleteDialog, m_repairs.at(row), RepairDeleteTexts{QStringLiteral("هل أنت متأكد من حذف هذا التصليح؟")});
}

void RepairsScreenState::_addPayment(int row)
{
    if (busy() || row < 0 || row >= m_repairs.size())
        return;
    const Repair &r = m_repairs.at(row);
    openDialog(PaymentDialog, r,
               AmountTexts{QStringLiteral("المبلغ المتبقي: ") + money(r.remainingAmount),
                           QStringLiteral("المبلغ المدفوع الآن"), QStringLiteral("أدخل المبلغ")});
}

void RepairsScreenState::_refundMoney(int row)
{
    if (busy() || row < 0 || row >= m_repairs.size())
        return;
    const Repair &r = m_repairs.at(row);
    // The paid amount is shown because it is also the most that confirmRefund() accepts.
    openDialog(RefundDialog, r,
               AmountTexts{QStringLiteral("المبلغ المدفوع: ") + money(r.paidAmount), QStringLiteral("المبلغ المسترجع"),
                           QStringLiteral("أدخل المبلغ")});
}

namespace
{
// Wraps the insert as a task without a result, the kind finishWrite() takes, and passes the new id
// out through `id`. When the insert throws, `id` stays empty and the exception goes on to
// finishWrite().
QCoro::Task<> insertKeepingId(Repair repair, std::shared_ptr<std::optional<qint64>> id)
{
    *id = co_await DataManager::addRepair(repair);
}
} // namespace

// The parameters are taken by value because a coroutine goes on using them after its caller's
// arguments may be gone.
QCoro::Task<> RepairsScreenState::finishWrite(QCoro::Task<> write, QString doneMessage, Outcome::Tone doneTone)
{
    QPointer<RepairsScreenState> self(this);
    // Read before the wait, so an error is worded in the language the flow began in.
    const QString locale = I18n::current();
    beginFlow();
    std::optional<QString> failure;
    try {
        // The write is already under way at this point: a QCoro task runs from its creation to its
        // first wait. Awaiting it here collects its end or its exception.
        co_await std::move(write);
    } catch (const std::exception &e) {
        failure = errorText(e, locale);
    }
    if (failure) {
        // Nothing was written: keep the dialog and what was typed, and say why.
        if (self)
            self->endFlow();
        // Outside the test of `self`, so the report is made even when the page was left during the
        // write.
        Outcome::report(self, Outcome::Failure, *failure);
        co_return;
    }
    // The page may have been left meanwhile: the write is done, the reload is moot.
    if (self)
        co_await self->loadData();
    // Tested anew, since the page can also be discarded during the reload. The dialog closes and
    // the flow ends only after the reload returns, so until then the busy() checks keep refusing
    // further writes.
    if (self) {
        self->closeDialog();
        self->endFlow();
    }
    if (!doneMessage.isEmpty())
        Outcome::report(self, doneTone, doneMessage);
}

QCoro::Task<> RepairsScreenState::saveRepair(QVariantMap fields)
{
    if (busy() || dialog() != RepairDialog)
        co_return;
    // The values are matched by position, so their order must be that of the members of
    // DialogFields; all are strings, and a swapped pair would still compile. A key missing from
    // the map gives an empty text.
    const RepairChanges::DialogFields typed{
        fields.value(QStringLiteral("customerName")).toString(),
        fields.value(QStringLiteral("customerPhone")).toString(),
        fields.value(QStringLiteral("phoneType")).toString(),
        fields.value(QStringLiteral("reason")).toString(),
        fields.value(QStringLiteral("totalPrice")).toString(),
        fields.value(QStringLiteral("paidAmount")).toString(),
        fields.value(QStringLiteral("notes")).toString(),
    };
    Repair repair;
    try {
        // For an edited job the target supplies id, date and status; Moment::now() is used only
        // for a new one.
        repair = RepairChanges::fromDialog(m_dialogTarget, typed, Moment::now());
    } catch (const ParseError &error) {
        // An amount that is not a number: nothing is saved, the dialog stays as
        // typed, and the owner is told why the save did nothing.
        emit outcome(Outcome::Failure, errorText(error, I18n::current()));
        co_return;
    }
    // Tasks are kept in named variables: GCC 12 destroys a temporary task
    // made in a coroutine's full expression twice.
    if (m_dialogTarget) {
        QCoro::Task<> write = DataManager::updateRepair(repair);
        co_await finishWrite(std::move(write), {}, Outcome::Plain);
        // An edited job ends here, without the offer of a ticket.
        co_return;
    }
    // Shared by this coroutine and the insert, so the place for the id exists as long as either
    // needs it.
    auto newId = std::make_shared<std::optional<qint64>>();
    QCoro::Task<> write = insertKeepingId(repair, newId);
    co_await finishWrite(std::move(write), {}, Outcome::Plain);
    // A new job: offer its ticket to hand to the customer.
    if (*newId) {
        // The id is there only when the insert succeeded. From the wait on, this flow uses nothing
        // but its own local values, because the state may be gone by now.
        repair.id = *newId;
        ReceiptOffer::instance()->offerRepair(repair);
    }
}

void RepairsScreenState::_printRepair(int row)
{
    // Not refused while busy(), unlike the dialog openers; the ticket shows the row as it stands
    // in the list at this moment.
    if (row < 0 || row >= m_repairs.size())
        return;
    ReceiptOffer::instance()->offerRepair(m_repairs.at(row));
}

namespace
{
// Out of the coroutine: GCC 12 miscompiles QStringLiteral inside one.
QString noMessageProgramText(const QString &locale)
{
    return getTranslation(QStringLiteral("notify_no_handler"), locale);
}
} // namespace

QCoro::Task<RepairsScreenState::NotifyResult> RepairsScreenState::notifyCustomer(int row)
{
    // A row outside the page returns at once, with neither a message nor the customerNotified
    // signal.
    if (row < 0 || row >= m_repairs.size())
        co_return BadPhoneNumber;
    QPointer<RepairsScreenState> self(this);
    const Repair repair = m_repairs.at(row);
    const QString locale = I18n::current();
    // Each later exit goes through here, so the signal reaches the view even though
    // _notifyCustomer() drops the returned result. It is emitted before the task completes.
    const auto finish = [&self](NotifyResult result) {
        if (self)
            emit self->customerNotified(result);
        return result;
    };
    QString number;
    try {
        number = CustomerNotice::internationalNumber(repair.customerPhone,
                                                     StoreSettingsManager::instance().settings().countryCode);
    } catch (const PhoneNumberError &error) {
        Outcome::report(self, Outcome::Failure, error.text(locale));
        co_return finish(BadPhoneNumber);
    }
    // Built before the first wait, so both links carry the same text whatever happens to the rows
    // meanwhile.
    const QString text = CustomerNotice::message(repair, locale);
    // The messaging service's web link when something opens web links,
    // the SMS program's otherwise.
    if (co_await LinkOpener::openIfPossible(CustomerNotice::whatsAppLink(number, text)))
        co_return finish(NotifiedByChat);
    if (co_await LinkOpener::openIfPossible(CustomerNotice::smsLink(number, text)))
        co_return finish(NotifiedBySms);
    Outcome::report(self, Outcome::Failure, noMessageProgramText(locale));
    co_return finish(NoMessageProgram);
}

QCoro::Task<> RepairsScreenState::confirmDelete()
{
    // The id is tested as well because it is optional and is dereferenced below.
    if (busy() || dialog() != DeleteDialog || !m_dialogTarget || !m_dialogTarget->id)
        co_return;
    QCoro::Task<> write = DataManager::deleteRepair(*m_dialogTarget->id);
    co_await finishWrite(std::move(write), QStringLiteral("تم حذف التصليح بنجاح"), Outcome::Plain);
}

QCoro::Task<> RepairsScreenState::confirmPayment(QString amountText)
{
    if (busy() || dialog() != PaymentDialog || !m_dialogTarget)
        co_return;
    const double amount = typedAmount(amountText);
    // Worked out before the amount is accepted, because the check covers the sums too: two amounts
    // near 1e308 are each finite, but their sum is not. The check says !(amount > 0) since NaN
    // would slip past amount <= 0.
    const Repair changed = RepairChanges::afterPayment(*m_dialogTarget, amount);
    // No upper bound, but the sums must stay numbers that can be stored and shown.
    if (!(amount > 0) || !std::isfinite(changed.paidAmount) || !std::isfinite(changed.remainingAmount)) {
        emit outcome(Outcome::Plain, QStringLiteral("يرجى إدخال مبلغ صحيح"));
        // Returns before finishWrite(), so the dialog stays open for another try.
        co_return;
    }
    QCoro::Task<> write = DataManager::updateRepair(changed);
    co_await finishWrite(std::move(write), QStringLiteral("تم إضافة دفعة بقيمة ") + money(amount), Outcome::Plain);
}

QCoro::Task<> RepairsScreenState::confirmRefund(QString amountText)
{
    if (busy() || dialog() != RefundDialog || !m_dialogTarget)
        co_return;
    const double amount = typedAmount(amountText);
    // With 50 paid, 50 is accepted while 0 and 50.01 are refused; NaN fails both comparisons and
    // is refused too.
    if (!(amount > 0 && amount <= m_dialogTarget->paidAmount)) {
        emit outcome(Outcome::Plain, QStringLiteral("المبلغ غير صحيح"));
        co_return;
    }
    QCoro::Task<> write = DataManager::updateRepair(RepairChanges::afterRefund(*m_dialogTarget, amount));
    // Outcome::Failure only sets the tone of the message here; when it appears, the refund has
    // been written.
    co_await finishWrite(std::move(write),
                         QStringLiteral("تم استرجاع مبلغ ") + money(amount) + QStringLiteral(" للزبون"),
                         Outcome::Failure);
}

QCoro::Task<> RepairsScreenState::completeRepair(int row)
{
    if (busy() || row < 0 || row >= m_repairs.size())
        co_return;
    // Works from the row, as no dialog holds a copy. afterCompletion() returns a new record, so
    // the row itself changes only when the reload after the write replaces it.
    QCoro::Task<> write = DataManager::updateRepair(RepairChanges::afterCompletion(m_repairs.at(row)));
    co_await finishWrite(std::move(write), QStringLiteral("تم إكمال التصليح بنجاح"), Outcome::Plain);
}
