#pragma once

#include "best_sellers_model.h"
#include "low_stock_model.h"
#include "report.h"
#include "report_screen_state.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

// The dashboard's figures: the counts of products and active repair jobs and
// today's report. Lives on the interface thread.
class DashboardScreenState : public ReportScreenState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 productCount READ productCount NOTIFY figuresChanged)
    Q_PROPERTY(qint64 activeRepairs READ activeRepairs NOTIFY figuresChanged)
    // Today's figures by report key, already formatted (masked while profits
    // are hidden).
    Q_PROPERTY(QVariantMap amounts READ amounts NOTIFY amountsChanged)
    // The stock cards' reads come in after the figures.
    Q_PROPERTY(bool isStockLoading READ isStockLoading NOTIFY isStockLoadingChanged)
    // Stock running low: how many products have at most lowStockThreshold
    // units (the store setting at the load), and the first five of them.
    Q_PROPERTY(qint64 lowStockCount READ lowStockCount NOTIFY stockChanged)
    Q_PROPERTY(int lowStockThreshold READ lowStockThreshold NOTIFY stockChanged)
    // What customers owe the shop: on account and on repairs.
    Q_PROPERTY(QString totalOwedText READ totalOwedText NOTIFY stockChanged)
    Q_PROPERTY(LowStockModel *lowStock READ lowStock CONSTANT)
    // The five products with the most units sold to customers this month.
    Q_PROPERTY(BestSellersModel *bestSellers READ bestSellers CONSTANT)

public:
    explicit DashboardScreenState(QObject *parent = nullptr);

    bool isStockLoading() const { return m_isStockLoading; }
    qint64 productCount() const { return m_productCount; }
    qint64 activeRepairs() const { return m_activeRepairs; }
    QVariantMap amounts() const;
    qint64 lowStockCount() const { return m_lowStockCount; }
    QString totalOwedText() const;
    int lowStockThreshold() const { return m_lowStockThreshold; }
    LowStockModel *lowStock() const { return m_lowStock; }
    BestSellersModel *bestSellers() const { return m_bestSellers; }

    // Starts a load; the view calls it once, when the page is created.
    Q_INVOKABLE void _loadData() { loadData(); }
    // The same load, awaitable from C++.
    QCoro::Task<> loadData();

    // Two decimals, no currency suffix; the mask while profits are hidden.
    Q_INVOKABLE QString _formatNumber(double amount) const;

signals:
    void figuresChanged();
    void isStockLoadingChanged();
    void stockChanged();
    void amountsChanged();

private:
    void setStockLoading(bool loading);

    bool m_isStockLoading = true;
    qint64 m_productCount = 0;
    qint64 m_activeRepairs = 0;
    Report m_todayReport;
    qint64 m_lowStockCount = 0;
    double m_totalOwed = 0.0;
    int m_lowStockThreshold = 0;
    LowStockModel *m_lowStock = new LowStockModel(this);
    BestSellersModel *m_bestSellers = new BestSellersModel(this);
};
