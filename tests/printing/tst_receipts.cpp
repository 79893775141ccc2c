/*
 * Takes receipts from a record to the written page and reads them back: a Receipt is built,
 * ReceiptPdf writes it, and the PDF is searched as text through the external pdftotext program or
 * measured through QPdfDocument. The first tests fill the records by hand; later ones go through
 * the screens' state objects over a TestDatabase and look at what ReceiptOffer then holds.
 * ReceiptOffer, I18n and StoreSettingsManager are single objects shared by the whole run, so what
 * one test sets can reach the next. The settings store has to be redirected to a temporary
 * directory before anything touches it.
 */
#include "data_manager.h"
#include "i18n.h"
#include "messages.h"
#include "products_screen_state.h"
#include "receipt.h"
#include "receipt_offer.h"
#include "receipt_pdf.h"
#include "repairs_screen_state.h"
#include "sold_products_screen_state.h"
#include "store_settings_manager.h"
#include "test_database.h"
#include "translations.h"

#include <QDir>
#include <QFile>
#include <QPdfDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace
{
// The leading space belongs to the constant because amounts are built as number + dzd; plain()
// strips it again before the comparison.
const QString dzd = u" د.ج"_s;

// The PDF's text as a reader gets it: pdftotext puts each line back in
// logical order and gives Arabic as presentation forms.
QString pdfText(const QString &path)
{
    QProcess tool;
    // The last "-" makes pdftotext write to standard output instead of a file, and the UTF-8
    // option matches the fromUtf8() below.
    tool.start(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, path, u"-"_s});
    // A tool that cannot start, runs past 20 seconds or exits with an error gives an empty string.
    // A check that some text is absent therefore proves something only beside a check that other
    // text from the same file is present.
    if (!tool.waitForFinished(20000) || tool.exitCode() != 0)
        return {};
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// Text to compare: letters in their plain forms, without direction marks,
// spaces or colons. pdftotext places a colon and a space by where they sit
// on the page rather than where they were typed, so they prove nothing.
// In a left-to-right line it also reads the currency's three characters as
// three words and gives them in page order; they are put back.
QString plain(const QString &text)
{
    // The set holds the direction marks, embeddings and isolates, the byte order mark, the colon
    // and white space. Line breaks go too, so an address printed over two lines compares as one
    // run of characters.
    static const QRegularExpression marks(u"[\\x{200e}\\x{200f}\\x{202a}-\\x{202e}\\x{2066}-\\x{2069}\\x{feff}:\\s]"_s);
    // Compatibility normalisation turns Arabic presentation forms back into ordinary letters. It
    // comes before the currency replacement, which searches for the ordinary ones.
    QString out = text.normalized(QString::NormalizationForm_KC);
    out.remove(marks);
    // Works only once the spaces are gone: the three separate words become the searched run when
    // the marks between them have been removed.
    out.replace(u"ج.د"_s, u"د.ج"_s);
    return out;
}

// With no offset in the text Qt reads it as local time, and the tests expect the same clock
// figures on paper: "2026-03-05T09:07:02" has to read back as 05/03/2026 09:07.
Moment at(const char *iso)
{
    return Moment(QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate));
}

// The address holds a line break. It is still found as one piece, since plain() drops the break
// from the expected and the extracted text alike.
const ReceiptShop shop{u"محل النور للهواتف"_s, u"12 rue Didouche Mourad\nAlger"_s, u"+213 21 00 11 22"_s};

// Labels are looked up rather than spelled out, so rewording a translation needs no change in
// these tests.
QString t(const char *key, const QString &language)
{
    return getTranslation(QString::fromLatin1(key), language);
}
} // namespace

// Owns two temporary directories, one for the settings store and one for the PDFs that tests name
// themselves; both are deleted with the object. Tests that go through the screens write beside
// their own TestDatabase instead.
class TestReceipts : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_config;
    QTemporaryDir m_files;

private slots:
    // Qt Test runs this once before the tests, and a failed check here keeps all of them from
    // running.
    void initTestCase()
    {
        // Before the first QSettings: the store must be the test's own.
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        // Proves that the redirection took effect. With a settings file outside m_config,
        // paperChoiceIsRemembered() would write into the user's own settings.
        QVERIFY(QSettings(u"Tellivan"_s, u"Tellivan"_s).fileName().startsWith(m_config.path()));
        QVERIFY2(!QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty(), "pdftotext (poppler-utils) is needed");
    }

    // Runs after each test and each data row, passed or failed, so an offer left open by a failed
    // check cannot satisfy an isOpen() check in the next one.
    void cleanup()
    {
        ReceiptOffer::instance()->dismiss();
        I18n::instance()->setLanguage(u"ar"_s);
    }

    // Each field reads back in its logical order ("label: value"), Arabic,
    // French and Latin texts alike, and nothing of the purchase price or the
    // profit ever reaches a sale receipt.
    void pdfTextHoldsEveryFieldInOrder_data()
    {
        // The kind picks the branch of the test: "repair" builds a job ticket and anything else a
        // sale. The amount is the price charged, and the notes matter to repairs alone.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("notes");

        // A price of zero gives min(0, 1000) = 0 paid and 0 remaining. This is the one repair row
        // with the completed status; the other three are pending.
        QTest::newRow("ticket, Arabic, Arabic name, zero, no notes")
            << u"repair"_s << u"ar"_s << u"محمد الأمين بن علي"_s << 0.0 << QString();
        // With 1000 paid, 9998999.99 remains, so two amounts of seven digits have to come back
        // whole beside Arabic labels.
        QTest::newRow("ticket, Arabic, Latin name, seven digits, Arabic notes")
            << u"repair"_s << u"ar"_s << u"John O'Brien"_s << 9999999.99 << u"يرجى الاتصال قبل الساعة 17"_s;
        QTest::newRow("ticket, French, French name, seven digits, notes")
            << u"repair"_s << u"fr"_s << u"Zoé Lefèvre-Dupont"_s << 1234567.5 << u"Écran fissuré, garder la coque"_s;
        QTest::newRow("ticket, English, Arabic name, no notes")
            << u"repair"_s << u"en"_s << u"فاطمة الزهراء"_s << 2500.0 << QString();
        QTest::newRow("receipt, Arabic, Latin product, zero")
            << u"sale"_s << u"ar"_s << u"Chargeur USB-C 25W"_s << 0.0 << QString();
        QTest::newRow("receipt, French, Arabic product, seven digits")
            << u"sale"_s << u"fr"_s << u"شاحن سريع"_s << 1234567.0 << QString();
        QTest::newRow("receipt, English, Latin product, seven digits")
            << u"sale"_s << u"en"_s << u"iPhone 13 case"_s << 7654321.25 << QString();
    }

    // Builds the record, lists the pairs it must show and the texts it must not, writes the PDF on
    // the roll and searches the extracted text. A label is joined to its value before the search,
    // so a value printed under the wrong label fails even though both texts are on the page.
    void pdfTextHoldsEveryFieldInOrder()
    {
        QFETCH(QString, kind);
        QFETCH(QString, language);
        QFETCH(QString, name);
        QFETCH(double, amount);
        QFETCH(QString, notes);

        Receipt receipt;
        QList<std::pair<QString, QString>> expected; // label, value
        QStringList forbidden;
        if (kind == u"repair") {
            Repair r;
            r.id = 4021;
            r.customerName = name;
            r.customerPhone = u"0555 12 34 56"_s;
            r.phoneType = u"Samsung Galaxy A52"_s;
            r.reason = u"شاشة مكسورة"_s;
            r.notes = notes;
            r.totalPrice = amount;
            // The advance is capped at the price so that the remaining amount does not go below
            // zero: 2500.0 gives 1000 paid and 1500 left, 0.0 gives 0 and 0.
            r.paidAmount = std::min(amount, 1000.0);
            r.remainingAmount = r.totalPrice - r.paidAmount;
            r.date = at("2026-03-05T09:07:02");
            // Comparing a double with zero is exact here, because the value comes straight from
            // the data row and not from a calculation.
            r.isCompleted = amount == 0.0;
            receipt = Receipt::forRepair(r, shop, language);
            // Amounts are expected with two decimals and no grouping of digits, whatever the
            // language.
            expected = {
                {t("receipt_job_number", language), u"4021"_s},
                {t("date", language), u"05/03/2026 09:07"_s},
                {t("customer_name", language), name},
                {t("customer_phone", language), u"0555 12 34 56"_s},
                {t("phone_type", language), u"Samsung Galaxy A52"_s},
                {t("repair_reason", language), u"شاشة مكسورة"_s},
                {t("total", language), QString::number(amount, 'f', 2) + dzd},
                {t("paid_amount", language), QString::number(r.paidAmount, 'f', 2) + dzd},
                {t("remaining_amount", language), QString::number(r.remainingAmount, 'f', 2) + dzd},
                {t("status", language), t(r.isCompleted ? "completed" : "pending", language)},
            };
            // A job without notes must drop the label as well as the value. plain() removes the
            // added colon, so the label's letters may not appear anywhere in the text.
            if (!notes.isEmpty())
                expected.append({t("notes", language), notes});
            else
                forbidden << t("notes", language) + u":"_s;
        } else {
            Sale s;
            s.id = 77;
            s.productId = 5;
            s.productName = name;
            // 1111.11 occurs in none of the expected fields, so finding its digits on the receipt
            // would point to the purchase price.
            s.purchasePrice = 1111.11;
            s.sellingPrice = amount;
            // Follows from the row's amount: 1234567.0 gives 1233455.89, and 0.0 gives a loss of
            // 1111.11.
            s.profit = amount - s.purchasePrice;
            s.date = at("2026-11-30T23:59:00");
            receipt = Receipt::forSale(s, shop, language);
            // A sale has separate lines for the date and the time, where the repair ticket has
            // both on one. The quantity is expected as 1 although the Sale is given none.
            expected = {
                {t("receipt_sale_number", language), u"77"_s},
                {t("date", language), u"30/11/2026"_s},
                {t("time", language), u"23:59"_s},
                {t("product_name", language), name},
                {t("quantity", language), u"1"_s},
                {t("price", language), QString::number(amount, 'f', 2) + dzd},
            };
            // The forms with one decimal catch an amount printed with less precision, which the
            // longer text would miss: 1233455.89 would then read 1233455.9.
            forbidden << u"1111.1"_s << QString::number(s.profit, 'f', 2) << QString::number(s.profit, 'f', 1)
                      << t("purchase_price", language) << t("profit", language);
        }

        // The data tag names the file, so the rows do not overwrite one another's PDFs.
        const QString path = m_files.filePath(QTest::currentDataTag() + u".pdf"_s);
        ReceiptPdf::write(receipt, ReceiptPaper::Roll80mm, path);
        const QString text = plain(pdfText(path));
        // Stopping here keeps a failed extraction apart from a field that is missing on the
        // receipt.
        QVERIFY2(!text.isEmpty(), "no text could be read back");

        QVERIFY2(text.contains(plain(shop.name)), qPrintable(text));
        QVERIFY2(text.contains(plain(shop.address)), qPrintable(text));
        QVERIFY2(text.contains(plain(shop.phone)), qPrintable(text));
        QVERIFY2(text.contains(plain(t(kind == u"repair" ? "repair_receipt" : "product_receipt", language))),
                 qPrintable(text));
        for (const auto &[label, value] : expected) {
            const QString line = plain(label + u": "_s + value);
            QVERIFY2(text.contains(line), qPrintable(u"missing «%1» in «%2»"_s.arg(line, text)));
        }
        // Checked in both directions: the signature line has to be on a repair ticket and has to
        // be absent from a sale receipt.
        QCOMPARE(text.contains(plain(t("customer_signature", language))), kind == u"repair");
        for (const QString &f : std::as_const(forbidden))
            QVERIFY2(!text.contains(plain(f)), qPrintable(u"«%1» must not be on the receipt: %2"_s.arg(f, text)));
    }

    // The roll is 80 mm wide and as long as its text, on one page; A5 is A5.
    // A ticket shows each unit at its list price with its reduction, the
    // total and how it was paid; the close report keeps the count as typed
    // and the difference.
    void ticketAndCloseReportReadBack_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("Arabic") << u"ar"_s;
        QTest::newRow("French") << u"fr"_s;
    }
    // Writes a ticket on the roll and a drawer's close report on A5, then searches each text for
    // labels joined to their values. No colon is put between them, since plain() takes it out of
    // the page text anyway.
    void ticketAndCloseReportReadBack()
    {
        QFETCH(QString, language);
        Ticket ticket;
        ticket.number = 42;
        ticket.date = at("2026-03-05T18:30:00");
        // The first unit is listed at 30000 and sold at 28500, which has to print as a reduction
        // of -1500.00. The total is 28500 + 1500 = 30000.00: the third line, the one flagged true,
        // is left out of the sum and of the printed lines.
        ticket.lines = {{11, 1, u"Galaxy A15"_s, 30000, 28500, false},
                        {12, 2, u"Coque"_s, 1500, 1500, false},
                        {0, 3, u"Chargeur"_s, 2000, 2000, true}};
        // The payments cover the total exactly, 20000 + 10000 = 30000, and each is looked for
        // under the label of its own method.
        ticket.payments = {{u"cash"_s, 20000}, {u"card"_s, 10000}};
        const QString ticketPath = m_files.filePath(u"ticket-"_s + language + u".pdf"_s);
        ReceiptPdf::write(Receipt::forTicket(ticket, shop, language), ReceiptPaper::Roll80mm, ticketPath);
        const QString text = plain(pdfText(ticketPath));
        for (const QString &part : {plain(t("ticket_number", language) + u"42"_s), plain(u"Galaxy A15"_s),
                                    plain(u"1 × 30000.00"_s + dzd), plain(t("reduction", language) + u"-1500.00"_s + dzd),
                                    plain(t("total", language) + u"30000.00"_s + dzd),
                                    plain(t("method_cash", language) + u"20000.00"_s + dzd),
                                    plain(t("method_card", language) + u"10000.00"_s + dzd)})
            QVERIFY2(text.contains(part), qPrintable(u"missing «%1» in «%2»"_s.arg(part, text)));
        // The loop above has already found other text in the same file, so the absence of this
        // name means something.
        QVERIFY2(!text.contains(u"Chargeur"_s), qPrintable(text));

        DrawerSession session;
        session.id = 3;
        session.opened = at("2026-03-05T08:00:00");
        session.closed = at("2026-03-05T20:00:00");
        // The figures agree with one another: 2000 of float and 20000 taken in cash make 22000
        // expected, the 10000 paid by card stays out of the drawer, and 21997 counted leaves a
        // difference of -3.
        session.openingFloat = 2000;
        session.expected = 22000;
        session.counted = u"21997"_s;
        session.countedAmount = 21997;
        session.difference = -3;
        DrawerFigures figures;
        // Both breakdowns cover the same 30000: 20000 + 10000 by payment method, 28500 + 1500 by
        // category.
        figures.perMethod = {{u"cash"_s, 20000}, {u"card"_s, 10000}};
        figures.perCategory = {{u"phones"_s, 28500}, {u"accessories"_s, 1500}};
        const QString closePath = m_files.filePath(u"close-"_s + language + u".pdf"_s);
        ReceiptPdf::write(Receipt::forDrawerClose(session, figures, shop, language), ReceiptPaper::A5, closePath);
        const QString report = plain(pdfText(closePath));
        for (const QString &part : {plain(t("close_report", language)), plain(t("phones", language) + u"28500.00"_s + dzd),
                                    plain(t("method_card", language) + u"10000.00"_s + dzd),
                                    plain(t("expected_cash", language) + u"22000.00"_s + dzd),
                                    plain(t("counted_amount", language) + u"21997"_s),
                                    plain(t("difference", language) + u"-3.00"_s + dzd)})
            QVERIFY2(report.contains(part), qPrintable(u"missing «%1» in «%2»"_s.arg(part, report)));
    }

    // Writes one job three times, short on the roll, long on the roll and long on A5, and measures
    // the resulting pages.
    void paperGivesThePageSize()
    {
        Repair r;
        r.id = 1;
        r.customerName = u"Ali"_s;
        r.date = at("2026-01-01T10:00:00");
        QPdfDocument pdf;
        const QString shortPath = m_files.filePath(u"short.pdf"_s);
        ReceiptPdf::write(Receipt::forRepair(r, shop, u"ar"_s), ReceiptPaper::Roll80mm, shortPath);
        QCOMPARE(pdf.load(shortPath), QPdfDocument::Error::None);
        QCOMPARE(pdf.pageCount(), 1);
        // Kept past close(), since the page with the long notes is compared with it afterwards.
        const QSizeF shortPage = pdf.pagePointSize(0);
        // PDF sizes are in points of 1/72 inch: 80 / 25.4 * 72 is about 226.77, and half a point
        // of slack absorbs rounding.
        QVERIFY2(qAbs(shortPage.width() - 80 / 25.4 * 72) < 0.5, qPrintable(QString::number(shortPage.width())));
        pdf.close();

        // Forty repeats are far too long for one line of the roll. The text has to wrap, and the
        // extra lines have to show as height on the same single page.
        r.notes = QStringList(40, u"ملاحظة طويلة جدا"_s).join(u' ');
        const QString longPath = m_files.filePath(u"long.pdf"_s);
        ReceiptPdf::write(Receipt::forRepair(r, shop, u"ar"_s), ReceiptPaper::Roll80mm, longPath);
        QCOMPARE(pdf.load(longPath), QPdfDocument::Error::None);
        QCOMPARE(pdf.pageCount(), 1);
        // Much tighter than the check against 80 mm: the width must not depend on the content.
        QVERIFY(qAbs(pdf.pagePointSize(0).width() - shortPage.width()) < 0.01);
        QVERIFY(pdf.pagePointSize(0).height() > shortPage.height());
        pdf.close();

        // The job still carries its long notes here, so the size of the A5 sheet is shown not to
        // follow the text. Only the first page is measured.
        const QString a5Path = m_files.filePath(u"a5.pdf"_s);
        ReceiptPdf::write(Receipt::forRepair(r, shop, u"fr"_s), ReceiptPaper::A5, a5Path);
        QCOMPARE(pdf.load(a5Path), QPdfDocument::Error::None);
        // A5 is 148 x 210 mm, about 420 x 595 points; one point of slack covers the rounding of
        // either side.
        const QSizeF a5 = QPageSize(QPageSize::A5).size(QPageSize::Point);
        QVERIFY(qAbs(pdf.pagePointSize(0).width() - a5.width()) < 1);
        QVERIFY(qAbs(pdf.pagePointSize(0).height() - a5.height()) < 1);
    }

    // A reprint replaces the file and leaves no temporary file beside it; a
    // write that cannot happen throws and leaves nothing.
    void writingReplacesOrFailsWhole()
    {
        // A directory of its own, because the listing further down must hold nothing but the one
        // receipt.
        QTemporaryDir dir;
        // The receipts folder does not exist yet, so the first write has to create it.
        const QString path = dir.filePath(u"receipts/sale-3.pdf"_s);
        Sale s;
        s.id = 3;
        s.productName = u"Écouteurs"_s;
        s.date = at("2026-01-01T10:00:00");
        // The receipt is built with an empty shop, which must not keep it from being written.
        ReceiptPdf::write(Receipt::forSale(s, {}, u"fr"_s), ReceiptPaper::A5, path);
        s.productName = u"Coque"_s;
        ReceiptPdf::write(Receipt::forSale(s, {}, u"fr"_s), ReceiptPaper::A5, path);
        const QString text = plain(pdfText(path));
        QVERIFY(text.contains(u"Coque"_s));
        QVERIFY(!text.contains(plain(u"Écouteurs"_s)));
        // Hidden files are listed as well, since a leftover temporary file could have a name that
        // starts with a dot.
        QCOMPARE(QDir(dir.filePath(u"receipts"_s)).entryList(QDir::Files | QDir::Hidden), QStringList{u"sale-3.pdf"_s});

        // An ordinary file stands where the path needs a folder. Nothing can be created beneath a
        // file whatever rights the user has, so the failure does not depend on permissions.
        QFile blocker(dir.filePath(u"not-a-folder"_s));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY_THROWS_EXCEPTION(ReceiptError, ReceiptPdf::write(Receipt::forSale(s, {}, u"fr"_s), ReceiptPaper::A5,
                                                                 dir.filePath(u"not-a-folder/sale-3.pdf"_s)));
    }

    // The screens' print actions and the offers after a new job or a sale:
    // the file lands in `receipts` beside the data file under its record's id,
    // with the saved store settings and in the interface language.
    void screensWriteAndOfferTheReceipt()
    {
        TestDatabase db;
        // Saved before the first receipt is made, because the shop's name is looked for in its
        // text below.
        QVERIFY(StoreSettingsManager::instance().setSettings({u"Tellivan Phones"_s, u"Oran"_s, u"041 00 00 00"_s}));
        ReceiptOffer *offer = ReceiptOffer::instance();
        I18n::instance()->setLanguage(u"fr"_s);
        // Worked out from the database's path and not asked of ReceiptOffer, so the expected place
        // is independent of the code being tested.
        const QString folder = QFileInfo(db.path()).absolutePath() + u"/receipts"_s;

        // A new job saved from the repair dialog.
        RepairsScreenState repairs;
        TestTasks::run(repairs.loadData());
        // -1 asks for a new job, where a row number would open that job for editing.
        repairs._showRepairDialog(-1);
        // Runs the save to its end before the next line looks at the result. 3000 less the 1000
        // paid leaves the 2000.00 searched for in the ticket.
        TestTasks::run(repairs.saveRepair({{u"customerName"_s, u"Karim"_s},
                                           {u"customerPhone"_s, u"0770 11 22 33"_s},
                                           {u"phoneType"_s, u"Redmi Note 11"_s},
                                           {u"reason"_s, u"Batterie"_s},
                                           {u"totalPrice"_s, u"3000"_s},
                                           {u"paidAmount"_s, u"1000"_s},
                                           {u"notes"_s, QString()}}));
        // The database chooses the id and the list decides the row, so both are found again
        // through the customer's name.
        std::optional<qint64> jobId;
        int jobRow = -1;
        for (int row = 0; row < repairs.repairs().size(); ++row)
            if (repairs.repairs().at(row).customerName == u"Karim") {
                jobId = repairs.repairs().at(row).id;
                jobRow = row;
            }
        // Ends the test here if the job was not listed; reading *jobId below needs a value.
        QVERIFY(jobId);
        QVERIFY(offer->isOpen());
        // The French file ends in -fr while the Arabic one has no suffix, which is what lets both
        // sit in the folder for the same job.
        QCOMPARE(offer->filePath(), folder + u"/repair-%1-fr.pdf"_s.arg(*jobId));
        QString text = plain(pdfText(offer->filePath()));
        QVERIFY2(text.contains(plain(u"Tellivan Phones"_s)) && text.contains(plain(u"Reçu de réparation"_s)) &&
                     text.contains(u"Karim"_s) && text.contains(plain(u"2000.00 د.ج"_s)),
                 qPrintable(text));
        offer->dismiss();

        // The card's print action, in another language, writes a file of
        // its own: the French ticket already given stays.
        I18n::instance()->setLanguage(u"ar"_s);
        // Takes the row found above and not the id, so it relies on the list not having been
        // reloaded since.
        repairs._printRepair(jobRow);
        QVERIFY(offer->isOpen());
        QCOMPARE(offer->filePath(), folder + u"/repair-%1.pdf"_s.arg(*jobId));
        QVERIFY(plain(pdfText(offer->filePath())).contains(plain(u"وصل تصليح"_s)));
        QVERIFY(plain(pdfText(folder + u"/repair-%1-fr.pdf"_s.arg(*jobId))).contains(plain(u"Reçu de réparation"_s)));
        offer->dismiss();

        // A sale from the products screen, then its card's print action.
        Product p;
        p.name = u"Coque silicone"_s;
        p.category = u"accessories"_s;
        p.quantity = 3;
        // Selling at 800 what cost 300 makes a profit of 500. The receipt is searched for the
        // price and for the absence of the other two figures.
        p.purchasePrice = 300;
        p.sellingPrice = 800;
        TestTasks::run(DataManager::addProduct(p));
        ProductsScreenState products;
        TestTasks::run(products.loadData());
        // The listed copy carries the id that the database gave the product. If no name matches,
        // the check after the loop ends the test.
        Product stored;
        for (const Product &listed : products.products())
            if (listed.name == p.name)
                stored = listed;
        QVERIFY(stored.id);
        // The flag marks the unit as taken for a repair, which records a sale but must not open an
        // offer. The call after it sells the same product in the ordinary way.
        TestTasks::run(products.sell(stored, true));
        QVERIFY2(!offer->isOpen(), "a part taken for a repair has no receipt of its own");
        TestTasks::run(products.sell(stored, false));
        QVERIFY(offer->isOpen());
        const QString salePath = offer->filePath();
        QVERIFY(salePath.startsWith(folder + u"/sale-"_s));
        text = plain(pdfText(salePath));
        QVERIFY2(text.contains(plain(u"Coque silicone"_s)) && text.contains(plain(u"800.00 د.ج"_s)), qPrintable(text));
        QVERIFY(!text.contains(u"300"_s) && !text.contains(u"500"_s));
        offer->dismiss();
        // Removed so that a file left by the products screen cannot satisfy the exists() check at
        // the end.
        QVERIFY(QFile::remove(salePath));

        SoldProductsScreenState sold;
        TestTasks::run(sold.loadSales());
        // Two sales although only one receipt was offered: the unit taken for a repair is counted
        // as well.
        QCOMPARE(sold.sales().size(), 2);
        const Sale sale = sold.sales().first();
        sold._printSale(0);
        QVERIFY(offer->isOpen());
        QCOMPARE(offer->filePath(), folder + u"/sale-%1.pdf"_s.arg(*sale.id));
        QVERIFY(QFile::exists(offer->filePath()));
    }

    // Checked sales print on one receipt named after the smallest id and
    // the count; a sale with the offer turned off opens none.
    void checkedSalesAndTheOfferSetting()
    {
        TestDatabase db;
        StoreSettings settings;
        settings.offerReceiptAfterSale = false;
        QVERIFY(StoreSettingsManager::instance().setSettings(settings));
        ReceiptOffer *offer = ReceiptOffer::instance();
        Product p;
        p.name = u"Coque"_s;
        p.category = u"accessories"_s;
        p.quantity = 5;
        p.sellingPrice = 800;
        TestTasks::run(DataManager::addProduct(p));
        ProductsScreenState products;
        TestTasks::run(products.loadData());
        // The first product is fetched anew on each pass, so each sale starts from the row as the
        // screen holds it at that moment.
        for (int i = 0; i < 3; ++i)
            TestTasks::run(products.sell(products.products().first(), false));
        QVERIFY(!offer->isOpen());
        // Puts the default settings back before the printing below, which expects an offer to
        // open.
        QVERIFY(StoreSettingsManager::instance().setSettings({}));

        SoldProductsScreenState sold;
        TestTasks::run(sold.loadSales());
        QCOMPARE(sold.sales().size(), 3);
        // Row 1 is left out on purpose of the gap: the checks have to follow the chosen rows and
        // not a range between them.
        sold.toggleChecked(0);
        sold.toggleChecked(2);
        QCOMPARE(sold.checkedCount(), 2);
        QVERIFY(sold.data(sold.index(2), SoldProductsScreenState::CheckedRole).toBool());
        QVERIFY(!sold.data(sold.index(1), SoldProductsScreenState::CheckedRole).toBool());
        // Loading the list again must keep the checks, so the count is still 2 afterwards.
        TestTasks::run(sold.loadSales());
        QCOMPARE(sold.checkedCount(), 2);
        sold.printChecked();
        QVERIFY(offer->isOpen());
        // Takes the smaller id without assuming how the list is sorted. With checked ids 3 and 1
        // the file is sales-1-2.pdf, where the 2 is the count.
        const qint64 smallest = std::min(*sold.sales().at(0).id, *sold.sales().at(2).id);
        // arg() applies to the literal before + joins it to the folder, so a percent sign in the
        // path is left alone.
        const QString arabic = QFileInfo(db.path()).absolutePath() + u"/receipts/sales-%1-2.pdf"_s.arg(smallest);
        QCOMPARE(offer->filePath(), arabic);
        // Titled as a receipt of several sales, in each language; printed
        // again in French it keeps the Arabic one beside it.
        QVERIFY(plain(pdfText(arabic)).contains(plain(t("sales_receipt", u"ar"_s))));
        QVERIFY(!plain(pdfText(arabic)).contains(plain(t("product_receipt", u"ar"_s))));
        I18n::instance()->setLanguage(u"fr"_s);
        // Printing does not clear the checks: the same two sales are printed again without being
        // chosen anew.
        sold.printChecked();
        const QString french = QFileInfo(db.path()).absolutePath() + u"/receipts/sales-%1-2-fr.pdf"_s.arg(smallest);
        QCOMPARE(offer->filePath(), french);
        QVERIFY(plain(pdfText(french)).contains(plain(t("sales_receipt", u"fr"_s))));
        QVERIFY(plain(pdfText(arabic)).contains(plain(t("sales_receipt", u"ar"_s))));
        sold.clearChecked();
        QCOMPARE(sold.checkedCount(), 0);
    }

    // The paper is remembered in the settings store.
    void paperChoiceIsRemembered()
    {
        // A separate QSettings object reads the value back, so the test sees the stored setting
        // and not a copy kept by ReceiptOffer.
        ReceiptOffer::instance()->setPaper(ReceiptPaper::A5);
        QCOMPARE(QSettings(u"Tellivan"_s, u"Tellivan"_s).value(u"receipts/paper"_s).toString(), u"a5"_s);
        // The second change shows that the stored value is replaced, and it leaves the roll
        // selected for the tests that follow.
        ReceiptOffer::instance()->setPaper(ReceiptPaper::Roll80mm);
        QCOMPARE(QSettings(u"Tellivan"_s, u"Tellivan"_s).value(u"receipts/paper"_s).toString(), u"roll80"_s);
    }

    // A receipt that cannot be written shows a red message and opens no offer.
    // The message is the sentence in the window's language only: the system's
    // own English words about the file go to the console.
    void failedWriteShowsARedMessage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << u"en"_s;
        QTest::newRow("ar") << u"ar"_s;
        QTest::newRow("fr") << u"fr"_s;
    }
    void failedWriteShowsARedMessage()
    {
        QFETCH(QString, language);
        TestDatabase db;
        // A plain file takes the name of the folder the receipts go into, so the folder cannot be
        // made and the write has to fail.
        QFile blocker(QFileInfo(db.path()).absolutePath() + u"/receipts"_s);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // A spy records only what is sent while it exists, so it is made before the offer is
        // tried.
        QSignalSpy messages(Messages::instance(), &Messages::shown);
        Repair r;
        r.id = 9;
        r.date = at("2026-01-01T10:00:00");
        I18n::instance()->setLanguage(language);
        QVERIFY(!ReceiptOffer::instance()->offerRepair(r));
        QVERIFY(!ReceiptOffer::instance()->isOpen());
        QCOMPARE(messages.count(), 1);
        // Compared as a whole, so anything appended to the translated sentence would fail. The
        // signal carries the text first and the tone second.
        QCOMPARE(messages.at(0).at(0).toString(), t("receipt_write_failed", language));
        QCOMPARE(messages.at(0).at(1).value<Outcome::Tone>(), Outcome::Failure);
    }
};

// Laying out text for a PDF needs fonts, and those need the graphical application object that
// QTEST_GUILESS_MAIN would not create.
QTEST_MAIN(TestReceipts)
#include "tst_receipts.moc"
