#pragma once

#include "unit.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantList>

// The devices of one tracked product, for the two dialogs that handle them:
// receiving stock (one IMEI or serial per device, scanned or typed, each
// checked as it comes) and selling one of them (scanned, typed or picked
// from those in stock, to a customer found by name or number, or a new one).
// Interface thread.
class UnitsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList codes READ codes NOTIFY codesChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY codesChanged)
    // The units in stock: {id, label, line}.
    Q_PROPERTY(QVariantList inStock READ inStock NOTIFY inStockChanged)
    // The customers matching the typed name or number: {id, name, phone}.
    Q_PROPERTY(QVariantList customers READ customers NOTIFY customersChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // The tracked products a new device may belong to (the phones), by name:
    // {id, name, category, purchasePrice, sellingPrice}.
    Q_PROPERTY(QVariantList products READ products NOTIFY productsChanged)

public:
    explicit UnitsState(QObject *parent = nullptr);

    QStringList codes() const { return m_codes; }
    QString countText() const;
    QVariantList inStock() const { return m_inStock; }
    QVariantList customers() const { return m_customers; }
    bool busy() const { return m_busy; }
    QVariantList products() const { return m_products; }
    Q_INVOKABLE void loadProducts();

    // Receiving. Adds a scanned or typed code to the list; yields why it is
    // refused (a wrong check digit, 14 or 16 digits, a code already listed),
    // or an empty text.
    Q_INVOKABLE QString addCode(const QString &typed);
    Q_INVOKABLE void removeCode(int index);
    Q_INVOKABLE void clearCodes();
    // Writes the listed codes as units of `productId`, all or none; saved()
    // or failed() tells the end.
    Q_INVOKABLE void receive(qint64 productId, double purchasePrice);

    // Selling.
    Q_INVOKABLE void loadInStock(qint64 productId);
    // The index in inStock of the unit with this IMEI or serial, or -1.
    Q_INVOKABLE int indexOfCode(const QString &typed) const;
    Q_INVOKABLE void findCustomers(const QString &text);
    // Sells the unit at `unitIndex` of `product` at `price` to customer
    // `customerId` (0: a new one from `newName` and `newPhone` when a number
    // is given; nobody otherwise), then offers the receipt with the IMEI
    // and the warranty's end.
    Q_INVOKABLE void sell(const QVariantMap &product, int unitIndex, double price, qint64 customerId,
                          const QString &newName, const QString &newPhone);

    QCoro::Task<bool> receiveUnits(qint64 productId, double purchasePrice);
    QCoro::Task<bool> sellUnit(Product product, qint64 unitId, double unitCost, double price, qint64 customerId,
                               QString newName, QString newPhone);

signals:
    void codesChanged();
    void inStockChanged();
    void customersChanged();
    void busyChanged();
    void productsChanged();
    void saved(const QString &message);
    void failed(const QString &message);

private:
    void setBusy(bool busy);

    QStringList m_codes;
    QList<Unit> m_units;
    QVariantList m_inStock;
    QVariantList m_customers;
    QVariantList m_products;
    quint64 m_customerTicket = 0;
    bool m_busy = false;
};
