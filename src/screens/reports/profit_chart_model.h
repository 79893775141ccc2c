#pragma once

#include "chart_bucket.h"

#include "record_list_model.h"
#include <QDate>
#include <QDateTime>
#include <QQmlEngine>

// The bars of the profits page's chart for the period shown: one row per
// hour of a day, day of a month, month of a year, or year of the lifetime,
// bars without money included (at zero). Time runs left to right in every
// language, as the dates of the figures read. Labels and sentences are in the
// interface language (I18n) and follow it. Interface thread.
class ProfitChartModel : public RecordListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the profits page")
    Q_PROPERTY(int count READ count NOTIFY chartChanged)
    // Axis tops: the highest bar (products and repairs stacked), and the
    // profit line's range (minProfit is below 0 when a bar made a loss).
    Q_PROPERTY(double maxRevenue READ maxRevenue NOTIFY chartChanged)
    Q_PROPERTY(double maxProfit READ maxProfit NOTIFY chartChanged)
    Q_PROPERTY(double minProfit READ minProfit NOTIFY chartChanged)
    // The row of the highest bar; -1 when the period has no money at all.
    Q_PROPERTY(int bestRow READ bestRow NOTIFY chartChanged)
    // The profits are hidden: the profit line and every amount text are masked.
    Q_PROPERTY(bool masked READ masked NOTIFY maskedChanged)
    // For screen readers: what the chart is, and one sentence with the
    // period, the highest bar and its amount, in the interface language.
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY textsChanged)
    Q_PROPERTY(QString accessibleDescription READ accessibleDescription NOTIFY textsChanged)

public:
    enum Role {
        BucketRole = Qt::UserRole + 1, // the hour, day, month or year as a number
        LabelRole,                     // the axis label, interface language, Western digits
        ProductRevenueRole,
        RepairRevenueRole,
        RevenueRole, // both stacked
        ProfitRole,  // undefined while masked, and for a day or month not yet come
        MaskedRole,
        ProductRevenueTextRole, // exact amounts for a tap or a hover; the mask while masked
        RepairRevenueTextRole,
        ProfitTextRole,
    };
    Q_ENUM(Role)

    explicit ProfitChartModel(QObject *parent = nullptr);

    // One bar's roles by name (empty outside the rows), for the view's time
    // axis, its line between neighbours and the details of a tapped bar.
    Q_INVOKABLE QVariantMap row(int row) const;

    int count() const { return int(m_bars.size()); }
    double maxRevenue() const;
    double maxProfit() const;
    double minProfit() const;
    int bestRow() const;
    bool masked() const;
    QString accessibleName() const;
    QString accessibleDescription() const;

    // Shows `buckets` (only those with money, in time order) as the bars of
    // the period around `day` cut by `grouping`; `title` names the period.
    // The days of a month and the months of a year after `now` have no
    // profit yet: the line stops at the last that has begun.
    void setBars(ChartGrouping grouping, QDate day, const QList<ChartBucket> &buckets, const QString &title,
                 const QDateTime &now = QDateTime::currentDateTime());
    // The period's title changes with the language.
    void setTitle(const QString &title);

    // The label of one bar in `languageCode`.
    static QString label(ChartGrouping grouping, int bucket, const QString &languageCode);

signals:
    void chartChanged();
    void maskedChanged();
    void textsChanged();

protected:
    int recordCount() const override { return int(m_bars.size()); }
    QVariant roleData(int row, int role) const override;

private:
    QString amountText(double amount) const;

    ChartGrouping m_grouping = ChartGrouping::Hour;
    QList<ChartBucket> m_bars;
    int m_firstToCome = 0; // the first row not yet begun; count() when every row has
    QString m_title;
};
