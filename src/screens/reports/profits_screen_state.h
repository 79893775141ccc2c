#pragma once

#include "moment.h"
#include "profit_chart_model.h"
#include "report.h"
#include "report_screen_state.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

// The profits page: a period ("daily", "monthly", "yearly", "lifetime"), a
// moment inside it, and the figures of that period. Lives on the interface
// thread.
class ProfitsScreenState : public ReportScreenState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString selectedPeriod READ selectedPeriod NOTIFY selectedPeriodChanged)
    // The period buttons' values, in order; each is also its translation key.
    Q_PROPERTY(QStringList periods READ periodKeys CONSTANT)
    Q_PROPERTY(QString periodText READ _getPeriodText NOTIFY periodTextChanged)
    // False for "lifetime", which has no title row and no arrows.
    Q_PROPERTY(bool hasPeriodTitle READ hasPeriodTitle NOTIFY selectedPeriodChanged)
    // The shown figures by report key, already formatted (masked while profits
    // are hidden).
    Q_PROPERTY(QVariantMap amounts READ amounts NOTIFY amountsChanged)
    // The bars of the period whose figures are shown.
    Q_PROPERTY(ProfitChartModel *chart READ chart CONSTANT)

public:
    explicit ProfitsScreenState(QObject *parent = nullptr);

    static const QStringList periods;
    static QStringList periodKeys() { return periods; }

    QString selectedPeriod() const { return m_selectedPeriod; }
    bool hasPeriodTitle() const { return m_selectedPeriod != QLatin1String("lifetime"); }
    Moment selectedMoment() const { return m_selectedMoment; }
    Report report() const { return m_report; }
    QVariantMap amounts() const;
    ProfitChartModel *chart() const { return m_chart; }

    // The first and last day of the period shown, as ISO dates, for its
    // exports; the first is empty for the lifetime (open at its start).
    Q_INVOKABLE QStringList shownDays() const;
    Q_INVOKABLE QString _getPeriodText() const;
    // Two decimals and the currency; the mask while profits are hidden.
    Q_INVOKABLE QString _formatNumber(double amount) const;

    // A period button: selects the period and loads it ("lifetime" also moves
    // the moment to now). Unknown keys are ignored.
    Q_INVOKABLE void _selectPeriod(const QString &period) { selectPeriod(period); }
    // The arrows: the previous or next day, month or year, then a load.
    Q_INVOKABLE void _showPreviousPeriod() { step(-1); }
    Q_INVOKABLE void _showNextPeriod() { step(+1); }
    Q_INVOKABLE void _loadProfit() { loadProfit(); }

    // Awaitable forms of the operations above, for C++.
    QCoro::Task<> selectPeriod(QString period);
    QCoro::Task<> step(int direction);
    QCoro::Task<> loadProfit();

    // Moves the moment without loading; the page starts on now.
    void setSelectedMoment(const Moment &moment);

    // The period around `moment`, from its first midnight up to, not
    // including, the midnight after it: the day, the calendar month, the
    // calendar year, or everything up to the end of the moment's day.
    struct Span {
        Moment start;
        Moment end;
    };
    static Span periodSpan(const QString &period, const Moment &moment);
    // How the period's chart cuts it into bars.
    static ChartGrouping chartGrouping(const QString &period);
    // The title of `period` around `moment` in `languageCode`.
    static QString periodTitle(const QString &period, const Moment &moment, const QString &languageCode);
    // Where an arrow moves `moment` for `period` (direction -1 or +1).
    static Moment steppedMoment(const QString &period, const Moment &moment, int direction);

signals:
    void selectedPeriodChanged();
    void periodTextChanged();
    void amountsChanged();

private:
    void restoreShownPeriod();

    QString m_selectedPeriod = QStringLiteral("daily");
    Moment m_selectedMoment = Moment::now();
    Report m_report;
    // The period and moment that m_report describes. A failed load puts the
    // selection back here, so the title never names a period whose figures
    // are not the ones shown.
    QString m_shownPeriod = m_selectedPeriod;
    Moment m_shownMoment = m_selectedMoment;
    ProfitChartModel *m_chart = new ProfitChartModel(this);
};
