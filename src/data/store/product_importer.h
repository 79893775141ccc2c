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
    QFuture<ProductImport::Preview> previewImport(ProductImport::ProductList list);
    // Writes the accepted rows of `preview` in one transaction: all or none.
    // `progress` (may be null) counts the rows written.
    QFuture<ProductImport::Result> importProducts(ProductImport::Preview preview, ProductImport::ProgressPtr progress);

private:
    DataSource &m_source;
};
