#include "dashboard_screen_state.h"
#include "amount_format.h"
#include "i18n.h"

#include "data_manager.h"
#include "privacy_mode.h"
#include "report_texts.h"
#include "store_settings_manager.h"

#include <QLoggingCategory>
#include <QPointer>

// Debug lines only: when the figures are in (start-up timing).
Q_LOGGING_CATEGORY(lcDashboard, "tellivan.reports.dashboard", QtWarningMsg)

DashboardScreenState::DashboardScreenState(QObject *parent) : ReportScreenState(parent)
{
    // Masking or unmasking only redraws; the figures stay as loaded.
    connect(PrivacyMode::instance(), &PrivacyMode::hideProfitsChanged, this, &DashboardScreenState::amountsChanged);
}

QVariantMap DashboardScreenState::amounts() const
{
    return ReportTexts::formatReport(m_todayReport, [this](double amount) { return _formatNumber(amount); });
}

QString DashboardScreenState::_formatNumber(double amount) const
{
    return ReportTexts::formatAmount(amount, false);
}

QString DashboardScreenState::totalOwedText() const
{
    return AmountFormat::format(m_totalOwed, AmountFormat::Form::TwoDecimals, true);
}

void DashboardScreenState::setStockLoading(bool loading)
{
    if (m_isStockLoading == loading)
        return;
    m_isStockLoading = loading;
    emit isStockLoadingChanged();
}

QCoro::Task<> DashboardScreenState::loadData()
{
    QPointer<DashboardScreenState> self(this);
    // A reload started meanwhile has the last word.
    const quint64 ticket = beginLoad();
    auto superseded = [&] { return !self || !self->isNewest(ticket); };
    setLoading(true);
    setStockLoading(true);
    try {
        // The figures' reads go to the worker at once: at start they run
        // while the window is still being built, and are ready when it is.
        const Moment now = Moment::now();
        const QDate firstOfMonth(now.date().year(), now.date().month(), 1);
        const int threshold = StoreSettingsManager::instance().settings().lowStockThreshold;
        QCoro::Task<qint64> productsRead = DataManager::getProductsCount();
        QCoro::Task<qint64> activeRead = DataManager::getRepairsCount(false);
        QCoro::Task<Report> todayRead = DataManager::getCompleteDailyReport(now);
        const qint64 products = co_await productsRead;
        const qint64 active = co_await activeRead;
        const Report today = co_await todayRead;
        if (superseded())
            co_return;
        // The counts and today's report are the page: they are shown as soon
        // as they are in. The stock cards' reads follow them, so that at start
        // they run beside the first paint instead of competing with the
        // building of the window and the loading of the graphics driver for
        // the second core; the cards fill in a moment later.
        m_productCount = products;
        m_activeRepairs = active;
        m_todayReport = today;
        emit figuresChanged();
        emit amountsChanged();
        loadStatus()->succeed();
        qCDebug(lcDashboard) << "figures loaded";
        setLoading(false);
        QCoro::Task<LowStock> lowRead = DataManager::getLowStock(threshold);
        QCoro::Task<QList<BestSeller>> bestRead = DataManager::getBestSellers(
            Moment(firstOfMonth.startOfDay()), Moment(firstOfMonth.addMonths(1).startOfDay()));
        const LowStock low = co_await lowRead;
        const QList<BestSeller> best = co_await bestRead;
        const double owed = co_await DataManager::getTotalOwed();
        if (superseded())
            co_return;
        m_lowStockCount = low.count;
        m_totalOwed = owed;
        m_lowStockThreshold = threshold;
        m_lowStock->setProducts(low.first);
        m_bestSellers->setSellers(best);
        emit stockChanged();
    } catch (const std::exception &error) {
        if (superseded())
            co_return;
        loadStatus()->fail(error);
    }
    setLoading(false);
    setStockLoading(false);
}
