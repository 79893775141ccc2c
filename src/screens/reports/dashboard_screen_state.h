#pragma once

#include "load_guard.h"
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
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(qint64 productCount READ productCount NOTIFY figuresChanged)
    Q_PROPERTY(qint64 activeRepairs READ activeRepairs NOTIFY figuresChanged)
    // Today's figures by report key, already formatted (masked while profits
    // are hidden).
    Q_PROPERTY(QVariantMap amounts READ amounts NOTIFY amountsChanged)

public:
    explicit DashboardScreenState(QObject *parent = nullptr);

    bool isLoading() const { return m_isLoading; }
    qint64 productCount() const { return m_productCount; }
    qint64 activeRepairs() const { return m_activeRepairs; }
    QVariantMap amounts() const;

    // Starts a load; the view calls it once, when the page is created.
    Q_INVOKABLE void _loadData() { loadData(); }
    // The same load, awaitable from C++.
    QCoro::Task<> loadData();

    // Two decimals, no currency suffix; the mask while profits are hidden.
    Q_INVOKABLE QString _formatNumber(double amount) const;

signals:
    void isLoadingChanged();
    void figuresChanged();
    void amountsChanged();

private:
    void setLoading(bool loading);

    bool m_isLoading = true;
    qint64 m_productCount = 0;
    qint64 m_activeRepairs = 0;
    Report m_todayReport;
    LoadGuard m_loads;
};
