/*
 * Keeps the paging, loading, busy and dialog state of a list screen and signals its changes. The
 * navigation methods set the page and call requestLoad(). A load takes its ticket from beginLoad()
 * or enterLoad(), setRowTotal() fits the page to the counted rows, and endLoad() finishes it.
 */
#include "paged_list_model.h"
#include "i18n.h"

#include "translations.h"

PagedListModel::PagedListModel(QObject *parent) : RecordListModel(parent)
{
    // A model reset emits neither of these signals; replaceRows() emits countChanged itself.
    connect(this, &QAbstractItemModel::rowsInserted, this, &PagedListModel::countChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &PagedListModel::countChanged);
    // pageLabel is translated and notified by pagingChanged, so a new language must raise it too.
    connect(I18n::instance(), &I18n::languageChanged, this, &PagedListModel::pagingChanged);
}

QString PagedListModel::pageLabel() const
{
    return getTranslation(QStringLiteral("page"), I18n::current()) + QLatin1Char(' ') +
           QString::number(m_currentPage + 1) + QLatin1Char(' ') +
           getTranslation(QStringLiteral("of"), I18n::current()) + QLatin1Char(' ') + QString::number(m_totalPages);
}

void PagedListModel::firstPage()
{
    if (hasPreviousPage())
        goToPage(0);
}

void PagedListModel::previousPage()
{
    if (hasPreviousPage())
        goToPage(m_currentPage - 1);
}

void PagedListModel::nextPage()
{
    if (hasNextPage())
        goToPage(m_currentPage + 1);
}

void PagedListModel::lastPage()
{
    if (hasNextPage())
        goToPage(m_totalPages - 1);
}

void PagedListModel::goToPage(int page)
{
    // The page moves first, so that requestLoad() finds the new one on display.
    setCurrentPage(page);
    requestLoad();
}

void PagedListModel::setLoading(bool loading)
{
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

quint64 PagedListModel::beginLoad()
{
    setLoading(true);
    return m_loads.begin();
}

QCoro::Task<std::optional<quint64>> PagedListModel::enterLoad()
{
    setLoading(true);
    // Nothing of this object may be touched after the wait: the guard also
    // answers when the page is going away.
    co_return co_await m_loads.enter();
}

void PagedListModel::endLoad(quint64 ticket)
{
    // An older load leaves the flag up, as the newest has yet to end. leave() comes last because
    // it resumes waiting loads on the spot.
    if (m_loads.isNewest(ticket))
        setLoading(false);
    m_loads.leave(ticket);
}

void PagedListModel::setRowTotal(qint64 rowTotal)
{
    if (m_rowTotal != rowTotal) {
        m_rowTotal = rowTotal;
        emit rowTotalChanged();
    }
    // Rounds up: if a page held 20 rows, 41 rows would give (41 + 19) / 20 = 3 pages; 0 rows still
    // give 1.
    const int totalPages = std::max<qint64>(1, (rowTotal + m_pageSize - 1) / m_pageSize);
    // Pages count from 0: index 4 with 3 pages left becomes 2.
    const int page = std::clamp(m_currentPage, 0, totalPages - 1);
    if (page == m_currentPage && totalPages == m_totalPages)
        return;
    m_currentPage = page;
    m_totalPages = totalPages;
    emit pagingChanged();
}

void PagedListModel::setCurrentPage(int page)
{
    if (page == m_currentPage)
        return;
    m_currentPage = page;
    emit pagingChanged();
}

void PagedListModel::beginFlow()
{
    // Overlapping flows are counted, so each beginFlow() needs exactly one endFlow(), on failure
    // too.
    if (m_runningFlows++ == 0)
        emit busyChanged();
}

void PagedListModel::endFlow()
{
    if (--m_runningFlows == 0)
        emit busyChanged();
}

void PagedListModel::_closeDialog(int kind)
{
    if (!busy() && kind != 0 && kind == m_dialog)
        closeDialog(kind);
}

void PagedListModel::closeDialog(int kind)
{
    if (kind != 0 && kind == m_dialog) {
        // Cleared before the signals, so their handlers already find no dialog open.
        m_dialog = 0;
        m_dialogPayload.clear();
        dialogForgotten();
        emit dialogChanged();
    }
    // Sent even when `kind` is not the open dialog, whose state then stays untouched.
    emit dialogDone(kind);
}

void PagedListModel::closeDialog()
{
    if (m_dialog != 0)
        closeDialog(m_dialog);
}
