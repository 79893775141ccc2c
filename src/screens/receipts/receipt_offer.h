#pragma once

#include "receipt_pdf.h"
#include "repair.h"
#include "sale.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <optional>

// Writes a repair ticket or a sale receipt to the `receipts` folder beside
// the data file, then offers it: print it through the system's print dialog,
// or open it in the system's PDF viewer when the system names one. The
// window's ReceiptOfferDialog shows the offer while `open` is true.
//
// The repairs and sold-products screens call offerRepair and offerSale with a
// record; the receipt takes the store settings and the interface language.
// Interface thread only; a PDF page is written in a few milliseconds.
class ReceiptOffer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString paper READ paper WRITE setPaper NOTIFY paperChanged)
    Q_PROPERTY(bool open READ isOpen NOTIFY offerChanged)
    Q_PROPERTY(QString title READ title NOTIFY offerChanged)
    Q_PROPERTY(QString filePath READ filePath NOTIFY offerChanged)
    Q_PROPERTY(bool canOpenFile READ canOpenFile NOTIFY canOpenFileChanged)

public:
    static ReceiptOffer *instance();
    static ReceiptOffer *create(QQmlEngine *, QJSEngine *);

    // "roll80" or "a5", remembered in the user's settings store.
    QString paper() const;
    void setPaper(const QString &paper);
    bool isOpen() const { return m_receipt.has_value(); }
    QString title() const { return m_receipt ? m_receipt->title : QString(); }
    QString filePath() const { return m_path; }
    bool canOpenFile() const { return m_canOpenFile; }

    // The folder `receipts` beside the data file, and the files in it.
    static QString receiptsFolder();
    static QString repairPath(qint64 id);
    static QString salePath(qint64 id);

    // Writes the record's receipt (replacing an earlier one) and opens the
    // offer. A failure shows a red message and changes nothing else. False
    // when nothing was written.
    bool offerRepair(const Repair &repair);
    bool offerSale(const Sale &sale);

    // The offer's buttons.
    Q_INVOKABLE void print();
    Q_INVOKABLE void openFile();
    Q_INVOKABLE void dismiss();

signals:
    void paperChanged();
    void offerChanged();
    void canOpenFileChanged();

private:
    explicit ReceiptOffer(QObject *parent = nullptr);
    void loadPaper();
    bool offer(const Receipt &receipt, const QString &path);
    void failed(const QString &key, const QString &why) const;
    QCoro::Task<> askForViewer();
    QCoro::Task<> openInViewer(QString path);

    ReceiptPaper m_paper = ReceiptPaper::Roll80mm;
    bool m_paperLoaded = false;
    std::optional<Receipt> m_receipt;
    QString m_path;
    bool m_canOpenFile = false;
    quint64 m_offerGeneration = 0; // only the newest offer takes the viewer's answer
};
