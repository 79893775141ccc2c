/*
 * Turns a repair, sales or products into a PDF and keeps it as the single open offer, which can
 * then be printed, viewed or dismissed. The public offer methods build the document and its path,
 * and offer() writes the file before it replaces the open offer, so a failed write leaves the
 * previous one in place. The chosen paper and label layout are shared by the file and the
 * printout, and changing one rewrites an open document of the matching kind. A generation number,
 * raised by each new offer and each dismissal, lets askForViewer() drop an answer that arrives too
 * late.
 */
#include "receipt_offer.h"
#include "i18n.h"
#include "language_code.h"

#include "data_manager.h"
#include "link_opener.h"
#include "messages.h"
#include "store_settings_manager.h"
#include "translations.h"

#include <QApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>

Q_LOGGING_CATEGORY(lcPrinting, "tellivan.printing")

namespace
{
// These texts are what the settings store holds, so changing one makes earlier saved choices
// unrecognised and loadPaper() falls back to the roll or the A4 sheet.
const QString paperKey = QStringLiteral("receipts/paper");
const QString rollName = QStringLiteral("roll80");
const QString a5Name = QStringLiteral("a5");
const QString pdfType = QStringLiteral("application/pdf");
const QString labelLayoutKey = QStringLiteral("labels/layout");
const QString a4SheetName = QStringLiteral("a4_3x8");
const QString rollLabelName = QStringLiteral("roll_50x30");

// Nothing for Arabic, "-fr" or "-en" otherwise.
QString languageTag(const QString &language)
{
    return languageOf(language) == Language::Arabic ? QString() : u'-' + language;
}

ReceiptShop shopFromSettings()
{
    const StoreSettings s = StoreSettingsManager::instance().settings();
    return {s.name, s.address, s.phone};
}
} // namespace

ReceiptOffer *ReceiptOffer::instance()
{
    // Made on the first call and never deleted, so pointers to it stay valid until the process
    // ends.
    static ReceiptOffer *offer = new ReceiptOffer;
    return offer;
}

ReceiptOffer *ReceiptOffer::create(QQmlEngine *, QJSEngine *)
{
    auto *offer = instance();
    // Without this the QML engine could take ownership and delete the object that instance() still
    // hands to C++ callers.
    QJSEngine::setObjectOwnership(offer, QJSEngine::CppOwnership);
    return offer;
}

ReceiptOffer::ReceiptOffer(QObject *parent) : QObject(parent) {}

void ReceiptOffer::loadPaper()
{
    // Read when first needed, not when the window starts.
    if (m_paperLoaded)
        return;
    // Set before the signals below, so a slot that comes back through setPaper() does not read the
    // store a second time.
    m_paperLoaded = true;
    const QSettings s(QStringLiteral("Tellivan"), QStringLiteral("Tellivan"));
    // A missing or unknown value counts as the roll; only the exact A5 name selects A5.
    const ReceiptPaper stored = s.value(paperKey).toString() == a5Name ? ReceiptPaper::A5 : ReceiptPaper::Roll80mm;
    if (stored != m_paper) {
        m_paper = stored;
        emit paperChanged();
    }
    const LabelLayout layout =
        s.value(labelLayoutKey).toString() == rollLabelName ? LabelLayout::Roll : LabelLayout::A4Sheet;
    if (layout != m_labelLayout) {
        m_labelLayout = layout;
        emit labelLayoutChanged();
    }
}

ReceiptPaper ReceiptOffer::paper() const
{
    return m_paper;
}

void ReceiptOffer::setPaper(ReceiptPaper chosen)
{
    // The stored choice must be known before the comparison. With "a5" stored but not yet read,
    // choosing the roll would equal the default in m_paper and return without being saved.
    loadPaper();
    if (chosen == m_paper)
        return;
    m_paper = chosen;
    QSettings s(QStringLiteral("Tellivan"), QStringLiteral("Tellivan"));
    s.setValue(paperKey, m_paper == ReceiptPaper::A5 ? a5Name : rollName);
    emit paperChanged();
    // Comes after m_paper is assigned, because writeDocument() takes the paper from there.
    rewriteOpen(ReceiptDocument);
}

LabelLayout ReceiptOffer::labelLayout() const
{
    return m_labelLayout;
}

void ReceiptOffer::setLabelLayout(LabelLayout chosen)
{
    // Loads the layout together with the paper, for the same reason as in setPaper().
    loadPaper();
    if (chosen == m_labelLayout)
        return;
    m_labelLayout = chosen;
    QSettings s(QStringLiteral("Tellivan"), QStringLiteral("Tellivan"));
    s.setValue(labelLayoutKey, m_labelLayout == LabelLayout::Roll ? rollLabelName : a4SheetName);
    emit labelLayoutChanged();
    rewriteOpen(LabelsDocument);
}

// A new paper leaves open labels alone, and a new layout leaves an open receipt alone. Title and
// path do not change, so offerChanged is not emitted. If the write fails, the offer stays open and
// the new choice stays saved.
void ReceiptOffer::rewriteOpen(DocumentKind kind)
{
    // The file on disk follows the paper or layout chosen while the offer
    // is open.
    if (!m_document || this->kind() != kind)
        return;
    try {
        writeDocument(*m_document, m_path);
    } catch (const ReceiptError &error) {
        failed(QStringLiteral("receipt_write_failed"), error.text());
    }
}

// Answers ReceiptDocument when nothing is open as well, so callers must check for an open document
// separately, as rewriteOpen() does.
ReceiptOffer::DocumentKind ReceiptOffer::kind() const
{
    return m_document && std::holds_alternative<LabelSheet>(*m_document) ? LabelsDocument : ReceiptDocument;
}

QString ReceiptOffer::title() const
{
    if (!m_document)
        return {};
    return std::visit([](const auto &document) { return document.title; }, *m_document);
}

// A third document type in the variant would need its own branch here and in print(); std::get
// throws when the variant holds something else.
void ReceiptOffer::writeDocument(const Document &document, const QString &path) const
{
    if (const auto *receipt = std::get_if<Receipt>(&document))
        ReceiptPdf::write(*receipt, m_paper, path);
    else
        LabelPdf::write(std::get<LabelSheet>(document), m_labelLayout, path);
}

QString ReceiptOffer::receiptsFolder()
{
    return QFileInfo(DataManager::databasePath()).absolutePath() + QStringLiteral("/receipts");
}

QString ReceiptOffer::repairPath(qint64 id, const QString &language)
{
    return receiptsFolder() + QStringLiteral("/repair-%1%2.pdf").arg(id).arg(languageTag(language));
}

QString ReceiptOffer::salePath(qint64 id, const QString &language)
{
    return receiptsFolder() + QStringLiteral("/sale-%1%2.pdf").arg(id).arg(languageTag(language));
}

QString ReceiptOffer::salesPath(const QList<Sale> &sales, const QString &language)
{
    // Zero stands for "no id seen yet". Sales 7, 5 and 9 in French give "sales-5-3-fr.pdf",
    // whatever their order in the list.
    qint64 smallest = 0;
    for (const Sale &sale : sales)
        if (sale.id && (smallest == 0 || *sale.id < smallest))
            smallest = *sale.id;
    return receiptsFolder() +
           QStringLiteral("/sales-%1-%2%3.pdf").arg(smallest).arg(sales.size()).arg(languageTag(language));
}

QString ReceiptOffer::labelsFolder()
{
    return QFileInfo(DataManager::databasePath()).absolutePath() + QStringLiteral("/labels");
}

QString ReceiptOffer::labelsPath(const QDateTime &when)
{
    return labelsFolder() + QStringLiteral("/labels-") + when.toString(QStringLiteral("yyyyMMdd-HHmmss")) +
           QStringLiteral(".pdf");
}

bool ReceiptOffer::offerRepair(const Repair &repair)
{
    if (!repair.id)
        return false;
    // Read once, so that the text of the receipt and the language in its file name agree.
    const QString language = I18n::current();
    return offer(Receipt::forRepair(repair, shopFromSettings(), language), repairPath(*repair.id, language));
}

bool ReceiptOffer::offerSale(const Sale &sale)
{
    if (!sale.id)
        return false;
    const QString language = I18n::current();
    return offer(Receipt::forSale(sale, shopFromSettings(), language), salePath(*sale.id, language));
}

bool ReceiptOffer::offerSales(const QList<Sale> &sales)
{
    // The empty list needs its own test, since any_of is false for it and would let it through.
    if (sales.isEmpty() || std::any_of(sales.begin(), sales.end(), [](const Sale &s) { return !s.id; }))
        return false;
    const QString language = I18n::current();
    return offer(Receipt::forSales(sales, shopFromSettings(), language), salesPath(sales, language));
}

bool ReceiptOffer::offerLabels(const QList<Product> &products, int copies)
{
    const LabelSheet sheet = LabelSheet::forProducts(products, copies, shopFromSettings().name, I18n::current());
    // Some products left out is a plain notice when other labels remain, and a failure when none
    // do. With nothing left out and no labels, the method returns false without a message.
    if (sheet.leftOut > 0)
        Messages::instance()->show(
            getTranslation(QStringLiteral("labels_left_out"), I18n::current()).arg(sheet.leftOut),
            sheet.labels.isEmpty() ? Outcome::Failure : Outcome::Plain);
    if (sheet.labels.isEmpty())
        return false;
    return offer(sheet, labelsPath(QDateTime::currentDateTime()));
}

bool ReceiptOffer::offer(const Document &document, const QString &path)
{
    // The first offer may come before anything has asked for the paper, and writeDocument() needs
    // the stored choice.
    loadPaper();
    try {
        writeDocument(document, path);
    } catch (const ReceiptError &error) {
        failed(QStringLiteral("receipt_write_failed"), error.text());
        return false;
    }
    m_document = document;
    m_path = path;
    // Raised before askForViewer() reads it, which also makes any question still pending for the
    // previous offer out of date.
    ++m_offerGeneration;
    emit offerChanged();
    // Started but not awaited: the offer is open at once, and the result is true whether or not a
    // viewer turns up.
    askForViewer();
    return true;
}

QCoro::Task<> ReceiptOffer::askForViewer()
{
    const quint64 generation = m_offerGeneration;
    // The earlier answer is withdrawn first, so openFile() does nothing until the system has
    // replied for this offer.
    if (m_canOpenFile) {
        m_canOpenFile = false;
        emit canOpenFileChanged();
    }
    // The state can change during this wait. If offer 1 is waiting when offer 2 opens, the first
    // answer finds 1 against 2 and is dropped.
    const bool viewer = co_await LinkOpener::canOpenDocument(pdfType, QStringLiteral("pdf"));
    // The singleton outlives every offer; a newer offer asks again.
    if (generation != m_offerGeneration || viewer == m_canOpenFile)
        co_return;
    m_canOpenFile = viewer;
    emit canOpenFileChanged();
}

// Paints again from the document in memory rather than sending the PDF file, so the printout uses
// the paper or layout in force when the dialog is accepted.
void ReceiptOffer::print()
{
    if (!m_document)
        return;
    // The system's print dialog is a widget: it needs the QApplication that
    // main() makes.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        failed(QStringLiteral("print_failed"), QStringLiteral("no print dialog"));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title());
    printer.setCreator(QStringLiteral("Tellivan"));
    QPrintDialog dialog(&printer);
    dialog.setWindowTitle(getTranslation(QStringLiteral("print"), I18n::current()));
    // Cancelling is not a failure: no message is shown and the offer stays open.
    if (dialog.exec() != QDialog::Accepted)
        return;
    try {
        if (const auto *receipt = std::get_if<Receipt>(&*m_document))
            ReceiptPdf::render(*receipt, m_paper, &printer);
        else
            LabelPdf::render(std::get<LabelSheet>(*m_document), m_labelLayout, &printer);
    } catch (const ReceiptError &error) {
        failed(QStringLiteral("print_failed"), error.text());
        return;
    }
    // Painting can end without an exception while the printer itself reports an error, so its
    // state is checked too.
    if (printer.printerState() == QPrinter::Error)
        failed(QStringLiteral("print_failed"), printer.printerName());
}

void ReceiptOffer::openFile()
{
    if (m_document && m_canOpenFile)
        openInViewer(m_path);
}

// The path is taken by value because the coroutine keeps its own copy while suspended, and m_path
// may meanwhile move on to another offer.
QCoro::Task<> ReceiptOffer::openInViewer(QString path)
{
    // Nothing is shown when no viewer takes it, as with every link.
    co_await LinkOpener::openDocumentIfPossible(path, pdfType);
}

void ReceiptOffer::dismiss()
{
    if (!m_document)
        return;
    // Only the document is dropped. The file stays on disk, and m_path and m_canOpenFile keep
    // their values, which is why openFile() tests m_document as well.
    m_document.reset();
    ++m_offerGeneration;
    emit offerChanged();
}

void ReceiptOffer::failed(const QString &key, const QString &why) const
{
    // The owner reads the sentence in the window's language; the system's
    // own (English) words about the file go to the console for support.
    qCWarning(lcPrinting).noquote() << getTranslation(key, QStringLiteral("en")) + QStringLiteral(": ") + why;
    Messages::instance()->show(getTranslation(key, I18n::current()), Outcome::Failure);
}
