#pragma once

#include "data_export_state.h"
#include "paged_list_model.h"
#include "repair.h"

struct RepairForm;
struct RepairDeleteTexts;
struct AmountTexts;

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantMap>
#include <optional>

// State of the repairs page: one page of jobs as rows of a list model, the
// status filter, paging, and the flows behind the card actions and the dialogs.
//
// Dialogs are driven from here, by the list base's dialog protocol: `dialog`
// is the one that is open. Opening one asks the view with dialogRequested, its
// payload in repairForm, deleteTexts or amountTexts; its buttons call the
// confirm operations, and dialogDone tells the view to close it. A failed
// write leaves the dialog open with what was typed. While a write and its reload run, `busy` is true and the view
// disables the dialog's buttons and the card actions.
//
// Everything runs on the interface thread. A flow keeps running when the page
// is discarded (its write completes); it only stops touching the state.
class RepairsScreenState : public PagedListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString statusFilter READ statusFilter NOTIFY statusFilterChanged)
    // The chips' values, in order; each is also its chip's translation key.
    Q_PROPERTY(QStringList statusFilters READ statusFilters CONSTANT)
    // The jobs the export writes: those of the chosen chip.
    Q_PROPERTY(DataExportState::RepairsFilter exportFilter READ exportFilter NOTIFY statusFilterChanged)
    // The payloads of the dialogs: the open one's, empty for the others.
    Q_PROPERTY(RepairForm repairForm READ repairForm NOTIFY dialogChanged)
    Q_PROPERTY(RepairDeleteTexts deleteTexts READ deleteTexts NOTIFY dialogChanged)
    Q_PROPERTY(AmountTexts amountTexts READ amountTexts NOTIFY dialogChanged)

public:
    // What a card draws of its job.
    enum Role {
        CustomerNameRole = Qt::UserRole + 1,
        SubtitleRole,
        IsCompletedRole,
        DetailsRole, // the detail rows, see _buildDetailRow
        CanAddPaymentRole,
        CanRefundRole,
        CanCompleteRole,
    };
    Q_ENUM(Role)

    // The dialogs of the page, each with its payload.
    enum Dialog {
        NoDialog,
        RepairDialog,  // repairForm
        DeleteDialog,  // deleteTexts
        PaymentDialog, // amountTexts
        RefundDialog,  // amountTexts
    };
    Q_ENUM(Dialog)

    // How telling a customer that the phone is ready ended.
    enum NotifyResult {
        NotifiedByChat,   // the messaging service's link was opened
        NotifiedBySms,    // no program opens web links: the SMS link was
        NoMessageProgram, // neither link has a program; the owner is told
        BadPhoneNumber,   // the number (or the country code) is not usable; the owner is told
    };
    Q_ENUM(NotifyResult)

    // How a detail row's value is coloured: the default look, the paid
    // amount's green, the remaining amount's orange.
    enum DetailTone { DefaultTone, PaidTone, RemainingTone };
    Q_ENUM(DetailTone)

    // Whether the repair dialog adds a job or edits one (its form's `mode`).
    enum RepairDialogMode { AddMode, EditMode };
    Q_ENUM(RepairDialogMode)

    explicit RepairsScreenState(QObject *parent = nullptr);

    // The status filters: every job, the jobs still open, the jobs done.
    static inline const QString allJobs = QStringLiteral("all");
    static inline const QString pendingJobs = QStringLiteral("pending");
    static inline const QString completedJobs = QStringLiteral("completed");
    static QStringList statusFilters() { return {allJobs, pendingJobs, completedJobs}; }

    const QList<Repair> &repairs() const { return m_repairs; }
    QString statusFilter() const { return m_statusFilter; }
    DataExportState::RepairsFilter exportFilter() const;
    RepairForm repairForm() const;
    RepairDeleteTexts deleteTexts() const;
    AmountTexts amountTexts() const;

    // The awaitable flows behind the operations below; each returns when its
    // writes, reload and message are done.
    QCoro::Task<> loadData();
    QCoro::Task<> saveRepair(QVariantMap fields);
    QCoro::Task<> confirmDelete();
    QCoro::Task<> confirmPayment(QString amountText);
    QCoro::Task<> confirmRefund(QString amountText);
    QCoro::Task<> completeRepair(int row);

    Q_INVOKABLE void _loadData() { loadData(); }

    // The filter chips.
    Q_INVOKABLE void _selectFilter(const QString &filter);

    // One detail row of a card: the label's translation key, the value and its
    // tone (a DetailTone).
    Q_INVOKABLE static QVariantMap _buildDetailRow(const QString &labelKey, const QString &value,
                                                   RepairsScreenState::DetailTone tone = DefaultTone);

    // Opening the dialogs. `row` is the card's index on the page; -1 opens the
    // repair dialog in add mode.
    Q_INVOKABLE void _showRepairDialog(int row);
    Q_INVOKABLE void _deleteRepair(int row);
    Q_INVOKABLE void _addPayment(int row);
    Q_INVOKABLE void _refundMoney(int row);
    // Completion asks nothing and writes at once.
    Q_INVOKABLE void _completeRepair(int row) { completeRepair(row); }

    // The dialogs' buttons. `fields` holds the repair dialog's seven texts
    // under the record's field names.
    Q_INVOKABLE void _saveRepair(const QVariantMap &fields) { saveRepair(fields); }
    Q_INVOKABLE void _confirmDelete() { confirmDelete(); }
    Q_INVOKABLE void _confirmPayment(const QString &amountText) { confirmPayment(amountText); }
    Q_INVOKABLE void _confirmRefund(const QString &amountText) { confirmRefund(amountText); }

    // Writes the ticket of the job on this row and offers to print or open it.
    Q_INVOKABLE void _printRepair(int row);

    // Opens a message to the customer of the job on this row, in the
    // interface language: "your <phone type> is ready; remaining: N د.ج".
    // Nothing opens when the number is not a phone number; a message says
    // why.
    Q_INVOKABLE void _notifyCustomer(int row) { notifyCustomer(row); }
    QCoro::Task<NotifyResult> notifyCustomer(int row);

signals:
    void statusFilterChanged();
    void customerNotified(RepairsScreenState::NotifyResult result);

protected:
    int recordCount() const override { return int(m_repairs.size()); }
    QVariant roleData(int row, int role) const override;
    void requestLoad() override { loadData(); }
    void dialogForgotten() override { m_dialogTarget.reset(); }

private:
    template <typename Payload> void openDialog(Dialog kind, std::optional<Repair> target, Payload payload)
    {
        closeDialog();
        m_dialogTarget = std::move(target);
        PagedListModel::openDialog(kind, std::move(payload));
    }
    // Awaits `write`, then reloads, closes the dialog and shows `doneMessage`
    // (none when empty) in `doneTone`. A failed write shows its error on red and leaves the
    // dialog open with what was typed.
    QCoro::Task<> finishWrite(QCoro::Task<> write, QString doneMessage, Outcome::Tone doneTone);

    QList<Repair> m_repairs;
    QString m_statusFilter = allJobs;

    std::optional<Repair> m_dialogTarget; // the job the open dialog works on
};

// The payloads of the page's dialogs. They follow the page's class because
// the repair dialog's form names its mode with the page's enum.

// What the repair dialog shows on opening: whether it adds or edits, its
// title, and in edit mode the job's seven fields as the owner typed them.
struct RepairForm
{
    Q_GADGET
    QML_VALUE_TYPE(repairForm)
    Q_PROPERTY(RepairsScreenState::RepairDialogMode mode MEMBER mode)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString customerName MEMBER customerName)
    Q_PROPERTY(QString customerPhone MEMBER customerPhone)
    Q_PROPERTY(QString phoneType MEMBER phoneType)
    Q_PROPERTY(QString reason MEMBER reason)
    Q_PROPERTY(QString totalPrice MEMBER totalPrice)
    Q_PROPERTY(QString paidAmount MEMBER paidAmount)
    Q_PROPERTY(QString notes MEMBER notes)

public:
    RepairsScreenState::RepairDialogMode mode = RepairsScreenState::AddMode;
    QString title;
    QString customerName;
    QString customerPhone;
    QString phoneType;
    QString reason;
    QString totalPrice;
    QString paidAmount;
    QString notes;

    bool operator==(const RepairForm &) const = default;
};

// What the delete confirmation asks.
struct RepairDeleteTexts
{
    Q_GADGET
    QML_VALUE_TYPE(repairDeleteTexts)
    Q_PROPERTY(QString body MEMBER body)

public:
    QString body;

    bool operator==(const RepairDeleteTexts &) const = default;
};

// What the payment and refund dialogs show: the amount so far, the field's
// label and its hint.
struct AmountTexts
{
    Q_GADGET
    QML_VALUE_TYPE(amountTexts)
    Q_PROPERTY(QString body MEMBER body)
    Q_PROPERTY(QString fieldLabel MEMBER fieldLabel)
    Q_PROPERTY(QString hint MEMBER hint)

public:
    QString body;
    QString fieldLabel;
    QString hint;

    bool operator==(const AmountTexts &) const = default;
};
