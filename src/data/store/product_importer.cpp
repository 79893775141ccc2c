// The product import: the preview's verdicts against the stored products,
// and the accepted rows written in one transaction, on the database worker.
#include "product_importer.h"

#include "data_source.h"
#include "db_connection.h"

QFuture<ProductImport::Preview> ProductImporter::previewImport(ProductImport::ProductList list)
{
    return m_source.run([this, list] {
        Statement st(m_source.connection(), "SELECT * FROM products");
        QList<Product> stored;
        const StatementCells cells(st, Product::columns);
        while (st.next())
            stored.append(Product::fromCells(cells));
        return ProductImport::judge(list, stored);
    });
}

QFuture<ProductImport::Result> ProductImporter::importProducts(ProductImport::Preview preview,
                                                              ProductImport::ProgressPtr progress)
{
    return m_source.run([this, preview, progress] {
        DbConnection &db = m_source.writeConnection();
        ProductImport::Result result;
        result.refused = preview.refusedCount;
        if (progress) {
            progress->total = preview.newCount + preview.restockCount;
            progress->done = 0;
        }
        inTransaction(db, [&] {
            // One run per Statement; the cache keeps each prepared once.
            const QByteArray insertSql = "INSERT INTO products (name, quantity, purchasePrice, sellingPrice, barcode, "
                                         "category, paidAmount, remainingAmount) VALUES (?, ?, ?, ?, ?, ?, 0.0, 0.0)";
            const QByteArray restockSql =
                "UPDATE products SET quantity = quantity + ?, purchasePrice = ?, sellingPrice = ? WHERE id = ?";
            for (const ProductImport::Row &row : preview.rows) {
                if (row.verdict == ProductImport::Verdict::New) {
                    Statement insert(db, insertSql);
                    const Product &p = row.product;
                    insert.bind(p.name).bind(p.quantity).bind(p.purchasePrice).bind(p.sellingPrice);
                    if (p.barcode)
                        insert.bind(*p.barcode);
                    else
                        insert.bindNull();
                    insert.bind(p.category).run();
                    ++result.added;
                } else if (row.verdict == ProductImport::Verdict::Restock) {
                    // Added to the stock as it stands now: a sale since the
                    // preview is not undone.
                    Statement restock(db, restockSql);
                    restock.bind(row.added)
                        .bind(row.product.purchasePrice)
                        .bind(row.product.sellingPrice)
                        .bind(*row.stored->id)
                        .run();
                    if (restock.changes() == 0)
                        throw DataError(DataError::Kind::ProductNotFound,
                                        QStringLiteral("product %1").arg(*row.stored->id));
                    ++result.restocked;
                } else {
                    continue;
                }
                if (progress)
                    ++progress->done;
            }
        });
        return result;
    });
}
