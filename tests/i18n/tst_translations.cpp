/*
 * Checks the interface texts by key and language: a few fixed words first, then the tables against
 * one another, then a digest over the older texts. A slot with a partner ending in _data runs once
 * for each row that the partner adds. The lookup rows pin what a bare language code gives, and the
 * locale test builds on that by comparing longer locale names with the bare code. No slot leaves
 * state behind, so each can run alone.
 */
#include "translations.h"

#include "control_names.h"
#include "error_texts.h"

#include <QCryptographicHash>
#include <QTest>

using namespace Qt::StringLiterals;

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    // A miss shows as the key itself: an unknown key gives "no_such_key" in each of the three
    // languages, and a language without a table, such as "de", gives "products". The error texts
    // differ here, since they fall back to Arabic for an unknown language.
    void lookup_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");

        QTest::newRow("products fr") << u"products"_s << u"fr"_s << u"Produits"_s;
        QTest::newRow("products en") << u"products"_s << u"en"_s << u"Products"_s;
        QTest::newRow("products ar") << u"products"_s << u"ar"_s << u"المنتجات"_s;
        QTest::newRow("app_name ar") << u"app_name"_s << u"ar"_s << u"برنامج Tellivan"_s;
        QTest::newRow("app_name fr") << u"app_name"_s << u"fr"_s << u"Tellivan"_s;
        QTest::newRow("app_name en") << u"app_name"_s << u"en"_s << u"Tellivan"_s;
        QTest::newRow("wrong_password ar") << u"wrong_password"_s << u"ar"_s << u"كلمة سر خاطئة"_s;
        QTest::newRow("privacy_settings fr") << u"privacy_settings"_s << u"fr"_s << u"Paramètres de confidentialité"_s;
        QTest::newRow("apostrophe kept") << u"purchase_price"_s << u"fr"_s << u"Prix d'achat"_s;
        QTest::newRow("dashboard fr") << u"dashboard"_s << u"fr"_s << u"Tableau de bord"_s;
        QTest::newRow("english with a country") << u"products"_s << u"en_US"_s << u"Products"_s;
        QTest::newRow("bcp47 with a country") << u"cancel"_s << u"fr-FR"_s << u"Annuler"_s;
        QTest::newRow("unknown key ar") << u"no_such_key"_s << u"ar"_s << u"no_such_key"_s;
        QTest::newRow("unknown key fr") << u"no_such_key"_s << u"fr"_s << u"no_such_key"_s;
        QTest::newRow("unknown key en") << u"no_such_key"_s << u"en"_s << u"no_such_key"_s;
        QTest::newRow("german") << u"products"_s << u"de"_s << u"products"_s;
        QTest::newRow("upper-case code is not in the table") << u"products"_s << u"FR"_s << u"products"_s;
        QTest::newRow("empty language") << u"save"_s << u""_s << u"save"_s;
        QTest::newRow("empty key") << u""_s << u"ar"_s << u""_s;
    }
    void lookup()
    {
        QFETCH(QString, key);
        QFETCH(QString, language);
        QFETCH(QString, expected);
        QCOMPARE(getTranslation(key, language), expected);
    }

    void lookupByLocaleUsesItsLanguageOnly()
    {
        QCOMPARE(getTranslation("products", QLocale(QLocale::English, QLocale::UnitedStates)), "Products");
        QCOMPARE(getTranslation("products", QLocale(QLocale::French, QLocale::Canada)), "Produits");
        QCOMPARE(getTranslation("products", QLocale(QLocale::Arabic)), "المنتجات");
        QCOMPARE(getTranslation("products", QLocale(QLocale::German)), "products");
    }

    // Every table picks its dictionary by the same rule: the language part of
    // a locale name ("fr_FR" is French, not the Arabic fallback).
    void everyTableReadsALocaleByItsLanguage_data()
    {
        QTest::addColumn<QString>("localeName");
        QTest::addColumn<QString>("language");
        // left(2) gives the expected language because each name opens with a two-letter code:
        // "fr.UTF-8" becomes "fr". A name with a three-letter code would need its language written
        // out.
        for (const char *name : {"fr_FR", "fr-FR", "fr.UTF-8", "en_US", "en@latin", "ar_DZ"})
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(name).left(2);
    }
    void everyTableReadsALocaleByItsLanguage()
    {
        QFETCH(QString, localeName);
        QFETCH(QString, language);
        QCOMPARE(getTranslation(u"products"_s, localeName), getTranslation(u"products"_s, language));
        QCOMPARE(controlName(u"next_page"_s, localeName), controlName(u"next_page"_s, language));
        QCOMPARE(errorText(DataError::Kind::Storage, localeName), errorText(DataError::Kind::Storage, language));
        QCOMPARE(translationKeys(localeName), translationKeys(language));
    }

    void everyKeyInEveryLanguage()
    {
        const QStringList keys = translationKeys("ar");
        // The 84 keys of the first version, and those added with later features.
        QVERIFY(keys.size() >= 84);
        // List equality includes the order, so the French and English tables must return the same
        // keys in the same sequence as the Arabic one.
        QCOMPARE(translationKeys("fr"), keys);
        QCOMPARE(translationKeys("en"), keys);
        for (const QString &key : keys) {
            QVERIFY2(!key.isEmpty() && key == key.toLower(), qPrintable(key));
            // getTranslation() answers a missing entry with the key, which is not empty, so this
            // finds entries with a blank text; missing ones are found by the list comparisons
            // above.
            for (const char *lang : {"ar", "fr", "en"})
                QVERIFY2(!getTranslation(key, lang).isEmpty(), qPrintable(key + " " + lang));
        }
        QVERIFY(translationKeys("de").isEmpty());
    }

    // The 84 keys of the first version keep their texts exactly: new texts
    // come as new keys. The fingerprint covers each key's three texts.
    void firstVersionTextsStayAsTheyAre()
    {
        // Written out and not taken from translationKeys(), so that a newly added key leaves the
        // digest unchanged.
        const QStringList keys =
            QString::fromLatin1(
                "accessories add add_payment all app_name barcode call cancel cash complete completed confirm "
                "contact contact_dev customer_name customer_phone daily dashboard date delete edit electronic "
                "email_us enter_password generate_sample hide_profits initial_data_added lifetime loading monthly "
                "no_data notes of page paid_amount payment_method pending phone_type phones print "
                "privacy_settings product_capital product_name product_profit product_receipt product_revenue "
                "products profit profits purchase_price quantity records_added refund remaining_amount "
                "repair_payments repair_price repair_profit repair_reason repair_receipt repairs response_time "
                "return_product sample_data_generated save search sell sell_for_repair selling_price "
                "sold_products spare_parts status store_address store_name store_phone store_settings thanks time "
                "total total_profit total_revenue warning_no_profit whatsapp wrong_password yearly")
                .split(u' ');
        // Guards the joined literals: without the space that ends a line, "confirm" and "contact"
        // would merge into one key and the count would be 83.
        QCOMPARE(keys.size(), 84);
        QCryptographicHash fingerprint(QCryptographicHash::Sha256);
        // The order of keys and languages is part of the digest. "products" feeds its Arabic line,
        // then "products", a tab, "Produits" and a newline for French, then the English line.
        for (const QString &key : keys)
            for (const char *lang : {"ar", "fr", "en"})
                fingerprint.addData((key + u'\t' + getTranslation(key, QString::fromLatin1(lang)) + u'\n').toUtf8());
        // toHex() writes lower-case digits, so the expected text must too. A mismatch tells that a
        // key or one of the 252 texts changed, not which one.
        QCOMPARE(fingerprint.result().toHex(), "768b40c127d4625fde18857ddcf5681b5fd728f0fd20a93d01fe1a990918ab35");
    }
};

QTEST_APPLESS_MAIN(TestTranslations)
#include "tst_translations.moc"
