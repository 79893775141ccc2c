#pragma once

#include "csv_table.h"
#include "product.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <optional>

// Importing a product list from a spreadsheet's CSV file: the columns found
// by their headers, each row judged against the stored products, then the
// accepted rows written in one transaction (the import job).
namespace ProductImport
{

enum class Column { Name, Quantity, PurchasePrice, SellingPrice, Barcode, Category };

// The words that name the columns and the categories. The owner's words live
// in the translation table above this layer, so they are handed in as data.
struct Words {
    QHash<QString, Column> headers;     // normalised header text -> column
    QHash<QString, QString> categories; // normalised text or key -> category key
};

// Case folded and trimmed: how headers and categories are compared.
QString normalised(const QString &text);

// The columns found in the header row.
struct Layout {
    QHash<Column, int> columns; // column -> cell index
    QStringList ignored;        // headers of the other columns, as written
    bool decimalComma = false;  // the separator was a semicolon
};

// A file that cannot be read as a product list (exit code 2 on the command line).
class FileError : public QException
{
public:
    enum class Kind {
        Unreadable,     // cannot be opened or read
        NotCsv,         // not a CSV table
        Empty,          // no header row
        MissingColumns, // the header lacks the name or a price column
    };
    FileError(Kind kind, QString detail) : m_kind(kind), m_detail(std::move(detail)), m_utf8(m_detail.toUtf8()) {}
    Kind kind() const { return m_kind; }
    QString detail() const { return m_detail; }
    const char *what() const noexcept override { return m_utf8.constData(); }
    void raise() const override { throw *this; }
    FileError *clone() const override { return new FileError(*this); }

private:
    Kind m_kind;
    QString m_detail;
    QByteArray m_utf8;
};

// The file's rows, not yet judged.
struct ProductList {
    CsvTable table;
    Layout layout;
    QHash<QString, QString> categories; // as in Words
};
// Throws FileError.
ProductList read(const QByteArray &bytes, const Words &words);
ProductList readFile(const QString &path, const Words &words);

enum class Verdict { New, Restock, Refused };
enum class Refusal {
    None,
    NoName,
    PriceNotNumber,
    QuantityNotNumber,
    NegativeQuantity,
    MissingCategory,
    UnknownCategory,
    Duplicate, // of an earlier row of the file
};

struct Row {
    int rowNumber = 0; // in the file, the header being 1
    Verdict verdict = Verdict::Refused;
    Refusal refusal = Refusal::None;
    QString offending;  // the cell text behind a refusal
    int duplicateOf = 0; // the earlier row's number, for Duplicate
    Product product;    // as read (the category as its key); for a restock, the stored product as it will be
    std::optional<Product> stored; // for a restock, the product as stored now
    qint64 added = 0;              // units added by a restock
};

struct Preview {
    QList<Row> rows;
    QStringList ignoredColumns;
    int newCount = 0;
    int restockCount = 0;
    int refusedCount = 0;
};

// Judges every row against `stored` (all products). Pure: the worker calls it
// with the table read in one statement.
Preview judge(const ProductList &list, const QList<Product> &stored);

struct Result {
    int added = 0;
    int restocked = 0;
    int refused = 0;
};

// Rows written so far, read by the interface thread while the worker writes.
struct Progress {
    std::atomic<qint64> done{0};
    std::atomic<qint64> total{0};
};
using ProgressPtr = std::shared_ptr<Progress>;

} // namespace ProductImport
