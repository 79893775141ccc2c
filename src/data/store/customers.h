#pragma once

#include "customer.h"

#include <QFuture>
#include <QList>
#include <QString>

class DataSource;
class DbConnection;

// The customers job: the shop's customers found by any part of their name or
// number, each one's page, and the links of repairs to them. Numbers are
// compared in their normal form (Customer::normalPhone) under the country
// code the caller gives.
class Customers
{
public:
    explicit Customers(DataSource &source) : m_source(source) {}

    // By name, `Paging::pageSize` a page; an empty query lists everyone.
    QFuture<QList<CustomerSummary>> findCustomers(QString query, int page);
    QFuture<qint64> countCustomers(QString query);
    QFuture<std::optional<Customer>> getCustomer(qint64 id);
    // The customer whose number reads as `phone`, if any.
    QFuture<std::optional<Customer>> customerByPhone(QString phone, QString countryCode);
    // Yields the new customer's id; CustomerTaken when another has the number.
    QFuture<qint64> addCustomer(Customer customer, QString countryCode);
    QFuture<void> updateCustomer(Customer customer, QString countryCode);
    QFuture<CustomerPage> customerPage(qint64 id);

    // Links repair `repairId` to the customer with `phone` (made from `name`
    // when there is none; no customer for a number without digits), with the
    // device's code and whether it is a warranty claim. Yields the
    // customer's id, 0 for none.
    QFuture<qint64> linkRepair(qint64 repairId, QString name, QString phone, QString deviceCode, bool underWarranty,
                               QString countryCode);
    // Once per file: links every repair to a customer, one per normal number,
    // named as on their newest repair. Yields the repairs linked (0 once done).
    QFuture<qint64> linkExistingRepairs(QString countryCode);

    // Worker thread, inside a transaction: the id of the customer with the
    // number `phone`, made with `name` when there is none; 0 when the number
    // has no digits.
    static qint64 customerFor(DbConnection &db, const QString &name, const QString &phone,
                              const QString &countryCode);

private:
    DataSource &m_source;
};
