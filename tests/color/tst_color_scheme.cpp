/*
 * Compares the seed colour's hue, chroma and tone, the scheme roles and the palette tones with
 * values read from a JSON fixture, and checks without the fixture that a solved colour keeps its
 * tone and hue. initTestCase loads the fixture into m_fixture, and the data functions then turn
 * its entries into one row per role or palette tone. Those rows exist only if the fixture was
 * loaded first. Final colours may differ by one step in each channel.
 */
#include "color_scheme.h"
#include "hct.h"
#include "scheme_roles.h"
#include "tonal_palette.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// Our schemes against those that a public implementation of the Material
// Design 3 rules gives for the program's seed colour.
class TestColorScheme : public QObject
{
    Q_OBJECT

private:
    QJsonObject m_fixture;

    static QHash<QString, QColor> roles(const ColorScheme &s) { return schemeRoles(s); }

    // Red, green and blue are judged separately: 0x40 against 0x41 passes, 0x40 against 0x42
    // fails; alpha is ignored. QFAIL ends only this helper and not the test that called it, so
    // callers make it their last statement.
    static void compareWithinOne(const QColor &actual, const QColor &expected)
    {
        const bool close = qAbs(actual.red() - expected.red()) <= 1 && qAbs(actual.green() - expected.green()) <= 1 &&
                           qAbs(actual.blue() - expected.blue()) <= 1;
        if (!close)
            QFAIL(qPrintable(QStringLiteral("got %1, expected %2").arg(actual.name(), expected.name())));
    }

private slots:
    void initTestCase()
    {
        QFile file(QStringLiteral(SCHEME_FIXTURE));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        // Malformed JSON gives a null document whose object is empty, so the next check catches a
        // parse error as well as an empty file.
        m_fixture = QJsonDocument::fromJson(file.readAll()).object();
        QVERIFY(!m_fixture.isEmpty());
        // A fixture made for another seed would fail every row for the wrong reason. Both names
        // are upper-cased, so the case of the hex digits does not matter.
        QCOMPARE(m_fixture.value("seed").toString().toUpper(), QColor::fromRgb(seedColor).name().toUpper());
    }

    void seedHct()
    {
        const QJsonObject expected = m_fixture.value("seedHct").toObject();
        const Hct hct = Hct::fromArgb(seedColor);
        QVERIFY(qAbs(hct.hue() - expected.value("hue").toDouble()) < 0.01);
        QVERIFY(qAbs(hct.chroma() - expected.value("chroma").toDouble()) < 0.01);
        QVERIFY(qAbs(hct.tone() - expected.value("tone").toDouble()) < 0.01);
    }

    void roleMatchesReference_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QColor>("expected");
        for (const bool dark : {false, true}) {
            const QJsonObject scheme = m_fixture.value(dark ? "dark" : "light").toObject();
            // The rows come from the fixture alone, so a role that only our scheme has would go
            // untested. Equal sizes here, with the contains() check on each row, make the two sets
            // of names the same. A missing "dark" or "light" object has size 0 and fails too.
            QCOMPARE(scheme.size(), roles(ColorScheme{}).size());
            for (auto it = scheme.begin(); it != scheme.end(); ++it) {
                const QString row = QStringLiteral("%1/%2").arg(dark ? "dark" : "light", it.key());
                QTest::newRow(qPrintable(row)) << dark << it.key() << QColor(it.value().toString());
            }
        }
    }

    void roleMatchesReference()
    {
        QFETCH(bool, dark);
        QFETCH(QString, role);
        QFETCH(QColor, expected);
        const auto ours = roles(ColorScheme::fromSeed(seedColor, dark));
        // value() gives an invalid colour for an unknown role, and its channels read as 0, which
        // would pass for black.
        QVERIFY2(ours.contains(role), qPrintable(role));
        compareWithinOne(ours.value(role), expected);
    }

    // The palettes' extreme tones are where the solver has to leave the
    // requested chroma for the gamut's edge.
    void paletteToneMatchesReference_data()
    {
        QTest::addColumn<double>("hue");
        QTest::addColumn<double>("chroma");
        QTest::addColumn<double>("tone");
        QTest::addColumn<QColor>("expected");
        const double seedHue = Hct::fromArgb(seedColor).hue();
        // Each entry is a name in the fixture, a hue and a chroma. The tertiary hue may pass 360,
        // as it is not wrapped here; the error palette does not depend on the seed.
        const QList<std::tuple<QString, double, double>> palettes{
            {"primary", seedHue, 36}, {"secondary", seedHue, 16},     {"tertiary", seedHue + 60, 24},
            {"neutral", seedHue, 6},  {"neutralVariant", seedHue, 8}, {"error", 25, 84},
        };
        const QJsonObject all = m_fixture.value("palettes").toObject();
        for (const auto &[name, hue, chroma] : palettes) {
            const QJsonObject tones = all.value(name).toObject();
            // Without this, a palette absent from the fixture would add no rows and go unnoticed.
            QVERIFY(!tones.isEmpty());
            for (auto it = tones.begin(); it != tones.end(); ++it)
                QTest::newRow(qPrintable(name + "/" + it.key()))
                    << hue << chroma << it.key().toDouble() << QColor(it.value().toString());
        }
    }

    void paletteToneMatchesReference()
    {
        QFETCH(double, hue);
        QFETCH(double, chroma);
        QFETCH(double, tone);
        QFETCH(QColor, expected);
        compareWithinOne(QColor::fromRgb(TonalPalette(hue, chroma).tone(tone)), expected);
    }

    // Whatever colour the solver settles on, it has the tone that was asked
    // for: contrast between roles rests on it.
    void solvedColourKeepsTone_data()
    {
        QTest::addColumn<double>("hue");
        QTest::addColumn<double>("chroma");
        QTest::addColumn<double>("tone");
        QTest::newRow("in gamut") << 259.5 << 36.0 << 40.0;
        QTest::newRow("chroma beyond gamut") << 259.5 << 200.0 << 40.0;
        QTest::newRow("yellow, light") << 100.0 << 120.0 << 95.0;
        QTest::newRow("red, dark") << 25.0 << 120.0 << 10.0;
        QTest::newRow("hue past 360") << 420.0 << 48.0 << 60.0;
        QTest::newRow("grey") << 0.0 << 0.0 << 50.0;
    }

    void solvedColourKeepsTone()
    {
        QFETCH(double, hue);
        QFETCH(double, chroma);
        QFETCH(double, tone);
        const Hct solved = Hct::from(hue, chroma, tone);
        // One 8-bit step moves L* by at most about half a unit.
        QVERIFY2(qAbs(solved.tone() - tone) < 0.5, qPrintable(QString::number(solved.tone())));
        // Near grey, rounding to 8 bits can swing the hue widely, so it is compared only above
        // chroma 5. The remainder takes the short way round the circle: a solved hue of 60 for a
        // requested 420 differs by -360, which becomes 0.
        if (chroma > 0 && solved.chroma() > 5)
            QVERIFY2(qAbs(std::remainder(solved.hue() - hue, 360.0)) < 2.0, qPrintable(QString::number(solved.hue())));
    }
};

QTEST_GUILESS_MAIN(TestColorScheme)
#include "tst_color_scheme.moc"
