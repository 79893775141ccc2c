#include "scan_detector.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace
{
// A window that counts the Enter presses that reach it.
class Window : public QWindow
{
public:
    int enters = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Return)
            ++enters;
    }
};

// One key as a keyboard sends it: the text it typed under the layout in use
// and the X11 key code of the physical key.
struct Key {
    int key;
    QString text;
    quint32 scanCode;
    bool shift = false;
};

// "BAR100001" as a scanner types it under an Arabic layout: the letters
// arrive as what those keys give there, the digits as digits.
const QList<Key> barArabic = {
    {Qt::Key_B, u"لآ"_s, 56, true}, {Qt::Key_A, u"ِ"_s, 38, true}, {Qt::Key_R, u"ً"_s, 27, true},
    {Qt::Key_1, u"1"_s, 10},        {Qt::Key_0, u"0"_s, 19},      {Qt::Key_0, u"0"_s, 19},
    {Qt::Key_0, u"0"_s, 19},        {Qt::Key_0, u"0"_s, 19},      {Qt::Key_1, u"1"_s, 10},
};

QList<Key> typed(const QString &text)
{
    QList<Key> keys;
    for (const QChar c : text)
        keys.append({c.toUpper().unicode(), QString(c), 0, c.isUpper()});
    return keys;
}
} // namespace

class TestScanDetector : public QObject
{
    Q_OBJECT

    Window m_window;
    ScanDetector m_detector{nullptr};
    bool m_textField = false;
    ulong m_time = 1000;

    // Sends `keys` `gapMs` apart, then Enter `gapMs` later; true when the
    // Enter reached the window.
    bool type(const QList<Key> &keys, int gapMs)
    {
        const int before = m_window.enters;
        for (const Key &k : keys)
            press(k.key, k.text, k.scanCode, k.shift, gapMs);
        press(Qt::Key_Return, u"\r"_s, 36, false, gapMs);
        return m_window.enters > before;
    }

    void press(int key, const QString &text, quint32 scanCode, bool shift, int gapMs)
    {
        m_time += ulong(gapMs);
        QKeyEvent event(QEvent::KeyPress, key, shift ? Qt::ShiftModifier : Qt::NoModifier, scanCode, 0, 0, text);
        event.setTimestamp(m_time);
        QCoreApplication::sendEvent(&m_window, &event);
    }

private slots:
    void init()
    {
        m_detector.setKeyCodes(ScanDetector::KeyCodes::X11);
        m_detector.setTextFieldCheck([this] { return m_textField; });
        m_textField = false;
        m_time += 10000; // every case starts after a pause
        qApp->installEventFilter(&m_detector);
    }
    void cleanup() { qApp->removeEventFilter(&m_detector); }

    // A scanner's burst is a scan; the same keys at a person's pace are not,
    // nor is a fast burst too short to be a code.
    void onlyAFastLongBurstIsAScan_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<bool>("scan");
        QTest::newRow("10 ms apart") << u"BAR100001"_s << 10 << true;
        QTest::newRow("50 ms apart") << u"2000000000015"_s << 50 << true;
        QTest::newRow("51 ms apart") << u"2000000000015"_s << 51 << false;
        QTest::newRow("150 ms apart") << u"BAR100001"_s << 150 << false;
        QTest::newRow("four characters") << u"A1B2"_s << 10 << true;
        QTest::newRow("three characters") << u"A1B"_s << 10 << false;
    }
    void onlyAFastLongBurstIsAScan()
    {
        QFETCH(QString, code);
        QFETCH(int, gapMs);
        QFETCH(bool, scan);
        QSignalSpy scanned(&m_detector, &ScanDetector::scanned);
        const bool enterReached = type(typed(code), gapMs);
        QCOMPARE(scanned.count(), scan ? 1 : 0);
        // The Enter of a scan never presses the focused button.
        QCOMPARE(enterReached, !scan);
        if (scan)
            QCOMPARE(scanned.at(0).at(0).toString(), code);
    }

    // Some scanners end a code with a bare LF, which X11 reports as a key
    // of its own rather than Return.
    void aLineFeedEndsAScan()
    {
        QSignalSpy scanned(&m_detector, &ScanDetector::scanned);
        for (const Key &k : typed(u"BAR100001"_s))
            press(k.key, k.text, k.scanCode, k.shift, 10);
        press(0x0a, u"\n"_s, 0, false, 10);
        QCOMPARE(scanned.count(), 1);
        QCOMPARE(scanned.at(0).at(0).toString(), u"BAR100001"_s);
    }

    // A person who pauses within a word starts again: four fast keys after
    // a slow start make no scan unless they are four of their own.
    void aSlowKeyStartsAFreshBurst()
    {
        QSignalSpy scanned(&m_detector, &ScanDetector::scanned);
        press(Qt::Key_A, u"a"_s, 0, false, 10);
        press(Qt::Key_B, u"b"_s, 0, false, 10);
        press(Qt::Key_C, u"c"_s, 0, false, 10);
        press(Qt::Key_D, u"d"_s, 0, false, 200);
        press(Qt::Key_E, u"e"_s, 0, false, 10);
        press(Qt::Key_F, u"f"_s, 0, false, 10);
        press(Qt::Key_Return, u"\r"_s, 36, false, 10);
        QCOMPARE(scanned.count(), 0);
    }

    // Under an Arabic layout the text is Arabic; the physical keys still
    // spell the code.
    void arabicLayoutScanCarriesTheKeys()
    {
        QSignalSpy scanned(&m_detector, &ScanDetector::scanned);
        type(barArabic, 10);
        QCOMPARE(scanned.count(), 1);
        QCOMPARE(scanned.at(0).at(0).toString(), u"لآ"_s + u"ِ"_s + u"ً"_s + u"100001"_s);
        QCOMPARE(scanned.at(0).at(1).toString(), u"BAR100001"_s);
    }

    // What scanners add around a code is dropped: a control-character
    // prefix, "*" framing, a trailing tab (which must not move the focus).
    void prefixAndSuffixAreStripped()
    {
        QSignalSpy scanned(&m_detector, &ScanDetector::scanned);
        QList<Key> keys{{Qt::Key_B, u"\x02"_s, 0, false}, {Qt::Key_Asterisk, u"*"_s, 17, true}};
        keys += typed(u"BAR100001"_s);
        keys += Key{Qt::Key_Asterisk, u"*"_s, 17, true};
        keys += Key{Qt::Key_Tab, u"\t"_s, 23, false};
        type(keys, 5);
        QCOMPARE(scanned.count(), 1);
        QCOMPARE(scanned.at(0).at(0).toString(), u"BAR100001"_s);
        QCOMPARE(scanned.at(0).at(1).toString(), u"BAR100001"_s);
    }

    // In a text field the field keeps its Enter and can read what was
    // scanned into it; slow typing leaves nothing to read.
    void aScanIntoATextFieldIsLeftToTheField()
    {
        m_textField = true;
        QSignalSpy scanned(&m_detector, &ScanDetector::scanned);
        QVERIFY(type(barArabic, 10));
        QCOMPARE(scanned.count(), 0);
        QCOMPARE(m_detector.lastScanKeys(), u"BAR100001"_s);
        QVERIFY(type(typed(u"BAR100001"_s), 150));
        QCOMPARE(m_detector.lastScanKeys(), QString());
        QCOMPARE(m_detector.lastScanText(), QString());
    }

    // Windows virtual keys name letters and digits whatever the layout.
    void windowsVirtualKeys()
    {
        using K = ScanDetector::KeyCodes;
        QCOMPARE(ScanDetector::usLayoutCharacter(K::Windows, 'B', true), QChar(u'B'));
        QCOMPARE(ScanDetector::usLayoutCharacter(K::Windows, 'B', false), QChar(u'b'));
        QCOMPARE(ScanDetector::usLayoutCharacter(K::Windows, '8', true), QChar(u'*'));
        QCOMPARE(ScanDetector::usLayoutCharacter(K::Windows, 0xBD, false), QChar(u'-'));
        QCOMPARE(ScanDetector::usLayoutCharacter(K::Windows, 0x63, false), QChar(u'3'));
        QVERIFY(ScanDetector::usLayoutCharacter(K::Windows, 0x10, true).isNull());
    }
};

QTEST_MAIN(TestScanDetector)
#include "tst_scan_detector.moc"
