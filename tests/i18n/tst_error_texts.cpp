#include "error_texts.h"
#include "text_forms.h"

#include <QTest>

using namespace Qt::StringLiterals;
using Kind = DataError::Kind;

class TestErrorTexts : public QObject
{
    Q_OBJECT

private slots:
    void everyKindHasThreeTexts()
    {
        const QList<Kind> kinds{
            Kind::Storage,         Kind::Busy,         Kind::ReadOnly,           Kind::NotSaved,
            Kind::ProductNotFound, Kind::SaleNotFound, Kind::OutOfStock, Kind::TooLarge,         Kind::BadRecord,
            Kind::NotADatabase,    Kind::Damaged,      Kind::UnsupportedVersion, Kind::MissingTable,
            Kind::Unusable,        Kind::DiskFull,     Kind::FolderNotWritable,  Kind::FolderMissing,
            Kind::PaymentMismatch, Kind::BelowCost,    Kind::DrawerOpen,         Kind::DrawerClosed,
            Kind::CreditLimit};
        QSet<QString> arabic;
        for (Kind kind : kinds) {
            const QString ar = errorText(kind, u"ar"_s);
            const QString fr = errorText(kind, u"fr"_s);
            const QString en = errorText(kind, u"en"_s);
            QVERIFY(!ar.isEmpty() && !fr.isEmpty() && !en.isEmpty());
            // A kind without a row of its own would fall back to another's.
            QVERIFY2(!arabic.contains(ar), qPrintable(ar));
            arabic.insert(ar);
            if (kind != Kind::OutOfStock) {
                QVERIFY2(fr != ar && en != ar && fr != en, qPrintable(en));
            }
            QCOMPARE(errorText(kind, u"en_GB"_s), en);
            QCOMPARE(errorText(kind, u"de"_s), ar);
        }
    }

    void fixedTextsStandExactly()
    {
        for (const QString &language : {u"ar"_s, u"fr"_s, u"en"_s})
            QCOMPARE(errorText(Kind::OutOfStock, language), u"المنتج غير متوفر في المخزون"_s);
        QCOMPARE(errorText(Kind::ProductNotFound, u"ar"_s), u"المنتج غير موجود"_s);
        QCOMPARE(errorText(Kind::SaleNotFound, u"ar"_s), u"عملية البيع غير موجودة"_s);
        QCOMPARE(loadFailurePrefix(), u"خطأ في تحميل البيانات: "_s);
        QCOMPARE(saleFailurePrefix(), u"خطأ في عملية البيع: "_s);
        QCOMPARE(returnFailurePrefix(), u"خطأ في إرجاع المنتج: "_s);
        // A French reason after the Arabic opening keeps its own order.
        QCOMPARE(prefixed(saleFailurePrefix(), u"Fichier (lecture seule)"_s),
                 u"خطأ في عملية البيع: \u2068Fichier (lecture seule)\u2069"_s);
    }

    void caughtFailuresReadAsSentences()
    {
        // Support needs SQLite's words, isolated so that an Arabic sentence
        // keeps them in their order; a missing product needs none.
        QCOMPARE(errorText(DataError(Kind::Storage, u"disk says no"_s), u"en"_s),
                 u"The data could not be read or saved \u2068(disk says no)\u2069"_s);
        QCOMPARE(errorText(DataError(Kind::ProductNotFound, u"product 7"_s), u"ar"_s), u"المنتج غير موجود"_s);

        try {
            TextForms::parseDouble(u"12,5"_s);
            QFAIL("parsed");
        } catch (const ParseError &error) {
            // Unnamed, the technical description is all there is.
            QCOMPARE(errorText(error, u"fr"_s), error.description());
            const ParseError named = error.inField(u"selling_price"_s);
            QCOMPARE(errorText(named, u"fr"_s),
                     u"« \u206812,5\u2069 » n'est pas un nombre valable pour « Prix de vente »"_s);
            QCOMPARE(errorText(named, u"en"_s), u"\"\u206812,5\u2069\" is not a valid number for Selling Price"_s);
            QCOMPARE(errorText(named, u"ar"_s), u"«\u206812,5\u2069» في خانة «سعر البيع» ليس رقماً صالحاً"_s);
        }
        QCOMPARE(unreadableNumberText(u"quantity"_s, u"  "_s, u"en"_s), u"Quantity is empty: enter a number"_s);
    }

    // What the owner typed sits inside the sentence: typed in the other
    // script, it must not turn the sentence's direction, or an Arabic
    // sentence would be laid out left to right with its words out of order.
    void typedTextKeepsTheSentenceDirection_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("Arabic, digits") << u"ar"_s << u"12,5"_s << true;
        QTest::newRow("Arabic, Latin letters") << u"ar"_s << u"abc"_s << true;
        QTest::newRow("Arabic, a letter among digits") << u"ar"_s << u"1O0"_s << true;
        QTest::newRow("French, Arabic letters") << u"fr"_s << u"خمسة"_s << false;
        QTest::newRow("English, Arabic letters") << u"en"_s << u"خمسة"_s << false;
    }
    void typedTextKeepsTheSentenceDirection()
    {
        QFETCH(QString, language);
        QFETCH(QString, typed);
        QFETCH(bool, rightToLeft);
        const QString text = unreadableNumberText(u"purchase_price"_s, typed, language);
        QVERIFY2(text.isRightToLeft() == rightToLeft, qPrintable(text));
        QVERIFY2(text.contains(typed), qPrintable(text));
    }
};

QTEST_GUILESS_MAIN(TestErrorTexts)
#include "tst_error_texts.moc"
