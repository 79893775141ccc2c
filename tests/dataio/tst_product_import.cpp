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

QByteArray windows1256(const QString &text)
{
    QStringEncoder encoder("windows-1256");
    return encoder(text);
}

QByteArray utf16WithBom(const QString &text)
{
    QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return encoder(text);
}

ProductImport::Preview previewOf(const QByteArray &bytes)
{
    return waitForTask(
        DataManager::previewImport(ProductImport::read(bytes, DataIoWords::importWords())));
}

QString writeFile(const QString &dir, const QString &name, const QByteArray &bytes)
{
    QFile file(dir + u'/' + name);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return file.fileName();
}

QList<Product> storedProducts()
{
    QList<Product> all;
    for (int page = 0;; ++page) {
        const QList<Product> some = TestTasks::run(DataManager::getProducts({}, page, {}));
        all += some;
        if (some.size() < 50)
            return all;
    }
}

// Products without their keys, for comparing two files.
QList<Product> withoutIds(QList<Product> products)
{
    for (Product &p : products)
        p.id.reset();
    return products;
}

} // namespace

Q_DECLARE_METATYPE(ProductImport::Preview)

class TestProductImport : public QObject
{
    Q_OBJECT

private slots:
    void readsFilesAsSpreadsheetsSaveThem_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<double>>("sellingPrices");
        QTest::addColumn<QStringList>("categories");
        QTest::addColumn<QStringList>("ignored");

        QTest::newRow("UTF-8 without a mark, commas, English, quotes with separators and line breaks")
            << QByteArray("Product Name,Quantity,Purchase Price,Selling Price,Barcode,Category\r\n"
                          "\"Cable, 1 m \"\"fast\"\"\",3,100,150.5,,Accessories\r\n"
                          "\"Screen\nwith frame\",1,900,1200,SC1,spare_parts\r\n")
            << QStringList{QStringLiteral("Cable, 1 m \"fast\""), QStringLiteral("Screen\nwith frame")}
            << QList<double>{150.5, 1200} << QStringList{QStringLiteral("accessories"), QStringLiteral("spare_parts")}
            << QStringList{};
        QTest::newRow("UTF-8 with a mark, semicolons, French, decimal comma")
            << QByteArray("\xEF\xBB\xBFNom du produit;Quantité;Prix d'achat;Prix de vente;Catégorie;Fournisseur\r\n"
                          "Écran;2;1500,5;2500,25;Pièces détachées;Alger\r\n")
            << QStringList{QStringLiteral("Écran")} << QList<double>{2500.25}
            << QStringList{QStringLiteral("spare_parts")} << QStringList{QStringLiteral("Fournisseur")};
        QTest::newRow("Windows-1256, Arabic")
            << windows1256(QStringLiteral("اسم المنتج,الكمية,سعر الشراء,سعر البيع,الفئة\r\n"
                                          "شاحن سريع,4,800,1500,الإكسسوارات\r\nهاتف,1,20000,25000,الهواتف\r\n"))
            << QStringList{QStringLiteral("شاحن سريع"), QStringLiteral("هاتف")} << QList<double>{1500, 25000}
            << QStringList{QStringLiteral("accessories"), QStringLiteral("phones")} << QStringList{};
        QTest::newRow("tabs, plain English words in any case and order, keys as categories")
            << QByteArray(" CATEGORY \tselling price\tname\tPurchase price\tNotes\n"
                          "phones\t300\tPhone A\t200\told stock\n\t\t\t\t\n")
            << QStringList{QStringLiteral("Phone A")} << QList<double>{300} << QStringList{QStringLiteral("phones")}
            << QStringList{QStringLiteral("Notes")};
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
        InventoryFixture db;
        const ProductImport::Preview preview = previewOf(bytes);
        QCOMPARE(preview.ignoredColumns, ignored);
        QCOMPARE(preview.rows.size(), names.size());
        QCOMPARE(preview.newCount, names.size());
        for (int i = 0; i < names.size(); ++i) {
            QCOMPARE(preview.rows[i].verdict, Verdict::New);
            QCOMPARE(preview.rows[i].product.name, names[i]);
            QCOMPARE(preview.rows[i].product.sellingPrice, sellingPrices[i]);
            QCOMPARE(preview.rows[i].product.category, categories[i]);
        }
    }

    void filesThatAreNoProductListAreRefused()
    {
        const struct {
            QByteArray bytes;
            ProductImport::FileError::Kind kind;
        } cases[] = {
            {"", ProductImport::FileError::Kind::Empty},
            {"customer,phone\nAli,0550\n", ProductImport::FileError::Kind::MissingColumns},
            {"name,selling price\nA,5\n", ProductImport::FileError::Kind::MissingColumns},
        };
        for (const auto &c : cases) {
            try {
                ProductImport::read(c.bytes, DataIoWords::importWords());
                QFAIL(c.bytes.constData());
            } catch (const ProductImport::FileError &error) {
                QCOMPARE(error.kind(), c.kind);
            }
        }
    }

    void judgesEveryRowAndImportsTheAcceptedOnes()
    {
        InventoryFixture db;
        QVERIFY(db.exec(QStringLiteral(
            "INSERT INTO products (id, name, quantity, purchasePrice, sellingPrice, barcode, category) VALUES "
            "(1, 'Battery', 5, 1500, 2500, 'B1', 'spare_parts'), (2, 'Case', 3, 800, 1500, NULL, 'accessories')")));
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
            QCOMPARE(preview.rows[i].rowNumber, i + 2);
            QCOMPARE(preview.rows[i].verdict, expected[i].verdict);
            QCOMPARE(preview.rows[i].refusal, expected[i].refusal);
        }
        QCOMPARE(preview.rows[8].duplicateOf, 9);
        QCOMPARE(preview.rows[11].duplicateOf, 12);
        // The verdicts in the owner's language, from the translation table.
        QCOMPARE(DataIoWords::verdictText(preview.rows[3], QStringLiteral("fr")),
                 QStringLiteral("Refusé : une quantité négative (-3)"));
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

    void aFailureMidImportLeavesTheFileAsItWas()
    {
        InventoryFixture db;
        db.addProduct(1, QStringLiteral("Kept"), 1, 10, 20);
        // The third new row fails inside the transaction.
        QVERIFY(db.exec(QStringLiteral("CREATE TRIGGER boom BEFORE INSERT ON products WHEN NEW.name = 'C' "
                                       "BEGIN SELECT RAISE(ABORT, 'disk gone'); END")));
        const QString path = writeFile(db.dir(), QStringLiteral("list.csv"),
                                       "name,quantity,purchase price,selling price,category\n"
                                       "Kept,4,10,20,spare_parts\nA,1,1,2,phones\nB,1,1,2,phones\nC,1,1,2,phones\n");
        const QList<Product> before = storedProducts();

        ProductImportState state;
        checkModelContract(&state);
        I18n::instance()->setLanguage(QStringLiteral("en"));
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

        TestTasks::run(state.runImport());
        QCOMPARE(failed.count(), 1);
        QVERIFY2(failed.first().first().toString().contains(QStringLiteral("nothing was changed")),
                 qPrintable(failed.first().first().toString()));
        QCOMPARE(imported.count(), 0);
        QCOMPARE(state.phase(), ProductImportState::Phase::Previewed);
        QCOMPARE(storedProducts(), before);

        // Without the fault the same preview goes in whole.
        QVERIFY(db.exec(QStringLiteral("DROP TRIGGER boom")));
        TestTasks::run(state.runImport());
        QCOMPARE(imported.count(), 1);
        QCOMPARE(imported.first().mid(0, 3), (QVariantList{3, 1, 0}));
        QCOMPARE(state.progress(), 1.0);
        QCOMPARE(InventoryFixture::productCount(), 4);
        QCOMPARE(InventoryFixture::product(1)->quantity, 5);
    }

    void aFileThatIsNoListIsReportedInTheOwnersLanguage()
    {
        InventoryFixture db;
        ProductImportState state;
        checkModelContract(&state);
        I18n::instance()->setLanguage(QStringLiteral("fr"));
        QSignalSpy refused(&state, &ProductImportState::fileRefused);
        TestTasks::run(state.readPreview(writeFile(db.dir(), QStringLiteral("x.csv"), "a,b\n1,2\n")));
        QCOMPARE(refused.count(), 1);
        QCOMPARE(refused.first().at(0).value<ProductImportState::FileProblem>(),
                 ProductImportState::FileProblem::MissingColumns);
        QVERIFY(refused.first().at(1).toString().startsWith(QStringLiteral("Le fichier n'a pas")));
        QCOMPARE(state.phase(), ProductImportState::Phase::Idle);
        TestTasks::run(state.readPreview(db.dir() + QStringLiteral("/missing.csv")));
        QCOMPARE(refused.last().at(0).value<ProductImportState::FileProblem>(),
                 ProductImportState::FileProblem::Unreadable);
    }

    void exportedProductsImportAsTheSameProducts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("ar") << QStringLiteral("ar");
        QTest::newRow("fr") << QStringLiteral("fr");
    }

    void exportedProductsImportAsTheSameProducts()
    {
        QFETCH(QString, language);
        QTemporaryDir files;
        const QString path = files.filePath(QStringLiteral("products.csv"));
        QList<Product> original;
        {
            InventoryFixture db;
            QVERIFY(db.exec(QString::fromUtf8(
                "INSERT INTO products (name, quantity, purchasePrice, sellingPrice, barcode, category) VALUES "
                "('=SUM(A1)', 1, 0.1, 0.30000000000000004, '+213', 'phones'),"
                "('-ve cable; \"long\"', 0, 12.5, 20, '@x', 'accessories'),"
                "('شاشة ايفون 13\n(أصلية)', 7, 8000, 12000, 'BAR1', 'spare_parts'),"
                "('Étui, cuir', 2, 1e-7, 123456789.125, NULL, 'accessories')")));
            original = storedProducts();
            QCOMPARE(waitForTask(startExport(DataExport::Kind::Products, path, language, {}, {}, {})), qint64(4));
        }
        InventoryFixture other;
        const ProductImport::Preview preview = waitForTask(
            DataManager::previewImport(ProductImport::readFile(path, DataIoWords::importWords())));
        QCOMPARE(preview.newCount, 4);
        waitForTask(DataManager::importProducts(preview, nullptr));
        QCOMPARE(withoutIds(storedProducts()), withoutIds(original));
    }
};

QTEST_GUILESS_MAIN(TestProductImport)
#include "tst_product_import.moc"
