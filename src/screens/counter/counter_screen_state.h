#pragma once

#include "customer.h"
#include "money.h"
#include "outcome.h"
#include "product.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

// The counter: a basket of lines filled by scans, a search or taps, each line's
// price open to a bargain, a reduction on the whole basket, one payment in one
// or two methods, and the drawer (its float, its close by counting, its
// history). Interface thread only.
class CounterScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Each line: name, quantity, listPrice, price (texts as typed or stored),
    // lineTotal (formatted), belowCost.
    Q_PROPERTY(QVariantList lines READ lines NOTIFY basketChanged)
    Q_PROPERTY(QString totalText READ totalText NOTIFY basketChanged)
    Q_PROPERTY(QString listTotalText READ listTotalText NOTIFY basketChanged)
    Q_PROPERTY(double total READ total NOTIFY basketChanged)
    Q_PROPERTY(QString reduction READ reduction NOTIFY basketChanged)
    Q_PROPERTY(bool belowCost READ belowCost NOTIFY basketChanged)
    // Products found by the search: id, name, priceText, stock.
    Q_PROPERTY(QVariantList found READ found NOTIFY foundChanged)
    Q_PROPERTY(bool drawerOpen READ drawerOpen NOTIFY drawerChanged)
    Q_PROPERTY(QString drawerText READ drawerText NOTIFY drawerChanged)
    Q_PROPERTY(QString expectedText READ expectedText NOTIFY drawerChanged)
    // Closed sessions, newest first: opened, closed, expected, counted, difference.
    Q_PROPERTY(QVariantList history READ history NOTIFY drawerChanged)
    // The day's money per method: label, amount.
    Q_PROPERTY(QVariantList dayMoney READ dayMoney NOTIFY drawerChanged)
    Q_PROPERTY(qint64 lastTicketNumber READ lastTicketNumber NOTIFY lastTicketChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // The customer of the basket and of the account shown: name and number,
    // and what they owe.
    Q_PROPERTY(bool hasCustomer READ hasCustomer NOTIFY customerChanged)
    Q_PROPERTY(QString customerText READ customerText NOTIFY customerChanged)
    Q_PROPERTY(QString balanceText READ balanceText NOTIFY customerChanged)
    Q_PROPERTY(bool customerUnknown READ customerUnknown NOTIFY customerChanged)

public:
    explicit CounterScreenState(QObject *parent = nullptr);

    QVariantList lines() const;
    QString totalText() const;
    QString listTotalText() const;
    double total() const;
    QString reduction() const { return m_reductionText; }
    bool belowCost() const;
    QVariantList found() const { return m_found; }
    bool drawerOpen() const { return m_drawer.has_value(); }
    QString drawerText() const;
    QString expectedText() const;
    QVariantList history() const { return m_history; }
    QVariantList dayMoney() const { return m_dayMoney; }
    qint64 lastTicketNumber() const { return m_lastTicket ? m_lastTicket->number : 0; }
    bool busy() const { return m_busy; }
    bool hasCustomer() const { return m_customer.has_value(); }
    QString customerText() const;
    QString balanceText() const;
    bool customerUnknown() const { return m_customerUnknown; }

    // The customer with this number, or none (customerUnknown); with a
    // name, one made for a number nobody has.
    Q_INVOKABLE void findCustomer(const QString &phone, const QString &name = {});
    Q_INVOKABLE void forgetCustomer();
    Q_INVOKABLE void payOnAccount(const QString &amountText, const QString &method);
    Q_INVOKABLE void printStatement();

    // The methods as stored, in the order the payment dialog offers them.
    Q_INVOKABLE QStringList methods() const;

    Q_INVOKABLE void refresh();
    // A scanned or typed barcode: its product joins the basket (one more unit
    // when it is there already).
    Q_INVOKABLE void addScan(const QString &code);
    Q_INVOKABLE void search(const QString &text);
    Q_INVOKABLE void addFound(int index);
    Q_INVOKABLE void setQuantity(int row, const QString &text);
    Q_INVOKABLE void setPrice(int row, const QString &text);
    Q_INVOKABLE void removeLine(int row);
    Q_INVOKABLE void setReduction(const QString &text);
    Q_INVOKABLE void clear();

    // The parts' check before the dialog takes the payment: empty when they
    // pay the total exactly, the reason otherwise. `secondMethod` empty: one
    // method pays it all.
    Q_INVOKABLE QString checkPayment(const QString &method, const QString &firstAmount,
                                     const QString &secondMethod) const;
    // Takes the payment. A basket with a unit below its purchase price needs
    // the owner's password (`password`, checked against the privacy
    // password); without it the dialog is told why (passwordNeeded).
    Q_INVOKABLE void pay(const QString &method, const QString &firstAmount, const QString &secondMethod,
                         const QString &password = {});
    Q_INVOKABLE void printLastTicket();

    Q_INVOKABLE void openDrawer(const QString &floatText);
    // Closes with the amount counted, kept as typed.
    Q_INVOKABLE void closeDrawer(const QString &countedText);
    Q_INVOKABLE void printClose(int historyIndex);

signals:
    void basketChanged();
    void foundChanged();
    void drawerChanged();
    void lastTicketChanged();
    void busyChanged();
    void outcome(Outcome::Tone tone, const QString &text);
    void passwordNeeded(const QString &reason);
    void paid();
    void drawerClosed();
    void customerChanged();

private:
    struct Line {
        Product product;
        qint64 quantity = 1;
        QString priceText; // as typed; the list price until changed
    };
    QList<Money::PaymentPart> parts(const QString &method, const QString &firstAmount,
                                    const QString &secondMethod) const;
    std::optional<double> priceOf(const Line &line) const;
    void add(const Product &product);
    void setBusy(bool busy);
    QCoro::Task<> loadDrawer();
    QCoro::Task<> scan(QString code);
    QCoro::Task<> lookUp(QString text);
    QCoro::Task<> writeBasket(Basket basket);
    QCoro::Task<> open(double amount);
    QCoro::Task<> close(QString countedText, double counted);
    QCoro::Task<> offerClose(DrawerSession session);
    QCoro::Task<> lookUpCustomer(QString phone, QString name);
    QCoro::Task<> loadBalance();
    QCoro::Task<> takeAccountPayment(double amount, QString method);
    QCoro::Task<> statement();

    QList<Line> m_lines;
    QString m_reductionText;
    QList<Product> m_foundProducts;
    QVariantList m_found;
    std::optional<DrawerSession> m_drawer;
    DrawerFigures m_drawerFigures;
    QList<DrawerSession> m_sessions;
    QVariantList m_history;
    QVariantList m_dayMoney;
    std::optional<Ticket> m_lastTicket;
    bool m_busy = false;
    std::optional<Customer> m_customer;
    double m_balance = 0.0;
    bool m_customerUnknown = false;
};
