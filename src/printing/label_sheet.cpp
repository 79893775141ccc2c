/*
 * Builds the list of labels that LabelPdf paints, one entry per copy, with the copies of a product
 * next to each other.
 */
#include "label_sheet.h"

#include "amount_format.h"
#include "label_pdf.h"
#include "translations.h"

LabelSheet LabelSheet::forProducts(const QList<Product> &products, int copies, const QString &shopName,
                                   const QString &language)
{
    LabelSheet sheet;
    sheet.language = language;
    sheet.title = getTranslation(QStringLiteral("print_labels"), language);
    sheet.shopName = shopName;
    // A request for 0 copies gives 1, and one for 1200 gives 999.
    const int each = qBound(1, copies, maxCopies);
    for (const Product &product : products) {
        // A missing barcode becomes an empty code, which encode refuses, so both cases are counted
        // in leftOut, once per product whatever the number of copies.
        const std::optional<BarcodeSymbol> symbol = BarcodeSymbol::encode(product.barcode.value_or(QString()));
        if (!symbol || !LabelPdf::fitsRollLabel(*symbol)) {
            ++sheet.leftOut;
            continue;
        }
        const Label label{product.name,
                          AmountFormat::plain(product.sellingPrice, AmountFormat::Form::TwoDecimals, true), *symbol};
        for (int i = 0; i < each; ++i)
            sheet.labels.append(label);
    }
    return sheet;
}
