/*
 * Turns a product code into the list of black bars a symbol is drawn from. It picks the format,
 * has ZXing write the symbol as a matrix one row high, then collapses that row into bars. A code
 * refused on the way gives no symbol at all.
 */
#include "barcode_symbol.h"

#include "ean13.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <exception>

std::optional<BarcodeSymbol> BarcodeSymbol::encode(const QString &code)
{
    if (code.isEmpty())
        return std::nullopt;
    BarcodeSymbol symbol;
    symbol.text = code;
    symbol.format = Ean13::isValid(code) ? Format::Ean13 : Format::Code128;
    if (symbol.format == Format::Code128) {
        // Code 128 carries ASCII 0-127 only; control characters would print
        // nothing readable under the bars.
        for (const QChar c : code)
            if (c.unicode() < 0x20 || c.unicode() > 0x7e)
                return std::nullopt;
    }
    try {
        ZXing::MultiFormatWriter writer(symbol.format == Format::Ean13 ? ZXing::BarcodeFormat::EAN13
                                                                       : ZXing::BarcodeFormat::Code128);
        // Width 0, no margin: one pixel per module; the quiet zones are ours.
        writer.setMargin(0);
        // One row is enough, since a linear barcode has the same modules at every height.
        const ZXing::BitMatrix matrix = writer.encode(code.toStdString(), 0, 1);
        symbol.modules = matrix.width();
        int x = 0;
        // Joins neighbouring black modules into one bar: the row 1101 gives {0, 2} and {3, 1}.
        while (x < matrix.width()) {
            if (!matrix.get(x, 0)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < matrix.width() && matrix.get(x, 0))
                ++x;
            symbol.bars.append({start, x - start});
        }
    } catch (const std::exception &) {
        return std::nullopt;
    }
    if (symbol.bars.isEmpty())
        return std::nullopt;
    return symbol;
}
