/*
 * Checks barcode numbers, printed labels and receipts by their results. Check digits and free
 * in-store codes are compared directly, the latter against products stored in a test database.
 * Labels and receipts are written as PDF files into a temporary folder and read back with external
 * programs: pages become pictures for a barcode reader, and the text is extracted to look for what
 * must and must not be printed. These programs have to be installed, which is checked before the
 * first test.
 */
#include "data_manager.h"
#include "ean13.h"
#include "label_pdf.h"
#include "label_sheet.h"
#include "receipt.h"
#include "receipt_pdf.h"
#include "test_database.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace
{
// Returns the program's standard output, or an empty string if it cannot start or takes longer
// than a minute. The exit code is not looked at, so a failure shows up as missing output in the
// caller's comparison.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(60000))
        return {};
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// Each page's symbols as zbarimg reads them from a 300 dpi picture: "EAN-13:..."
QList<QSet<QString>> decodePages(const QString &pdf, const QString &folder)
{
    // The output text is not needed here: the result is one picture per page, named with the
    // prefix "page" in the given folder.
    run(u"pdftoppm"_s, {u"-r"_s, u"300"_s, u"-png"_s, pdf, folder + u"/page"_s});
    QList<QSet<QString>> pages;
    // Sorted by name so that list positions follow page order. The folder should hold no pictures
    // from an earlier document, as they would be counted as pages.
    const QStringList files = QDir(folder).entryList({u"page*.png"_s}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        const QStringList lines = run(u"zbarimg"_s, {u"-q"_s, folder + u"/"_s + file}).split(u'\n', Qt::SkipEmptyParts);
        // A set drops repeats: two copies of a label on one page count once. A page with no
        // readable symbol still adds an empty set, so the number of pages stays right.
        pages.append(QSet<QString>(lines.begin(), lines.end()));
    }
    return pages;
}

Product product(const QString &name, const QString &barcode, double price)
{
    Product p;
    p.name = name;
    p.category = u"accessories"_s;
    p.quantity = 5;
    // An unusual amount that no selling price here matches, so finding it in the printed text can
    // only mean that the cost was printed.
    p.purchasePrice = 123.45;
    p.sellingPrice = price;
    // Without a code the field keeps its default instead of being given an empty string.
    if (!barcode.isEmpty())
        p.barcode = barcode;
    return p;
}
} // namespace

class TestLabels : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests. A failure here makes Qt Test skip the others, and the message
    // names the absent program.
    void initTestCase()
    {
        for (const char *tool : {"pdftoppm", "zbarimg", "pdftotext"})
            QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(), tool);
    }

    void checkDigit_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("valid");
        // The first twelve digits are weighted 1, 3, 1, 3 and so on. Here they add up to 89, and 1
        // is needed to reach 90, so the last digit must be 1; the same code ending in 2 is refused
        // below.
        QTest::newRow("printed on a box") << u"4006381333931"_s << true;
        QTest::newRow("in-store") << u"2000000000015"_s << true;
        QTest::newRow("wrong check digit") << u"4006381333932"_s << false;
        QTest::newRow("twelve digits") << u"400638133393"_s << false;
        QTest::newRow("a letter") << u"40063813339A1"_s << false;
        // Thirteen characters that Unicode counts as digits: a check based on QChar::isDigit would
        // let them through, but just 0 to 9 are accepted.
        QTest::newRow("Arabic-Indic digits") << u"٤٠٠٦٣٨١٣٣٣٩٣١"_s << false;
    }
    void checkDigit()
    {
        QFETCH(QString, code);
        QFETCH(bool, valid);
        QCOMPARE(Ean13::isValid(code), valid);
    }

    // The free code is after the highest in use, never one a product has,
    // whatever check digit a typed code carries.
    void freeInStoreCodeIsUnique()
    {
        TestDatabase db;
        QString code = TestTasks::run(DataManager::findFreeInStoreCode());
        // An in-store code is 2, an eleven-digit serial and a check digit. For serial 1 the
        // weighted sum is 2 + 3 = 5, so the check digit is 5.
        QCOMPARE(code, u"2000000000015"_s);
        TestTasks::run(DataManager::addProduct(product(u"a"_s, code, 1)));
        // Typed by hand with a wrong check digit: its serial is taken all the same.
        TestTasks::run(DataManager::addProduct(product(u"b"_s, u"2000000000090"_s, 1)));
        TestTasks::run(DataManager::addProduct(product(u"c"_s, u"BAR100001"_s, 1)));
        code = TestTasks::run(DataManager::findFreeInStoreCode());
        // Serial 9 is the highest in use, as "BAR100001" is no in-store code, so serial 10
        // follows. Its weighted sum is 2 + 1 = 3, which gives check digit 7.
        QCOMPARE(code, u"2000000000107"_s);
        QVERIFY(Ean13::isValid(code));
        // The end of the range taken: the lowest free serial.
        TestTasks::run(DataManager::addProduct(product(u"d"_s, Ean13::inStoreCode(99999999999), 1)));
        // 99999999999 is the largest eleven-digit serial, so there is no next one. The search
        // falls back to the lowest gap: 1 is taken, 2 is free.
        QCOMPARE(TestTasks::run(DataManager::findFreeInStoreCode()), Ean13::inStoreCode(2));
    }

    // Every label decodes to its product's code, as EAN-13 for a valid
    // thirteen-digit code and Code 128 otherwise, on both layouts; a product
    // without a barcode is left out and counted.
    void labelsDecodeToTheirCodes_data()
    {
        // The layout travels as an int, which Qt Test can store without registering the enum as a
        // metatype.
        QTest::addColumn<int>("layout");
        QTest::newRow("A4 sheet") << int(LabelLayout::A4Sheet);
        QTest::newRow("roll") << int(LabelLayout::Roll);
    }
    void labelsDecodeToTheirCodes()
    {
        QFETCH(int, layout);
        const QList<Product> products = {
            product(u"شاحن سريع سامسونج"_s, u"2000000000015"_s, 2500),
            product(u"Coque silicone"_s, u"BAR100001"_s, 800),
            product(u"Écouteurs"_s, u"4006381333931"_s, 1200.5),
            product(u"Sans code"_s, QString(), 100),
        };
        // Two copies of each label: three products with a code give six labels, and the fourth
        // product is counted in leftOut.
        const LabelSheet sheet = LabelSheet::forProducts(products, 2, u"محل النور"_s, u"ar"_s);
        QCOMPARE(sheet.leftOut, 1);
        QCOMPARE(sheet.labels.size(), 6);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"labels.pdf"_s);
        LabelPdf::write(sheet, LabelLayout(layout), path);

        const QList<QSet<QString>> pages = decodePages(path, dir.path());
        // The reader puts the symbol type before the code, so this checks the chosen barcode type
        // as well as the number.
        const QSet<QString> all = {u"EAN-13:2000000000015"_s, u"CODE-128:BAR100001"_s, u"EAN-13:4006381333931"_s};
        if (LabelLayout(layout) == LabelLayout::A4Sheet) {
            // The six labels share one sheet, and the set reduces the two copies of each code to
            // three entries.
            QCOMPARE(pages.size(), 1);
            QCOMPARE(pages.first(), all);
        } else {
            // On a roll each label has its own page, with exactly one symbol.
            QCOMPARE(pages.size(), 6);
            for (int i = 0; i < 6; ++i)
                QCOMPARE(pages.at(i).size(), 1);
            // Copies of a label follow each other, so pages 0, 2 and 4 hold the first copy of each
            // product; joined, they must give the three codes.
            QCOMPARE(pages.at(0) + pages.at(2) + pages.at(4), all);
        }

        // The text: shop, name, selling price; never what it cost.
        const QString text = run(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, path, u"-"_s});
        QVERIFY2(text.contains(u"Coque silicone"_s) && text.contains(u"800.00"_s) && text.contains(u"1200.50"_s),
                 qPrintable(text));
        QVERIFY2(text.contains(u"BAR100001"_s) && text.contains(u"2000000000015"_s), qPrintable(text));
        QVERIFY2(!text.contains(u"123.45"_s), qPrintable(text));
    }

    // One receipt for three sales: each line and the total, never a
    // purchase price or a profit.
    void severalSalesOnOneReceipt()
    {
        QList<Sale> sales;
        const QStringList names = {u"Coque silicone"_s, u"Chargeur 25W"_s, u"Verre trempé"_s};
        const QList<double> prices = {800, 1500, 450.5};
        for (int i = 0; i < 3; ++i) {
            Sale s;
            s.id = 40 + i;
            s.productName = names.at(i);
            s.sellingPrice = prices.at(i);
            // As with the labels, a cost that appears nowhere else. The first sale's profit
            // becomes 800 - 99.99 = 700.01, which is searched for below.
            s.purchasePrice = 99.99;
            s.profit = prices.at(i) - 99.99;
            s.quantity = 1;
            s.date = Moment(QDateTime(QDate(2026, 12, 17), QTime(10, i)));
            sales.append(s);
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(u"sales.pdf"_s);
        // Both paper sizes write to the same path, so the text has to be read before the next pass
        // replaces the file.
        for (const ReceiptPaper paper : {ReceiptPaper::Roll80mm, ReceiptPaper::A5}) {
            ReceiptPdf::write(Receipt::forSales(sales, {u"Tellivan Phones"_s, {}, {}}, u"fr"_s), paper, path);
            const QString text = run(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, path, u"-"_s});
            for (int i = 0; i < 3; ++i) {
                QVERIFY2(text.contains(names.at(i)), qPrintable(text));
                // Quantity and price with two decimals, for example "1 × 450.50" for the third
                // sale.
                QVERIFY2(text.contains(u"1 × %1"_s.arg(prices.at(i), 0, 'f', 2)), qPrintable(text));
            }
            // 800 + 1500 + 450.5 = 2750.5, printed with two decimals; "Total" is the label
            // expected for French.
            QVERIFY2(text.contains(u"Total"_s) && text.contains(u"2750.50"_s), qPrintable(text));
            QVERIFY2(!text.contains(u"99.99"_s) && !text.contains(u"700.01"_s), qPrintable(text));
        }
    }
};

// Unlike the guiless variant, this creates a GUI application when Qt's GUI module is linked.
QTEST_MAIN(TestLabels)
#include "tst_labels.moc"
