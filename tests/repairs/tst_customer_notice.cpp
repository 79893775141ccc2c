/*
 * Checks the two parts of telling a customer that a phone is ready: turning a typed number into
 * the digits of its international form, and writing the message and the links that carry it.
 * Numbers run through a table of accepted and refused inputs, a refusal being a PhoneNumberError
 * whose kind is compared. The message test fills a Repair by hand and reads the text back out of
 * the WhatsApp and SMS links. No link is opened and no database is used.
 */
#include "customer_notice.h"
#include "translations.h"

#include <QTest>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

class TestCustomerNotice : public QObject
{
    Q_OBJECT

private slots:
    // Numbers as owners type them, and the international form the links
    // take; the empty expectation means the number is refused.
    void numbersBecomeInternational_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("international");
        QTest::addColumn<int>("error");
        // Marks a row that has to be accepted: the test branches on error < 0. The error kinds are
        // stored as int, which a test column takes without a metatype declaration.
        const int ok = -1;
        const int missing = int(PhoneNumberError::Kind::Missing);
        const int invalid = int(PhoneNumberError::Kind::NotAPhoneNumber);
        const int badCountry = int(PhoneNumberError::Kind::BadCountryCode);
        // The leading 0 gives way to the country code: 0555 12 34 56 under 213 becomes 213
        // followed by 555123456.
        QTest::newRow("local with spaces") << u"0555 12 34 56"_s << u"213"_s << u"213555123456"_s << ok;
        QTest::newRow("local with dashes and dots") << u"0555-12.34.56"_s << u"213"_s << u"213555123456"_s << ok;
        QTest::newRow("plus kept") << u"+213 555 12 34 56"_s << u"213"_s << u"213555123456"_s << ok;
        QTest::newRow("double zero kept") << u"00213555123456"_s << u"213"_s << u"213555123456"_s << ok;
        // A number with its own plus keeps its country, whatever the setting says.
        QTest::newRow("another country with plus") << u"+33 6 12 34 56 78"_s << u"213"_s << u"33612345678"_s << ok;
        QTest::newRow("local under another code") << u"06 12 34 56 78"_s << u"33"_s << u"33612345678"_s << ok;
        QTest::newRow("code with plus in the setting") << u"0555123456"_s << u"+213"_s << u"213555123456"_s << ok;
        QTest::newRow("Arabic-Indic digits") << u"٠٥٥٥١٢٣٤٥٦"_s << u"213"_s << u"213555123456"_s << ok;
        // This row and the next have neither a 0 nor a plus to go by. 555123456 gets the code in
        // front, while 213555123456 already begins with it and is not prefixed twice.
        QTest::newRow("local without its 0") << u"555123456"_s << u"213"_s << u"213555123456"_s << ok;
        QTest::newRow("international without plus") << u"213555123456"_s << u"213"_s << u"213555123456"_s << ok;
        QTest::newRow("habitual (0) after the code")
            << u"+213 (0)555 12 34 56"_s << u"213"_s << u"213555123456"_s << ok;
        QTest::newRow("empty") << u"  "_s << u"213"_s << QString() << missing;
        QTest::newRow("letters") << u"Karim"_s << u"213"_s << QString() << invalid;
        QTest::newRow("two numbers") << u"0555123456 / 0666123456"_s << u"213"_s << QString() << invalid;
        // Without the slash the two numbers run together into 20 digits, so here it is the length
        // that gets them refused.
        QTest::newRow("too long") << u"0555123456 0666123456"_s << u"213"_s << QString() << invalid;
        QTest::newRow("too short") << u"12"_s << u"213"_s << QString() << invalid;
        QTest::newRow("plus alone") << u"+"_s << u"213"_s << QString() << invalid;
        QTest::newRow("plus inside") << u"0555+123456"_s << u"213"_s << QString() << invalid;
        // The phone number itself is good in these last two rows; the setting is at fault and has
        // an error kind of its own.
        QTest::newRow("country code with a letter") << u"0555123456"_s << u"21a"_s << QString() << badCountry;
        QTest::newRow("empty country code") << u"0555123456"_s << QString() << QString() << badCountry;
    }
    void numbersBecomeInternational()
    {
        QFETCH(QString, phone);
        QFETCH(QString, country);
        QFETCH(QString, international);
        QFETCH(int, error);
        if (error < 0) {
            QCOMPARE(CustomerNotice::internationalNumber(phone, country), international);
            return;
        }
        try {
            CustomerNotice::internationalNumber(phone, country);
            // Reached only when no exception came; without it an accepted number would pass
            // unnoticed.
            QFAIL("accepted");
        } catch (const PhoneNumberError &e) {
            QCOMPARE(int(e.kind()), error);
            // The text has to be a sentence for the user and not the bare translation key.
            QVERIFY(!e.text(u"fr"_s).isEmpty() && e.text(u"fr"_s) != u"phone_invalid"_s);
        }
    }

    // The message names the phone and what is left to pay, in the
    // interface language, and both links carry it whole.
    void messageAndLinks()
    {
        Repair r;
        r.phoneType = u"Samsung A52"_s;
        r.remainingAmount = 1500;
        // Reused for the links below, which have to carry its accents, spaces and colon unchanged.
        const QString fr = CustomerNotice::message(r, u"fr"_s);
        QCOMPARE(fr, u"Votre Samsung A52 est prêt. Reste à payer : 1500.00 د.ج"_s);
        QVERIFY(CustomerNotice::message(r, u"ar"_s).contains(u"Samsung A52"_s));
        // With no phone type the sentence falls back to a general word, "Your phone", and leaves
        // no gap.
        r.phoneType.clear();
        r.remainingAmount = -200; // paid more than the price: nothing is owed
        QCOMPARE(CustomerNotice::message(r, u"en"_s), u"Your phone is ready. Remaining: 0.00 د.ج"_s);

        const QUrl chat = CustomerNotice::whatsAppLink(u"213555123456"_s, fr);
        QCOMPARE(chat.scheme(), u"https"_s);
        QCOMPARE(chat.host(), u"wa.me"_s);
        QCOMPARE(chat.path(), u"/213555123456"_s);
        // Fully decoded, so the comparison is with the text itself and not with its
        // percent-encoded form.
        QCOMPARE(QUrlQuery(chat).queryItemValue(u"text"_s, QUrl::FullyDecoded), fr);
        // The SMS link puts a plus before the digits, where the chat link has them bare.
        const QUrl sms = CustomerNotice::smsLink(u"213555123456"_s, fr);
        QCOMPARE(sms.scheme(), u"sms"_s);
        QCOMPARE(sms.path(), u"+213555123456"_s);
        QCOMPARE(QUrlQuery(sms).queryItemValue(u"body"_s, QUrl::FullyDecoded), fr);
        // "&" and "#" in a phone type cannot end the message early.
        r.phoneType = u"A&B #1"_s;
        // In a URL a raw "&" starts the next query item and a raw "#" the fragment, so without
        // encoding the text would come back as "Your A".
        const QString tricky = CustomerNotice::message(r, u"en"_s);
        QCOMPARE(QUrlQuery(CustomerNotice::whatsAppLink(u"213555123456"_s, tricky))
                     .queryItemValue(u"text"_s, QUrl::FullyDecoded),
                 tricky);
    }
};

QTEST_GUILESS_MAIN(TestCustomerNotice)
#include "tst_customer_notice.moc"
