#pragma once

#include <QList>
#include <QString>
#include <optional>

// A product's barcode as the bars to draw: EAN-13 for thirteen digits with a
// valid check digit, Code 128 for anything else that Code 128 can carry
// (ASCII). The bars come from zxing-cpp's writers.
struct BarcodeSymbol {
    enum class Format { Ean13, Code128 };
    struct Bar {
        int start; // in modules from the symbol's left edge
        int width; // in modules
    };

    Format format = Format::Code128;
    QString text;    // what is encoded, printed under the bars
    int modules = 0; // the symbol's width in modules, without quiet zones
    QList<Bar> bars;

    // The quiet zone each side needs, in modules.
    int leftQuietZone() const { return format == Format::Ean13 ? 11 : 10; }
    int rightQuietZone() const { return format == Format::Ean13 ? 7 : 10; }

    // None when `code` is empty or holds what neither format carries.
    static std::optional<BarcodeSymbol> encode(const QString &code);
};
