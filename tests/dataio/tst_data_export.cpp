// The exports: CSV files in the form a spreadsheet reads in each language,
// the spreadsheet formula guard, the period workbook read back by openpyxl,
// and the export flow's password decision.
#include "csv_table.h"
#include "data_export_state.h"
#include "data_io_words.h"
#include "error_texts.h"
#include "future_wait.h"
#include "i18n.h"
#include "immutable.h"
#include "privacy_mode.h"
#include "test_database.h"
#include "translations.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>
#include <optional>

namespace
{

// Reads without the Text flag, so "\r\n" and the byte order mark come back as they are on disk and
// can be compared byte for byte. A file that cannot be opened reads as empty.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// A shop with two sales and two repairs on 5 March 2024 and one of each on
// 6 March, whose texts try every opening a spreadsheet would run.
void fillShop(const TestDatabase &db)
{
    waitForTask(DataManager::getProductsCount({}, {})); // creates the file
    // The tables are emptied first so that row counts are exact. Each row has a purpose: the
    // fractions of a second (.045 and .000120) must vanish from the exported dates, the third sale
    // sits at midnight just past 5 March to test the end of a period, and the notes hold NULL,
    // 'ok' and '' because CSV writes NULL as nothing and '' as a pair of quotes. fromUtf8 keeps
    // the Arabic product name intact.
    QVERIFY(db.exec(QString::fromUtf8(
        "DELETE FROM products; DELETE FROM sales; DELETE FROM repairs;"
        "INSERT INTO sales (productId, productName, purchasePrice, sellingPrice, profit, date, quantity, isForRepair) "
        "VALUES (1, '=HYPERLINK(\"x\")', 1500, 2500, 1000, '2024-03-05T09:07:02.045', 1, 0),"
        "(2, 'شاحن, \"سريع\"', 800, 1500.5, 0, '2024-03-05T18:00:00.000120', 2, 1),"
        "(3, 'next day', 10, 20, 10, '2024-03-06T00:00:00.000', 1, 0);"
        "INSERT INTO repairs (customerName, customerPhone, phoneType, reason, notes, totalPrice, paidAmount, "
        "remainingAmount, date, isCompleted) VALUES "
        "('@admin', '+213550', 'iPhone', '-cracked', NULL, 5000, 3000, 2000, '2024-03-05T10:00:00.000', 0),"
        "('Lina', '0661', 'Pixel', 'battery', 'ok', 3000, 3000, 0, '2024-03-05T11:00:00.000', 1),"
        "('Later', '0770', 'Oppo', 'screen', '', 1000, 500, 500, '2024-03-06T11:00:00.000', 0);")));
}

// Passed as both first and last day of a span. Both ends count, so day to day takes in the two
// sales of 5 March and leaves out the one at 00:00 on 6 March.
const QDate day(2024, 3, 5);

// A small file system of its own (tmpfs, as root) filled to the last byte,
// unmounted at the end of the scope; isMounted() false where mounting is not
// allowed.
class FullDisk
{
public:
    // Mounts first and fills afterwards, so the filler lands on the small disk. The filler file
    // closes when the constructor ends; left open, it would keep the mount busy and umount would
    // fail.
    explicit FullDisk(const QString &folder) : m_folder(folder)
    {
        QDir().mkpath(folder);
        // execute() waits for the program and returns its exit code, or a negative number if it
        // cannot start or crashes. Comparing with 0 treats a refused mount and an absent mount
        // command alike.
        m_mounted = QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                                                QStringLiteral("-o"), QStringLiteral("size=64k"),
                                                                QStringLiteral("tmpfs"), folder}) == 0;
        // Without this return the loop below would fill the real disk that holds the folder.
        if (!m_mounted)
            return;
        QFile filler(folder + QStringLiteral("/filler"));
        // Unbuffered, so that write() itself reports a full disk. With a buffer it would accept
        // the block and the failure would only show at a later flush.
        filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        const QByteArray block(1024, 'f');
        // Ends at the first block that is not written whole, be it a short write or -1. With 64k
        // of space and 1024-byte blocks that takes at most 64 full blocks.
        while (filler.write(block) == block.size()) {
        }
    }
    // Unmounts only what this object mounted, also when a test leaves early through a failed check
    // or a skip.
    ~FullDisk()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {m_folder});
    }
    bool isMounted() const { return m_mounted; }

private:
    QString m_folder;
    bool m_mounted = false;
};

} // namespace

// Lets a QTest data column hold a DataError::Kind, as howAnExportMayFail_data() needs. The macro
// has to stand at global scope, hence its place after the anonymous namespace.
Q_DECLARE_METATYPE(DataError::Kind)

class TestDataExport : public QObject
{
    Q_OBJECT

private slots:
    // The expected files are whole, byte for byte, so a change to a header, a separator or the
    // quoting has to be made here too. An empty openRepairsFile tells the test to skip the repairs
    // part.
    void csvTakesTheFormOfTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArray>("salesFile");
        QTest::addColumn<QByteArray>("openRepairsFile");
        // French writes 1500,5 with a decimal comma, so the fields are parted by semicolons.
        // Quotes inside a text are doubled, and '=HYPERLINK("x") and '@admin carry the guarding
        // apostrophe while +213550 does not. Sales come oldest first and open repairs newest
        // first. The NULL notes of @admin give ;; and the empty notes of Later give ;"";.
        QTest::newRow("fr: semicolons, French headers")
            << QStringLiteral("fr")
            << QByteArray("\xEF\xBB\xBF\"Date\";\"Nom du produit\";\"Quantité\";\"Prix d'achat\";\"Prix de vente\";"
                          "\"Profit\";\"Pour réparation\"\r\n"
                          "2024-03-05 09:07:02;\"'=HYPERLINK(\"\"x\"\")\";1;1500,0;2500,0;1000,0;\"Non\"\r\n"
                          "2024-03-05 18:00:00;\"شاحن, \"\"سريع\"\"\";2;800,0;1500,5;0,0;\"Oui\"\r\n")
            << QByteArray("\xEF\xBB\xBF\"Date\";\"Nom du client\";\"Téléphone client\";\"Type de téléphone\";"
                          "\"Raison de la réparation\";\"Remarques\";\"Prix de réparation\";\"Montant payé\";"
                          "\"Montant restant\";\"Statut\"\r\n"
                          "2024-03-06 11:00:00;\"Later\";\"0770\";\"Oppo\";\"screen\";\"\";1000,0;500,0;500,0;"
                          "\"En cours\"\r\n"
                          "2024-03-05 10:00:00;\"'@admin\";\"+213550\";\"iPhone\";\"'-cracked\";;5000,0;"
                          "3000,0;2000,0;\"En cours\"\r\n");
        // Amounts keep the decimal point here, so a comma can part the fields; the comma inside
        // the second product name is harmless because texts are quoted.
        QTest::newRow("ar: commas, Arabic headers")
            << QStringLiteral("ar")
            << QByteArray("\xEF\xBB\xBF\"التاريخ\",\"اسم المنتج\",\"الكمية\",\"سعر الشراء\",\"سعر البيع\","
                          "\"الربح\",\"للتصليح\"\r\n"
                          "2024-03-05 09:07:02,\"'=HYPERLINK(\"\"x\"\")\",1,1500.0,2500.0,1000.0,\"لا\"\r\n"
                          "2024-03-05 18:00:00,\"شاحن, \"\"سريع\"\"\",2,800.0,1500.5,0.0,\"نعم\"\r\n")
            << QByteArray();
    }

    void csvTakesTheFormOfTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QByteArray, salesFile);
        QFETCH(QByteArray, openRepairsFile);
        TestDatabase db;
        fillShop(db);
        const QString sales = db.dir() + QStringLiteral("/sales.csv");
        // The task gives the number of rows written: two of the three sales fall on the day. It
        // has to finish before the file is read back.
        QCOMPARE(waitForTask(startExport(DataExport::Kind::Sales, sales, language, day, day, {})), qint64(2));
        QCOMPARE(bytesOf(sales), salesFile);
        // The file must be recognised as an earlier export in either language, but only for its
        // own kind: a sales file does not pass as a repairs file.
        QVERIFY(DataIoWords::isEarlierExport(sales, DataExport::Kind::Sales));
        QVERIFY(!DataIoWords::isEarlierExport(sales, DataExport::Kind::Repairs));
        if (openRepairsFile.isEmpty())
            return;
        const QString repairs = db.dir() + QStringLiteral("/repairs.csv");
        // Null dates set no limit, so the repair of 6 March is included. The last argument, false,
        // keeps unfinished repairs only: Later and @admin are written and Lina is left out, which
        // makes 2.
        QCOMPARE(waitForTask(startExport(DataExport::Kind::Repairs, repairs, language, {}, {}, false)), qint64(2));
        // Compared line by line so that a failure shows the line that differs. The sizes are
        // checked first, which keeps expected[i] in range. A header and two rows, each ended by
        // "\n", split into four pieces, the last one empty.
        const QList<QByteArray> lines = bytesOf(repairs).split('\n'), expected = openRepairsFile.split('\n');
        QCOMPARE(lines.size(), expected.size());
        for (qsizetype i = 0; i < lines.size(); ++i)
            QCOMPARE(lines[i], expected[i]);
    }

    void anExportThatFailsLeavesTheOldFile()
    {
        TestDatabase db;
        fillShop(db);
        const QString path = db.dir() + QStringLiteral("/sales.csv");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        // Closing flushes the three bytes to disk, so that the comparison at the end sees a
        // complete old file.
        old.close();
        // With its table gone the export has nothing to read and must fail, although the target
        // path itself is writable.
        QVERIFY(db.exec(QStringLiteral("DROP TABLE sales")));
        db.reopen();
        QVERIFY_THROWS_EXCEPTION(
            DataError, waitForTask(startExport(DataExport::Kind::Sales, path, QStringLiteral("en"), {}, {}, {})));
        QCOMPARE(bytesOf(path), QByteArray("old"));
        // The text "old" is not the start of a sales export, so a stranger's file is not taken for
        // one of ours.
        QVERIFY(!DataIoWords::isEarlierExport(path, DataExport::Kind::Sales));
    }

    // How an export may fail: each case says what is wrong with the folder
    // the owner chose, and names it; the data file is never blamed.
    void howAnExportMayFail_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("place");
        QTest::addColumn<DataError::Kind>("expected");
        // Two file formats times three failures give six rows, named like "csv, full disk". The
        // CSV and the workbook must report the same kind of error for the same trouble.
        for (const auto kind : {DataExportState::Kind::Sales, DataExportState::Kind::Report}) {
            const char *name = kind == DataExportState::Kind::Sales ? "csv" : "workbook";
            QTest::addRow("%s, missing folder", name) << int(kind) << "missing" << DataError::Kind::FolderMissing;
            QTest::addRow("%s, read-only folder", name) << int(kind) << "readonly" << DataError::Kind::FolderNotWritable;
            QTest::addRow("%s, full disk", name) << int(kind) << "full" << DataError::Kind::DiskFull;
        }
    }

    void howAnExportMayFail()
    {
        QFETCH(int, kind);
        QFETCH(QString, place);
        QFETCH(DataError::Kind, expected);
        TestDatabase db;
        fillShop(db);
        const QString folder = db.dir() + QStringLiteral("/chosen");
        // Built only in the case that needs them, and kept alive to the end of the test. Both are
        // declared after db and so destroyed before it: the small disk is unmounted while the
        // database folder still stands.
        std::optional<Immutable> readOnly;
        std::optional<FullDisk> full;
        // The "missing" case enters neither branch, so the chosen folder is never created.
        if (place == u"readonly") {
            QVERIFY(QDir().mkpath(folder));
            readOnly.emplace(folder);
            if (!readOnly->isSet())
                QSKIP("This file system does not make folders immutable for this user");
        } else if (place == u"full") {
            full.emplace(folder);
            if (!full->isMounted())
                QSKIP("A small file system cannot be mounted here");
        }
        const QString path = folder + (kind == int(DataExportState::Kind::Report) ? QStringLiteral("/r.xlsx")
                                                                                   : QStringLiteral("/s.csv"));
        DataExportState state;
        // The spies are attached before the export starts, so that no signal is missed.
        QSignalSpy failed(&state, &DataExportState::failed);
        QSignalSpy exported(&state, &DataExportState::exported);
        state.setSpan(day, day);
        state.start(DataExportState::Kind(kind));
        state.exportTo(QUrl::fromLocalFile(path));
        // wait() only sees signals sent after it begins, so the count also accepts a failure
        // reported during exportTo(). If the export succeeded instead, the third argument of
        // exported is printed as the reason.
        QVERIFY2(failed.wait() || failed.count() == 1, qPrintable(exported.value(0).value(2).toString()));
        const QString message = failed.first().first().toString();
        const QString language = I18n::current();
        QVERIFY2(message.contains(errorText(expected, language)), qPrintable(message));
        QVERIFY2(message.contains(folder), qPrintable(message));
        QVERIFY(!message.contains(errorText(DataError::Kind::ReadOnly, language)));
        // A failed export leaves no partial file. On the full disk this is checked while it is
        // still mounted, since unmounting would hide whatever was left there.
        QVERIFY(!QFileInfo::exists(path));
    }

    // What a spreadsheet would run gets its apostrophe; a phone number or a
    // negative count does not.
    void onlyWhatASpreadsheetWouldRunIsGuarded()
    {
        // A plus or minus directly followed by a number, even one with spaces between its digits,
        // passes unguarded. A sign followed by a letter or a space is guarded, so "-5" is left
        // alone and "- 5" is not. The rows that open with =, @ or a tab are guarded too.
        const struct {
            const char *text;
            bool guarded;
        } cases[] = {
            {"+213 555 12 34", false}, {"+213555123456", false}, {"-5", false},       {"=1+1", true},
            {"@SUM(A1)", true},        {"\tx", true},            {"+HYPERLINK(\"x\")", true},
            {"-cmd|' /C calc'!A0", true}, {"- 5", true},           {"0550", false},
        };
        for (const auto &c : cases)
            QVERIFY2(CsvWrite::needsGuard(c.text) == c.guarded, c.text);
    }

    // A workbook cell holds 32,767 characters and no NUL: a longer text is
    // cut and ends with the mark, a NUL shows as U+FFFD, and the export says
    // how many cells changed.
    void textsAreFittedToTheWorkbookAndSaidSo()
    {
        TestDatabase db;
        fillShop(db);
        // The odd texts are made by SQL itself. char(0) puts a NUL inside the name;
        // hex(zeroblob(20000)) gives 40,000 zeros, turned into 40,000 letters, well above the
        // 32,767 limit. At 12:00 this repair is the latest of the day, and so the last row of the
        // sheet.
        QVERIFY(db.exec(QStringLiteral(
            "INSERT INTO repairs (customerName, customerPhone, phoneType, reason, notes, totalPrice, paidAmount, "
            "remainingAmount, date, isCompleted) VALUES ('Ali' || char(0) || 'Baba', '0555', 'Nokia', 'screen', "
            "replace(hex(zeroblob(20000)), '0', 'n'), 10, 10, 0, '2024-03-05T12:00:00.000', 0)")));
        const QString path = db.dir() + QStringLiteral("/report.xlsx");
        // For a workbook the task gives the number of cells changed, not of rows: here the name
        // and the notes, so 2. The texts from fillShop() fit as they are and add nothing.
        QCOMPARE(waitForTask(startExport(DataExport::Kind::Report, path, QStringLiteral("en"), day, day, {})),
                 qint64(2));
        // The same count becomes the sentence for the owner; a count of 0 gives no sentence at
        // all.
        QVERIFY(changedCellsText(2, QStringLiteral("en")).contains(QStringLiteral("(2)")));
        QVERIFY(changedCellsText(0, QStringLiteral("en")).isEmpty());

        // The script takes the last row of the third sheet and sends back the name, the length of
        // the notes and their last three characters, which avoids passing the long text through
        // the pipe.
        QProcess reader;
        reader.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral(R"(
import json, sys, openpyxl
repairs = openpyxl.load_workbook(sys.argv[1]).worksheets[2]
row = [c.value for c in list(repairs.iter_rows())[-1]]
print(json.dumps({'name': row[1], 'notes': len(row[5]), 'end': row[5][-3:]}))
)"),
                                                          path});
        QVERIFY(reader.waitForFinished(30000));
        // A script error, such as openpyxl not being installed, ends with a non-zero code, and its
        // error output becomes the failure message.
        QVERIFY2(reader.exitCode() == 0, reader.readAllStandardError().constData());
        const QJsonObject got = QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
        QCOMPARE(got[u"name"].toString(), QStringLiteral("Ali\uFFFDBaba"));
        // The mark counts towards the limit: 32,764 characters of text and the three of "[…]" make
        // 32,767.
        QCOMPARE(got[u"notes"].toInt(), 32767);
        QCOMPARE(got[u"end"].toString(), QStringLiteral("[\u2026]"));
    }

    // Arabic sheets open from right to left, English ones from left to right; the flag is expected
    // on each sheet of the book.
    void theWorkbookReadsBackInARealReader_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("ar") << QStringLiteral("ar") << true;
        QTest::newRow("en") << QStringLiteral("en") << false;
    }

    void theWorkbookReadsBackInARealReader()
    {
        QFETCH(QString, language);
        QFETCH(bool, rightToLeft);
        TestDatabase db;
        fillShop(db);
        const QString path = db.dir() + QStringLiteral("/report.xlsx");
        waitForTask(startExport(DataExport::Kind::Report, path, language, day, day, {}));
        // A workbook must be recognised as an earlier export just as a CSV file is.
        QVERIFY(DataIoWords::isEarlierExport(path, DataExport::Kind::Report));

        QProcess reader;
        // The slice [2:8] takes rows 3 to 8 of column B, the six figures, each with its number
        // format. Row 1 holds the period in B1 and C1. Dates are turned into text because JSON has
        // no date type, and one is taken from the repairs count for the header row.
        reader.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral(R"(
import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
out = {'sheets': book.sheetnames, 'rtl': [bool(s.sheet_view.rightToLeft) for s in book.worksheets]}
figures, sales, repairs = book.worksheets
out['figures'] = [[c.value, c.number_format] for c in figures['B'][2:8]]
out['period'] = [figures['B1'].value, figures['C1'].value]
out['sales'] = [[str(c.value) if c.is_date else c.value for c in row] for row in sales.iter_rows()]
out['saleFormats'] = [c.number_format for c in sales[2]]
out['repairs'] = len(list(repairs.iter_rows())) - 1
out['widths'] = [sales.column_dimensions[l].width for l in 'AB']
print(json.dumps(out))
)"),
                                                          path});
        QVERIFY(reader.waitForFinished(30000));
        QVERIFY2(reader.exitCode() == 0, reader.readAllStandardError().constData());
        const QJsonObject got = QJsonDocument::fromJson(reader.readAllStandardOutput()).object();

        // Sheets are checked by position, and the script relies on the same order: figures, sales,
        // repairs. The third carries its translated title.
        QCOMPARE(got[u"sheets"].toArray().at(2).toString(), getTranslation(QStringLiteral("repairs"), language));
        for (const QJsonValue rtl : got[u"rtl"].toArray())
            QCOMPARE(rtl.toBool(), rightToLeft);
        // As the profits screen lists them: repairs, product profit, revenue,
        // capital, total profit, total revenue; each a number in 0.00.
        const double figures[] = {6000, 1000, 2500, 1500, 7000, 8500};
        // The figures follow from fillShop(). Repairs count what was paid: 3000 + 3000 = 6000. The
        // sale marked for a repair is left out of revenue and capital, so the first sale alone
        // gives 2500 and 1500, with a profit of 1000. The totals are 6000 + 1000 = 7000 and 6000 +
        // 2500 = 8500.
        const QJsonArray cells = got[u"figures"].toArray();
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(cells[i].toArray()[0].toDouble(), figures[i]);
            QCOMPARE(cells[i].toArray()[1].toString(), QStringLiteral("0.00"));
        }
        QCOMPARE(got[u"period"].toArray()[0].toString(), QStringLiteral("2024-03-05"));
        const QJsonArray sales = got[u"sales"].toArray();
        // A header and the two sales of the day.
        QCOMPARE(sales.size(), 3);
        QCOMPARE(sales[1].toArray()[0].toString(), QStringLiteral("2024-03-05 09:07:02"));
        QCOMPARE(sales[1].toArray()[1].toString(), QStringLiteral("=HYPERLINK(\"x\")")); // a text cell, never run
        // Column 4 is the price of one piece, so it stays 1500.5 although two were sold.
        QCOMPARE(sales[2].toArray()[4].toDouble(), 1500.5);
        QCOMPARE(got[u"saleFormats"].toArray()[3].toString(), QStringLiteral("0.00"));
        // No filter on completion was given, so the finished and the unfinished repair of the day
        // are both listed.
        QCOMPARE(got[u"repairs"].toInt(), 2);
        // A spreadsheet shows a date as hash marks when its column is too narrow, so the date
        // column needs a minimum width.
        QVERIFY(got[u"widths"].toArray()[0].toDouble() >= 16);
    }

    // Codes a spreadsheet would turn into numbers stay text, NUL characters
    // are written as U+FFFD, and French amounts take the decimal comma.
    void productCodesAndTextsSurviveASpreadsheet()
    {
        TestDatabase db;
        waitForTask(DataManager::getProductsCount({}, {}));
        // The codes cover three cases: leading zeros, which a number would lose; thirteen digits,
        // which a spreadsheet may show in scientific form; and a short plain number, which comes
        // through unharmed.
        QVERIFY(db.exec(QStringLiteral(
            "DELETE FROM products; INSERT INTO products (name, quantity, purchasePrice, sellingPrice, barcode, category) "
            "VALUES ('A' || char(0) || 'B', 1, 1250.5, 2000, '0012345678905', 'phones'),"
            "('C', 2, 1, 2, '6130000000005', 'phones'), ('D', 3, 1, 2, '12345', 'phones')")));
        const QString path = db.dir() + QStringLiteral("/p.csv");
        waitForTask(startExport(DataExport::Kind::Products, path, QStringLiteral("fr"), {}, {}, {}));
        const QList<QByteArray> lines = bytesOf(path).split('\n');
        // The long codes are written as the formula ="0012345678905", whose quotes are doubled
        // again by the CSV quoting. The expected text is split before the B because B is a hex
        // digit and would otherwise be read as part of \xBD. Splitting at "\n" leaves the "\r" at
        // the end.
        QCOMPARE(lines[1], QByteArray("\"A\xEF\xBF\xBD" "B\";1;1250,5;2000,0;\"=\"\"0012345678905\"\"\";\"Téléphones\"\r"));
        QCOMPARE(lines[2], QByteArray("\"C\";2;1,0;2,0;\"=\"\"6130000000005\"\"\";\"Téléphones\"\r"));
        // Five digits without a leading zero need no formula and stay a plain quoted text.
        QCOMPARE(lines[3], QByteArray("\"D\";3;1,0;2,0;\"12345\";\"Téléphones\"\r"));
    }

    // The suggested names in the owner's language, and where a name the
    // dialog returned is written.
    void fileNamesFollowTheOwner()
    {
        DataExportState state;
        // The span appears in the suggested names of sales and reports only; products and repairs
        // are named without dates.
        state.setSpan(day, day);
        const struct {
            const char *language;
            DataExportState::Kind kind;
            const char *name;
        } names[] = {
            {"fr", DataExportState::Kind::Products, "produits.csv"},
            {"fr", DataExportState::Kind::Sales, "ventes-2024-03-05-2024-03-05.csv"},
            {"ar", DataExportState::Kind::Repairs, "التصليحات.csv"},
            {"ar", DataExportState::Kind::Report, "تقرير-2024-03-05-2024-03-05.xlsx"},
            {"en", DataExportState::Kind::Sales, "sales-2024-03-05-2024-03-05.csv"},
        };
        for (const auto &n : names) {
            // The language belongs to the one shared I18n object, so one state gives a different
            // name after each change. English is set again after the loop, as the default name and
            // the message checked below are in English.
            I18n::instance()->setLanguage(QLatin1String(n.language));
            QCOMPARE(state.suggestedFileName(n.kind), QString::fromUtf8(n.name));
        }
        I18n::instance()->setLanguage(QStringLiteral("en"));
        QTemporaryDir dir;
        const QUrl folder = QUrl::fromLocalFile(dir.path());
        // chosenPath() takes no kind of its own: the .csv ending and the default name come from
        // the kind started here.
        state.start(DataExportState::Kind::Sales);
        // A full name is kept, a name without an ending gets .csv, a bare typed name is placed in
        // the folder shown, the folder itself gets the suggested name inside it, and an empty URL
        // gives an empty path.
        const struct {
            QUrl chosen;
            QString path;
        } chosen[] = {
            {QUrl::fromLocalFile(dir.filePath(QStringLiteral("mars.csv"))), dir.filePath(QStringLiteral("mars.csv"))},
            {QUrl::fromLocalFile(dir.filePath(QStringLiteral("mars"))), dir.filePath(QStringLiteral("mars.csv"))},
            {QUrl(QStringLiteral("typed name.csv")), dir.filePath(QStringLiteral("typed name.csv"))},
            {folder, dir.filePath(QStringLiteral("sales-2024-03-05-2024-03-05.csv"))},
            {QUrl(), QString()},
        };
        for (const auto &c : chosen)
            QCOMPARE(state.chosenPath(c.chosen, folder), c.path);
        // Nothing chosen is said, never silent.
        QSignalSpy failed(&state, &DataExportState::failed);
        state.exportTo(QUrl(), folder);
        // Counted without waiting: the refusal is sent during exportTo() itself.
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.first().first().toString(), QStringLiteral("No file was chosen: nothing was exported"));
    }

    void exportsOfHiddenFiguresAskForThePasswordFirst()
    {
        DataExportState state;
        QSignalSpy password(&state, &DataExportState::passwordRequested);
        QSignalSpy file(&state, &DataExportState::fileRequested);
        QSignalSpy refused(&state, &DataExportState::passwordRefused);
        PrivacyMode::instance()->setHideProfits(false);
        state.start(DataExportState::Kind::Sales);
        // With profits shown, start() goes straight to the choice of a file.
        QCOMPARE(file.count(), 1);
        PrivacyMode::instance()->setHideProfits(true);
        state.start(DataExportState::Kind::Repairs); // repairs show no purchase price or profit
        QCOMPARE(file.count(), 2);
        // Three starts ask three times but open no file choice. Each start replaces the one
        // waiting before it, so the report, started last, is the one still pending.
        for (auto kind : {DataExportState::Kind::Products, DataExportState::Kind::Sales, DataExportState::Kind::Report})
            state.start(kind);
        QCOMPARE(password.count(), 3);
        QCOMPARE(file.count(), 2);
        // A wrong password is refused but does not drop the pending export: the next, accepted one
        // still continues it.
        state.confirmPassword(QStringLiteral("wrong"));
        QCOMPARE(refused.count(), 1);
        state.confirmPassword(QStringLiteral("1234"));
        // One accepted password lets one export through, not all three: the count goes from 2 to
        // 3, and the kind is that of the last start.
        QCOMPARE(file.count(), 3);
        QCOMPARE(file.last().at(0).value<DataExportState::Kind>(), DataExportState::Kind::Report);
        // PrivacyMode is shared by the whole process. The next test starts a products export,
        // which would ask for the password if hiding stayed on.
        PrivacyMode::instance()->setHideProfits(false);
    }

    void anExistingFileIsReplacedOnlyOnceTheOwnerSaysSo()
    {
        TestDatabase db;
        fillShop(db);
        const QString path = db.dir() + QStringLiteral("/products.csv");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();

        DataExportState state;
        QSignalSpy asked(&state, &DataExportState::replaceRequested);
        QSignalSpy exported(&state, &DataExportState::exported);
        state.start(DataExportState::Kind::Products);
        state.exportTo(QUrl::fromLocalFile(path));
        // The question comes during exportTo(), before anything is written, and carries the path
        // to be replaced.
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.first().first().toString(), path);
        // Runs the event loop for a moment, so that an export started too early would have time to
        // show itself.
        QTest::qWait(50);
        QCOMPARE(exported.count(), 0);
        QCOMPARE(bytesOf(path), QByteArray("old"));

        state.replaceConfirmed();
        // The writing finishes later, in the event loop, so the new content may only be read after
        // this signal.
        QVERIFY(exported.wait());
        // The byte order mark opens the CSV exports, so its presence shows that "old" was
        // replaced.
        QVERIFY(bytesOf(path).startsWith("\xEF\xBB\xBF"));
        state.replaceConfirmed(); // answered once: a second press writes nothing more
        QTest::qWait(50);
        QCOMPARE(exported.count(), 1);
    }
};

// Runs with a QCoreApplication and no display. The event loop it provides is needed by the signal
// spies and the waits.
QTEST_GUILESS_MAIN(TestDataExport)
#include "tst_data_export.moc"
