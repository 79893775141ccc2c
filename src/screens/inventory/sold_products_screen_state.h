#pragma once

#include "moment.h"
#include "sale.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>

// State of the sold-products page: the sales of one calendar day and the
// return of a sold unit. Lives on the interface thread.
//
// The return is split like every dialog flow: _returnProduct gives the
// dialog's texts, confirmReturn writes once the user has said yes.
class SoldProductsScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString locale READ locale WRITE setLocale NOTIFY localeChanged)
    Q_PROPERTY(QString dateText READ dateText NOTIFY selectedDateChanged)
    Q_PROPERTY(QVariantList sales READ sales NOTIFY salesChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit SoldProductsScreenState(QObject *parent = nullptr);

    QString locale() const { return m_locale; }
    void setLocale(const QString &locale);
    Moment selectedDate() const { return m_selectedDate; }
    void setSelectedDate(const Moment &date);
    QString dateText() const { return m_selectedDate.format(QStringLiteral("yyyy-MM-dd")); }
    QVariantList sales() const { return m_saleItems; }
    const QList<Sale> &saleList() const { return m_sales; }
    bool isLoading() const { return m_isLoading; }
    // True while a return and its reload run.
    bool busy() const { return m_runningReturns > 0; }

    Q_INVOKABLE void _loadSales();
    Q_INVOKABLE void previousDay();
    Q_INVOKABLE void nextDay();
    Q_INVOKABLE QString _formatNumber(double amount) const;
    Q_INVOKABLE QVariantMap _returnProduct(const QVariantMap &sale) const;
    Q_INVOKABLE void confirmReturn(const QVariantMap &sale);
    // Writes the receipt of the listed sale with this id and offers to print
    // or open it.
    Q_INVOKABLE void _printSale(int id);
    Q_INVOKABLE QString controlName(const QString &key) const;

    // The flows, awaitable from C++ (tests); each handles its own failures.
    QCoro::Task<> loadSales();
    QCoro::Task<> returnSale(Sale sale);

signals:
    void localeChanged();
    void selectedDateChanged();
    void salesChanged();
    void isLoadingChanged();
    void busyChanged();

private:
    void setLoading(bool loading);
    void rebuildItems();

    QString m_locale = QStringLiteral("ar");

    // The page's state, in the order the screen defines it.
    Moment m_selectedDate = Moment::now();
    QList<Sale> m_sales;
    bool m_isLoading = true;

    QVariantList m_saleItems;
    int m_runningReturns = 0;
};
