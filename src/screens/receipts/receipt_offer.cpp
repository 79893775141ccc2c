/*
 * Writes a receipt as a PDF and keeps it, with its path, as the current offer until it is
 * dismissed or replaced. Both kinds of record go through offer(), which writes the file before it
 * changes any state and then asks in the background whether a viewer exists. Printing renders the
 * kept receipt again for the printer instead of sending the file. A generation counter, raised by
 * each new offer and by each dismissal, tells a late viewer answer that its offer is gone.
 */
#include "receipt_offer.h"
#include "i18n.h"

#include "database_helper.h"
#include "link_opener.h"
#include "messages.h"
#include "store_settings_manager.h"
#include "translations.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>

namespace
{
const QString paperKey = QStringLiteral("receipts/paper");
const QString rollName = QStringLiteral("roll80");
const QString a5Name = QStringLiteral("a5");
const QString pdfType = QStringLiteral("application/pdf");

ReceiptShop shopFromSettings()
{
    // Read anew for each receipt, so a change to the store settings shows on the next one.
    const StoreSettings s = StoreSettingsManager::instance().settings();
    return {s.name, s.address, s.phone};
}
} // namespace

ReceiptOffer *ReceiptOffer::instance()
{
    static ReceiptOffer *offer = new ReceiptOffer;
    return offer;
}

ReceiptOffer *ReceiptOffer::create(QQmlEngine *, QJSEngine *)
{
    auto *offer = instance();
    // An engine takes ownership of an object that create() returns unless told otherwise. It would
    // then delete this one at its own end, while instance() still hands out the pointer.
    QJSEngine::setObjectOwnership(offer, QJSEngine::CppOwnership);
    return offer;
}

ReceiptOffer::ReceiptOffer(QObject *parent) : QObject(parent) {}

void ReceiptOffer::loadPaper()
{
    // Read when first needed, not when the window starts.
    if (m_paperLoaded)
        return;
    // Set before the signal below, so a handler that ends up here again returns at once.
    m_paperLoaded = true;
    const QSettings s(QStringLiteral("Tellivan"), QStringLiteral("Tellivan"));
    // A missing or unknown stored value falls back to the 80 mm roll.
    const ReceiptPaper stored = s.value(paperKey).toString() == a5Name ? ReceiptPaper::A5 : ReceiptPaper::Roll80mm;
    if (stored != m_paper) {
        m_paper = stored;
        emit paperChanged();
    }
}

QString ReceiptOffer::paper() const
{
    return m_paper == ReceiptPaper::A5 ? a5Name : rollName;
}

void ReceiptOffer::setPaper(const QString &paper)
{
    // The stored choice must be known before the comparison below. With "a5" stored but not yet
    // read, choosing "roll80" would equal the default and return unsaved, and the next load would
    // bring A5 back.
    loadPaper();
    const ReceiptPaper chosen = paper == a5Name ? ReceiptPaper::A5 : ReceiptPaper::Roll80mm;
    if (chosen == m_paper)
        return;
    m_paper = chosen;
    QSettings s(QStringLiteral("Tellivan"), QStringLiteral("Tellivan"));
    s.setValue(paperKey, this->paper());
    emit paperChanged();
    // The file on disk follows the paper chosen while the offer is open.
    if (m_receipt) {
        // If rewriting fails, the new paper stays chosen and stored and the offer stays open; the
        // user sees a message.
        try {
            ReceiptPdf::write(*m_receipt, m_paper, m_path);
        } catch (const ReceiptError &error) {
            failed(QStringLiteral("receipt_write_failed"), error.text());
        }
    }
}

QString ReceiptOffer::receiptsFolder()
{
    // A data file at /data/shop.db gives /data/receipts.
    return QFileInfo(DatabaseHelper::databasePath()).absolutePath() + QStringLiteral("/receipts");
}

QString ReceiptOffer::repairPath(qint64 id)
{
    // Repair 42 gives repair-42.pdf, so offering it again reuses the same file. The prefix keeps
    // it apart from sale 42.
    return receiptsFolder() + QStringLiteral("/repair-%1.pdf").arg(id);
}

QString ReceiptOffer::salePath(qint64 id)
{
    return receiptsFolder() + QStringLiteral("/sale-%1.pdf").arg(id);
}

bool ReceiptOffer::offerRepair(const Repair &repair)
{
    // The file name is built from the id, so a record without one can't be offered.
    if (!repair.id)
        return false;
    return offer(Receipt::forRepair(repair, shopFromSettings(), I18n::current()), repairPath(*repair.id));
}

bool ReceiptOffer::offerSale(const Sale &sale)
{
    if (!sale.id)
        return false;
    return offer(Receipt::forSale(sale, shopFromSettings(), I18n::current()), salePath(*sale.id));
}

bool ReceiptOffer::offer(const Receipt &receipt, const QString &path)
{
    loadPaper();
    try {
        // Written before the members change, so after a failure the offer on display still has its
        // own receipt and path.
        ReceiptPdf::write(receipt, m_paper, path);
    } catch (const ReceiptError &error) {
        failed(QStringLiteral("receipt_write_failed"), error.text());
        return false;
    }
    m_receipt = receipt;
    m_path = path;
    // Raised before askForViewer, which notes the number as its own.
    ++m_offerGeneration;
    emit offerChanged();
    askForViewer();
    return true;
}

QCoro::Task<> ReceiptOffer::askForViewer()
{
    const quint64 generation = m_offerGeneration;
    // Withdraws the answer of the former offer, so opening stays disabled until this offer has its
    // own.
    if (m_canOpenFile) {
        m_canOpenFile = false;
        emit canOpenFileChanged();
    }
    const bool viewer = co_await LinkOpener::canOpenDocument(pdfType, QStringLiteral("pdf"));
    // The singleton outlives every offer; a newer offer asks again.
    if (generation != m_offerGeneration || viewer == m_canOpenFile)
        co_return;
    m_canOpenFile = viewer;
    emit canOpenFileChanged();
}

void ReceiptOffer::print()
{
    if (!m_receipt)
        return;
    // The system's print dialog is a widget: it needs the QApplication that
    // main() makes.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        failed(QStringLiteral("print_failed"), QStringLiteral("no print dialog"));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_receipt->title);
    printer.setCreator(QStringLiteral("Tellivan"));
    QPrintDialog dialog(&printer);
    dialog.setWindowTitle(getTranslation(QStringLiteral("print"), I18n::current()));
    // Cancelling is no failure, so it ends without a message.
    if (dialog.exec() != QDialog::Accepted)
        return;
    try {
        ReceiptPdf::render(*m_receipt, m_paper, &printer);
    } catch (const ReceiptError &error) {
        failed(QStringLiteral("print_failed"), error.text());
        return;
    }
    // Rendering can finish without throwing although the printer reports an error, so its state is
    // checked as well.
    if (printer.printerState() == QPrinter::Error)
        failed(QStringLiteral("print_failed"), printer.printerName());
}

void ReceiptOffer::openFile()
{
    if (m_receipt && m_canOpenFile)
        openInViewer(m_path);
}

// The path is taken by value, because m_path may change with a new offer while this coroutine
// waits.
QCoro::Task<> ReceiptOffer::openInViewer(QString path)
{
    // Nothing is shown when no viewer takes it, as with every link.
    co_await LinkOpener::openDocumentIfPossible(path, pdfType);
}

void ReceiptOffer::dismiss()
{
    if (!m_receipt)
        return;
    // Only the offer closes: the PDF stays on disk and m_path keeps its value. isOpen() depends on
    // the receipt alone.
    m_receipt.reset();
    ++m_offerGeneration;
    emit offerChanged();
}

void ReceiptOffer::failed(const QString &key, const QString &why) const
{
    // The owner reads the sentence in the window's language; the system's
    // own (English) words about the file go to the console for support.
    qWarning().noquote() << getTranslation(key, QStringLiteral("en")) + QStringLiteral(": ") + why;
    Messages::instance()->show(getTranslation(key, I18n::current()), Messages::red());
}
