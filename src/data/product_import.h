#pragma once

#include "csv_table.h"
#include "product.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

// Importing a product list from a spreadsheet's CSV file: the columns found
// by their headers, each row judged against the stored products, then the
// accepted rows written in one transaction (the import job). The file is read
// as a stream each time: to check it, to preview it, and again inside the
// write's transaction, so that memory does not grow with the file.
namespace ProductImport
{

// A column found by its header; each row's cell of it is read by the judge.
enum class Column { Name, Quantity, PurchasePrice, SellingPrice, Barcode, Category };

// The words that name the columns and the categories. The owner's words live
// in the translation table above this layer, so they are handed in as data.
struct Words {
    QHash<QString, Column> headers;     // normalised header text -> column
    QHash<QString, QString> categories; // normalised text or key -> category key
};

// How headers and categories are compared: trimmed, inner spaces made one,
// case folded, accents and Arabic vowel marks and tatweel left out, and the
// forms of alef, yeh and teh marbuta made one ("Pièces" = "pieces",
// "الإكسسوارات" = "الاكسسوارات").
QString normalised(const QString &text);

// How a number cell was read. A spreadsheet writes thousands separators
// (spaces, no-break and narrow no-break spaces, the Arabic separator U+066C,
// commas or points in groups of three), a decimal comma or point (or the
// Arabic U+066B), and Arabic-Indic digits.
enum class NumberDoubt {
    None,
    Ambiguous,    // "1,500" in a comma-separated file: one and a half or fifteen hundred
    BadGrouping,  // separators that do not group by three ("12 34", "1.50.0")
};
struct NumberRead {
    std::optional<double> value;
    NumberDoubt doubt = NumberDoubt::None;
};
// `decimalComma`: the file's own decimal separator is the comma (a
// semicolon-separated file).
NumberRead readNumber(const QString &text, bool decimalComma);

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
        OtherFormat,    // a workbook or other non-CSV file
        UnclosedQuote,  // a quote left open; line() is where it opened
        Cancelled,      // the owner cancelled the read
        Changed,        // the file changed between its preview and its import
    };
    FileError(Kind kind, QString detail, int line = 0)
        : m_kind(kind), m_detail(std::move(detail)), m_line(line), m_utf8(m_detail.toUtf8())
    {
    }
    Kind kind() const { return m_kind; }
    int line() const { return m_line; }
    QString detail() const { return m_detail; }
    const char *what() const noexcept override { return m_utf8.constData(); }
    void raise() const override { throw *this; }
    FileError *clone() const override { return new FileError(*this); }

private:
    Kind m_kind;
    QString m_detail;
    int m_line = 0;
    QByteArray m_utf8;
};

struct Progress;
using ProgressPtr = std::shared_ptr<Progress>;
using Encoding = CsvReader::Encoding;

// A product list checked through (its encoding, quotes and columns) but not
// held: the rows are read again from the file when they are judged.
struct ProductList {
    QString path;     // the file, or
    QByteArray bytes; // its bytes, for a list handed over in memory
    qint64 size = 0;  // the file as it was checked: the import refuses one
    QDateTime modified; // changed since
    Encoding encoding = Encoding::Utf8;
    bool encodingChosen = false; // given by the owner rather than found
    char separator = ',';
    Layout layout;
    QStringList header;
    int rowCount = 0; // rows below the header, empty ones left out
    QHash<QString, QString> categories; // as in Words
};
// Throws FileError.
// With `progress`, the read reports the bytes parsed (done of total) and
// stops when its `cancelled` is set (FileError Cancelled). `encoding` forces
// how the bytes are read; without it, it is found.
ProductList read(const QByteArray &bytes, const Words &words, ProgressPtr progress = nullptr,
                 std::optional<Encoding> encoding = std::nullopt);
ProductList readFile(const QString &path, const Words &words, ProgressPtr progress = nullptr,
                     std::optional<Encoding> encoding = std::nullopt);
// Hands each row of `list` to `onRow` as it is read, with `progress` as for
// read(). FileError Changed when the file is no longer the one checked.
void forEachRow(const ProductList &list, const CsvReader::OnRow &onRow, ProgressPtr progress = nullptr);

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
    QuantityTooLarge, // above Product::maxQuantity
    AmountTooLarge,   // a price above Product::maxAmount
    StockTooLarge,    // a restock that would take the stock above Product::maxQuantity
    BarcodeAmbiguous, // the code, without its leading zeros or in exponent form, fits several stored codes
    BarcodeShortened, // a code in exponent form ("6.13E+12") that fits no stored code
};

struct Row {
    int rowNumber = 0; // in the file, the header being 1
    Verdict verdict = Verdict::Refused;
    Refusal refusal = Refusal::None;
    QString offending;  // the cell text behind a refusal
    int duplicateOf = 0; // the earlier row's number, for Duplicate
    NumberDoubt doubt = NumberDoubt::None; // why a number was not read, for PriceNotNumber and QuantityNotNumber
    Product product;    // as read (the category as its key); for a restock, the stored product as it will be
    std::optional<Product> stored; // for a restock, the product as stored now
    qint64 added = 0;              // units added by a restock
};

// The verdicts on a list: every count, and the rows the preview shows (the
// first shownRows of the file, then refused rows only, up to shownRows more).
struct Preview {
    static constexpr int shownRows = 1000;
    ProductList list; // read again by the import
    QList<Row> rows;
    QStringList ignoredColumns;
    int newCount = 0;
    int restockCount = 0;
    int refusedCount = 0;
};

// The verdict on each row in turn, against `stored` (all products): rows
// seen earlier are remembered by a hash of their identity, not kept.
class Judge
{
public:
    Judge(const ProductList &list, QList<Product> stored);
    ~Judge();
    Judge(const Judge &) = delete;
    Judge &operator=(const Judge &) = delete;
    Row next(const QStringList &cells, int rowNumber);

private:
    struct Index;
    const ProductList &m_list;
    std::unique_ptr<Index> m_index;
};

// Reads and judges every row of `list`. Pure apart from reading the file:
// the worker calls it with the products read in one statement.
Preview judge(const ProductList &list, const QList<Product> &stored, ProgressPtr progress = nullptr);

struct Result {
    int added = 0;
    int restocked = 0;
    int refused = 0;
};

// Where an import writes the rows it refused, as a CSV file to fix and
// import again: the file's own header and cells, UTF-8 with its mark, then a
// last column saying why. The words come from above this layer.
struct RefusedRowsOut {
    QString path;
    QString reasonHeader;
    std::function<QString(const Row &)> reason;
};

// Rows written (or bytes read) so far, read by another thread while the work
// goes on; `cancelled` asks a read to stop.
struct Progress {
    std::atomic<qint64> done{0};
    std::atomic<qint64> total{0};
    std::atomic<bool> cancelled{false};
};

} // namespace ProductImport
