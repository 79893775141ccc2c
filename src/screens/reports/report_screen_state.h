#pragma once

#include "load_guard.h"
#include "load_status.h"

#include <QObject>
#include <QQmlEngine>

// The shape the report pages share: a loading flag, whether the last load
// failed and why, and newest-load-wins. A page loads in its loadData():
// beginLoad() hands out a ticket and isNewest(ticket) says after each await
// whether the figures may still be stored. Interface thread.
class ReportScreenState : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    // Whether the last load failed, and why: the view shows it instead of figures.
    Q_PROPERTY(LoadStatus *loadStatus READ loadStatus CONSTANT)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)

public:
    using QObject::QObject;

    LoadStatus *loadStatus() { return &m_loadStatus; }
    bool isLoading() const { return m_isLoading; }

signals:
    void isLoadingChanged();

protected:
    quint64 beginLoad() { return m_loads.begin(); }
    bool isNewest(quint64 ticket) const { return m_loads.isNewest(ticket); }
    void setLoading(bool loading);

private:
    bool m_isLoading = true; // a page opens loading
    LoadGuard m_loads;
    LoadStatus m_loadStatus;
};
