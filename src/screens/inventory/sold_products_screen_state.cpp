/*
 * Loads the sales of the selected day and serves them as list rows, and runs what the user does
 * with a row: return it, print it or check it. Changing the day stores the date first and then
 * starts a load, whose answer is kept only while it is the newest one. A confirmed return is
 * written first and then runs the same load, so the rows always come from stored data. Check marks
 * are held as sale ids apart from the rows, and each load trims them to the sales it lists.
 */
#include "sold_products_screen_state.h"

#include "amount_format.h"
#include "i18n.h"

#include "currency.h"
#include "data_manager.h"
#include "error_texts.h"
#include "outcome.h"
#include "privacy_mode.h"
#include "receipt_offer.h"
#include "text_forms.h"
#include "translations.h"

#include <QPointer>

namespace
{
const QString &currency = ::currencySuffix;
}

SoldProductsScreenState::SoldProductsScreenState(QObject *parent) : PagedListModel(parent)
{
    // The profit line is the one row text that goes through _formatNumber, so the other roles need
    // no refresh when the privacy setting changes. Passing `this` as context ends the connection
    // with the object.
    connect(PrivacyMode::instance(), &PrivacyMode::hideProfitsChanged, this,
            [this] { refreshRoles({ProfitLineRole}); });
    _loadSales();
}

QVariant SoldProductsScreenState::roleData(int row, int role) const
{
    const Sale &s = m_sales.at(row);
    switch (role) {
    case IdRole:
        return s.id ? QVariant(*s.id) : QVariant();
    case ProductNameRole:
        return s.productName;
    case IsForRepairRole:
        return s.isForRepair;
    case PriceLineRole:
        return QStringLiteral("السعر: ") + AmountFormat::format(s.sellingPrice, AmountFormat::Form::Text, true);
    case ProfitLineRole:
        return QStringLiteral("الربح: ") + _formatNumber(s.profit);
    case RepairLineRole:
        return QStringLiteral("بيع للتصليح (لا يحسب في الأرباح)");
    case TimeLineRole:
        return QStringLiteral("الوقت: ") + s.date.format(QStringLiteral("HH:mm"));
    case CheckedRole:
        // A sale without an id can't be checked, so the id is tested before it is dereferenced.
        return s.id && m_checked.contains(*s.id);
    }
    return {};
}

// Only stores the date and announces it. The rows still belong to the former day until _loadSales
// runs, so callers start that next.
void SoldProductsScreenState::setSelectedDate(const Moment &date)
{
    m_selectedDate = date;
    emit selectedDateChanged();
}

void SoldProductsScreenState::_loadSales()
{
    loadSales(); // runs detached; it handles its own failures
}

QCoro::Task<> SoldProductsScreenState::loadSales()
{
    // The object can be destroyed while the coroutine waits. The QPointer then turns null, so it
    // is tested after the wait before a member is touched.
    QPointer<SoldProductsScreenState> self(this);
    // Two quick steps back take two tickets, say 7 and 8. If the answer for 7 arrives last,
    // isNewest(7) is false and its rows are dropped, so they can't replace those of 8.
    const quint64 ticket = beginLoad();
    try {
        QList<Sale> sales = co_await DataManager::getSalesByDate(m_selectedDate);
        // Stepping through days quickly: the day shown last has the last word.
        if (!self || !self->isNewest(ticket))
            co_return;
        replaceRows(m_sales, std::move(sales));
        // Has to follow replaceRows, because it compares the marks with the new content of
        // m_sales.
        keepListedChecks();
        loadStatus()->succeed();
    } catch (const std::exception &error) {
        // An outdated load must not show its error over the day now on display. It also leaves
        // without endLoad, which is left to the newest load.
        if (!self || !self->isNewest(ticket))
            co_return;
        loadStatus()->fail(error);
    }
    if (self)
        endLoad(ticket);
}

void SoldProductsScreenState::previousDay()
{
    // A calendar day back, same time of day: a daylight-saving change makes
    // some days 23 or 25 hours long.
    setSelectedDate(m_selectedDate.addDays(-1));
    _loadSales();
}

void SoldProductsScreenState::nextDay()
{
    setSelectedDate(m_selectedDate.addDays(1));
    _loadSales();
}

QString SoldProductsScreenState::_formatNumber(double amount) const
{
    return AmountFormat::formatPrivate(amount, AmountFormat::Form::TwoDecimals, true, AmountFormat::cardMask);
}

void SoldProductsScreenState::showReturnDialog(int row)
{
    // Forgetting the former sale matters here: a later _returnProduct would otherwise return a
    // sale the user did not pick.
    if (row < 0 || row >= m_sales.size()) {
        m_dialogSale.reset();
        return;
    }
    const Sale &sale = m_sales.at(row);
    // A copy, so a reload that moves or removes the row can't change which sale is returned.
    m_dialogSale = sale;
    QStringList lines{
        QStringLiteral("المنتج: ") + sale.productName,
        QStringLiteral("سعر البيع: ") + AmountFormat::format(sale.sellingPrice, AmountFormat::Form::Text, true),
    };
    // Dialogs show amounts in full, privacy mode or not.
    if (!sale.isForRepair)
        lines.append(QStringLiteral("الربح: ") + AmountFormat::format(sale.profit, AmountFormat::Form::Text, true));
    ConfirmTexts texts;
    texts.title = getTranslation(QStringLiteral("return_product"), I18n::current());
    texts.lines = lines;
    texts.note = QStringLiteral("سيتم إضافة المنتج للمخزون وسيتم خصم المبلغ من الأرباح");
    texts.cancelLabel = getTranslation(QStringLiteral("cancel"), I18n::current());
    texts.confirmLabel = getTranslation(QStringLiteral("return_product"), I18n::current());
    openDialog(ReturnDialog, texts);
}

void SoldProductsScreenState::_returnProduct()
{
    // The dialog closes before the write starts. returnSale takes the sale by value, so its
    // coroutine keeps its own copy across the waits.
    closeDialog(ReturnDialog);
    if (m_dialogSale)
        returnSale(*m_dialogSale);
}

QCoro::Task<> SoldProductsScreenState::returnSale(Sale sale)
{
    QPointer<SoldProductsScreenState> self(this);
    // Read before the first wait, so an error is worded in the language in use when the user
    // confirmed.
    const QString locale = I18n::current();
    beginFlow();
    // Shared by the failure and success exits, so each beginFlow gets its endFlow as long as the
    // object lives.
    auto endReturn = [&self] {
        if (self)
            self->endFlow();
    };
    try {
        // Raises the stored stock of the product, found by id anywhere in
        // the inventory, and deletes the sale: both or neither. A sale
        // already returned, or whose product was deleted, changes nothing.
        co_await DataManager::returnSale(sale);
    } catch (const std::exception &error) {
        endReturn();
        Outcome::report(self, Outcome::Failure, prefixed(returnFailurePrefix(), errorText(error, locale)));
        co_return;
    }
    // The return is written. A failing reload reports itself in red; the
    // return still counts as done, so the user is not led to repeat it.
    if (self)
        co_await self->loadSales();
    // The flow ends after the reload, not after the write, so it counts as running until the
    // reload is over. The object may have gone during that wait, which the lambda checks again.
    endReturn();
    Outcome::report(self, Outcome::Caution, QStringLiteral("تم إرجاع المنتج بنجاح"));
}

void SoldProductsScreenState::_printSale(int row)
{
    if (row < 0 || row >= m_sales.size())
        return;
    ReceiptOffer::instance()->offerSale(m_sales.at(row));
}

QList<Sale> SoldProductsScreenState::checkedSales() const
{
    QList<Sale> out;
    // Walks the rows and not the set, because a QSet has no order and the result must follow the
    // list.
    for (const Sale &sale : m_sales)
        if (sale.id && m_checked.contains(*sale.id))
            out.append(sale);
    return out;
}

void SoldProductsScreenState::toggleChecked(int row)
{
    if (row < 0 || row >= m_sales.size() || !m_sales.at(row).id)
        return;
    const qint64 id = *m_sales.at(row).id;
    setChecked(row, !m_checked.contains(id));
}

void SoldProductsScreenState::setChecked(int row, bool checked)
{
    if (row < 0 || row >= m_sales.size() || !m_sales.at(row).id)
        return;
    const qint64 id = *m_sales.at(row).id;
    // Setting a mark to the state it already has emits nothing, so checkedChanged always means the
    // count changed.
    if (m_checked.contains(id) == checked)
        return;
    if (checked)
        m_checked.insert(id);
    else
        m_checked.remove(id);
    const QModelIndex at = index(row);
    emit dataChanged(at, at, {CheckedRole});
    emit checkedChanged();
}

void SoldProductsScreenState::clearChecked()
{
    if (m_checked.isEmpty())
        return;
    // Cleared before the refresh, so views that read CheckedRole again get false.
    m_checked.clear();
    refreshRoles({CheckedRole});
    emit checkedChanged();
}

void SoldProductsScreenState::printChecked()
{
    const QList<Sale> sales = checkedSales();
    if (!sales.isEmpty())
        ReceiptOffer::instance()->offerSales(sales);
}

void SoldProductsScreenState::keepListedChecks()
{
    // With marks 3, 5 and 8 and only 5 and 8 in the new rows, this collects 5 and 8.
    QSet<qint64> listed;
    for (const Sale &sale : std::as_const(m_sales))
        if (sale.id && m_checked.contains(*sale.id))
            listed.insert(*sale.id);
    // The collected ids are a subset of the marks, so equal sizes mean equal sets and nothing was
    // dropped.
    if (listed.size() == m_checked.size())
        return;
    m_checked = listed;
    emit checkedChanged();
}
