#pragma once

#include "label_sheet.h"
#include "print_choices.h"

#include <QString>

class QPagedPaintDevice;

// Lays labels out: text shaped and in its own direction, the barcode as
// vector rectangles with its code in text under it. Interface thread.
class LabelPdf
{
public:
    LabelPdf() = delete;

    // Width and height of one label, in millimetres.
    static QSizeF labelSize(LabelLayout layout);
    // The narrowest bar drawn; a code that would need thinner bars on the
    // roll label is left out of a sheet (see LabelSheet).
    static constexpr double minimumModuleMm = 0.17;
    // Whether `symbol` fits on the roll label with bars at least that wide.
    static bool fitsRollLabel(const BarcodeSymbol &symbol);

    // Sets the device's pages and paints every label. The device must not be
    // painting yet. Throws ReceiptError.
    static void render(const LabelSheet &sheet, LabelLayout layout, QPagedPaintDevice *device);
    // Writes the sheet to `path` safely (see ReceiptPdf::writeFile).
    static void write(const LabelSheet &sheet, LabelLayout layout, const QString &path);
};
