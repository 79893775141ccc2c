/*
 * Holds the number formatting and parsing of TextForms to exact results: amounts as text, rounding
 * to two decimals, to whole numbers and to cents, and reading doubles and integers typed as text.
 * Nearly all the cases are table rows, which the slot of the same name fetches and compares one at
 * a time. Refused input must throw ParseError with the exact description given in the row. The
 * slots keep no state between them.
 */
#include "text_forms.h"

#include <QTest>
#include <cmath>
#include <limits>

class TestTextForms : public QObject
{
    Q_OBJECT

private slots:
    // The text has the fewest digits that read back as the same double, with a decimal point in
    // the fixed form even for whole values. Sizes below 1e-6 and from 1e21 up use an exponent.
    void amountText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 12.0 << "12.0";
        QTest::newRow("half") << 12.5 << "12.5";
        QTest::newRow("negative") << -3.25 << "-3.25";
        QTest::newRow("smallest fixed") << 0.000001 << "0.000001";
        QTest::newRow("below 1e-6") << 1e-7 << "1e-7";
        QTest::newRow("below 1e-6 with digits") << -1.5e-7 << "-1.5e-7";
        // The last power of ten in fixed form: 21 digits and then ".0".
        QTest::newRow("largest fixed") << 1e20 << "100000000000000000000.0";
        QTest::newRow("from 1e21") << 1e21 << "1e+21";
        // The sum of these doubles is not the double nearest 0.3, so the text must show the
        // difference and not hide it as 0.3.
        QTest::newRow("shortest round trip") << 0.1 + 0.2 << "0.30000000000000004";
        QTest::newRow("computed difference") << 0.3 - 0.1 << "0.19999999999999998";
        QTest::newRow("zero") << 0.0 << "0.0";
        // The sign of a negative zero is dropped, so no "-0.0" appears.
        QTest::newRow("negative zero") << -0.0 << "0.0";
        QTest::newRow("big with fraction") << 123456.789 << "123456.789";
    }
    void amountText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(TextForms::amountText(value), text);
    }

    // Ties round away from zero, judged on the exact value of the double and not on the decimal it
    // was written as. "two" is the result for two decimals and "whole" the one for no decimals.
    void rounding_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("two");
        QTest::addColumn<QString>("whole");
        // 0.125 is exact in binary, so this is a true tie and goes up to 0.13.
        QTest::newRow("exact tie up") << 0.125 << "0.13"
                                      << "0";
        QTest::newRow("whole tie") << 2.5 << "2.50"
                                   << "3";
        QTest::newRow("negative tie away from zero") << -2.5 << "-2.50"
                                                     << "-3";
        // The double nearest 1.005 lies slightly below it, so there is no tie and the result is
        // 1.00. Multiplying by 100 before rounding could lose that difference.
        QTest::newRow("double just below the tie") << 1.005 << "1.00"
                                                   << "1";
        QTest::newRow("carry") << 2499.6 << "2499.60"
                               << "2500";
        // The double nearest 9.995 is slightly below it, so two decimals give 9.99, while the
        // whole number carries over to a second digit.
        QTest::newRow("carry through nines") << 9.995 << "9.99"
                                             << "10";
        QTest::newRow("exact 0.375") << 0.375 << "0.38"
                                     << "0";
        // Once the digits round to zero the minus sign must go too.
        QTest::newRow("tiny negative has no sign") << -0.001 << "0.00"
                                                   << "0";
        QTest::newRow("negative zero") << -0.0 << "0.00"
                                       << "0";
        // At this size a double still holds the half exactly, so it is a tie and rounds up to
        // …001.
        QTest::newRow("large") << 1e15 + 0.5 << "1000000000000000.50"
                               << "1000000000000001";
    }
    void rounding()
    {
        QFETCH(double, value);
        QFETCH(QString, two);
        QFETCH(QString, whole);
        QCOMPARE(TextForms::twoDecimals(value), two);
        QCOMPARE(TextForms::wholeNumber(value), whole);
    }

    void roundToCents_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("cents");
        // These subtractions leave a residue of a few 1e-15 instead of zero, which would otherwise
        // count as money still owed.
        QTest::newRow("remaining after payments") << 100.3 - 70.1 - 30.2 << 0.0;
        // The raw difference is 0.19999999999999998, as in amountText_data, and rounding gives the
        // double written as 0.2.
        QTest::newRow("difference") << 0.3 - 0.1 << 0.2;
        QTest::newRow("profit") << 2500.0 - 1500.0 << 1000.0;
        QTest::newRow("negative") << 70.1 - 100.35 << -30.25;
        QTest::newRow("tiny negative is plain zero") << -1e-15 << 0.0;
    }
    void roundToCents()
    {
        QFETCH(double, value);
        QFETCH(double, cents);
        const double rounded = TextForms::roundToCents(value);
        QCOMPARE(rounded, cents);
        // -0.0 and 0.0 compare equal, so QCOMPARE cannot tell them apart. A sign bit is allowed
        // only where the expected value is below zero.
        QVERIFY(!std::signbit(rounded) || cents < 0);
    }

    // Spaces around the number are ignored, one sign of either kind may lead, and the digit before
    // the point may be left out.
    void parseAccepts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("whole") << "12" << 12.0;
        QTest::newRow("decimal") << "12.5" << 12.5;
        QTest::newRow("surrounding spaces") << "  7.25 " << 7.25;
        QTest::newRow("plus sign") << "+3" << 3.0;
        QTest::newRow("minus sign") << "-3.5" << -3.5;
        QTest::newRow("exponent") << "1e3" << 1000.0;
        QTest::newRow("leading point") << ".5" << 0.5;
    }
    void parseAccepts()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(TextForms::parseDouble(text), value);
    }

    // There are separate descriptions for empty text, values that are not finite, values out of
    // range and everything else.
    void parseDoubleRefuses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("description");
        QTest::newRow("empty") << ""
                               << "Invalid double: empty text";
        // Spaces are trimmed before the test for empty text, so this gets the same description as
        // "".
        QTest::newRow("spaces only") << "   "
                                     << "Invalid double: empty text";
        QTest::newRow("junk") << "abc"
                              << "Invalid double: \"abc\"";
        QTest::newRow("trailing junk") << "12abc"
                                       << "Invalid double: \"12abc\"";
        // Only the point separates decimals. A comma is refused and does not end the number at 12.
        QTest::newRow("decimal comma") << "12,5"
                                       << "Invalid double: \"12,5\"";
        QTest::newRow("two signs") << "+-3"
                                   << "Invalid double: \"+-3\"";
        QTest::newRow("NaN") << "NaN"
                             << "Invalid double: \"NaN\" is not a finite number";
        QTest::newRow("infinity") << "Infinity"
                                  << "Invalid double: \"Infinity\" is not a finite number";
        // The syntax is right, but the largest double is about 1.8e308, so the text is refused
        // instead of becoming infinity.
        QTest::newRow("out of range") << "1e999"
                                      << "Invalid double: \"1e999\" is out of range";
        QTest::newRow("hex") << "0x10"
                             << "Invalid double: \"0x10\"";
    }
    void parseDoubleRefuses()
    {
        QFETCH(QString, text);
        QFETCH(QString, description);
        try {
            TextForms::parseDouble(text);
            QFAIL("accepted");
        } catch (const ParseError &e) {
            QCOMPARE(e.description(), description);
        }
    }

    // Accepted and refused texts share this table. Where a description is given, the value 0 only
    // fills the column and is not compared.
    void parseInt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("description"); // empty: accepted
        QTest::newRow("whole") << "42" << qint64(42) << "";
        QTest::newRow("spaces and sign") << " +7 " << qint64(7) << "";
        QTest::newRow("negative") << "-5" << qint64(-5) << "";
        QTest::newRow("largest") << "9223372036854775807" << std::numeric_limits<qint64>::max() << "";
        QTest::newRow("empty") << "" << qint64(0) << "Invalid integer: empty text";
        // A fraction is refused, not cut to 12.
        QTest::newRow("decimal") << "12.5" << qint64(0) << "Invalid integer: \"12.5\"";
        QTest::newRow("junk") << "x1" << qint64(0) << "Invalid integer: \"x1\"";
        // One more than the largest qint64, the value accepted in the row "largest".
        QTest::newRow("out of range") << "9223372036854775808" << qint64(0)
                                      << "Invalid integer: \"9223372036854775808\" is out of range";
    }
    void parseInt()
    {
        QFETCH(QString, text);
        QFETCH(qint64, value);
        QFETCH(QString, description);
        try {
            const qint64 parsed = TextForms::parseInt(text);
            // Fails a text that was accepted although its row expects a description. The opposite
            // case, a throw where none is expected, fails in the handler, because the description
            // is then compared with "".
            QVERIFY2(description.isEmpty(), "accepted");
            QCOMPARE(parsed, value);
        } catch (const ParseError &e) {
            QCOMPARE(e.description(), description);
        }
    }
};

// No application object is created, so code tested here must not need one or an event loop.
QTEST_APPLESS_MAIN(TestTextForms)
#include "tst_text_forms.moc"
