/*
 * Times a product list import and a sales export through the data layer against the sqlite3
 * command on the same input, and reads this process's memory from /proc around the large jobs.
 * Everything is written to a dataio folder that is emptied at the start, so each database begins
 * new. The import part makes its own CSV files, while the export part needs original.db and is
 * left out without it. The data layer has one current database, so the steps switch its path in
 * turn and depend on their order.
 */
#include "data_io_timings.h"

#include "data_export.h"
#include "data_manager.h"
#include "future_wait.h"
#include "product_import.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>
#include <stdexcept>

namespace
{

QTextStream out(stdout);

// Both the length of the generated list and the number that the preview and the import are checked
// against.
constexpr int importRows = 10000;

// The resident and peak resident memory of this process in MB, from /proc.
double statusMb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // The field is passed with its colon and the value is in kB: "VmRSS:   51200 kB" is cut to
    // "51200 kB", then to "51200", and gives 50 MB. A field that is not found gives 0.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Linux resets the peak resident size when "5" is written here.
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    // When the file cannot be opened nothing is reset, and a later VmHWM reading still includes
    // the peaks from before.
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// Names and barcodes carry the row number, so no two rows describe the same product and each
// should count as new. Row 1 reads "Product 1,accessories,1,101.5,201,BENCH1".
void writeProductList(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + path.toStdString());
    // These headings have to match the ones plainWords() maps to columns.
    QByteArray text = "name,category,quantity,purchase price,selling price,barcode\n";
    static const char *categories[] = {"phones", "accessories", "spare_parts"};
    for (int i = 1; i <= importRows; ++i)
        text += "Product " + QByteArray::number(i) + ',' + categories[i % 3] + ',' + QByteArray::number(i % 50) + ',' +
                QByteArray::number(100 + i % 900) + ".5," + QByteArray::number(200 + i % 1800) + ",BENCH" +
                QByteArray::number(i) + '\n';
    file.write(text);
}

// About 100 MB of products with long names; yields the rows written.
qint64 writeBigProductList(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + path.toStdString());
    static const char *categories[] = {"phones", "accessories", "spare_parts"};
    QByteArray text = "name,category,quantity,purchase price,selling price,barcode\n";
    qint64 rows = 0;
    // The shift binds tighter than the comparison, so the limit is 100 MiB, counted over what is
    // written and what still waits in the buffer. The last row may run a little past it.
    while (file.size() + text.size() < 100 << 20) {
        ++rows;
        text += "Product with a fairly long descriptive name number " + QByteArray::number(rows) + ',' +
                categories[rows % 3] + ',' + QByteArray::number(rows % 50) + ',' +
                QByteArray::number(100 + rows % 900) + ".5," + QByteArray::number(200 + rows % 1800) + ",BIG" +
                QByteArray::number(rows) + '\n';
        // Writing in pieces of about 1 MiB keeps the whole list from ever sitting in this
        // process's memory, which is measured shortly afterwards.
        if (text.size() > 1 << 20) {
            file.write(text);
            text.clear();
        }
    }
    // The rest that did not fill a piece.
    file.write(text);
    return rows;
}

// Maps the generated lists' own headings to columns. Each category word maps to itself because the
// lists already hold the stored keys.
ProductImport::Words plainWords()
{
    using ProductImport::Column;
    ProductImport::Words words;
    words.headers = {{QStringLiteral("name"), Column::Name},
                     {QStringLiteral("quantity"), Column::Quantity},
                     {QStringLiteral("purchase price"), Column::PurchasePrice},
                     {QStringLiteral("selling price"), Column::SellingPrice},
                     {QStringLiteral("barcode"), Column::Barcode},
                     {QStringLiteral("category"), Column::Category}};
    for (const char *key : {"phones", "accessories", "spare_parts"})
        words.categories.insert(QString::fromLatin1(key), QString::fromLatin1(key));
    return words;
}

// The time covers starting the process as well as its work, since the clock starts before the
// launch.
double shellMs(const QStringList &arguments, const QString &outputFile = {})
{
    QProcess shell;
    // Sends a query's rows straight to a file, so that they do not pile up in QProcess's buffer in
    // this process.
    if (!outputFile.isEmpty())
        shell.setStandardOutputFile(outputFile);
    QElapsedTimer timer;
    timer.start();
    shell.start(QStringLiteral("sqlite3"), arguments);
    // -1 waits without a time limit. The wait also returns false when sqlite3 could not be
    // started, so a missing program ends in the same exception as a failed command.
    if (!shell.waitForFinished(-1) || shell.exitCode() != 0)
        throw std::runtime_error("sqlite3 failed: " + shell.readAllStandardError().toStdString());
    return timer.nsecsElapsed() / 1e6;
}

// Unlike a plain stopwatch, this takes the milliseconds that `work` returns, so each job can do
// its preparation outside its own clock. The round number lets it name a new file each time.
template <typename F> double bestOf(int rounds, F work)
{
    double best = 1e300;
    for (int i = 0; i < rounds; ++i)
        best = std::min(best, work(i));
    return best;
}

QString ratio(double a, double b)
{
    return QString::number(a / b, 'f', 2);
}

} // namespace

int DataIoTimings::run(const QString &dir, int rounds)
{
    const QString work = dir + QStringLiteral("/dataio");
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    const QString list = work + QStringLiteral("/products.csv");
    writeProductList(list);

    // The shell reads the same file into a scratch table of a new database.
    const double shell = bestOf(rounds, [&](int round) {
        // .import takes the column names from the first line only when it creates the table. In an
        // existing one it would add the heading as data, so each round gets its own file.
        const QString scratch = work + QStringLiteral("/scratch-%1.db").arg(round);
        return shellMs({scratch, QStringLiteral(".import --csv ") + list + QStringLiteral(" scratch")});
    });
    // Ours reads, judges against the stored products and writes, in a new
    // database each round (created by the program's first open).
    const ProductImport::Words words = plainWords();
    const double ours = bestOf(rounds, [&](int round) {
        DataManager::useDatabasePath(work + QStringLiteral("/import-%1.db").arg(round));
        // Opens the new database, and so creates it, before the clock starts.
        waitForTask(DataManager::getProductsCount(QString(), QString()));
        QElapsedTimer timer;
        timer.start();
        ProductImport::ProductList products = ProductImport::readFile(list, words);
        ProductImport::Preview preview = waitForTask(DataManager::previewImport(std::move(products)));
        // The database is empty, so each row must be judged new. These checks stop a job that
        // skipped rows from being reported as a fast one.
        if (preview.newCount != importRows)
            throw std::runtime_error("the preview did not find every product");
        const ProductImport::Result result =
            waitForTask(DataManager::importProducts(std::move(preview), nullptr));
        const double ms = timer.nsecsElapsed() / 1e6;
        if (result.added != importRows)
            throw std::runtime_error("the import did not add every product");
        return ms;
    });
    DataManager::useDatabasePath(QString());

    // A list of about 100 MB (a million products), checked, previewed and
    // imported into a new database: the memory it takes above the resident
    // size before it.
    const QString bigList = work + QStringLiteral("/big.csv");
    const qint64 bigRows = writeBigProductList(bigList);
    DataManager::useDatabasePath(work + QStringLiteral("/big.db"));
    waitForTask(DataManager::getProductsCount(QString(), QString()));
    // Taken once the database is open, so its connection belongs to the base and not to the
    // import's share.
    const double bigIdleMb = statusMb("VmRSS:");
    // The rounds above have already raised the peak. Without the reset their memory would show up
    // as that of the large import.
    resetPeak();
    QElapsedTimer bigTimer;
    bigTimer.start();
    ProductImport::Preview bigPreview =
        waitForTask(DataManager::previewImport(ProductImport::readFile(bigList, words)));
    const double bigPreviewMs = bigTimer.nsecsElapsed() / 1e6;
    const double bigPreviewPeakMb = statusMb("VmHWM:");
    const ProductImport::Result bigResult = waitForTask(DataManager::importProducts(std::move(bigPreview), nullptr));
    // The same clock runs on from the preview, so this time includes it.
    const double bigMs = bigTimer.nsecsElapsed() / 1e6;
    // There is no reset since the preview, so this is the peak of both steps and at least as high
    // as the one before.
    const double bigPeakMb = statusMb("VmHWM:");
    if (bigResult.added != bigRows)
        throw std::runtime_error("the large import did not add every product");
    DataManager::useDatabasePath(QString());
    QFile::remove(work + QStringLiteral("/big.db"));

    out << "Import and export, best of " << rounds << " runs (ms)\n\n";
    out << "| | ours | sqlite3 shell | ours / shell | aim |\n|---|---:|---:|---:|---|\n";
    out << "| preview and import of " << importRows << " products | " << QString::number(ours, 'f', 0) << " | "
        << QString::number(shell, 'f', 0) << " (.import) | " << ratio(ours, shell) << " | at most 2 |\n";
    // Held back in a lambda because the paragraph may only follow the finished table, and the
    // table ends in two different places.
    const auto bigLine = [&] {
        out << "Import of " << bigRows << " products ("
            << QString::number(QFileInfo(bigList).size() / 1048576.0, 'f', 0) << " MB of CSV): preview "
            << QString::number(bigPreviewMs / 1000, 'f', 1) << " s, with the import "
            << QString::number(bigMs / 1000, 'f', 1) << " s; resident " << QString::number(bigIdleMb, 'f', 1)
            << " MB before, peak " << QString::number(bigPreviewPeakMb, 'f', 1) << " MB during the preview and "
            << QString::number(bigPeakMb, 'f', 1) << " MB in all (" << QString::number(bigPeakMb - bigIdleMb, 'f', 1)
            << " MB above; aim at most 100)\n\n";
    };
    // The export needs the large file (`generate`); without it, the import alone.
    const QString original = dir + QStringLiteral("/original.db");
    if (!QFile::exists(original)) {
        // The blank line ends the table when no export row follows.
        out << "\n";
        bigLine();
        return 0;
    }
    // Every sale of the large file, streamed to CSV.
    const QString salesSql = QStringLiteral("SELECT date, productName, quantity, purchasePrice, sellingPrice, profit, "
                                            "isForRepair FROM sales ORDER BY date ASC");
    const QString copy = work + QStringLiteral("/export.db");
    QFile::copy(original, copy);
    DataManager::useDatabasePath(copy);
    waitForTask(
        DataManager::getProductsCount(QString(), QString())); // the first open adds the indexes
    // Both read the same file, with the program's indexes.
    const double shellExport = bestOf(rounds, [&](int) {
        return shellMs({QStringLiteral("-csv"), copy, salesSql}, work + "/shell.csv");
    });
    DataExport::CsvStyle style;
    // One heading for each column of the query above, in the same order.
    style.headers = {QStringLiteral("date"),           QStringLiteral("name"),          QStringLiteral("quantity"),
                     QStringLiteral("purchase price"), QStringLiteral("selling price"), QStringLiteral("profit"),
                     QStringLiteral("for repair")};
    style.yes = QStringLiteral("yes");
    style.no = QStringLiteral("no");
    // The shell's exports ran in processes of their own, so their memory is not part of this
    // reading.
    const double idleMb = statusMb("VmRSS:");
    resetPeak();
    qint64 rows = 0;
    const double oursExport = bestOf(rounds, [&](int) {
        QElapsedTimer timer;
        timer.start();
        rows = waitForTask(DataManager::exportSalesCsv(work + "/ours.csv", {}, style));
        return timer.nsecsElapsed() / 1e6;
    });
    // Covers all the rounds of the export, since the peak was reset only once, before the first.
    const double peakMb = statusMb("VmHWM:");
    DataManager::useDatabasePath(QString());

    out << "| export of " << rows << " sales to CSV | " << QString::number(oursExport, 'f', 0) << " | "
        << QString::number(shellExport, 'f', 0) << " (-csv) | " << ratio(oursExport, shellExport)
        << " | at most 1.5 |\n\n";
    bigLine();
    out << "Export memory: resident " << QString::number(idleMb, 'f', 1) << " MB before, peak "
        << QString::number(peakMb, 'f', 1) << " MB during (" << QString::number(peakMb - idleMb, 'f', 1)
        << " MB above; aim at most 50)\n\n";
    return 0;
}
