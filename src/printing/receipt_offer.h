#pragma once

#include "label_pdf.h"
#include "label_sheet.h"
#include "receipt_pdf.h"
#include "repair.h"
#include "sale.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <optional>
#include <variant>

// Writes a repair ticket or a sale receipt to the `receipts` folder beside
// the data file, or a sheet of barcode labels to the `labels` folder, then
// offers it: print it through the system's print dialog,
// or open it in the system's PDF viewer when the system names one. The
// window's ReceiptOfferDialog shows the offer while `open` is true.
//
// The repairs and sold-products screens call offerRepair, offerSale and
// offerSales with records, the products screen offerLabels with products;
// the document takes the store settings and the interface language.
// Interface thread only; a PDF page is written in a few milliseconds.
class ReceiptOffer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(PrintChoice::ReceiptPaper paper READ paper WRITE setPaper NOTIFY paperChanged)
    Q_PROPERTY(PrintChoice::LabelLayout labelLayout READ labelLayout WRITE setLabelLayout NOTIFY labelLayoutChanged)
    Q_PROPERTY(DocumentKind kind READ kind NOTIFY offerChanged)
    Q_PROPERTY(bool open READ isOpen NOTIFY offerChanged)
    Q_PROPERTY(QString title READ title NOTIFY offerChanged)
    Q_PROPERTY(QString filePath READ filePath NOTIFY offerChanged)
    Q_PROPERTY(bool canOpenFile READ canOpenFile NOTIFY canOpenFileChanged)

public:
    // What the open offer holds: the dialog shows the paper of a receipt or
    // the layout of labels.
    enum DocumentKind { ReceiptDocument, LabelsDocument };
    Q_ENUM(DocumentKind)

    static ReceiptOffer *instance();
    static ReceiptOffer *create(QQmlEngine *, QJSEngine *);

    // "roll80" or "a5", remembered in the user's settings store.
    ReceiptPaper paper() const;
    void setPaper(ReceiptPaper paper);
    // "a4_3x8" or "roll_50x30", remembered in the user's settings store.
    LabelLayout labelLayout() const;
    void setLabelLayout(LabelLayout layout);
    bool isOpen() const { return m_document.has_value(); }
    DocumentKind kind() const;
    QString title() const;
    QString filePath() const { return m_path; }
    bool canOpenFile() const { return m_canOpenFile; }

    // The folder `receipts` beside the data file, and the files in it. A
    // receipt in Arabic, the program's first language, is named after its
    // record alone ("sale-12.pdf"); one in another language carries that
    // language too ("sale-12-fr.pdf"), so that printing a record again in
    // another language keeps the receipt already given. Printed again in
    // the same language, a receipt replaces its own file.
    static QString receiptsFolder();
    static QString repairPath(qint64 id, const QString &language);
    static QString salePath(qint64 id, const QString &language);
    // receipts/sales-<smallest id>-<count>.pdf
    static QString salesPath(const QList<Sale> &sales, const QString &language);
    // The folder `labels` beside the data file, and a sheet made at `when`.
    static QString labelsFolder();
    static QString labelsPath(const QDateTime &when);

    // Writes the record's receipt (replacing an earlier one) and opens the
    // offer. A failure shows a red message and changes nothing else. False
    // when nothing was written.
    bool offerRepair(const Repair &repair);
    bool offerSale(const Sale &sale, const std::optional<ReceiptDevice> &device = std::nullopt);
    // One receipt listing every sale and their total; false when `sales` is
    // empty or a sale was never stored.
    bool offerSales(const QList<Sale> &sales);
    // receipts/ticket-<number>.pdf and receipts/close-<session>.pdf
    static QString ticketPath(qint64 number, const QString &language);
    static QString closePath(qint64 sessionId, const QString &language);
    bool offerTicket(const Ticket &ticket);
    // receipts/statement-<customer>-<yyyyMMdd>.pdf
    bool offerStatement(const AccountStatement &statement, const QString &customerName);
    bool offerDrawerClose(const DrawerSession &session, const DrawerFigures &figures);
    // `copies` labels of each product, with a message naming how many were
    // left out for want of a printable barcode. False when no label was
    // written.
    bool offerLabels(const QList<Product> &products, int copies);

    // The offer's buttons.
    Q_INVOKABLE void print();
    Q_INVOKABLE void openFile();
    Q_INVOKABLE void dismiss();

signals:
    void paperChanged();
    void labelLayoutChanged();
    void offerChanged();
    void canOpenFileChanged();

private:
    explicit ReceiptOffer(QObject *parent = nullptr);
    using Document = std::variant<Receipt, LabelSheet>;
    void loadPaper();
    bool offer(const Document &document, const QString &path);
    void writeDocument(const Document &document, const QString &path) const; // throws ReceiptError
    void rewriteOpen(DocumentKind kind);
    void failed(const QString &key, const QString &why) const;
    QCoro::Task<> askForViewer();
    QCoro::Task<> openInViewer(QString path);

    ReceiptPaper m_paper = ReceiptPaper::Roll80mm;
    LabelLayout m_labelLayout = LabelLayout::A4Sheet;
    bool m_paperLoaded = false;
    std::optional<Document> m_document;
    QString m_path;
    bool m_canOpenFile = false;
    quint64 m_offerGeneration = 0; // only the newest offer takes the viewer's answer
};
