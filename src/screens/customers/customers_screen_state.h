#pragma once

#include "customer.h"
#include "record_list_model.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>

// State of the customers page: the customers found by any part of their name
// or number (one page of them, by name), and the page of one customer: their
// repairs, their purchases with IMEIs and warranty, what they owe and their
// totals. Interface thread.
class CustomersScreenState : public RecordListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY listChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString failure READ failure NOTIFY loadingChanged)
    Q_PROPERTY(bool pageOpen READ pageOpen NOTIFY pageChanged)
    // name, phone, notes, totals (lines), repairs and purchases (each a list
    // of {title, lines}).
    Q_PROPERTY(QVariantMap page READ page NOTIFY pageChanged)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        NameRole,
        PhoneRole,
        CountsLineRole,
    };
    Q_ENUM(Role)

    explicit CustomersScreenState(QObject *parent = nullptr);

    QString query() const { return m_query; }
    void setQuery(const QString &query);
    QString countText() const;
    bool loading() const { return m_loading; }
    QString failure() const { return m_failure; }
    bool pageOpen() const { return m_pageOpen; }
    QVariantMap page() const { return m_page; }

    Q_INVOKABLE void reload();
    Q_INVOKABLE void openCustomer(int row);
    Q_INVOKABLE void openCustomerId(qint64 id);
    Q_INVOKABLE void closeCustomer();

    // The flows, awaitable from C++ (tests); each handles its own failures.
    QCoro::Task<> load();
    QCoro::Task<> loadPage(qint64 id);

    // The page of `page` as the view shows it, in `language`.
    static QVariantMap pageTexts(const CustomerPage &page, const QString &language);

signals:
    void queryChanged();
    void listChanged();
    void loadingChanged();
    void pageChanged();

protected:
    int recordCount() const override { return int(m_rows.size()); }
    QVariant roleData(int row, int role) const override;

private:
    void setLoading(bool loading, const QString &failure = {});

    QString m_query;
    QList<CustomerSummary> m_rows;
    qint64 m_total = 0;
    quint64 m_ticket = 0;
    bool m_loading = false;
    QString m_failure;
    bool m_pageOpen = false;
    QVariantMap m_page;
};
