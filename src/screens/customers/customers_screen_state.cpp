/*
 * Feeds the customers page: a searchable list of customer rows and, on request, the details of one
 * of them turned into ready text. A changed query or an explicit reload starts load(), which
 * awaits the rows and then the count and publishes both together. Opening a row goes through its
 * id to loadPage(), which hands the awaited record to pageTexts(). Both flows hold a QPointer to
 * the object and test it before they touch members after an await, since the object may be
 * destroyed meanwhile.
 */
#include "customers_screen_state.h"

#include "amount_format.h"
#include "data_manager.h"
#include "device_texts.h"
#include "error_texts.h"
#include "i18n.h"
#include "translations.h"

#include <QPointer>

namespace
{
QString t(const char *key, const QString &language)
{
    return getTranslation(QString::fromLatin1(key), language);
}
QString amount(double value)
{
    return AmountFormat::format(value, AmountFormat::Form::Text, true);
}
} // namespace

CustomersScreenState::CustomersScreenState(QObject *parent) : RecordListModel(parent)
{
    reload();
}

QVariant CustomersScreenState::roleData(int row, int role) const
{
    const CustomerSummary &c = m_rows.at(row);
    switch (role) {
    case IdRole:
        return c.customer.id ? QVariant(*c.customer.id) : QVariant();
    case NameRole:
        return c.customer.name;
    case PhoneRole:
        return AmountFormat::isolated(c.customer.phone);
    case CountsLineRole:
        return t("customer_counts", I18n::current()).arg(c.repairs).arg(c.purchases);
    }
    return {};
}

void CustomersScreenState::setQuery(const QString &query)
{
    // An unchanged query stops here, so a view that writes the same text back causes neither a
    // signal nor another search.
    if (query == m_query)
        return;
    m_query = query;
    emit queryChanged();
    reload();
}

QString CustomersScreenState::countText() const
{
    return AmountFormat::isolated(QString::number(m_total));
}

void CustomersScreenState::setLoading(bool loading, const QString &failure)
{
    m_loading = loading;
    m_failure = failure;
    emit loadingChanged();
}

void CustomersScreenState::reload()
{
    load(); // runs detached; it handles its own failures
}

QCoro::Task<> CustomersScreenState::load()
{
    QPointer<CustomersScreenState> self(this);
    // Each load takes the next number, and only the load holding the latest may publish. If load 2
    // is still waiting when load 3 starts, load 2 finds m_ticket at 3 and leaves without touching
    // the rows, the failure or the loading flag, which load 3 clears.
    const quint64 ticket = ++m_ticket;
    // Copied because m_query may change during the first await; rows and count must answer the
    // same text.
    const QString query = m_query;
    setLoading(true);
    try {
        QList<CustomerSummary> rows = co_await DataManager::findCustomers(query, 0);
        const qint64 total = co_await DataManager::countCustomers(query);
        // Typing quickly: the last query has the last word.
        if (!self || self->m_ticket != ticket)
            co_return;
        resetRows(m_rows, std::move(rows));
        // Set before listChanged, because countText() reads it when the signal arrives.
        m_total = total;
        emit listChanged();
        setLoading(false);
    } catch (const std::exception &error) {
        if (!self || self->m_ticket != ticket)
            co_return;
        // The rows and count of the last successful load stay in place beside the failure text.
        setLoading(false, prefixed(loadFailurePrefix(), errorText(error, I18n::current())));
    }
}

void CustomersScreenState::openCustomer(int row)
{
    if (row >= 0 && row < m_rows.size() && m_rows.at(row).customer.id)
        openCustomerId(*m_rows.at(row).customer.id);
}

void CustomersScreenState::openCustomerId(qint64 id)
{
    loadPage(id);
}

void CustomersScreenState::closeCustomer()
{
    m_pageOpen = false;
    m_page.clear();
    emit pageChanged();
    reload();
}

QCoro::Task<> CustomersScreenState::loadPage(qint64 id)
{
    QPointer<CustomersScreenState> self(this);
    // Taken before the await, so the page and a failure are worded in the language current when
    // the customer was opened.
    const QString language = I18n::current();
    try {
        const CustomerPage page = co_await DataManager::getCustomerPage(id);
        if (!self)
            co_return;
        m_page = pageTexts(page, language);
        m_pageOpen = true;
        emit pageChanged();
    } catch (const std::exception &error) {
        // m_page and m_pageOpen are untouched here, so a page already open stays open.
        if (self)
            emit outcome(Outcome::Failure, prefixed(loadFailurePrefix(), errorText(error, language)));
    }
}

QVariantMap CustomersScreenState::pageTexts(const CustomerPage &page, const QString &language)
{
    QVariantList repairs;
    for (const Repair &r : page.repairs) {
        QStringList lines{
            DeviceTexts::day(r.date.date()) + QStringLiteral(" · ") +
                t(r.isCompleted ? "completed" : "pending", language),
            t("repair_price", language) + QStringLiteral(": ") + amount(r.totalPrice),
        };
        if (r.remainingAmount > 0)
            lines.append(t("remaining_amount", language) + QStringLiteral(": ") + amount(r.remainingAmount));
        repairs.append(QVariantMap{{QStringLiteral("title"), r.phoneType + QStringLiteral(" · ") + r.reason},
                                   {QStringLiteral("lines"), lines}});
    }
    QVariantList purchases;
    const QDate today = QDate::currentDate();
    for (const CustomerPurchase &p : page.purchases) {
        // The stored price is per unit: 3 sold at 20 show as 60.
        QStringList lines{DeviceTexts::day(p.sale.date.date()) + QStringLiteral(" · ") +
                          amount(p.sale.sellingPrice * double(p.sale.quantity))};
        if (!p.imei.isEmpty())
            lines.append(t("imei", language) + QStringLiteral(": ") + AmountFormat::isolated(p.imei));
        if (!p.imei2.isEmpty())
            lines.append(t("imei2", language) + QStringLiteral(": ") + AmountFormat::isolated(p.imei2));
        if (!p.serial.isEmpty())
            lines.append(t("serial_number", language) + QStringLiteral(": ") + AmountFormat::isolated(p.serial));
        // A purchase with no IMEI, serial or warranty end gets no warranty line at all; one with
        // an IMEI or serial but no end still gets the line saying there is none. The 0 passed
        // without an end is not used, as warrantyLine() returns before reading it.
        if (!p.imei.isEmpty() || !p.serial.isEmpty() || p.warrantyEnd)
            lines.append(DeviceTexts::warrantyLine(
                p.warrantyEnd, p.warrantyEnd ? WarrantyTerms::daysLeft(*p.warrantyEnd, today) : 0, language));
        purchases.append(QVariantMap{{QStringLiteral("title"), p.sale.productName}, {QStringLiteral("lines"), lines}});
    }
    const QStringList totals{
        t("owed_on_repairs", language) + QStringLiteral(": ") + amount(page.owedOnRepairs),
        t("paid_on_repairs", language) + QStringLiteral(": ") + amount(page.paidOnRepairs),
        t("spent_on_purchases", language) + QStringLiteral(": ") + amount(page.spentOnPurchases),
    };
    return {
        {QStringLiteral("id"), page.customer.id.value_or(0)},
        {QStringLiteral("name"), page.customer.name},
        {QStringLiteral("phone"), AmountFormat::isolated(page.customer.phone)},
        {QStringLiteral("notes"), page.customer.notes},
        {QStringLiteral("totals"), totals},
        {QStringLiteral("repairs"), repairs},
        {QStringLiteral("purchases"), purchases},
    };
}
