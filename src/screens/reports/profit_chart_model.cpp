/*
 * Turns the sparse money buckets of a period into a gapless row of bars and answers the chart's
 * questions about them. setBars rebuilds the rows, the grouping, the title and the first row still
 * to come together; the roles, the axis limits and the spoken sentences are then computed from
 * that state on each call. Changes of privacy or language leave the bars alone and only announce
 * what reads differently.
 */
#include "profit_chart_model.h"

#include "i18n.h"
#include "language_code.h"
#include "privacy_mode.h"
#include "report_texts.h"
#include "translations.h"

#include <QLocale>
#include <algorithm>

namespace
{
// The calendar's own month names, as the shop's region writes them (the
// Maghreb's in Arabic).
QLocale monthLocale(const QString &languageCode)
{
    // Only the start of the code is compared, so a code with a region after "fr" matches too;
    // anything but French or English falls to Arabic.
    if (languageCode.startsWith(QLatin1String("fr")))
        return QLocale(QLocale::French, QLocale::France);
    if (languageCode.startsWith(QLatin1String("en")))
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return QLocale(QLocale::Arabic, QLocale::Algeria);
}

// Every bar of the period: hours 0-23, the days of the month, months 1-12,
// or the years from the first with money up to the period's own.
QList<int> allBuckets(ChartGrouping grouping, QDate day, const QList<ChartBucket> &buckets)
{
    QList<int> out;
    auto range = [&](int first, int last) {
        for (int b = first; b <= last; ++b)
            out.append(b);
    };
    switch (grouping) {
    case ChartGrouping::Hour:
        range(0, 23);
        break;
    case ChartGrouping::Day:
        range(1, day.daysInMonth());
        break;
    case ChartGrouping::Month:
        range(1, 12);
        break;
    case ChartGrouping::Year: {
        // Relies on the buckets' time order, which puts the extremes first and last. With a day in
        // 2024 and buckets for 2021 and 2023 the bars run from 2021 to 2024; without buckets 2024
        // stands alone.
        const int last = buckets.isEmpty() ? day.year() : std::max(day.year(), buckets.last().bucket);
        range(buckets.isEmpty() ? day.year() : std::min(day.year(), buckets.first().bucket), last);
        break;
    }
    }
    return out;
}
// Whether the day of the month, or the month of the year, shown as `bucket`
// lies after `today`. Hours and years are always drawn whole.
bool notYetBegun(ChartGrouping grouping, QDate day, int bucket, QDate today)
{
    switch (grouping) {
    case ChartGrouping::Day:
        // The comparison is strict, so today itself counts as begun.
        return QDate(day.year(), day.month(), bucket) > today;
    case ChartGrouping::Month:
        // With today in May 2024, the bars of 2024 from month 6 on are still to come, and so is
        // the whole of 2025.
        return day.year() > today.year() || (day.year() == today.year() && bucket > today.month());
    case ChartGrouping::Hour:
    case ChartGrouping::Year:
        break;
    }
    return false;
}
} // namespace

ProfitChartModel::ProfitChartModel(QObject *parent) : RecordListModel(parent)
{
    connect(PrivacyMode::instance(), &PrivacyMode::hideProfitsChanged, this, [this] {
        refreshRoles({ProfitRole, MaskedRole, ProductRevenueTextRole, RepairRevenueTextRole, ProfitTextRole});
        emit maskedChanged();
        emit textsChanged();
    });
    connect(I18n::instance(), &I18n::languageChanged, this, [this] {
        refreshRoles({LabelRole});
        emit textsChanged();
    });
}

QVariant ProfitChartModel::roleData(int row, int role) const
{
    const ChartBucket &bar = m_bars.at(row);
    switch (role) {
    case BucketRole:
        return bar.bucket;
    case LabelRole:
        return label(m_grouping, bar.bucket, I18n::current());
    case ProductRevenueRole:
        return bar.productRevenue;
    case RepairRevenueRole:
        return bar.repairMoney;
    case RevenueRole:
        return bar.revenue();
    case ProfitRole:
        // An empty QVariant reaches QML as undefined, which sets a missing profit apart from a
        // real profit of 0.
        return masked() || row >= m_firstToCome ? QVariant() : QVariant(bar.profit());
    case MaskedRole:
        return masked();
    case ProductRevenueTextRole:
        return amountText(bar.productRevenue);
    case RepairRevenueTextRole:
        return amountText(bar.repairMoney);
    case ProfitTextRole:
        return amountText(bar.profit());
    }
    return {};
}

QVariantMap ProfitChartModel::row(int row) const
{
    QVariantMap out;
    if (row < 0 || row >= count())
        return out;
    // Reading through data() gives the same masked or missing values that a delegate gets for this
    // row.
    const QModelIndex at = index(row);
    const QHash<int, QByteArray> names = roleNames();
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        out.insert(QString::fromLatin1(it.value()), data(at, it.key()));
    return out;
}

double ProfitChartModel::maxRevenue() const
{
    double top = 0.0;
    for (const ChartBucket &bar : m_bars)
        top = std::max(top, bar.revenue());
    return top;
}

double ProfitChartModel::maxProfit() const
{
    // Starting from 0 keeps the zero line inside the axis: profits of -30 and -10 give a top of 0
    // and a bottom of -30.
    double top = 0.0;
    for (const ChartBucket &bar : m_bars)
        top = std::max(top, bar.profit());
    return top;
}

double ProfitChartModel::minProfit() const
{
    double bottom = 0.0;
    for (const ChartBucket &bar : m_bars)
        bottom = std::min(bottom, bar.profit());
    return bottom;
}

int ProfitChartModel::bestRow() const
{
    int best = -1;
    // The strict comparison keeps the earliest of equal bars: revenues 0, 40, 25, 40 give row 1.
    // Bars at zero never qualify, hence -1 for an empty period.
    for (int row = 0; row < count(); ++row)
        if (m_bars[row].revenue() > 0 && (best < 0 || m_bars[row].revenue() > m_bars[best].revenue()))
            best = row;
    return best;
}

bool ProfitChartModel::masked() const
{
    return PrivacyMode::instance()->hideProfits();
}

QString ProfitChartModel::amountText(double amount) const
{
    return ReportTexts::formatAmount(amount, true);
}

QString ProfitChartModel::accessibleName() const
{
    return getTranslation(QStringLiteral("profits_chart"), I18n::current());
}

QString ProfitChartModel::accessibleDescription() const
{
    const int best = bestRow();
    if (best < 0)
        return m_title + QStringLiteral(" — ") + getTranslation(QStringLiteral("chart_no_figures"), I18n::current()) +
               u'.';
    const ChartBucket &bar = m_bars.at(best);
    const QString comma = isRightToLeft(I18n::current()) ? QStringLiteral("، ") : QStringLiteral(", ");
    return m_title + QStringLiteral(" — ") + getTranslation(QStringLiteral("chart_best_bar"), I18n::current()) + u' ' +
           label(m_grouping, bar.bucket, I18n::current()) + comma + amountText(bar.revenue()) + u'.';
}

QString ProfitChartModel::label(ChartGrouping grouping, int bucket, const QString &languageCode)
{
    switch (grouping) {
    case ChartGrouping::Hour:
        // Pads the hour to two digits, so 7 becomes "07:00".
        return QStringLiteral("%1:00").arg(bucket, 2, 10, QLatin1Char('0'));
    case ChartGrouping::Month:
        return monthLocale(languageCode).standaloneMonthName(bucket, QLocale::ShortFormat);
    case ChartGrouping::Day:
    case ChartGrouping::Year:
        break;
    }
    return QString::number(bucket); // Western digits, as every date the app shows
}

void ProfitChartModel::setBars(ChartGrouping grouping, QDate day, const QList<ChartBucket> &buckets,
                               const QString &title, const QDateTime &now)
{
    beginResetModel();
    m_grouping = grouping;
    m_bars.clear();
    // Walks the buckets and the period's bars side by side in one pass, which needs both in
    // ascending order. For a month with money on days 3 and 5 only, days 1, 2 and 4 get bars
    // holding just their number. A second bucket with the same number would be skipped on the next
    // turn.
    auto next = buckets.cbegin();
    for (int b : allBuckets(grouping, day, buckets)) {
        while (next != buckets.cend() && next->bucket < b)
            ++next; // outside the period: not drawn
        if (next != buckets.cend() && next->bucket == b)
            m_bars.append(*next++);
        else
            m_bars.append(ChartBucket{b});
    }
    // Stays at the row count when every bar has begun. Otherwise the first hit is enough, since
    // all later rows lie further ahead: on 10 June it is row 10, the bar of day 11.
    m_firstToCome = int(m_bars.size());
    for (int row = 0; row < m_bars.size(); ++row)
        if (notYetBegun(grouping, day, m_bars.at(row).bucket, now.date())) {
            m_firstToCome = row;
            break;
        }
    m_title = title;
    endResetModel();
    // Sent after the reset has ended, so whoever rereads the limits or sentences finds rows,
    // grouping and title already matching.
    emit chartChanged();
    emit textsChanged();
}

void ProfitChartModel::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit textsChanged();
}
