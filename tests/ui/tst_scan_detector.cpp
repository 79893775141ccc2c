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

// "BAR100001" under a US layout, with the X11 key codes of its keys.
const QList<Key> barLatin = {
    {Qt::Key_B, u"B"_s, 56, true}, {Qt::Key_A, u"A"_s, 38, true}, {Qt::Key_R, u"R"_s, 27, true},
    {Qt::Key_1, u"1"_s, 10},       {Qt::Key_0, u"0"_s, 19},       {Qt::Key_0, u"0"_s, 19},
    {Qt::Key_0, u"0"_s, 19},       {Qt::Key_0, u"0"_s, 19},       {Qt::Key_1, u"1"_s, 10},
};

// A screen reader's bridge, as Qt's AT-SPI one works: ahead of every other
// filter, it takes each key press as the window gets it (with its time) and
// keeps a copy without the time, which it sends once the screen reader has
// answered.
class Bridge : public QObject
{
public:
    QList<std::pair<QObject *, QKeyEvent *>> held;

    // Sends the first `count` copies held, as the answers come back.
    void answer(qsizetype count)
    {
        for (qsizetype i = 0; i < count && !held.isEmpty(); ++i) {
            auto [target, copy] = held.takeFirst();
            QCoreApplication::sendEvent(target, copy);
            delete copy;
        }
    }
    ~Bridge() override
    {
        for (auto &[target, copy] : held)
            delete copy;
    }

protected:
    bool eventFilter(QObject *target, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->timestamp() == 0)
            return false; // a copy on its way back
        held.append({target, new QKeyEvent(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                                           key->nativeVirtualKey(), key->nativeModifiers(), key->text())});
        return true;
    }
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
    bool m_native = false; // the X server reports each key press first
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
        if (m_native) {
            // The start of an X11 key press event: type, key code, sequence, time.
            struct {
                quint8 type = 2;
                quint8 code;
                quint16 sequence = 0;
                quint32 time;
                quint32 windows[3] = {};
                qint16 positions[4] = {};
                quint16 state;
            } native;
            native.code = quint8(scanCode);
            native.time = quint32(m_time);
            native.state = shift ? 1 : 0;
            m_detector.nativeEventFilter("xcb_generic_event_t", &native, nullptr);
            if (key == 0)
                return; // kept from the window by an input method
        }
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

    // A scan into the products search: the window draws the first key's
    // results, and the next keys come stamped late. The keys before such a
    // pause begin the code; after a longer one (a person typing, then
    // scanning) they do not.
    void aPauseWithinAScan_data()
    {
        QTest::addColumn<int>("pauseMs");
        QTest::addColumn<QString>("scan");
        QTest::newRow("120 ms after the first key") << 120 << u"BAR100001"_s;
        QTest::newRow("400 ms after the first key") << 400 << u"BAR100001"_s;
        QTest::newRow("a second after a person's key") << 1000 << u"AR100001"_s;
    }
    void aPauseWithinAScan()
    {
        QFETCH(int, pauseMs);
        QFETCH(QString, scan);
        QSignalSpy scanned(&m_detector, &ScanDetector::scanned);
        const QList<Key> keys = barLatin;
        press(keys.first().key, keys.first().text, keys.first().scanCode, true, 10);
        press(keys.at(1).key, keys.at(1).text, keys.at(1).scanCode, true, pauseMs);
        for (const Key &k : keys.mid(2))
            press(k.key, k.text, k.scanCode, k.shift, 10);
        press(Qt::Key_Return, u"\r"_s, 36, false, 10);
        QCOMPARE(scanned.count(), 1);
        QCOMPARE(scanned.at(0).at(0).toString(), scan);
        QCOMPARE(scanned.at(0).at(1).toString(), scan);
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

    // A key may type nothing Qt can give under the Arabic layout (Shift+T,
    // a lam-alef); it is still a key of the code.
    void aKeyThatTypesNothingStillCounts()
    {
        QSignalSpy scanned(&m_detector, &ScanDetector::scanned);
        const QList<Key> keys = {
            {Qt::Key_T, QString(), 28, true}, {Qt::Key_L, u"/"_s, 46, true}, {Qt::Key_V, u"{"_s, 55, true},
            {Qt::Key_Minus, u"-"_s, 20},      {Qt::Key_0, u"0"_s, 19},       {Qt::Key_0, u"0"_s, 19},
            {Qt::Key_0, u"0"_s, 19},          {Qt::Key_9, u"9"_s, 18},       {Qt::Key_9, u"9"_s, 18},
        };
        type(keys, 10);
        QCOMPARE(scanned.count(), 1);
        QCOMPARE(scanned.at(0).at(0).toString(), u"/{-00099"_s);
        QCOMPARE(scanned.at(0).at(1).toString(), u"TLV-00099"_s);
    }

    // In a text field, an input method may keep a key from the window (one
    // that types nothing under the Arabic layout); the X server still saw it.
    void aKeyKeptFromTheWindowStillSpellsTheCode()
    {
        m_textField = true;
        m_native = true;
        const QList<Key> keys = {
            {0, QString(), 28, true},    {Qt::Key_L, u"/"_s, 46, true}, {Qt::Key_V, u"{"_s, 55, true},
            {Qt::Key_Minus, u"-"_s, 20}, {Qt::Key_0, u"0"_s, 19},       {Qt::Key_0, u"0"_s, 19},
            {Qt::Key_0, u"0"_s, 19},     {Qt::Key_9, u"9"_s, 18},       {Qt::Key_9, u"9"_s, 18},
        };
        QVERIFY(type(keys, 10));
        m_native = false;
        QCOMPARE(m_detector.lastScanText(), u"/{-00099"_s);
        QCOMPARE(m_detector.lastScanKeys(), u"TLV-00099"_s);
    }

    // The code shown and stored for a scan: what it typed when that reads
    // as a code key for key, what its keys spell otherwise.
    void codeOfAScan_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("code");
        QTest::newRow("Arabic letters") << u"لاشق100001"_s << u"BAR100001"_s << u"BAR100001"_s;
        QTest::newRow("Arabic layout, brackets and a key typing nothing")
            << u"/{-00099"_s << u"TLV-00099"_s << u"TLV-00099"_s;
        QTest::newRow("a US scanner under a French layout") << u"TLV)ààà&é"_s << u"TLV-00012"_s << u"TLV-00012"_s;
        QTest::newRow("a scanner set to the French layout") << u"TLV-00012"_s << u"TLV6)))!@"_s << u"TLV-00012"_s;
        QTest::newRow("keys not known") << u"لاشق100001"_s << QString() << u"لاشق100001"_s;
    }
    void codeOfAScan()
    {
        QFETCH(QString, text);
        QFETCH(QString, keys);
        QFETCH(QString, code);
        QCOMPARE(ScanDetector::codeOf(text, keys), code);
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

    // With a screen reader, its bridge sends the keys back late, in
    // bunches and without their times: the X server's times of the presses
    // still tell a scanner from a person.
    void keysSentBackByAScreenReader_data()
    {
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<bool>("scan");
        QTest::newRow("a scanner, 10 ms apart") << 10 << true;
        QTest::newRow("a person, 150 ms apart") << 150 << false;
    }
    void keysSentBackByAScreenReader()
    {
        QFETCH(int, gapMs);
        QFETCH(bool, scan);
        Bridge bridge;
        qApp->installEventFilter(&bridge); // installed last, it sees the keys first
        QSignalSpy scanned(&m_detector, &ScanDetector::scanned);
        m_native = true;
        for (const Key &k : barLatin)
            press(k.key, k.text, k.scanCode, k.shift, gapMs);
        press(Qt::Key_Return, u"\r"_s, 36, false, gapMs);
        m_native = false;
        QCOMPARE(bridge.held.size(), barLatin.size() + 1);
        QCOMPARE(scanned.count(), 0);
        // The answers: five keys at once, the rest 120 ms later.
        bridge.answer(5);
        QTest::qWait(120);
        bridge.answer(bridge.held.size());
        qApp->removeEventFilter(&bridge);
        QCOMPARE(scanned.count(), scan ? 1 : 0);
        if (scan)
            QCOMPARE(scanned.at(0).at(0).toString(), u"BAR100001"_s);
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
