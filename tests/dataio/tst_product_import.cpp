// Importing a product list: files as spreadsheets save them, the verdict on
// each row, the import's one transaction, and a round trip through the export.
#include "data_export_state.h"
#include "data_io_words.h"
#include "future_wait.h"
#include "i18n.h"
#include "inventory_fixture.h"
#include "model_contract.h"
#include "product_import_state.h"

#include <QFile>
#include <QStringEncoder>
#include <QTest>

namespace
{

using ProductImport::Refusal;
using ProductImport::Verdict;

// Encodes through a converter that Qt looks up by name, as Windows-1256 is outside
// QStringEncoder's built-in encodings; the Qt in use has to know that name.
QByteArray windows1256(const QString &text)
{
    QStringEncoder encoder("windows-1256");
    return encoder(text);
}

// The WriteBom flag puts the byte order mark in front of the text. The refusal test encodes UTF-16
// without it and expects such a file to be turned away.
QByteArray utf16WithBom(const QString &text)
{
    QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return encoder(text);
}

// Parses the bytes first, then has DataManager judge the rows and waits for the outcome. A file
// refused whole throws FileError out of read(), so the exception reaches the caller before any
// task has been started.
ProductImport::Preview previewOf(const QByteArray &bytes)
{
    return waitForTask(
        DataManager::previewImport(ProductImport::read(bytes, DataIoWords::importWords())));
}

// Returns the full path. WriteOnly empties an existing file, so writing the same name twice
// replaces the contents. The file is closed when the local QFile goes out of scope, so a reader
// finds all the bytes on disk.
QString writeFile(const QString &dir, const QString &name, const QByteArray &bytes)
{
    QFile file(dir + u'/' + name);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return file.fileName();
}

// Reads page after page until one comes back short. With 120 products the pages hold 50, 50 and 20
// and the third ends the loop; with exactly 50 it takes a second, empty page.
QList<Product> storedProducts()
{
    QList<Product> all;
    for (int page = 0;; ++page) {
        const QList<Product> some = TestTasks::run(DataManager::getProducts({}, page, {}));
        all += some;
        // The 50 has to match the page size of getProducts. Were its pages smaller, the first one
        // would already look like the last and the rest of the stock would go uncompared.
        if (some.size() < 50)
            return all;
    }
}

// Products without their keys, for comparing two files.
QList<Product> withoutIds(QList<Product> products)
{
    // The list was passed by value, so the caller's products keep their ids. The keys are dropped
    // because each database numbers its own rows.
    for (Product &p : products)
        p.id.reset();
    return products;
}

} // namespace

// Stands outside the anonymous namespace because the macro specialises a Qt template at global
// scope; it lets a QVariant carry a Preview.
Q_DECLARE_METATYPE(ProductImport::Preview)

class TestProductImport : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a file's bytes and what must be read from it. Values are streamed in the
    // order of the columns below, and the names and types must match the QFETCH lines of the test
    // exactly.
    void readsFilesAsSpreadsheetsSaveThem_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<double>>("sellingPrices");
        QTest::addColumn<QStringList>("categories");
        QTest::addColumn<QStringList>("ignored");

        // Covers CSV quoting: a doubled quote stands for one, and a comma or line break inside
        // quotes belongs to the name. The categories come once as a displayed name and once as a
        // stored key, and both must end as the key.
        QTest::newRow("UTF-8 without a mark, commas, English, quotes with separators and line breaks")
            << QByteArray("Product Name,Quantity,Purchase Price,Selling Price,Barcode,Category\r\n"
                          "\"Cable, 1 m \"\"fast\"\"\",3,100,150.5,,Accessories\r\n"
                          "\"Screen\nwith frame\",1,900,1200,SC1,spare_parts\r\n")
            << QStringList{QStringLiteral("Cable, 1 m \"fast\""), QStringLiteral("Screen\nwith frame")}
            << QList<double>{150.5, 1200} << QStringList{QStringLiteral("accessories"), QStringLiteral("spare_parts")}
            << QStringList{};
        // With semicolons between fields the comma is free to be the decimal mark, so 2500,25 must
        // become 2500.25. The supplier column has no place in a product and must be reported as
        // ignored, not refused.
        QTest::newRow("UTF-8 with a mark, semicolons, French, decimal comma")
            << QByteArray("\xEF\xBB\xBFNom du produit;Quantité;Prix d'achat;Prix de vente;Catégorie;Fournisseur\r\n"
                          "Écran;2;1500,5;2500,25;Pièces détachées;Alger\r\n")
            << QStringList{QStringLiteral("Écran")} << QList<double>{2500.25}
            << QStringList{QStringLiteral("spare_parts")} << QStringList{QStringLiteral("Fournisseur")};
        // Nothing in these bytes announces the encoding, so the reader has to work it out from the
        // content before it can recognise the Arabic headers.
        QTest::newRow("Windows-1256, Arabic")
            << windows1256(QStringLiteral("اسم المنتج,الكمية,سعر الشراء,سعر البيع,الفئة\r\n"
                                          "شاحن سريع,4,800,1500,الإكسسوارات\r\nهاتف,1,20000,25000,الهواتف\r\n"))
            << QStringList{QStringLiteral("شاحن سريع"), QStringLiteral("هاتف")} << QList<double>{1500, 25000}
            << QStringList{QStringLiteral("accessories"), QStringLiteral("phones")} << QStringList{};
        // Headers match despite surrounding spaces and capitals, while an ignored one is reported
        // as written. There is no quantity column, yet the row is still accepted, and the line
        // holding nothing but tabs must not count as a row.
        QTest::newRow("tabs, plain English words in any case and order, keys as categories")
            << QByteArray(" CATEGORY \tselling price\tname\tPurchase price\tNotes\n"
                          "phones\t300\tPhone A\t200\told stock\n\t\t\t\t\n")
            << QStringList{QStringLiteral("Phone A")} << QList<double>{300} << QStringList{QStringLiteral("phones")}
            << QStringList{QStringLiteral("Notes")};
        // The mark is what makes this UTF-16 file readable; the column separator is a tab, and
        // there is again no quantity column.
        QTest::newRow("UTF-16 with a mark, as a spreadsheet's Unicode text")
            << utf16WithBom(QStringLiteral("Nom du produit\tPrix d'achat\tPrix de vente\tCatégorie\r\n"
                                           "Coque\t100\t250\tAccessoires\r\n"))
            << QStringList{QStringLiteral("Coque")} << QList<double>{250} << QStringList{QStringLiteral("accessories")}
            << QStringList{};
    }

    void readsFilesAsSpreadsheetsSaveThem()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, names);
        QFETCH(QList<double>, sellingPrices);
        QFETCH(QStringList, categories);
        QFETCH(QStringList, ignored);
        // Starts from an empty stock, so no row can match a stored product and each must be judged
        // New.
        InventoryFixture db;
        const ProductImport::Preview preview = previewOf(bytes);
        QCOMPARE(preview.ignoredColumns, ignored);
        // Checked ahead of the loop: a failing QCOMPARE returns from the test, so the indexing
        // below cannot run past the rows.
        QCOMPARE(preview.rows.size(), names.size());
        QCOMPARE(preview.newCount, names.size());
        for (int i = 0; i < names.size(); ++i) {
            QCOMPARE(preview.rows[i].verdict, Verdict::New);
            QCOMPARE(preview.rows[i].product.name, names[i]);
            QCOMPARE(preview.rows[i].product.sellingPrice, sellingPrices[i]);
            QCOMPARE(preview.rows[i].product.category, categories[i]);
        }
    }

    // What a CSV may hold: each file refused whole, with what the owner is told.
    void filesThatAreNoProductListAreRefused()
    {
        using Kind = ProductImport::FileError::Kind;
        const QByteArray header = "name,quantity,purchase price,selling price,category\n";
        // 1,000 rows; row 500 (line 501) opens a quote that never closes.
        QByteArray stray = header;
        for (int i = 1; i <= 1000; ++i)
            stray += (i == 500 ? "\"Charger " : "Charger ") + QByteArray::number(i) + ",1,10,20,phones\n";
        // A quote that closes, but only 30 lines later.
        QByteArray tooLong = header + "\"Case";
        for (int i = 0; i < 30; ++i)
            tooLong += "\nmore";
        tooLong += "\",1,10,20,phones\n";
        // A line of 0 means that the error concerns the file as a whole. The binary samples are
        // built with an explicit length, because one contains a zero byte at which a plain C
        // string would end.
        const struct {
            QByteArray bytes;
            Kind kind;
            int line;
            const char *saying;
        } cases[] = {
            {"", Kind::Empty, 0, "The file is empty"},
            {"customer,phone\nAli,0550\n", Kind::MissingColumns, 0, ""},
            {"name,selling price\nA,5\n", Kind::MissingColumns, 0, ""},
            {stray, Kind::UnclosedQuote, 501, "A quotation mark opened on line 501 is never closed"},
            {tooLong, Kind::UnclosedQuote, 2, "opened on line 2"},
            {QByteArray("PK\x03\x04\x14\x00\x06\x00", 8) + QByteArray(200, 'x'), Kind::OtherFormat, 0,
             "only CSV files are read; save the sheet as CSV"},
            {QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8), Kind::OtherFormat, 0, "only CSV files are read"},
            {QStringEncoder(QStringEncoder::Utf16LE)(QStringLiteral("name,purchase price,selling price\nA,1,2\n")),
             Kind::OtherFormat, 0, "only CSV files are read"},
        };
        for (const auto &c : cases) {
            // read() must throw for every case. If it returns instead, QFAIL ends the test and
            // prints the first 40 bytes to show which file got through.
            try {
                ProductImport::read(c.bytes, DataIoWords::importWords());
                QFAIL(c.bytes.left(40).constData());
            } catch (const ProductImport::FileError &error) {
                QCOMPARE(error.kind(), c.kind);
                QCOMPARE(error.line(), c.line);
                // The language is passed in here, so the wording does not depend on the language
                // currently set in I18n.
                const QString text = DataIoWords::fileErrorText(error, QStringLiteral("en"));
                QVERIFY2(text.contains(QLatin1String(c.saying)), qPrintable(text));
            }
        }
        // Quoted line breaks within reason are a field's own.
        const ProductImport::Preview fine = previewOf(header + "\"Case\nblue\nlarge\",1,10,20,phones\n");
        // Three physical lines make one row, and the name keeps its two line breaks. Together with
        // the case above this places the limit somewhere from 2 to 29 breaks as allowed, with 30
        // refused.
        QCOMPARE(fine.newCount, 1);
        QCOMPARE(fine.rows.first().product.name, QStringLiteral("Case\nblue\nlarge"));
    }

    // A long read reports how far it got and stops when cancelled.
    void aReadReportsItsProgressAndStopsWhenCancelled()
    {
        QByteArray file = "name,quantity,purchase price,selling price,category\n";
        // The shift binds tighter than the comparison, so this fills the file up to 3 MiB. At 40
        // bytes a row that is more than 78,000 rows, far above the 1,000 checked below.
        while (file.size() < 3 << 20)
            file += "Charger with a long name,1,10,20,phones\n";
        // Shared between the caller and the reader: the reader updates the counters, and the
        // caller may set the cancelled flag.
        const auto progress = std::make_shared<ProductImport::Progress>();
        const ProductImport::ProductList list = ProductImport::read(file, DataIoWords::importWords(), progress);
        // Progress is counted in bytes of the file, not in rows, and has to end exactly at the
        // total, so that a progress bar fills completely.
        QCOMPARE(progress->done.load(), progress->total.load());
        QCOMPARE(progress->total.load(), qint64(file.size()));
        QVERIFY(list.rowCount > 1000);

        // Set before the read begins, so the reader must notice it on its own and throw Cancelled;
        // returning the part read so far would pass for a shorter list.
        progress->cancelled = true;
        try {
            ProductImport::read(file, DataIoWords::importWords(), progress);
            QFAIL("a cancelled read went on");
        } catch (const ProductImport::FileError &error) {
            QCOMPARE(error.kind(), ProductImport::FileError::Kind::Cancelled);
        }
    }

    // Quantities and amounts a shop can hold, in the import (new rows and
    // restocks) and in every other write of a product.
    void figuresBeyondWhatAShopHoldsAreRefused()
    {
        // Battery is stored one unit below the bound of 1,000,000, so that a small restock is
        // enough to pass it.
        InventoryFixture db;
        QVERIFY(db.exec(QStringLiteral(
            "INSERT INTO products (id, name, quantity, purchasePrice, sellingPrice, barcode, category) VALUES "
            "(1, 'Battery', 999999, 1500, 2500, 'B1', 'spare_parts')")));
        // The quantity of Huge is the largest 64-bit signed integer: it must be read as a number
        // and refused for its size. Battery would reach 999,999 + 2 = 1,000,001. Most sits exactly
        // on both bounds and is accepted, so the bounds are inclusive.
        const ProductImport::Preview preview =
            previewOf("name,quantity,purchase price,selling price,barcode,category\n"
                      "Huge,9223372036854775807,1,2,H1,phones\n"  // 2
                      "Dear,1,1,2000000000,D1,phones\n"           // 3
                      "Battery,2,1500,2500,B1,spare_parts\n"      // 4
                      "Most,1000000,1000000000,1000000000,M1,phones\n"); // 5
        // The texts quote the offending figure. For a restock that is the quantity already in
        // stock, 999999, and not the sum that would result.
        const struct {
            Refusal refusal;
            const char *saying;
        } expected[] = {
            {Refusal::QuantityTooLarge, "Refused: a quantity above 1000000 (9223372036854775807)"},
            {Refusal::AmountTooLarge, "Refused: an amount above 1000000000 (2000000000)"},
            {Refusal::StockTooLarge, "Refused: a stock that would pass 1000000 units (999999)"},
            {Refusal::None, "New product"},
        };
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(preview.rows[i].refusal, expected[i].refusal);
            QCOMPARE(DataIoWords::verdictText(preview.rows[i], QStringLiteral("en")),
                     QString::fromUtf8(expected[i].saying));
        }
        // The bound also holds for a product added by hand: the write itself refuses it with a
        // DataError, which waitForTask throws again here.
        Product big{.name = QStringLiteral("Big"), .quantity = Product::maxQuantity + 1, .category = Product::phones};
        try {
            waitForTask(DataManager::addProduct(big));
            QFAIL("a quantity beyond the bound was stored");
        } catch (const DataError &error) {
            QCOMPARE(error.kind(), DataError::Kind::TooLarge);
        }
    }

    // Takes one file with every kind of row through both stages: first the verdicts, which write
    // nothing, then the import, whose totals and stored quantities must agree with them.
    void judgesEveryRowAndImportsTheAcceptedOnes()
    {
        InventoryFixture db;
        // The ids are fixed so that the products can be looked up afterwards. Battery can be found
        // by its barcode; Case has none, which leaves name and category to match it by.
        QVERIFY(db.exec(QStringLiteral(
            "INSERT INTO products (id, name, quantity, purchasePrice, sellingPrice, barcode, category) VALUES "
            "(1, 'Battery', 5, 1500, 2500, 'B1', 'spare_parts'), (2, 'Case', 3, 800, 1500, NULL, 'accessories')")));
        // The trailing numbers are the line numbers in the file. Each refused row has a single
        // fault, so its expected reason does not depend on the order in which the checks run.
        const QByteArray file = "name,quantity,purchase price,selling price,barcode,category\n"
                                ",5,10,20,,phones\n"                      // 2
                                "X,5,abc,20,,phones\n"                    // 3
                                "Q,1,\"1,500\",2000,,phones\n"            // 4: no thousands separators
                                "Y,-3,10,20,,phones\n"                    // 5
                                "Z,2.5,10,20,,phones\n"                   // 6
                                "W,1,10,20,,fridges\n"                    // 7
                                "V,1,10,20,,\n"                           // 8
                                "New,1,10,20,N1,phones\n"                 // 9
                                "New again,1,10,20,N1,phones\n"           // 10
                                "Battery 13,4,1600,2600,B1,spare_parts\n" // 11: restock by barcode
                                "Case,2,800,1500,,Accessoires\n"          // 12: restock by name and category
                                "Case,1,800,1500,,accessories\n"          // 13
                                "Case,1,800,1500,,phones\n";              // 14: another category, new
        const ProductImport::Preview preview = previewOf(file);
        const struct {
            Verdict verdict;
            Refusal refusal;
        } expected[] = {
            {Verdict::Refused, Refusal::NoName},
            {Verdict::Refused, Refusal::PriceNotNumber},
            {Verdict::Refused, Refusal::PriceNotNumber},
            {Verdict::Refused, Refusal::NegativeQuantity},
            {Verdict::Refused, Refusal::QuantityNotNumber},
            {Verdict::Refused, Refusal::UnknownCategory},
            {Verdict::Refused, Refusal::MissingCategory},
            {Verdict::New, Refusal::None},
            {Verdict::Refused, Refusal::Duplicate},
            {Verdict::Restock, Refusal::None},
            {Verdict::Restock, Refusal::None},
            {Verdict::Refused, Refusal::Duplicate},
            {Verdict::New, Refusal::None},
        };
        QCOMPARE(preview.rows.size(), qsizetype(std::size(expected)));
        for (int i = 0; i < preview.rows.size(); ++i) {
            // Row numbers are those the owner sees in the spreadsheet: the header is 1, so the
            // first product is 2.
            QCOMPARE(preview.rows[i].rowNumber, i + 2);
            QCOMPARE(preview.rows[i].verdict, expected[i].verdict);
            QCOMPARE(preview.rows[i].refusal, expected[i].refusal);
        }
        QCOMPARE(preview.rows[8].duplicateOf, 9);
        QCOMPARE(preview.rows[11].duplicateOf, 12);
        // The verdicts in the owner's language, from the translation table.
        QCOMPARE(DataIoWords::verdictText(preview.rows[3], QStringLiteral("fr")),
                 QStringLiteral("Refusé : une quantité négative (-3)"));
        // U+2066 and U+2069 isolate the price range as left-to-right text. Without them an Arabic
        // sentence around it could show the old and the new price in swapped places.
        QCOMPARE(DataIoWords::verdictText(preview.rows[9], QStringLiteral("en")),
                 QStringLiteral("Adds to the stock: 4 (Purchase Price: \u20661500.0 → 1600.0\u2069, Selling Price: "
                                "\u20662500.0 → 2600.0\u2069)"));
        // The privacy mode hides purchase prices: the change of one is left out.
        QCOMPARE(DataIoWords::verdictText(preview.rows[9], QStringLiteral("en"), false),
                 QStringLiteral("Adds to the stock: 4 (Selling Price: \u20662500.0 → 2600.0\u2069)"));
        QCOMPARE(DataIoWords::verdictText(preview.rows[10], QStringLiteral("ar")),
                 QStringLiteral("يضاف إلى المخزون: 2"));

        const ProductImport::Result result =
            waitForTask(DataManager::importProducts(preview, nullptr));
        QCOMPARE(result.added, 2);
        QCOMPARE(result.restocked, 2);
        QCOMPARE(result.refused, 9);
        const std::optional<Product> battery = InventoryFixture::product(1);
        QCOMPARE(battery->name, QStringLiteral("Battery")); // a restock keeps the stored name
        QCOMPARE(battery->quantity, 9);
        QCOMPARE(battery->sellingPrice, 2600.0);
        QCOMPARE(InventoryFixture::product(2)->quantity, 5);
        QCOMPARE(InventoryFixture::productCount(), 4);
    }

    // Makes the database fail part of the way through an import and checks that the products, the
    // signals and the state all stand as before, then repeats the import from the same preview.
    void aFailureMidImportLeavesTheFileAsItWas()
    {
        InventoryFixture db;
        db.addProduct(1, QStringLiteral("Kept"), 1, 10, 20);
        // The third new row fails inside the transaction.
        QVERIFY(db.exec(QStringLiteral("CREATE TRIGGER boom BEFORE INSERT ON products WHEN NEW.name = 'C' "
                                       "BEGIN SELECT RAISE(ABORT, 'disk gone'); END")));
        // C comes last in the file, after a restock and two new products, so there are other
        // changes that have to vanish along with it.
        const QString path = writeFile(db.dir(), QStringLiteral("list.csv"),
                                       "name,quantity,purchase price,selling price,category\n"
                                       "Kept,4,10,20,spare_parts\nA,1,1,2,phones\nB,1,1,2,phones\nC,1,1,2,phones\n");
        // Taken before the import, and with the ids kept, so that the comparison after the failure
        // also covers the quantity of Kept and not just the number of products.
        const QList<Product> before = storedProducts();

        ProductImportState state;
        checkModelContract(&state);
        // I18n is one shared instance and keeps the language a previous test chose, so it is set
        // before any text is compared.
        I18n::instance()->setLanguage(QStringLiteral("en"));
        // Both signals are watched, since a failed import has to emit importFailed and must not
        // emit imported as well.
        QSignalSpy failed(&state, &ProductImportState::importFailed);
        QSignalSpy imported(&state, &ProductImportState::imported);
        TestTasks::run(state.readPreview(path));
        QCOMPARE(state.phase(), ProductImportState::Phase::Previewed);
        QCOMPARE(state.rowCount(), 4);
        QCOMPARE(state.data(state.index(0), ProductImportState::VerdictRole).value<ProductImportState::Verdict>(),
                 ProductImportState::Verdict::Restock);
        QCOMPARE(state.data(state.index(1), ProductImportState::VerdictTextRole).toString(),
                 QStringLiteral("New product"));
        QVERIFY(state.canImport());

        // The failure does not come out of the task as an exception; the state turns it into the
        // importFailed signal, with a text meant for the owner.
        TestTasks::run(state.runImport());
        QCOMPARE(failed.count(), 1);
        QVERIFY2(failed.first().first().toString().contains(QStringLiteral("nothing was changed")),
                 qPrintable(failed.first().first().toString()));
        QCOMPARE(imported.count(), 0);
        // Back to Previewed rather than Idle, which is what allows a second attempt without
        // choosing the file again.
        QCOMPARE(state.phase(), ProductImportState::Phase::Previewed);
        QCOMPARE(storedProducts(), before);

        // Without the fault the same preview goes in whole.
        QVERIFY(db.exec(QStringLiteral("DROP TRIGGER boom")));
        // No new readPreview in between: the verdicts of the first preview still hold, because the
        // rollback left the stock they were judged against unchanged.
        TestTasks::run(state.runImport());
        QCOMPARE(imported.count(), 1);
        // The first three arguments are the added, restocked and refused counts; any that follow
        // are left out of the comparison.
        QCOMPARE(imported.first().mid(0, 3), (QVariantList{3, 1, 0}));
        QCOMPARE(state.progress(), 1.0);
        QCOMPARE(InventoryFixture::productCount(), 4);
        // The stored 1 plus 4 from the file, added once: had the failed attempt left its restock
        // behind, this would be 9.
        QCOMPARE(InventoryFixture::product(1)->quantity, 5);
    }

    void aFileThatIsNoListIsReportedInTheOwnersLanguage()
    {
        InventoryFixture db;
        ProductImportState state;
        checkModelContract(&state);
        I18n::instance()->setLanguage(QStringLiteral("fr"));
        QSignalSpy refused(&state, &ProductImportState::fileRefused);
        // A readable CSV whose headers match no product column, so the refusal concerns the
        // contents and not the file itself.
        TestTasks::run(state.readPreview(writeFile(db.dir(), QStringLiteral("x.csv"), "a,b\n1,2\n")));
        QCOMPARE(refused.count(), 1);
        QCOMPARE(refused.first().at(0).value<ProductImportState::FileProblem>(),
                 ProductImportState::FileProblem::MissingColumns);
        QVERIFY(refused.first().at(1).toString().startsWith(QStringLiteral("Le fichier n'a pas")));
        // A refused file leaves no preview behind, so there is nothing to import.
        QCOMPARE(state.phase(), ProductImportState::Phase::Idle);
        // This path was never written. A file that cannot be opened goes through the same signal
        // with its own kind, so last() picks the second refusal.
        TestTasks::run(state.readPreview(db.dir() + QStringLiteral("/missing.csv")));
        QCOMPARE(refused.last().at(0).value<ProductImportState::FileProblem>(),
                 ProductImportState::FileProblem::Unreadable);
    }

    // Numbers as French, English and Arabic spreadsheets write them; what
    // may be read two ways is refused, saying why.
    void numbersReadAsSpreadsheetsWriteThem()
    {
        using ProductImport::NumberDoubt;
        // An empty value with no doubt means that the text is no number at all; with a doubt, its
        // digits are readable but its separators are not. "1,500" shows the role of decimalComma:
        // 1.5 when set, ambiguous when not, while "1,5" is 1.5 either way because one digit cannot
        // be a thousands group.
        const struct {
            const char *text;
            bool decimalComma;
            std::optional<double> value;
            NumberDoubt doubt;
        } cases[] = {
            {"1 250 000,00", true, 1250000, NumberDoubt::None},
            {"1\u00A0250\u00A0000,00", true, 1250000, NumberDoubt::None},
            {"1\u202F250\u202F000,5", true, 1250000.5, NumberDoubt::None},
            {"1 250,5", false, 1250.5, NumberDoubt::None},
            {"1,250,000.75", false, 1250000.75, NumberDoubt::None},
            {"1.250.000,75", true, 1250000.75, NumberDoubt::None},
            {"1.250.000,75", false, 1250000.75, NumberDoubt::None},
            {"1,5", false, 1.5, NumberDoubt::None},
            {"1,500", true, 1.5, NumberDoubt::None},
            {"1.500", false, 1.5, NumberDoubt::None},
            {"-2 500", false, -2500, NumberDoubt::None},
            {"\u0661\u0664\u0665\u0660\u0660\u0660\u0660", false, 1450000, NumberDoubt::None},
            {"\u0661\u066C\u0664\u0665\u0660\u066C\u0660\u0660\u0660\u066B\u0665", false, 1450000.5, NumberDoubt::None},
            {"\u06F1\u06F2\u06F5", false, 125, NumberDoubt::None},
            {"1,500", false, std::nullopt, NumberDoubt::Ambiguous},
            {"12 34", true, std::nullopt, NumberDoubt::BadGrouping},
            {"1,25,000", false, std::nullopt, NumberDoubt::BadGrouping},
            {"1.5.0", false, std::nullopt, NumberDoubt::BadGrouping},
            {"abc", false, std::nullopt, NumberDoubt::None},
        };
        for (const auto &c : cases) {
            const ProductImport::NumberRead read = ProductImport::readNumber(QString::fromUtf8(c.text), c.decimalComma);
            // Comparing doubles with == is sound here, because every expected value is a whole
            // number or ends in .5 or .75, which binary stores exactly.
            QVERIFY2(read.value == c.value && read.doubt == c.doubt, c.text);
        }
        // The refusal says why.
        InventoryFixture db;
        // The fields are separated by commas, so the price is quoted to keep its own comma, and
        // that comma is then ambiguous. The second row shows that quantities are held to the same
        // grouping rule as prices.
        const ProductImport::Preview preview = previewOf("name,quantity,purchase price,selling price,category\n"
                                                         "A,1,\"1,500\",2000,phones\nB,\"1 0\",1,2,phones\n");
        QCOMPARE(DataIoWords::verdictText(preview.rows[0], QStringLiteral("en")),
                 QStringLiteral("Refused: a price that is not a number (1,500): the comma may separate thousands or "
                                "decimals; write the number without thousands separators"));
        QVERIFY(DataIoWords::verdictText(preview.rows[1], QStringLiteral("fr"))
                    .endsWith(QStringLiteral("les séparateurs ne groupent pas les chiffres par trois")));
    }

    // A plain CSV from a French Windows is Windows-1252, from an Arabic one
    // Windows-1256: told apart by the bytes around the letters, shown, and
    // changed by the owner.
    void windowsEncodingsAreToldApart()
    {
        // The accents occur in the ways that tell French from Arabic: inside words between plain
        // letters, as capitals, and once as a word alone.
        const QString french = QStringLiteral("Nom du produit;Prix d'achat;Prix de vente;Catégorie\r\n"
                                              "Écran LCD intégrée;1500;2500;PIÈCES DÉTACHÉES\r\n"
                                              "Étui à rabat;100;250;Accessoires\r\n");
        const QString arabic = QStringLiteral("اسم المنتج,سعر الشراء,سعر البيع,الفئة\r\nشاشة,1500,2500,قطع الغيار\r\n");
        // The last case has English headers and accents in a single product name, so the guess
        // cannot rest on recognising French column names.
        const struct {
            QByteArray bytes;
            ProductImport::Encoding encoding;
            QString name;
        } cases[] = {
            {QStringEncoder("windows-1252")(french), ProductImport::Encoding::Windows1252,
             QStringLiteral("Écran LCD intégrée")},
            {windows1256(arabic), ProductImport::Encoding::Windows1256, QStringLiteral("شاشة")},
            {QStringEncoder("windows-1252")(QStringLiteral("name,purchase price,selling price,category\nCâble élégant,1,2,phones\n")),
             ProductImport::Encoding::Windows1252, QStringLiteral("Câble élégant")},
        };
        InventoryFixture db;
        for (const auto &c : cases) {
            const ProductImport::Preview preview = previewOf(c.bytes);
            // The guess is kept with the list, which lets the preview show the owner which
            // encoding was used.
            QCOMPARE(preview.list.encoding, c.encoding);
            QCOMPARE(preview.rows.first().product.name, c.name);
        }
        // The owner's choice in the preview reads the file again that way.
        ProductImportState state;
        I18n::instance()->setLanguage(QStringLiteral("fr"));
        // No encoding is given here, so the reader guesses it; the call further down passes one,
        // and that choice overrides the guess for the same bytes.
        TestTasks::run(state.readPreview(writeFile(db.dir(), QStringLiteral("fr.csv"), cases[0].bytes)));
        QCOMPARE(state.encodingNames().value(state.encoding()), QStringLiteral("Windows-1252 (Europe occidentale)"));
        TestTasks::run(state.readPreview(writeFile(db.dir(), QStringLiteral("fr.csv"), cases[0].bytes),
                                         ProductImport::Encoding::Windows1256));
        QCOMPARE(state.encodingNames().value(state.encoding()), QStringLiteral("Windows-1256 (arabe)"));
        // Both encodings store the small é at the same byte, so the header still matches, but the
        // byte of the capital É is an Arabic letter in Windows-1256. The name therefore shows that
        // the file really was decoded again.
        QVERIFY(state.data(state.index(0), ProductImportState::NameRole).toString() != cases[0].name);
    }

    // The usual names of each category in the three languages; a refusal
    // names the accepted ones.
    void categoriesAreReadInTheirUsualSpellings()
    {
        const struct {
            const char *written;
            const char *key;
        } cases[] = {
            {"قطع الغيار", "spare_parts"}, {"قطاع الغيار", "spare_parts"}, {"قطع غيار", "spare_parts"},
            {"Pièces détachées", "spare_parts"}, {"pieces de rechange", "spare_parts"}, {"Spare parts", "spare_parts"},
            {"اكسسوارات", "accessories"}, {"الاكسسوارات", "accessories"}, {"Accessoire", "accessories"},
            {"هواتف", "phones"}, {"Téléphones", "phones"}, {"telephone", "phones"}, {"Smartphones", "phones"},
        };
        // The table is keyed by normalised spellings, so a lookup has to pass its text through
        // normalised() first. A spelling it lacks gives an empty key, and the check then fails
        // naming that spelling.
        const ProductImport::Words &words = DataIoWords::importWords();
        for (const auto &c : cases)
            QVERIFY2(words.categories.value(ProductImport::normalised(QString::fromUtf8(c.written))) ==
                         QLatin1String(c.key),
                     c.written);
        InventoryFixture db;
        const ProductImport::Preview preview =
            previewOf("name,purchase price,selling price,category\nFridge,1,2,fridges\n");
        // The refused word is quoted as the file has it, while the accepted categories are listed
        // under their French names and not by their stored keys.
        QCOMPARE(DataIoWords::verdictText(preview.rows[0], QStringLiteral("fr")),
                 QStringLiteral("Refusé : une catégorie inconnue (fridges); catégories acceptées : Pièces détachées, "
                                "Accessoires, Téléphones"));
    }

    // A code that a spreadsheet turned into a number is the stored product
    // it came from; where it could be several, or none, the row says so.
    void codesChangedBySpreadsheetsFindTheirProduct()
    {
        InventoryFixture db;
        // Zeros begins with two zeros that a spreadsheet drops from a number. Long differs from
        // 6130000000000 only in its last digit, which 6.13E+12 no longer shows, and the twins both
        // shorten to 6.14E+12.
        QVERIFY(db.exec(QStringLiteral(
            "INSERT INTO products (id, name, quantity, purchasePrice, sellingPrice, barcode, category) VALUES "
            "(1, 'Zeros', 1, 1, 2, '0012345678905', 'phones'), (2, 'Long', 1, 1, 2, '6130000000005', 'phones'),"
            "(3, 'Twin A', 1, 1, 2, '6140000000001', 'phones'), (4, 'Twin B', 1, 1, 2, '6140000000002', 'phones')")));
        // Lost is refused although no stored product resembles it: its real digits are gone, and a
        // new product would be stored under a wrong code. Ours is written as ="0098", a formula
        // that keeps the zeros, so its code is intact and can be new.
        const ProductImport::Preview preview = previewOf("name,quantity,purchase price,selling price,barcode,category\n"
                                                         "Zeros,1,1,2,12345678905,phones\n"          // 2
                                                         "Long,1,1,2,6.13E+12,phones\n"              // 3
                                                         "Twin,1,1,2,6.14E+12,phones\n"              // 4
                                                         "Lost,1,1,2,7.5E+12,phones\n"               // 5
                                                         "Ours,1,1,2,\"=\"\"0098\"\"\",phones\n");   // 6
        const struct {
            Verdict verdict;
            Refusal refusal;
            std::optional<qint64> storedId;
        } expected[] = {
            {Verdict::Restock, Refusal::None, 1},
            {Verdict::Restock, Refusal::None, 2},
            {Verdict::Refused, Refusal::BarcodeAmbiguous, std::nullopt},
            {Verdict::Refused, Refusal::BarcodeShortened, std::nullopt},
            {Verdict::New, Refusal::None, std::nullopt},
        };
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(preview.rows[i].verdict, expected[i].verdict);
            QCOMPARE(preview.rows[i].refusal, expected[i].refusal);
            // A row without a match has no stored product to ask for an id, so both sides are then
            // empty and compare equal.
            QCOMPARE(preview.rows[i].stored ? preview.rows[i].stored->id : std::nullopt, expected[i].storedId);
        }
        QCOMPARE(preview.rows[4].product.barcode, QStringLiteral("0098"));
        // The refusal lists the candidates, so the owner can see which codes the shortened one may
        // stand for.
        QVERIFY(DataIoWords::verdictText(preview.rows[2], QStringLiteral("en")).contains(QStringLiteral("6140000000002")));
    }

    // The file is read as a stream: the preview keeps a bounded number of
    // rows with every count, the import reads the file again (refusing one
    // changed since), and the refused rows are saved to fix and import again.
    void longFilesAreReadAsAStream()
    {
        InventoryFixture db;
        QByteArray file = "name,quantity,purchase price,selling price,category\n";
        // Three times what the preview keeps, so that most rows lie beyond it and the counts
        // cannot come from the kept rows alone.
        const int rows = 3 * ProductImport::Preview::shownRows;
        // Every 500th row gets a price that is not a number, which spreads refusals over the whole
        // file, inside and beyond the rows kept.
        for (int i = 1; i <= rows; ++i)
            file += (i % 500 == 0 ? "Bad " : "Item ") + QByteArray::number(i) + (i % 500 == 0 ? ",1,x,2,phones\n" : ",1,1,2,phones\n");
        const QString path = writeFile(db.dir(), QStringLiteral("long.csv"), file);
        ProductImportState state;
        I18n::instance()->setLanguage(QStringLiteral("en"));
        TestTasks::run(state.readPreview(path));
        const int refused = rows / 500;
        QCOMPARE(state.newCount(), rows - refused);
        QCOMPARE(state.refusedCount(), refused);
        // The first rows, then the refused ones beyond them.
        QCOMPARE(state.rowCount(), ProductImport::Preview::shownRows + refused - 2);
        QCOMPARE(state.shownText(), QStringLiteral("Showing %1 of %2 rows").arg(state.rowCount()).arg(rows));
        QCOMPARE(state.countsText(), QStringLiteral("Will be added: %1 · Will be restocked: 0 · Will be refused: %2")
                                         .arg(rows - refused)
                                         .arg(refused));
        // Index 1 is the second product row. The text repeats the figures as they were understood,
        // so the owner can catch a misread price before importing.
        QCOMPARE(state.data(state.index(1), ProductImportState::ReadRole).toString(),
                 QStringLiteral("Read: quantity 1 · purchase \u20661.0\u2069 · selling \u20662.0\u2069"));

        // Changed after its preview: nothing is written.
        QSignalSpy failed(&state, &ProductImportState::importFailed);
        // The state still holds the preview of the old contents when the file at its path is
        // replaced by one with a row more.
        QFile::remove(path);
        writeFile(db.dir(), QStringLiteral("long.csv"), file + "Late,1,1,2,phones\n");
        TestTasks::run(state.runImport());
        QCOMPARE(failed.count(), 1);
        QVERIFY2(failed.first().first().toString().contains(QStringLiteral("The file changed since its preview")),
                 qPrintable(failed.first().first().toString()));
        QCOMPARE(InventoryFixture::productCount(), 0);

        // A fresh preview accepts the changed file, so the late row is now counted and stored too,
        // which is the + 1 below.
        TestTasks::run(state.readPreview(path));
        TestTasks::run(state.runImport());
        QCOMPARE(InventoryFixture::productCount(), rows - refused + 1);
        // The refused rows can still be saved once the import is done, since the accepted ones
        // have gone in without them.
        QVERIFY(state.canSaveRefused());
        const QString saved = db.dir() + QStringLiteral("/refused.csv");
        QVERIFY(state.saveRefusedTo(saved));
        QFile out(saved);
        QVERIFY(out.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = out.readAll().split('\n');
        QCOMPARE(lines.size(), refused + 2); // the header, the rows, the last line break
        // The lines were split at the line feed, so the carriage return stays at the end of each.
        // The file opens with the UTF-8 mark and keeps the owner's own headers, with the reason
        // added as a last column.
        QCOMPARE(lines[0], QByteArray("\xEF\xBB\xBF\"name\",\"quantity\",\"purchase price\",\"selling price\","
                                      "\"category\",\"Reason refused\"\r"));
        // The faulty x is written back as it was read, so the owner can correct it in place.
        QVERIFY(lines[1].startsWith("\"Bad 500\",\"1\",\"x\",\"2\",\"phones\",\"Refused: a price that is not a number (x)"));
    }

    // Every quote state across the slices the reader reads in.
    void quotedFieldsAcrossSlices()
    {
        const QByteArray header = "name,purchase price,selling price,category\n";
        const QByteArray quoted = "\"A \"\"B\"\"\nC\",1,2,phones\n";
        // The quoted field starts before the first slice's end, by up to its length.
        for (int before = 0; before <= quoted.size(); ++before) {
            QByteArray file = header;
            int fillers = 0;
            // Leaves 40 bytes free for the padded row. The last filler may overshoot the limit by
            // up to 23 bytes, which still leaves 17, enough for the x and the 12 bytes of the
            // row's ending.
            while (file.size() < (1 << 20) - before - 40)
                file += "Filler " + QByteArray::number(++fillers) + ",1,2,phones\n";
            const QByteArray last = ",1,2,phones\n";
            // The spaces after x fill the gap exactly, so this row ends at 1 MiB minus before and
            // the quoted one starts on the intended byte.
            file += 'x' + QByteArray((1 << 20) - before - file.size() - last.size() - 1, ' ') + last + quoted;
            const ProductImport::ProductList list = ProductImport::read(file, DataIoWords::importWords());
            // The fillers, the padded row and the quoted one. A line break taken for the end of a
            // row, or a quote lost at the boundary, would change this count.
            QCOMPARE(list.rowCount, fillers + 2);
            QStringList read;
            // Each call overwrites the cells, so after the pass they are those of the last row,
            // the quoted one. This goes through the file a second time, so the boundary is crossed
            // here as well.
            ProductImport::forEachRow(list, [&](const QStringList &cells, int) { read = cells; });
            QCOMPARE(read.value(0), QStringLiteral("A \"B\"\nC"));
        }
    }

    // One run for each language the export writes its headers and categories in; the import has to
    // recognise all three without being told which.
    void exportedProductsImportAsTheSameProducts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("ar") << QStringLiteral("ar");
        QTest::newRow("fr") << QStringLiteral("fr");
        QTest::newRow("en") << QStringLiteral("en");
    }

    void exportedProductsImportAsTheSameProducts()
    {
        QFETCH(QString, language);
        // A directory apart from the fixture's own, because the exported file is still needed
        // after the first database is gone.
        QTemporaryDir files;
        const QString path = files.filePath(QStringLiteral("products.csv"));
        QList<Product> original;
        {
            // The block ends the first fixture before the second begins, so the import below meets
            // a stock that holds none of these products.
            InventoryFixture db;
            // The values are chosen to break a careless export: text starting with =, +, - or @,
            // separators, quotes and a line break in names, a missing barcode, long codes a
            // spreadsheet would alter, and prices such as 0.30000000000000004 that lose their
            // value unless all 17 digits are written.
            QVERIFY(db.exec(QString::fromUtf8(
                "INSERT INTO products (name, quantity, purchasePrice, sellingPrice, barcode, category) VALUES "
                "('=SUM(A1)', 1, 0.1, 0.30000000000000004, '+213', 'phones'),"
                "('-ve cable; \"long\"', 0, 12.5, 20, '@x', 'accessories'),"
                "('شاشة ايفون 13\n(أصلية)', 7, 8000, 12000, 'BAR1', 'spare_parts'),"
                "('Étui, cuir', 2, 1e-7, 123456789.125, NULL, 'accessories'),"
                "('Coque', 3, 1250000.5, 0.25, '0012345678905', 'accessories'),"
                "('Carte', 1, 1, 2, '6130000000005', 'phones')")));
            original = storedProducts();
            QCOMPARE(waitForTask(startExport(DataExport::Kind::Products, path, language, {}, {}, {})), qint64(6));
        }
        InventoryFixture other;
        const ProductImport::Preview preview = waitForTask(
            DataManager::previewImport(ProductImport::readFile(path, DataIoWords::importWords())));
        QCOMPARE(preview.newCount, 6);
        waitForTask(DataManager::importProducts(preview, nullptr));
        // Compares whole products in the order they are listed, prices included, so one changed
        // digit or one character left over from escaping fails the test.
        QCOMPARE(withoutIds(storedProducts()), withoutIds(original));
        // Imported again, every row is a restock of its own product.
        const ProductImport::Preview again = waitForTask(
            DataManager::previewImport(ProductImport::readFile(path, DataIoWords::importWords())));
        // Only a preview, so no stock is added twice. It shows that names and codes came back
        // exactly enough to be matched, including the product without a barcode.
        QCOMPARE(again.restockCount, 6);
    }
};

// Runs the tests under a QCoreApplication, so they need no display. The moc file is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestProductImport)
#include "tst_product_import.moc"
