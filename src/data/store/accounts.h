#pragma once

#include "money.h"

#include <QFuture>

class DataSource;
class DbConnection;

// The accounts job: what customers owe the shop. A customer's balance is
// what they took on account less what they paid on account, plus what their
// repairs still owe.
class Accounts
{
public:
    explicit Accounts(DataSource &source) : m_source(source) {}

    QFuture<double> balance(qint64 customerId);
    QFuture<AccountStatement> statement(qint64 customerId);
    // What every customer owes, repairs included.
    QFuture<double> totalOwed();

    // Worker thread, inside a transaction.
    static double balanceOf(DbConnection &db, qint64 customerId);
    // The customer's credit limit, if one is set.
    static std::optional<double> creditLimitOf(DbConnection &db, qint64 customerId);

private:
    DataSource &m_source;
};
