#include "profits_screen_state.h"

#include "amount_format.h"
#include "i18n.h"

#include "data_manager.h"
#include "privacy_mode.h"
#include "report_texts.h"
#include "text_forms.h"
#include "translations.h"

#include <QPointer>

const QStringList ProfitsScreenState::periods = {
    QStringLiteral("daily"),
    QStringLiteral("monthly"),
    QStringLiteral("yearly"),
    QStringLiteral("lifetime"),
};

namespace
{
Moment midnightOf(QDate date)
{
    return Moment(date.startOfDay());
}

QDate firstOfMonth(const Moment &moment)
{
    const QDate day = moment.dateTime().date();
    return QDate(day.year(), day.month(), 1);
}
} // namespace

ProfitsScreenState::ProfitsScreenState(QObject *parent) : ReportScreenState(parent)
{
    connect(PrivacyMode::instance(), &PrivacyMode::hideProfitsChanged, this, &ProfitsScreenState::amountsChanged);
    // The period's title follows the interface language; the chart's labels
    // and sentences follow it by themselves.
    connect(I18n::instance(), &I18n::languageChanged, this, [this] {
        m_chart->setTitle(periodTitle(m_shownPeriod, m_shownMoment, I18n::current()));
        emit periodTextChanged();
    });
}

void ProfitsScreenState::setSelectedMoment(const Moment &moment)
{
    m_selectedMoment = moment;
    emit periodTextChanged();
}

QVariantMap ProfitsScreenState::amounts() const
{
    return ReportTexts::formatReport(m_report, [this](double amount) { return _formatNumber(amount); });
}

QString ProfitsScreenState::_formatNumber(double amount) const
{
    return ReportTexts::formatAmount(amount, true);
}

QString ProfitsScreenState::_getPeriodText() const
{
    return periodTitle(m_selectedPeriod, m_selectedMoment, I18n::current());
}

QString ProfitsScreenState::periodTitle(const QString &period, const Moment &moment, const QString &languageCode)
{
    // The date is isolated: after an Arabic label its digits and dashes keep
    // their order.
    const QString label = getTranslation(period, languageCode);
    if (period == QLatin1String("daily"))
        return label + u' ' + AmountFormat::isolated(moment.format(QStringLiteral("yyyy-MM-dd")));
    if (period == QLatin1String("monthly"))
        return label + u' ' + AmountFormat::isolated(moment.format(QStringLiteral("yyyy-MM")));
    if (period == QLatin1String("yearly"))
        return label + u' ' + AmountFormat::isolated(QString::number(moment.dateTime().date().year()));
    return label;
}

Moment ProfitsScreenState::steppedMoment(const QString &period, const Moment &moment, int direction)
{
    // A calendar day, not 24 hours: across a daylight-saving change 24 hours
    // would skip or repeat a day.
    if (period == QLatin1String("daily"))
        return moment.addDays(direction);
    if (period == QLatin1String("monthly"))
        return midnightOf(firstOfMonth(moment).addMonths(direction));
    if (period == QLatin1String("yearly"))
        return midnightOf(QDate(moment.dateTime().date().year() + direction, 1, 1));
    return moment;
}

ProfitsScreenState::Span ProfitsScreenState::periodSpan(const QString &period, const Moment &moment)
{
    const QDate day = moment.dateTime().date();
    if (period == QLatin1String("daily"))
        return {midnightOf(day), midnightOf(day.addDays(1))};
    if (period == QLatin1String("monthly")) {
        const QDate first = firstOfMonth(moment);
        return {midnightOf(first), midnightOf(first.addMonths(1))};
    }
    if (period == QLatin1String("yearly"))
        return {midnightOf(QDate(day.year(), 1, 1)), midnightOf(QDate(day.year() + 1, 1, 1))};
    // Lifetime: everything ever recorded up to the end of the moment's day.
    return {midnightOf(QDate(1, 1, 1)), midnightOf(day.addDays(1))};
}

QStringList ProfitsScreenState::shownDays() const
{
    const Span span = periodSpan(m_shownPeriod, m_shownMoment);
    const QString first =
        m_shownPeriod == QLatin1String("lifetime") ? QString() : span.start.dateTime().date().toString(Qt::ISODate);
    return {first, span.end.dateTime().date().addDays(-1).toString(Qt::ISODate)};
}

ChartGrouping ProfitsScreenState::chartGrouping(const QString &period)
{
    if (period == QLatin1String("daily"))
        return ChartGrouping::Hour;
    if (period == QLatin1String("monthly"))
        return ChartGrouping::Day;
    if (period == QLatin1String("yearly"))
        return ChartGrouping::Month;
    return ChartGrouping::Year;
}

QCoro::Task<> ProfitsScreenState::selectPeriod(QString period)
{
    if (!periods.contains(period))
        co_return;
    if (m_selectedPeriod != period) {
        m_selectedPeriod = period;
        emit selectedPeriodChanged();
    }
    if (period == QLatin1String("lifetime"))
        m_selectedMoment = Moment::now();
    emit periodTextChanged();
    co_await loadProfit();
}

QCoro::Task<> ProfitsScreenState::step(int direction)
{
    if (!hasPeriodTitle())
        co_return;
    setSelectedMoment(steppedMoment(m_selectedPeriod, m_selectedMoment, direction));
    co_await loadProfit();
}

QCoro::Task<> ProfitsScreenState::loadProfit()
{
    QPointer<ProfitsScreenState> self(this);
    // Only the most recently started load may store its figures, so a slow
    // daily report can never land under a monthly title.
    const quint64 ticket = beginLoad();
    const QString period = m_selectedPeriod;
    const Moment moment = m_selectedMoment;
    setLoading(true);
    try {
        // Every period's report is the day report's sums over its span, and
        // its chart the same money bar by bar; both go to the worker at once.
        const Span span = periodSpan(period, moment);
        QCoro::Task<Report> reportRead = period == QLatin1String("daily")
                                             ? DataManager::getCompleteDailyReport(moment)
                                             : DataManager::getPeriodReport(span.start, span.end);
        QCoro::Task<QList<ChartBucket>> barsRead =
            DataManager::getChartBuckets(chartGrouping(period), span.start, span.end);
        const Report report = co_await reportRead;
        const QList<ChartBucket> bars = co_await barsRead;
        // A newer load has started since: its outcome, not this one, is what
        // the page shows.
        if (!self || !self->isNewest(ticket))
            co_return;
        m_report = report;
        m_shownPeriod = period;
        m_shownMoment = moment;
        m_chart->setBars(chartGrouping(period), moment.date(), bars, periodTitle(period, moment, I18n::current()));
        emit amountsChanged();
        loadStatus()->succeed();
    } catch (const std::exception &error) {
        if (!self || !self->isNewest(ticket))
            co_return;
        restoreShownPeriod();
        loadStatus()->fail(error);
    }
    setLoading(false);
}

void ProfitsScreenState::restoreShownPeriod()
{
    if (m_selectedPeriod != m_shownPeriod) {
        m_selectedPeriod = m_shownPeriod;
        emit selectedPeriodChanged();
    }
    m_selectedMoment = m_shownMoment;
    emit periodTextChanged();
}
