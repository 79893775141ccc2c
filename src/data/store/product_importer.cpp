// The product import: the preview's verdicts against the stored products,
// and the accepted rows written in one transaction, on the database worker.
#include "product_importer.h"

#include "data_export.h"
#include "data_source.h"
#include "db_connection.h"

#include <QFile>

namespace
{

// Reads the whole table into memory, since a list's rows are judged against all stored products at
// once. The query gives no order, so callers can't rely on one.
QList<Product> storedProducts(DbConnection &db)
{
    Statement st(db, "SELECT * FROM products");
    QList<Product> stored;
    const StatementCells cells(st, Product::columns);
    while (st.next())
        stored.append(Product::fromCells(cells));
    return stored;
}

// The refused rows as CSV, written as they come.
class RefusedCsv
{
public:
    // Opening empties a file already at that path. The header goes through row() like the data,
    // with the reason's title as its last column.
    RefusedCsv(const ProductImport::RefusedRowsOut &out, const ProductImport::ProductList &list)
        : m_out(out), m_file(out.path), m_separator(list.separator)
    {
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fail();
        // The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding. It must
        // come before the header.
        m_buffer = "\xEF\xBB\xBF";
        row(list.header, out.reasonHeader);
    }
    void add(const QStringList &cells, const ProductImport::Row &verdict) { row(cells, m_out.reason(verdict)); }
    // Must be called after the last row: row() leaves up to 1 MiB waiting in m_buffer, and no
    // destructor writes it.
    void finish()
    {
        flush();
        // QFile buffers too, so a write that succeeded may not have reached the disk yet; flushing
        // before the close lets that error be seen.
        if (!m_file.flush())
            fail();
        m_file.close();
    }

private:
    // A separator follows each cell and the reason closes the line: cells a and b with ";" give
    // a;b;reason.
    void row(const QStringList &cells, const QString &reason)
    {
        for (const QString &cell : cells) {
            CsvWrite::appendQuoted(m_buffer, cell.toUtf8());
            m_buffer += m_separator;
        }
        CsvWrite::appendQuoted(m_buffer, reason.toUtf8());
        m_buffer += "\r\n";
        if (m_buffer.size() > (1 << 20))
            flush();
    }
    void flush()
    {
        // A failed write returns -1 and a partial one a smaller count; both differ from the size.
        if (m_file.write(m_buffer) != m_buffer.size())
            fail();
        m_buffer.clear();
    }
    [[noreturn]] void fail()
    {
        throw DataExport::writeFailure(m_file.fileName(), m_file.fileName() + QStringLiteral(": ") +
                                                              m_file.errorString(),
                                       m_file.error() == QFileDevice::ResourceError);
    }

    // A reference, not a copy: the object must outlive this writer. In importProducts the job's
    // shared pointer keeps it alive.
    const ProductImport::RefusedRowsOut &m_out;
    QFile m_file;
    char m_separator;
    QByteArray m_buffer;
};

} // namespace

QFuture<ProductImport::Preview> ProductImporter::previewImport(ProductImport::ProductList list,
                                                               ProductImport::ProgressPtr progress)
{
    return m_source.run([this, list, progress] {
        return ProductImport::judge(list, storedProducts(m_source.connection()), progress);
    });
}

QFuture<ProductImport::Result> ProductImporter::importProducts(
    ProductImport::Preview preview, ProductImport::ProgressPtr progress,
    std::shared_ptr<const ProductImport::RefusedRowsOut> refused)
{
    // Only the list is kept from the preview; its verdicts are not used for writing.
    return m_source.run([this, list = preview.list, progress, refused] {
        DbConnection &db = m_source.writeConnection();
        ProductImport::Result result;
        std::optional<RefusedCsv> refusedCsv;
        // Created before the transaction, so a path that can't be opened ends the job with no
        // product touched.
        if (refused)
            refusedCsv.emplace(*refused, list);
        inTransaction(db, [&] {
            // The file read again and each row judged against the products
            // as they stand now: a sale since the preview is not undone.
            result = {};
            ProductImport::Judge judge(list, storedProducts(db));
            // One run per Statement; the cache keeps each prepared once.
            const QByteArray insertSql = "INSERT INTO products (name, quantity, purchasePrice, sellingPrice, barcode, "
                                         "category, paidAmount, remainingAmount) VALUES (?, ?, ?, ?, ?, ?, 0.0, 0.0)";
            // The amount is added to the stored quantity: 7 in stock and 5 in the list give 12.
            // Name, barcode and category stay as stored.
            const QByteArray restockSql =
                "UPDATE products SET quantity = quantity + ?, purchasePrice = ?, sellingPrice = ? WHERE id = ?";
            ProductImport::forEachRow(
                list,
                [&](const QStringList &cells, int rowNumber) {
                    const ProductImport::Row row = judge.next(cells, rowNumber);
                    if (row.verdict == ProductImport::Verdict::New) {
                        Statement insert(db, insertSql);
                        const Product &p = row.product;
                        insert.bind(p.name).bind(p.quantity).bind(p.purchasePrice).bind(p.sellingPrice);
                        if (p.barcode)
                            insert.bind(*p.barcode);
                        else
                            insert.bindNull();
                        // Values bind in placeholder order, so category comes after the barcode or
                        // its NULL. The two amounts are literals and need no bind.
                        insert.bind(p.category).run();
                        ++result.added;
                    } else if (row.verdict == ProductImport::Verdict::Restock) {
                        Statement restock(db, restockSql);
                        restock.bind(row.added)
                            .bind(row.product.purchasePrice)
                            .bind(row.product.sellingPrice)
                            .bind(*row.stored->id)
                            .run();
                        // The product's id matches no row any more. Throwing out of the
                        // transaction's function also undoes the rows written before this one.
                        if (restock.changes() == 0)
                            throw DataError(DataError::Kind::ProductNotFound,
                                            QStringLiteral("product %1").arg(*row.stored->id));
                        ++result.restocked;
                    } else {
                        ++result.refused;
                        if (refusedCsv)
                            refusedCsv->add(cells, row);
                    }
                },
                progress);
        });
        // The transaction has ended here, so an error while writing the last rows of the file
        // leaves the imported products stored.
        if (refusedCsv)
            refusedCsv->finish();
        return result;
    });
}
