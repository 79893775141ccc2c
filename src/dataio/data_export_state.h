#pragma once

#include "outcome.h"

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QQmlEngine>
#include <QUrl>

// The export actions of the products, sold-products, profits and repairs
// screens. The view presents what this object asks for:
//
//   start(kind)            -> passwordRequested(kind) when the privacy mode hides
//                             what the kind holds, else fileRequested(kind, name)
//   confirmPassword(text)  -> fileRequested(kind, name) or passwordRefused()
//   exportTo(url, folder)  -> replaceRequested(path, question) when the file exists,
//                             else busy, then exported(path, rows, message) or failed(message);
//                             failed(message) when nothing was chosen
//   replaceConfirmed()     -> writes over the file of the last replaceRequested
//
// The span (sales,
// report) and the repairs filter are set by the screen before start().
// Interface thread; the files are written on the database worker.
class DataExportState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QDate firstDay MEMBER m_firstDay NOTIFY spanChanged)
    Q_PROPERTY(QDate lastDay MEMBER m_lastDay NOTIFY spanChanged)
    Q_PROPERTY(RepairsFilter repairsFilter MEMBER m_repairsFilter NOTIFY repairsFilterChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // Where the save dialog opens: the owner's documents.
    Q_PROPERTY(QUrl folder READ folder CONSTANT)

public:
    enum class Kind { Products, Sales, Repairs, Report };
    Q_ENUM(Kind)
    enum class RepairsFilter { All, Open, Completed };
    Q_ENUM(RepairsFilter)

    explicit DataExportState(QObject *parent = nullptr);

    bool busy() const { return m_busy; }
    QUrl folder() const;

    // Purchase prices and profits are hidden in privacy mode: exporting
    // products, sales or the report asks for the password first.
    bool needsPassword(DataExportState::Kind kind) const;
    // "products.csv", "sales-2024-03-01-2024-03-31.csv", "report-....xlsx",
    // in the interface language ("ventes-….csv", "المبيعات-….csv").
    QString suggestedFileName(DataExportState::Kind kind) const;
    // Where the export of the pending kind goes for what a save dialog
    // returned: a file URL, a bare name (in `folder`, else the documents), a
    // name without extension (given the kind's), or a folder (the suggested
    // name in it). Empty when nothing was chosen.
    QString chosenPath(const QUrl &file, const QUrl &folder = {}) const;

    Q_INVOKABLE void start(DataExportState::Kind kind);
    Q_INVOKABLE void confirmPassword(const QString &entered);
    Q_INVOKABLE void exportTo(const QUrl &file, const QUrl &folder = {});
    Q_INVOKABLE void replaceConfirmed();

    void setSpan(QDate firstDay, QDate lastDay);
    // ISO dates from a screen; an empty or unreadable one leaves that end open.
    Q_INVOKABLE void setSpanDays(const QString &firstDay, const QString &lastDay);
    // Awaitable from C++: writes the pending kind to `path`.
    QCoro::Task<> write(QString path);

signals:
    void spanChanged();
    void repairsFilterChanged();
    void busyChanged();
    void passwordRequested(DataExportState::Kind kind);
    void passwordRefused();
    void fileRequested(DataExportState::Kind kind, const QString &suggestedName);
    // The chosen file exists; nothing is written until replaceConfirmed().
    void replaceRequested(const QString &path, const QString &question);
    void exported(const QString &path, qint64 rows, const QString &message);
    void failed(const QString &message);
    // Each of the three above also ends in an outcome, for the short message.
    void outcome(Outcome::Tone tone, const QString &text);

private:
    void setBusy(bool busy);

    QDate m_firstDay = QDate::currentDate();
    QDate m_lastDay = QDate::currentDate();
    RepairsFilter m_repairsFilter = RepairsFilter::All;
    Kind m_kind = Kind::Products;
    QString m_pendingReplace;
    bool m_busy = false;
};

#include "data_export.h"

#include <optional>

// Starts the export of `kind` to `path` in `language` on the database worker;
// yields the rows written (sales, repairs or products); for the report, the
// cells that had to be cut or changed to fit the workbook.
// `firstDay` and `lastDay` bound sales and the report (open when absent);
// `completed` filters the repairs. Shared by the window and the command line.
// The line that says how many cells of a workbook were cut; empty for none.
QString changedCellsText(qint64 changedCells, const QString &language);

QCoro::Task<qint64> startExport(DataExport::Kind kind, QString path, QString language, std::optional<QDate> firstDay,
                                std::optional<QDate> lastDay, std::optional<bool> completed);
