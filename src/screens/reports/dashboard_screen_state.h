#pragma once

#include "best_sellers_model.h"
#include "load_guard.h"
#include "load_status.h"
#include "low_stock_model.h"
#include "report.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

// The dashboard's figures: the counts of products and active repair jobs and
// today's report. Lives on the interface thread.
class DashboardScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Whether the last load failed, and why: the view shows it instead of figures.
    Q_PROPERTY(LoadStatus *loadStatus READ loadStatus CONSTANT)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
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
    Q_PROPERTY(LowStockModel *lowStock READ lowStock CONSTANT)
    // The five products with the most units sold to customers this month.
    Q_PROPERTY(BestSellersModel *bestSellers READ bestSellers CONSTANT)

public:
    explicit DashboardScreenState(QObject *parent = nullptr);

    LoadStatus *loadStatus() { return &m_loadStatus; }
    bool isLoading() const { return m_isLoading; }
    bool isStockLoading() const { return m_isStockLoading; }
    qint64 productCount() const { return m_productCount; }
    qint64 activeRepairs() const { return m_activeRepairs; }
    QVariantMap amounts() const;
    qint64 lowStockCount() const { return m_lowStockCount; }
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
    void isLoadingChanged();
    void figuresChanged();
    void isStockLoadingChanged();
    void stockChanged();
    void amountsChanged();

private:
    void setLoading(bool loading);
    void setStockLoading(bool loading);

    bool m_isLoading = true;
    bool m_isStockLoading = true;
    qint64 m_productCount = 0;
    qint64 m_activeRepairs = 0;
    Report m_todayReport;
    qint64 m_lowStockCount = 0;
    int m_lowStockThreshold = 0;
    LowStockModel *m_lowStock = new LowStockModel(this);
    BestSellersModel *m_bestSellers = new BestSellersModel(this);
    LoadGuard m_loads;
    LoadStatus m_loadStatus;
};
