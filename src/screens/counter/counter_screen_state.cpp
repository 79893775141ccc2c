/*
 * Runs the shop counter: the basket, its payment, the cash drawer and the customer's account.
 * Prices and the reduction stay as typed text and are parsed on each read, so the totals, the loss
 * warning and the payment all start from the same input. Storage is reached through DataManager in
 * coroutines, which hold a QPointer to this object and test it before using members again after a
 * wait. A sale goes through pay(), which does the checks, and then writeBasket(), which stores it,
 * empties the basket and reloads the drawer and the balance.
 */
#include "counter_screen_state.h"

#include "amount_format.h"
#include "data_manager.h"
#include "error_texts.h"
#include "i18n.h"
#include "privacy_password.h"
#include "receipt_offer.h"
#include "store_settings_manager.h"
#include "text_forms.h"
#include "translations.h"

#include <QPointer>

namespace
{
QString money(double amount)
{
    return AmountFormat::format(amount, AmountFormat::Form::TwoDecimals, true);
}

QString words(const char *key)
{
    return getTranslation(QString::fromLatin1(key), I18n::current());
}

// A typed amount, or nothing when it does not read or is below zero.
std::optional<double> typedAmount(const QString &text)
{
    // An empty field counts as 0, so an untouched reduction needs no special case, but an emptied
    // price also means a price of 0. A caller that needs a real entry, such as closeDrawer(),
    // tests for emptiness itself.
    if (text.trimmed().isEmpty())
        return 0.0;
    try {
        const double value = TextForms::parseDouble(text.trimmed());
        if (value < 0)
            return std::nullopt;
        return value;
    } catch (const ParseError &) {
        return std::nullopt;
    }
}
} // namespace

CounterScreenState::CounterScreenState(QObject *parent) : QObject(parent)
{
    Outcome::relay(this);
    // The drawer's line and the day's methods are written in the interface
    // language: a new language reads them again.
    connect(I18n::instance(), &I18n::languageChanged, this, [this] {
        refresh();
        emit basketChanged();
    });
    refresh();
}

QStringList CounterScreenState::methods() const
{
    return Money::methods;
}

std::optional<double> CounterScreenState::priceOf(const Line &line) const
{
    return typedAmount(line.priceText);
}

QVariantList CounterScreenState::lines() const
{
    QVariantList out;
    for (const Line &line : m_lines) {
        // An unreadable price keeps its row in the list, with the typed text, an empty line total
        // and both warnings false.
        const std::optional<double> price = priceOf(line);
        out.append(QVariantMap{
            {QStringLiteral("name"), line.product.name},
            {QStringLiteral("quantity"), QString::number(line.quantity)},
            {QStringLiteral("listPrice"), money(line.product.sellingPrice)},
            {QStringLiteral("price"), line.priceText},
            {QStringLiteral("lineTotal"), price ? money(*price * line.quantity) : QString()},
            {QStringLiteral("bargained"), price && Money::toCents(*price) != Money::toCents(line.product.sellingPrice)},
            {QStringLiteral("belowCost"), price && Money::toCents(*price) < Money::toCents(line.product.purchasePrice)},
        });
    }
    return out;
}

double CounterScreenState::total() const
{
    // Summed in whole cents, so that adding many lines builds up no rounding error. An unreadable
    // price or reduction counts as 0 here, which keeps a total available during typing; pay()
    // refuses such text instead. Two units at 12.50 with a reduction of 5 give 2500 - 500 = 2000
    // cents, that is 20.00.
    qint64 cents = 0;
    for (const Line &line : m_lines)
        cents += Money::toCents(priceOf(line).value_or(0.0)) * line.quantity;
    return Money::fromCents(cents - Money::toCents(typedAmount(m_reductionText).value_or(0.0)));
}

QString CounterScreenState::totalText() const
{
    return money(total());
}

QString CounterScreenState::listTotalText() const
{
    // List prices only: neither the typed prices nor the reduction enter this sum, so it can stand
    // beside total() for comparison.
    qint64 cents = 0;
    for (const Line &line : m_lines)
        cents += Money::toCents(line.product.sellingPrice) * line.quantity;
    return money(Money::fromCents(cents));
}

bool CounterScreenState::belowCost() const
{
    // One entry per unit, not per line, because the reduction is shared out over single units and
    // each result is compared with that unit's cost. A line of 3 units adds 3 entries to both
    // lists. The index is all that ties a price to its cost, so the lists must grow together.
    QList<qint64> units;
    QList<qint64> costs;
    for (const Line &line : m_lines)
        for (qint64 u = 0; u < line.quantity; ++u) {
            units.append(Money::toCents(priceOf(line).value_or(0.0)));
            costs.append(Money::toCents(line.product.purchasePrice));
        }
    const auto shared = Money::shareReduction(units, Money::toCents(typedAmount(m_reductionText).value_or(0.0)));
    if (!shared)
        return false;
    // One unit under its cost is enough, even if the basket as a whole earns money. A unit sold
    // exactly at cost is no loss.
    for (qsizetype i = 0; i < shared->size(); ++i)
        if ((*shared)[i] < costs[i])
            return true;
    return false;
}

QString CounterScreenState::drawerText() const
{
    if (!m_drawer)
        return words("drawer_not_open");
    return words("drawer_is_open") + QLatin1Char(' ') +
           AmountFormat::isolated(m_drawer->opened.format(QStringLiteral("dd/MM/yyyy HH:mm")));
}

QString CounterScreenState::expectedText() const
{
    // The opening float comes from the drawer session, not from the loaded figures. It is set in a
    // copy, which leaves the member untouched.
    DrawerFigures f = m_drawerFigures;
    if (m_drawer)
        f.openingFloat = m_drawer->openingFloat;
    return money(f.expectedCash());
}

void CounterScreenState::setBusy(bool busy)
{
    if (m_busy != busy) {
        m_busy = busy;
        emit busyChanged();
    }
}

void CounterScreenState::refresh()
{
    // The task is not awaited, so this can return before the load is done. Until drawerChanged is
    // emitted, readers still get the previous values.
    loadDrawer();
}

QCoro::Task<> CounterScreenState::loadDrawer()
{
    // The screen can be destroyed while the coroutine is suspended; the QPointer then turns null,
    // whereas `this` would dangle.
    QPointer<CounterScreenState> self(this);
    try {
        // The reads all finish before the first member changes, so an error halfway leaves the
        // previous state whole.
        const std::optional<DrawerSession> open = co_await DataManager::getOpenDrawer();
        const DrawerFigures figures = open ? co_await DataManager::getDrawerFigures(open->id) : DrawerFigures{};
        const QList<DrawerSession> sessions = co_await DataManager::getDrawerSessions(30);
        const DrawerFigures day = co_await DataManager::getDayMoney(Moment::now());
        if (!self)
            co_return;
        m_drawer = open;
        m_drawerFigures = figures;
        // Both lists are filled in step, because printClose() uses the row of a history entry as
        // an index into m_sessions. An open session is left out of both, so fewer rows than the 30
        // requested can appear.
        m_sessions.clear();
        m_history.clear();
        for (const DrawerSession &s : sessions) {
            if (s.isOpen())
                continue;
            m_sessions.append(s);
            m_history.append(QVariantMap{
                {QStringLiteral("opened"), s.opened.format(QStringLiteral("dd/MM/yyyy HH:mm"))},
                {QStringLiteral("closed"), s.closed ? s.closed->format(QStringLiteral("dd/MM/yyyy HH:mm")) : QString()},
                {QStringLiteral("expected"), money(s.expected)},
                {QStringLiteral("counted"), s.counted},
                {QStringLiteral("difference"), money(s.difference)},
                {QStringLiteral("short"), Money::toCents(s.difference) < 0},
            });
        }
        m_dayMoney.clear();
        // The label's key is built from the method's name, so a new payment method also needs a
        // translation under "method_" plus that name.
        for (const auto &[method, amount] : day.perMethod)
            m_dayMoney.append(QVariantMap{{QStringLiteral("label"), words(("method_" + method.toLatin1()).constData())},
                                          {QStringLiteral("amount"), money(amount)}});
        emit drawerChanged();
    } catch (const std::exception &error) {
        Outcome::report(self, Outcome::Failure, errorText(error, I18n::current()));
    }
}

void CounterScreenState::add(const Product &product)
{
    // Products are matched by id. A repeated product raises the quantity of its line, and a price
    // already typed there stays.
    for (Line &line : m_lines) {
        if (line.product.id == product.id) {
            ++line.quantity;
            emit basketChanged();
            return;
        }
    }
    // The price starts as plain amount text and not as money(), because it is an input that
    // typedAmount() parses again.
    m_lines.append({product, 1, TextForms::amountText(product.sellingPrice)});
    emit basketChanged();
}

void CounterScreenState::addScan(const QString &code)
{
    if (!code.trimmed().isEmpty())
        scan(code.trimmed());
}

// The code is taken by value: the coroutine suspends, and a reference to the caller's string could
// be dead by the time lookUp() needs it.
QCoro::Task<> CounterScreenState::scan(QString code)
{
    QPointer<CounterScreenState> self(this);
    try {
        // Built apart: a braced list inside a coroutine trips GCC 12.
        QStringList codes;
        codes.append(code);
        const QList<Product> products = co_await DataManager::getProductsByBarcodes(codes);
        if (!self)
            co_return;
        if (products.isEmpty()) {
            // Not a barcode: the text searches the names.
            co_await lookUp(code);
            co_return;
        }
        if (products.first().quantity <= 0) {
            Outcome::report(self, Outcome::Failure, errorText(DataError::Kind::OutOfStock, I18n::current()));
            co_return;
        }
        add(products.first());
    } catch (const std::exception &error) {
        Outcome::report(self, Outcome::Failure, errorText(error, I18n::current()));
    }
}

void CounterScreenState::search(const QString &text)
{
    lookUp(text.trimmed());
}

QCoro::Task<> CounterScreenState::lookUp(QString text)
{
    QPointer<CounterScreenState> self(this);
    QList<Product> products;
    // An empty text skips the query and goes on with an empty list, which clears the previous
    // results.
    if (!text.isEmpty()) {
        try {
            products = co_await DataManager::getProducts(QString(), 0, text);
        } catch (const std::exception &error) {
            Outcome::report(self, Outcome::Failure, errorText(error, I18n::current()));
            co_return;
        }
    }
    if (!self)
        co_return;
    // The products and the rows shown keep the same order, since addFound() takes the index of a
    // shown row and applies it to m_foundProducts.
    m_foundProducts = products;
    m_found.clear();
    for (const Product &p : products)
        m_found.append(QVariantMap{{QStringLiteral("name"), p.name},
                                   {QStringLiteral("priceText"), money(p.sellingPrice)},
                                   {QStringLiteral("stock"), p.quantity}});
    emit foundChanged();
}

void CounterScreenState::addFound(int index)
{
    if (index < 0 || index >= m_foundProducts.size())
        return;
    // This is the stock as it was when the search ran; it is not read again here.
    if (m_foundProducts[index].quantity <= 0) {
        emit outcome(Outcome::Failure, errorText(DataError::Kind::OutOfStock, I18n::current()));
        return;
    }
    // Must come before the clearing below: add() receives a reference into m_foundProducts.
    add(m_foundProducts[index]);
    m_foundProducts.clear();
    m_found.clear();
    emit foundChanged();
}

void CounterScreenState::setQuantity(int row, const QString &text)
{
    if (row < 0 || row >= m_lines.size())
        return;
    bool ok = false;
    const qint64 quantity = text.trimmed().toLongLong(&ok);
    if (ok && quantity >= 1 && quantity <= Product::maxQuantity)
        m_lines[row].quantity = quantity;
    // Sent even when the text was refused, so that a field showing a bad entry can go back to the
    // stored quantity. Accepted are whole numbers from 1 to Product::maxQuantity.
    emit basketChanged();
}

void CounterScreenState::setPrice(int row, const QString &text)
{
    if (row < 0 || row >= m_lines.size())
        return;
    // Stored unparsed, so half-typed text survives. An unreadable price stops the sale only in
    // pay().
    m_lines[row].priceText = text;
    emit basketChanged();
}

void CounterScreenState::removeLine(int row)
{
    if (row < 0 || row >= m_lines.size())
        return;
    m_lines.removeAt(row);
    emit basketChanged();
}

void CounterScreenState::setReduction(const QString &text)
{
    m_reductionText = text;
    emit basketChanged();
}

void CounterScreenState::clear()
{
    // The chosen customer is kept on purpose of the flow after a sale: writeBasket() empties the
    // basket first and then reloads that customer's balance.
    m_lines.clear();
    m_reductionText.clear();
    emit basketChanged();
}

QList<Money::PaymentPart> CounterScreenState::parts(const QString &method, const QString &firstAmount,
                                                    const QString &secondMethod) const
{
    const double whole = total();
    // Without a second method, or with the same one twice, the first amount is ignored and one
    // part carries the whole.
    if (secondMethod.isEmpty() || secondMethod == method)
        return {{method, whole}};
    const std::optional<double> first = typedAmount(firstAmount);
    // An unreadable first amount gives no parts at all, which leaves the refusal to the
    // paysExactly() check of the callers.
    if (!first)
        return {};
    // The second part is the remainder, worked out in cents so that both parts add up to the
    // whole. Of 50.00 with 20.00 typed first, 5000 - 2000 = 3000 cents remain, so the second
    // method pays 30.00. An empty first amount leaves the whole to the second method.
    return {{method, *first}, {secondMethod, Money::fromCents(Money::toCents(whole) - Money::toCents(*first))}};
}

QString CounterScreenState::checkPayment(const QString &method, const QString &firstAmount,
                                         const QString &secondMethod) const
{
    // Uses the same split and the same test as pay(), so the form can show the problem beforehand.
    // An empty text means the payment adds up.
    if (Money::paysExactly(parts(method, firstAmount, secondMethod), total()))
        return {};
    return words("payments_must_add_up");
}

void CounterScreenState::pay(const QString &method, const QString &firstAmount, const QString &secondMethod,
                             const QString &password)
{
    // The busy flag turns away a second press while writeBasket() is still storing the first,
    // which would otherwise record the sale twice.
    if (m_lines.isEmpty() || m_busy)
        return;
    // The basket is built completely from the typed input, and the first problem returns. Nothing
    // on the screen changes before writeBasket() has stored the sale, so the user can correct the
    // entry and pay again.
    Basket basket;
    for (const Line &line : m_lines) {
        const std::optional<double> price = priceOf(line);
        if (!price) {
            emit outcome(Outcome::Failure, words("payments_must_add_up"));
            return;
        }
        basket.lines.append({line.product.id.value_or(0), line.product.name, line.product.purchasePrice,
                             line.product.sellingPrice, *price, line.quantity});
    }
    const std::optional<double> reduction = typedAmount(m_reductionText);
    if (!reduction) {
        emit outcome(Outcome::Failure, words("payments_must_add_up"));
        return;
    }
    basket.reduction = *reduction;
    basket.payments = parts(method, firstAmount, secondMethod);
    // The parts were split from the screen's total(), but are checked against the basket's own
    // total. The two calculations have to agree, or no payment would pass.
    if (!Money::paysExactly(basket.payments, basket.total())) {
        emit outcome(Outcome::Failure, words("payments_must_add_up"));
        return;
    }
    // Selling at a loss is the owner's decision: the privacy password says
    // it is theirs. The password is compared, never kept.
    if (belowCost()) {
        // An empty password is the normal first attempt: the interface receives just the reason
        // and can call pay() again with a password. After a wrong one the reason is preceded by
        // that message.
        if (password.isEmpty() || !PrivacyPassword::matches(password)) {
            emit passwordNeeded(password.isEmpty() ? words("below_cost_reason")
                                                   : words("wrong_password") + QStringLiteral(" · ") +
                                                         words("below_cost_reason"));
            return;
        }
        basket.belowCostAllowed = true;
    }
    // One part on account is enough to require a customer, even when the rest is paid at once,
    // because someone must owe that part.
    bool onAccount = false;
    for (const Money::PaymentPart &part : basket.payments)
        onAccount = onAccount || part.method == Money::account;
    if (onAccount && !m_customer) {
        emit outcome(Outcome::Failure, words("customer_phone_lookup"));
        return;
    }
    // A chosen customer is attached to every sale, also to one paid in full.
    if (m_customer)
        basket.customerId = m_customer->id;
    // The same password lets a sale on account pass the customer's limit.
    if (onAccount && !password.isEmpty() && PrivacyPassword::matches(password))
        basket.creditLimitAllowed = true;
    basket.date = Moment::now();
    writeBasket(basket);
}

QCoro::Task<> CounterScreenState::writeBasket(Basket basket)
{
    QPointer<CounterScreenState> self(this);
    // Set before the first wait, so pay() already refuses by the time control returns to the
    // interface.
    setBusy(true);
    try {
        const Ticket ticket = co_await DataManager::recordBasket(basket);
        if (!self)
            co_return;
        setBusy(false);
        m_lastTicket = ticket;
        emit lastTicketChanged();
        clear();
        emit paid();
        emit outcome(Outcome::Success, words("ticket_saved") + QStringLiteral(" · ") + words("ticket_number") +
                                           QLatin1Char(' ') + AmountFormat::isolated(QString::number(ticket.number)));
        // The sale is stored by now. Both reloads catch their own errors, so a failed reload is
        // not reported as a failed sale by the handlers below.
        co_await loadDrawer();
        if (self)
            co_await self->loadBalance();
    } catch (const DataError &error) {
        if (self)
            setBusy(false);
        // Not a final refusal: the basket is still filled, since clear() was not reached. When
        // pay() is called again with the matching password it sets creditLimitAllowed.
        if (self && error.kind() == DataError::Kind::CreditLimit) {
            emit self->passwordNeeded(words("credit_limit_reason"));
            co_return;
        }
        Outcome::report(self, Outcome::Failure, prefixed(saleFailurePrefix(), errorText(error, I18n::current())));
    } catch (const std::exception &error) {
        if (self)
            setBusy(false);
        Outcome::report(self, Outcome::Failure, prefixed(saleFailurePrefix(), errorText(error, I18n::current())));
    }
}

void CounterScreenState::printLastTicket()
{
    if (m_lastTicket)
        ReceiptOffer::instance()->offerTicket(*m_lastTicket);
}

void CounterScreenState::openDrawer(const QString &floatText)
{
    // An empty field opens the drawer with a float of 0; unreadable or negative text is refused.
    const std::optional<double> amount = typedAmount(floatText);
    if (!amount) {
        emit outcome(Outcome::Failure, words("opening_float"));
        return;
    }
    open(*amount);
}

QCoro::Task<> CounterScreenState::open(double amount)
{
    QPointer<CounterScreenState> self(this);
    try {
        co_await DataManager::openDrawer(amount, Moment::now());
        // The reload is what fills m_drawer; until then close() finds no drawer and does nothing.
        if (self)
            co_await self->loadDrawer();
    } catch (const std::exception &error) {
        Outcome::report(self, Outcome::Failure, errorText(error, I18n::current()));
    }
}

void CounterScreenState::closeDrawer(const QString &countedText)
{
    const std::optional<double> counted = typedAmount(countedText);
    // Unlike the opening float, an empty count is refused: typedAmount() reads it as 0, and the
    // close would record a count that nobody entered.
    if (!counted || countedText.trimmed().isEmpty()) {
        emit outcome(Outcome::Failure, words("counted_amount"));
        return;
    }
    close(countedText, *counted);
}

QCoro::Task<> CounterScreenState::close(QString countedText, double counted)
{
    QPointer<CounterScreenState> self(this);
    if (!m_drawer)
        co_return;
    const qint64 id = m_drawer->id;
    try {
        const DrawerSession closed = co_await DataManager::closeDrawer(id, countedText, counted, Moment::now());
        if (!self)
            co_return;
        emit drawerClosed();
        // The slip works from the session just returned, so it need not wait for the reload.
        // offerClose() reports its own errors, so the reload follows even if the slip fails.
        co_await offerClose(closed);
        if (self)
            co_await self->loadDrawer();
    } catch (const std::exception &error) {
        Outcome::report(self, Outcome::Failure, errorText(error, I18n::current()));
    }
}

// The session is taken by value: printClose() passes an element of m_sessions, and a reload during
// the wait clears that list.
QCoro::Task<> CounterScreenState::offerClose(DrawerSession session)
{
    QPointer<CounterScreenState> self(this);
    try {
        const DrawerFigures figures = co_await DataManager::getDrawerFigures(session.id);
        ReceiptOffer::instance()->offerDrawerClose(session, figures);
    } catch (const std::exception &error) {
        Outcome::report(self, Outcome::Failure, errorText(error, I18n::current()));
    }
}

void CounterScreenState::printClose(int historyIndex)
{
    if (historyIndex >= 0 && historyIndex < m_sessions.size())
        offerClose(m_sessions[historyIndex]);
}

QString CounterScreenState::customerText() const
{
    if (!m_customer)
        return {};
    return AmountFormat::isolatedName(m_customer->name) + QStringLiteral(" · ") +
           AmountFormat::isolated(m_customer->phone);
}

QString CounterScreenState::balanceText() const
{
    return money(m_balance);
}

void CounterScreenState::findCustomer(const QString &phone, const QString &name)
{
    if (!phone.trimmed().isEmpty())
        lookUpCustomer(phone.trimmed(), name.trimmed());
}

void CounterScreenState::forgetCustomer()
{
    m_customer.reset();
    m_customerUnknown = false;
    m_balance = 0.0;
    emit customerChanged();
}

QCoro::Task<> CounterScreenState::lookUpCustomer(QString phone, QString name)
{
    QPointer<CounterScreenState> self(this);
    // Read anew for each lookup, so a changed country code applies from the next one. The same
    // copy serves both the search and a new record, which keeps the two consistent.
    const QString countryCode = StoreSettingsManager::instance().settings().countryCode;
    try {
        std::optional<Customer> found = co_await DataManager::customerByPhone(phone, countryCode);
        // A name turns a failed search into a registration. Without one, an unknown number only
        // sets m_customerUnknown.
        if (!found && !name.isEmpty()) {
            Customer made;
            made.name = name;
            made.phone = phone;
            const qint64 id = co_await DataManager::addCustomer(made, countryCode);
            // The stored record is read back because `made` was given no id here, and the balance
            // and account payments work by id.
            found = co_await DataManager::getCustomer(id);
        }
        if (!self)
            co_return;
        m_customer = found;
        m_customerUnknown = !found;
        // Back to 0 until loadBalance() answers, so the new customer is not shown with the
        // previous one's balance.
        m_balance = 0.0;
        emit customerChanged();
        co_await loadBalance();
    } catch (const std::exception &error) {
        Outcome::report(self, Outcome::Failure, errorText(error, I18n::current()));
    }
}

QCoro::Task<> CounterScreenState::loadBalance()
{
    QPointer<CounterScreenState> self(this);
    // Ends quietly without a customer, because writeBasket() calls this after every stored sale,
    // including those with none chosen.
    if (!m_customer || !m_customer->id)
        co_return;
    try {
        const double balance = co_await DataManager::getCustomerBalance(*m_customer->id);
        if (!self)
            co_return;
        m_balance = balance;
        emit customerChanged();
    } catch (const std::exception &error) {
        Outcome::report(self, Outcome::Failure, errorText(error, I18n::current()));
    }
}

void CounterScreenState::payOnAccount(const QString &amountText, const QString &method)
{
    const std::optional<double> amount = typedAmount(amountText);
    // typedAmount() lets 0 and an empty field through, so both are refused here. Testing in cents
    // also refuses amounts too small to count, such as 0.004.
    if (!m_customer || !amount || Money::toCents(*amount) <= 0) {
        emit outcome(Outcome::Failure, words("payments_must_add_up"));
        return;
    }
    takeAccountPayment(*amount, method);
}

QCoro::Task<> CounterScreenState::takeAccountPayment(double amount, QString method)
{
    QPointer<CounterScreenState> self(this);
    // Relies on payOnAccount() having checked that a customer is set, and reads the id before the
    // first wait, while that still holds.
    const qint64 id = m_customer->id.value_or(0);
    try {
        co_await DataManager::payOnAccount(id, amount, method, Moment::now());
        if (!self)
            co_return;
        emit outcome(Outcome::Success, words("payment_recorded"));
        // A payment changes what the customer owes and can change the drawer's figures, so both
        // are read again.
        co_await loadBalance();
        if (self)
            co_await self->loadDrawer();
    } catch (const std::exception &error) {
        Outcome::report(self, Outcome::Failure, errorText(error, I18n::current()));
    }
}

void CounterScreenState::printStatement()
{
    // statement() dereferences the customer and the id without a test of its own, so both must be
    // checked here.
    if (m_customer && m_customer->id)
        statement();
}

QCoro::Task<> CounterScreenState::statement()
{
    QPointer<CounterScreenState> self(this);
    // Copied before the wait: forgetCustomer() or another lookup can change m_customer meanwhile,
    // and the name has to belong to the lines being printed.
    const Customer customer = *m_customer;
    try {
        const AccountStatement lines = co_await DataManager::getAccountStatement(*customer.id);
        ReceiptOffer::instance()->offerStatement(lines, customer.name);
    } catch (const std::exception &error) {
        Outcome::report(self, Outcome::Failure, errorText(error, I18n::current()));
    }
}
