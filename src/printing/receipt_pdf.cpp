#include "receipt_pdf.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace
{
// Bidirectional isolates: a value keeps its own order whatever the line
// around it runs in (a phone number's groups are not reversed in Arabic).
constexpr QChar leftToRightIsolate(0x2066);
constexpr QChar firstStrongIsolate(0x2068);
constexpr QChar popIsolate(0x2069);

QString isolated(const ReceiptLine &line)
{
    switch (line.kind) {
    case ReceiptLine::Kind::Number:
        return leftToRightIsolate + line.value + popIsolate;
    case ReceiptLine::Kind::Amount:
    case ReceiptLine::Kind::Item: {
        // The figures run left to right; the currency follows them in the
        // receipt's own direction.
        const qsizetype cut = line.value.lastIndexOf(u' ');
        if (cut < 0)
            return leftToRightIsolate + line.value + popIsolate;
        return leftToRightIsolate + line.value.left(cut) + popIsolate + line.value.mid(cut);
    }
    case ReceiptLine::Kind::Text:
        break;
    }
    QString text = line.value;
    text.replace(u'\n', QChar::LineSeparator);
    return firstStrongIsolate + text + popIsolate;
}

class ReceiptDocument
{
public:
    ReceiptDocument(const Receipt &receipt, ReceiptPaper paper, QPaintDevice *device)
    {
        m_direction = receipt.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
        // Metrics in the device's own resolution, so the layout measured here
        // is the one painted.
        m_doc.documentLayout()->setPaintDevice(device);
        m_doc.setDocumentMargin(0);
        QFont font;
        // Latin letters and digits from Noto Sans where the system has it,
        // Arabic from Noto Sans Arabic; the PDF embeds whatever is used.
        font.setFamilies({QStringLiteral("Noto Sans"), QStringLiteral("Noto Sans Arabic")});
        font.setPointSizeF(paper == ReceiptPaper::Roll80mm ? 9.0 : 11.0);
        m_doc.setDefaultFont(font);
        QTextOption option = m_doc.defaultTextOption();
        option.setTextDirection(m_direction);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_doc.setDefaultTextOption(option);
        m_base = font;
        build(receipt);
    }

    QTextDocument &doc() { return m_doc; }

private:
    void startBlock(Qt::Alignment alignment, double topMarginPt = 0, bool ruleAfter = false, double scale = 1.0)
    {
        QTextBlockFormat format;
        format.setLayoutDirection(m_direction);
        format.setAlignment(alignment);
        format.setTopMargin(points(topMarginPt));
        // Noto Sans Arabic's own line height is over twice its size; every
        // line gets the same one and a half, whatever its script.
        format.setLineHeight(points(m_base.pointSizeF() * scale * 1.5), QTextBlockFormat::FixedHeight);
        if (ruleAfter)
            format.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                               QTextLength(QTextLength::PercentageLength, 100));
        if (m_first) {
            m_cursor.setBlockFormat(format);
            m_first = false;
        } else {
            m_cursor.insertBlock(format);
        }
    }

    // Block margins and line heights are in pixels of 96 per inch, which the
    // layout scales to the device's resolution itself.
    static double points(double pt) { return pt * 96.0 / 72.0; }

    QTextCharFormat text(double scale = 1.0, bool bold = false) const
    {
        QTextCharFormat format;
        QFont font = m_base;
        font.setPointSizeF(m_base.pointSizeF() * scale);
        font.setBold(bold);
        format.setFont(font);
        return format;
    }

    void build(const Receipt &receipt)
    {
        const ReceiptShop &shop = receipt.shop;
        const bool hasShop = !shop.name.isEmpty() || !shop.address.isEmpty() || !shop.phone.isEmpty();
        if (!shop.name.isEmpty()) {
            startBlock(Qt::AlignHCenter, 0, false, 1.3);
            m_cursor.insertText(isolated({{}, shop.name}), text(1.3, true));
        }
        if (!shop.address.isEmpty()) {
            startBlock(Qt::AlignHCenter);
            m_cursor.insertText(isolated({{}, shop.address}), text());
        }
        if (!shop.phone.isEmpty()) {
            startBlock(Qt::AlignHCenter);
            m_cursor.insertText(isolated({{}, shop.phone, ReceiptLine::Kind::Number}), text());
        }
        if (hasShop) {
            // An empty ruled block separates the shop from the receipt.
            startBlock(Qt::AlignHCenter, 0, true);
        }
        startBlock(Qt::AlignHCenter, hasShop ? 6 : 0, false, 1.2);
        m_cursor.insertText(receipt.title, text(1.2, true));
        bool firstLine = true;
        for (const ReceiptLine &line : receipt.lines) {
            startBlock(Qt::AlignLeading, firstLine ? 8 : 2);
            firstLine = false;
            if (line.kind == ReceiptLine::Kind::Item) {
                // The name on its own line, its quantity and price under it
                // at the far side.
                m_cursor.insertText(isolated({{}, line.label}), text());
                startBlock(Qt::AlignTrailing);
                m_cursor.insertText(isolated(line), text());
                continue;
            }
            m_cursor.insertText(line.label + QStringLiteral(": "), text(1.0, true));
            m_cursor.insertText(isolated(line), text());
        }
        if (!receipt.signatureLabel.isEmpty()) {
            startBlock(Qt::AlignLeading, 14);
            m_cursor.insertText(receipt.signatureLabel + QStringLiteral(":"), text(1.0, true));
            // Room to sign, closed by a rule.
            startBlock(Qt::AlignLeading, 28, true);
        }
    }

    QTextDocument m_doc;
    QTextCursor m_cursor{&m_doc};
    Qt::LayoutDirection m_direction = Qt::LeftToRight;
    QFont m_base;
    bool m_first = true;
};

double pixelsToMm(double pixels, int dpi)
{
    return pixels / dpi * 25.4;
}

double mmToPixels(double mm, int dpi)
{
    return mm / 25.4 * dpi;
}
} // namespace

void ReceiptPdf::render(const Receipt &receipt, ReceiptPaper paper, QPagedPaintDevice *device)
{
    // Fonts exist only in a GUI application; without one Qt would abort.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        throw ReceiptError(QStringLiteral("no fonts without a GUI application"));
    ReceiptDocument layout(receipt, paper, device);
    QTextDocument &doc = layout.doc();
    const int dpiX = device->logicalDpiX();
    const int dpiY = device->logicalDpiY();

    QPageSize pageSize(QPageSize::A5);
    if (paper == ReceiptPaper::Roll80mm) {
        doc.setTextWidth(mmToPixels(rollWidthMm - 2 * marginMm, dpiX));
        const double heightMm = pixelsToMm(doc.size().height(), dpiY) + 2 * marginMm;
        pageSize = QPageSize(QSizeF(rollWidthMm, heightMm), QPageSize::Millimeter, QStringLiteral("80 mm roll"),
                             QPageSize::ExactMatch);
    }
    const QMarginsF margins(marginMm, marginMm, marginMm, marginMm);
    if (!device->setPageLayout(QPageLayout(pageSize, QPageLayout::Portrait, margins, QPageLayout::Millimeter)))
        throw ReceiptError(QStringLiteral("the device refused the page size"));

    const QSizeF page(mmToPixels(pageSize.size(QPageSize::Millimeter).width() - 2 * marginMm, dpiX),
                      mmToPixels(pageSize.size(QPageSize::Millimeter).height() - 2 * marginMm, dpiY));
    if (paper == ReceiptPaper::A5)
        doc.setPageSize(page); // breaks pages between lines, never through one
    else
        doc.setTextWidth(page.width());

    QPainter painter;
    if (!painter.begin(device))
        throw ReceiptError(QStringLiteral("the page cannot be painted"));
    const int pages = paper == ReceiptPaper::A5 ? doc.pageCount() : 1;
    for (int i = 0; i < pages; ++i) {
        if (i > 0 && !device->newPage())
            throw ReceiptError(QStringLiteral("no new page"));
        painter.save();
        painter.translate(0, -i * page.height());
        doc.drawContents(&painter, QRectF(0, i * page.height(), page.width(), page.height()));
        painter.restore();
    }
    if (!painter.end())
        throw ReceiptError(QStringLiteral("the page could not be finished"));
}

void ReceiptPdf::write(const Receipt &receipt, ReceiptPaper paper, const QString &path)
{
    writeFile(path, receipt.title, [&](QPagedPaintDevice *device) { render(receipt, paper, device); });
}

void ReceiptPdf::writeFile(const QString &path, const QString &title,
                           const std::function<void(QPagedPaintDevice *)> &paint)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw ReceiptError(QStringLiteral("cannot create the folder %1").arg(QDir::toNativeSeparators(folder)));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ReceiptError(file.errorString());
    {
        QPdfWriter writer(&file);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Tellivan"));
        writer.setResolution(300);
        try {
            paint(&writer);
        } catch (...) {
            file.cancelWriting();
            throw;
        }
    }
    if (!file.commit())
        throw ReceiptError(file.errorString());
}
