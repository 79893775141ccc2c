#pragma once

#include "barcode_symbol.h"
#include "product.h"

#include <QList>
#include <QString>

// The labels to print for some products, in the interface language: each
// holds the shop's name, the product's name, its selling price (never what
// it cost) and its barcode. A product is left out when it has no barcode, or
// one that cannot be printed readably on the narrower label.
struct LabelSheet {
    struct Label {
        QString productName;
        QString price; // the amount with its currency, e.g. "2500.00 د.ج"
        BarcodeSymbol symbol;
    };

    QString language; // "ar", "fr" or "en"
    QString title;
    QString shopName;
    QList<Label> labels; // one per copy, in order
    int leftOut = 0;     // products without a printable barcode

    static constexpr int maxCopies = 999;
    // `copies` labels of each product (1 to maxCopies).
    static LabelSheet forProducts(const QList<Product> &products, int copies, const QString &shopName,
                                  const QString &language);
};
