#pragma once

#include "product_import.h"

#include <QFuture>

class DataSource;

// The import job: a product list judged against the stored products, and
// its accepted rows written.
class ProductImporter
{
public:
    explicit ProductImporter(DataSource &source) : m_source(source) {}

    // The verdict on every row of a product list, against the stored products.
    QFuture<ProductImport::Preview> previewImport(ProductImport::ProductList list, ProductImport::ProgressPtr progress);
    // Reads the list again inside one transaction, judging each row against
    // the products as they are now, and writes the accepted rows: all or none.
    // `progress` (may be null) counts the bytes read; `refused` (may be null)
    // receives the refused rows.
    QFuture<ProductImport::Result> importProducts(ProductImport::Preview preview, ProductImport::ProgressPtr progress,
                                                  std::shared_ptr<const ProductImport::RefusedRowsOut> refused);

private:
    DataSource &m_source;
};
