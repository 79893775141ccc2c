#pragma once

#include "load_guard.h"
#include "load_status.h"
#include "paging.h"
#include "record_list_model.h"

#include <QQmlEngine>
#include <QString>
#include <QVariant>

// The shape every list screen shares: records with roles for the view, a loading
// flag, a busy flag while write flows run, the page on display among the
// total with first, previous, next and last, and newest-load-wins.
//
// A screen derives from it, keeps its records, names its roles, and loads in
// its loadData(): beginLoad() hands out a ticket (or enterLoad(), for a page
// whose loads must take turns, see LoadGuard), isNewest(ticket) says after
// each await whether the result may still be stored, endLoad(ticket) ends the
// loading state. The view passes row indices back; it never sends a record.
//
// Dialogs follow one protocol. A page names its dialogs in its own `Dialog`
// enum, whose first kind `NoDialog` (0) means none is open, and gives each
// dialog one typed payload (a value type: what the dialog shows), read from a
// property of the page named after that payload. Asking for a dialog answers
// with dialogRequested(kind) once its payload is in place, or with
// dialogRefused(kind, why); `dialog` names the one open; dialogDone(kind)
// closes it when its flow has ended, and the view's cancel calls
// _closeDialog(kind). One dialog is open at a time: asking for another closes
// the first.
// Lives on the interface thread.
class PagedListModel : public RecordListModel
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(int currentPage READ currentPage NOTIFY pagingChanged)
    Q_PROPERTY(int totalPages READ totalPages NOTIFY pagingChanged)
    Q_PROPERTY(bool hasPreviousPage READ hasPreviousPage NOTIFY pagingChanged)
    Q_PROPERTY(bool hasNextPage READ hasNextPage NOTIFY pagingChanged)
    Q_PROPERTY(int pageSize READ pageSize CONSTANT)
    Q_PROPERTY(QString pageLabel READ pageLabel NOTIFY pagingChanged)
    // The rows of every page together, as the last load counted them.
    Q_PROPERTY(int rowTotal READ rowTotal NOTIFY rowTotalChanged)
    // Whether the last load failed, and why: the view shows it instead of "No data".
    Q_PROPERTY(LoadStatus *loadStatus READ loadStatus CONSTANT)
    // The kind of the open dialog in the page's `Dialog` enum; NoDialog (0) when none is.
    Q_PROPERTY(int dialog READ dialog NOTIFY dialogChanged)

public:
    explicit PagedListModel(QObject *parent = nullptr);

    int count() const { return rowCount(); }
    bool isLoading() const { return m_isLoading; }
    bool busy() const { return m_runningFlows > 0; }
    int currentPage() const { return m_currentPage; }
    int totalPages() const { return m_totalPages; }
    bool hasPreviousPage() const { return m_currentPage >= 1; }
    bool hasNextPage() const { return m_currentPage + 1 < m_totalPages; }
    int pageSize() const { return m_pageSize; }
    int rowTotal() const { return int(m_rowTotal); }
    // "Page n of m" in the interface language.
    QString pageLabel() const;
    LoadStatus *loadStatus() { return &m_loadStatus; }

    Q_INVOKABLE void firstPage();
    Q_INVOKABLE void previousPage();
    Q_INVOKABLE void nextPage();
    Q_INVOKABLE void lastPage();

    int dialog() const { return m_dialog; }
    // Cancel, Escape or a click outside the dialog of `kind`: nothing is
    // written, and the dialog is forgotten if it is still the one open.
    // Ignored while a write runs.
    Q_INVOKABLE void _closeDialog(int kind);

signals:
    void countChanged();
    void isLoadingChanged();
    void busyChanged();
    void pagingChanged();
    void rowTotalChanged();
    void dialogChanged();
    // The view opens the dialog of `kind`, showing the page's payload for it.
    void dialogRequested(int kind);
    // The dialog of `kind` does not open; `message` says why.
    void dialogRefused(int kind, const QString &message);
    // The dialog of `kind` closes: its flow has ended, or it was cancelled.
    void dialogDone(int kind);

protected:
    // Starts the load of the page on display; it handles its own failures.
    virtual void requestLoad() = 0;

    quint64 beginLoad();
    // Loading at once; the ticket when the load's turn comes, or nothing when
    // a newer load ran in its place or the page is going away.
    QCoro::Task<std::optional<quint64>> enterLoad();
    bool isNewest(quint64 ticket) const { return m_loads.isNewest(ticket); }
    // Leaves the loading state if `ticket` is still the newest load, and lets
    // the next entered load in.
    void endLoad(quint64 ticket);
    // Waits until the newest entered load has finished.
    QCoro::Task<> loadsSettled() { return m_loads.settled(); }

    // The page count for `rowTotal` rows (at least one page), with the page on
    // display moved onto the last one if it lay beyond.
    void setRowTotal(qint64 rowTotal);
    void setCurrentPage(int page);

    // Write flows: busy from the first begin to the last end.
    void beginFlow();
    void endFlow();

    // Asks the view for the dialog of `kind` showing `payload`, closing the
    // one open before.
    template <typename Payload> void openDialog(int kind, Payload payload)
    {
        closeDialog();
        m_dialog = kind;
        m_dialogPayload = QVariant::fromValue(std::move(payload));
        emit dialogChanged();
        emit dialogRequested(kind);
    }
    void refuseDialog(int kind, const QString &message) { emit dialogRefused(kind, message); }
    // Tells the view that the dialog of `kind` may close, and forgets it if it
    // is the one open.
    void closeDialog(int kind);
    // Closes the open dialog, if any.
    void closeDialog();
    // The payload of the open dialog when it is a `Payload`, an empty one
    // otherwise.
    template <typename Payload> Payload dialogPayload() const
    {
        return m_dialogPayload.metaType() == QMetaType::fromType<Payload>() ? m_dialogPayload.value<Payload>()
                                                                             : Payload{};
    }
    // Called when the open dialog is forgotten: a page drops what it kept for it.
    virtual void dialogForgotten() {}

    // Swaps in a new set of rows; the view rebuilds its delegates.
    template <typename Record> void replaceRows(QList<Record> &rows, QList<Record> fresh)
    {
        if (resetRows(rows, std::move(fresh)))
            emit countChanged();
    }

private:
    void goToPage(int page);
    void setLoading(bool loading);

    int m_currentPage = 0;
    int m_totalPages = 1;
    qint64 m_rowTotal = 0;
    bool m_isLoading = false;
    const int m_pageSize = Paging::pageSize;
    int m_runningFlows = 0;
    LoadGuard m_loads;
    LoadStatus m_loadStatus;
    int m_dialog = 0;
    QVariant m_dialogPayload;
};
