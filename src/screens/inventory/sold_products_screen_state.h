#pragma once

#include "confirm_texts.h"
#include "moment.h"
#include "paged_list_model.h"
#include "sale.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QSet>
#include <QVariantMap>
#include <optional>

// State of the sold-products page: the sales of one calendar day, as rows of a
// list model (one page, newest first), and the return of a sold unit. Lives on
// the interface thread.
//
// Sales can be checked (by id, so a reload keeps them; those no longer
// listed drop out) and printed together on one receipt.
//
// The return is split like every dialog flow (the list base's protocol):
// showReturnDialog remembers the sale of a row and asks the view for the
// dialog with dialogRequested, its texts in confirmTexts; _returnProduct
// writes once the user has said yes.
class SoldProductsScreenState : public PagedListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString dateText READ dateText NOTIFY selectedDateChanged)
    Q_PROPERTY(int checkedCount READ checkedCount NOTIFY checkedChanged)
    // The return dialog's payload while it is open, empty otherwise.
    Q_PROPERTY(ConfirmTexts confirmTexts READ confirmTexts NOTIFY dialogChanged)

public:
    // The dialogs of the page, each with its payload.
    enum Dialog {
        NoDialog,
        ReturnDialog, // confirmTexts
    };
    Q_ENUM(Dialog)

    enum Role {
        IdRole = Qt::UserRole + 1,
        ProductNameRole,
        IsForRepairRole,
        PriceLineRole,
        ProfitLineRole,
        RepairLineRole,
        TimeLineRole,
        CheckedRole,
    };
    Q_ENUM(Role)

    explicit SoldProductsScreenState(QObject *parent = nullptr);

    Moment selectedDate() const { return m_selectedDate; }
    void setSelectedDate(const Moment &date);
    QString dateText() const { return m_selectedDate.format(QStringLiteral("yyyy-MM-dd")); }
    const QList<Sale> &sales() const { return m_sales; }
    ConfirmTexts confirmTexts() const { return dialogPayload<ConfirmTexts>(); }
    int checkedCount() const { return int(m_checked.size()); }
    // The checked sales, in the list's order.
    QList<Sale> checkedSales() const;

    Q_INVOKABLE void _loadSales();
    Q_INVOKABLE void previousDay();
    Q_INVOKABLE void nextDay();
    Q_INVOKABLE QString _formatNumber(double amount) const;
    Q_INVOKABLE void showReturnDialog(int row);
    Q_INVOKABLE void _returnProduct();
    // Writes the receipt of the sale on this row and offers to print or open it.
    Q_INVOKABLE void _printSale(int row);

    // The check mark of each card.
    Q_INVOKABLE void toggleChecked(int row);
    void setChecked(int row, bool checked);
    Q_INVOKABLE void clearChecked();
    // Writes one receipt for the checked sales and offers it; the marks
    // stay until cleared.
    Q_INVOKABLE void printChecked();

    // The flows, awaitable from C++ (tests); each handles its own failures.
    QCoro::Task<> loadSales();
    QCoro::Task<> returnSale(Sale sale);

signals:
    void selectedDateChanged();
    void checkedChanged();

protected:
    int recordCount() const override { return int(m_sales.size()); }
    QVariant roleData(int row, int role) const override;
    void requestLoad() override { _loadSales(); }

private:
    // The page's state, in the order the screen defines it.
    Moment m_selectedDate = Moment::now();
    QList<Sale> m_sales;

    std::optional<Sale> m_dialogSale; // the sale the open dialog would return
    QSet<qint64> m_checked;           // ids of the checked sales
    // Drops the marks of sales no longer listed.
    void keepListedChecks();
};
