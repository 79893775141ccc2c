/*
 * Paints labels onto a paged device, either 24 to an A4 page or one to a roll page. Sizes are kept
 * in millimetres and turned into device pixels by LabelPainter, which fills one label box at a
 * time. The render step sets the page layout first, then begins painting, asks for a new page
 * whenever the current one is full, and ends the painter explicitly so that a failure to finish is
 * reported. The roll label is also the measure of which barcodes can be printed.
 */
#include "label_pdf.h"

#include "language_code.h"
#include "receipt_pdf.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextOption>

namespace
{
constexpr double a4Columns = 3;
constexpr double a4Rows = 8;
// Bars of the standard EAN-13 size where the label has room for them.
constexpr double nominalModuleMm = 0.33;

constexpr QChar leftToRightIsolate(0x2066);
constexpr QChar popIsolate(0x2069);

// Room kept clear inside a label's edges, in millimetres.
QSizeF padding(LabelLayout layout)
{
    // Width is the clearance at left and right, height the one at top and bottom, so the roll
    // label keeps 50 - 2 * 2 = 46 mm for text and bars.
    return layout == LabelLayout::A4Sheet ? QSizeF(3.0, 2.5) : QSizeF(2.0, 1.5);
}

// Paints on a painter it only refers to: the painter must already be active and must outlive this
// object.
class LabelPainter
{
public:
    LabelPainter(QPainter &painter, const QString &shopName, bool rightToLeft, double dpi)
        : m_painter(painter), m_shopName(shopName), m_rightToLeft(rightToLeft), m_dpi(dpi)
    {
    }

    // An inch is 25.4 mm, so at 254 dpi 1 mm becomes 10 pixels.
    double px(double mm) const { return mm / 25.4 * m_dpi; }

    // Paints one label inside `box` (device pixels); sizes follow its height.
    void paint(const LabelSheet::Label &label, const QRectF &box, const QSizeF &paddingMm)
    {
        const QRectF inner = box.adjusted(px(paddingMm.width()), px(paddingMm.height()), -px(paddingMm.width()),
                                          -px(paddingMm.height()));
        // Text sizes are given for the A4 label, 37.125 mm high. The 30 mm roll label scales them
        // by about 0.81.
        const double scale = box.height() / px(37.125);
        double y = inner.top();
        y = line(m_shopName, false, 2.4 * scale, true, inner, y);
        y = line(label.productName, false, 2.8 * scale, false, inner, y);
        y = line(label.price, true, 3.6 * scale, true, inner, y);
        const double codeEm = px(2.4 * scale);
        const double codeLine = codeEm * 1.3;
        const double barsTop = y + px(0.6 * scale);
        // The code line is anchored to the bottom and the bars take whatever height is left. On an
        // A4 label with all three texts that is 32.125 - 11.88 - 0.6 - 3.12 = 16.525 mm. An empty
        // text takes no height, so the bars grow by its line.
        const double barsHeight = inner.bottom() - codeLine - barsTop;
        bars(label.symbol, inner, barsTop, barsHeight);
        line(label.symbol.text, false, 2.4 * scale, false, inner, inner.bottom() - codeLine);
    }

private:
    // One line of text centred across `inner` from `top`, cut with an
    // ellipsis when too long; returns where the next line starts.
    double line(const QString &text, bool amount, double emMm, bool bold, const QRectF &inner, double top)
    {
        const double em = px(emMm);
        const double height = em * 1.35;
        if (text.isEmpty())
            return top;
        QFont font;
        font.setFamilies({QStringLiteral("Noto Sans"), QStringLiteral("Noto Sans Arabic")});
        // Qt does not accept a pixel size below 1, which a very low resolution could round to.
        font.setPixelSize(qMax(1, qRound(em)));
        font.setBold(bold);
        m_painter.setFont(font);
        // Measured with the target device's metrics, so the cut matches the width the text takes
        // when painted. This comes before the isolates are added, so the ellipsis cannot drop one
        // of the pair.
        QString shown = QFontMetricsF(font, m_painter.device()).elidedText(text, Qt::ElideRight, inner.width());
        QTextOption option(Qt::AlignHCenter | Qt::AlignVCenter);
        option.setWrapMode(QTextOption::NoWrap);
        if (amount) {
            // Figures left to right, the currency after them in the
            // interface language's direction.
            const qsizetype cut = shown.indexOf(u' ');
            if (cut > 0)
                shown = leftToRightIsolate + shown.left(cut) + popIsolate + shown.mid(cut);
            option.setTextDirection(m_rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        } else {
            // A name follows its own script whatever the sheet's language, so an Arabic name on a
            // French label still reads right to left.
            option.setTextDirection(shown.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        }
        m_painter.drawText(QRectF(inner.left(), top, inner.width(), height), shown, option);
        return top + height;
    }

    // Quiet zones count towards the width, so shrinking the module to fit shrinks them too. A
    // symbol of 95 modules in EAN-13 takes 11 + 95 + 7 = 113 modules, or 37.29 mm at 0.33 mm each,
    // and its first bar starts 11 modules inside that span.
    void bars(const BarcodeSymbol &symbol, const QRectF &inner, double top, double height)
    {
        const int total = symbol.leftQuietZone() + symbol.modules + symbol.rightQuietZone();
        const double module = qMin(px(nominalModuleMm), inner.width() / total);
        const double left = inner.center().x() - module * total / 2.0 + module * symbol.leftQuietZone();
        for (const BarcodeSymbol::Bar &bar : symbol.bars)
            m_painter.fillRect(QRectF(left + bar.start * module, top, bar.width * module, height), Qt::black);
    }

    QPainter &m_painter;
    QString m_shopName;
    bool m_rightToLeft;
    double m_dpi;
};
} // namespace

QSizeF LabelPdf::labelSize(LabelLayout layout)
{
    if (layout == LabelLayout::A4Sheet)
        return {210.0 / a4Columns, 297.0 / a4Rows};
    return {50.0, 30.0};
}

bool LabelPdf::fitsRollLabel(const BarcodeSymbol &symbol)
{
    // With 46 mm to use and bars of at least 0.17 mm, a symbol may take up to 270 modules, quiet
    // zones included. The A4 label leaves 64 mm, so what fits here fits there as well.
    const double width = labelSize(LabelLayout::Roll).width() - 2 * padding(LabelLayout::Roll).width();
    const int total = symbol.leftQuietZone() + symbol.modules + symbol.rightQuietZone();
    return width / total >= minimumModuleMm;
}

void LabelPdf::render(const LabelSheet &sheet, LabelLayout layout, QPagedPaintDevice *device)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        throw ReceiptError(QStringLiteral("no fonts without a GUI application"));
    if (sheet.labels.isEmpty())
        throw ReceiptError(QStringLiteral("no labels to lay out"));
    const QSizeF label = labelSize(layout);
    const QPageSize pageSize =
        layout == LabelLayout::A4Sheet
            ? QPageSize(QPageSize::A4)
            : QPageSize(label, QPageSize::Millimeter, QStringLiteral("50 x 30 mm label"), QPageSize::ExactMatch);
    // Must come before the painter begins. Zero margins put the origin at the corner of the paper,
    // which the edge-to-edge A4 grid relies on.
    if (!device->setPageLayout(QPageLayout(pageSize, QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter)))
        throw ReceiptError(QStringLiteral("the device refused the page size"));

    QPainter painter;
    if (!painter.begin(device))
        throw ReceiptError(QStringLiteral("the page cannot be painted"));
    const double dpi = device->logicalDpiX();
    LabelPainter labels(painter, sheet.shopName, isRightToLeft(sheet.language), dpi);
    const QSizeF box(labels.px(label.width()), labels.px(label.height()));
    const int perPage = layout == LabelLayout::A4Sheet ? int(a4Columns * a4Rows) : 1;
    for (qsizetype i = 0; i < sheet.labels.size(); ++i) {
        const int onPage = int(i % perPage);
        // The device starts with its first page open, so a new one is needed only before label 24,
        // 48 and so on for A4, and before each label after the first on a roll.
        if (i > 0 && onPage == 0 && !device->newPage())
            throw ReceiptError(QStringLiteral("no new page"));
        // Cells fill row by row from the left: label 28 is fifth on the second page, so it goes to
        // column 1, row 1, counted from 0.
        const int column = onPage % int(a4Columns);
        const int row = onPage / int(a4Columns);
        const QRectF where = layout == LabelLayout::A4Sheet
                                 ? QRectF(QPointF(column * box.width(), row * box.height()), box)
                                 : QRectF(QPointF(0, 0), box);
        labels.paint(sheet.labels.at(i), where, padding(layout));
    }
    if (!painter.end())
        throw ReceiptError(QStringLiteral("the page could not be finished"));
}

void LabelPdf::write(const LabelSheet &sheet, LabelLayout layout, const QString &path)
{
    ReceiptPdf::writeFile(path, sheet.title, [&](QPagedPaintDevice *device) { render(sheet, layout, device); });
}
