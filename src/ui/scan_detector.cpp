#include "scan_detector.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>

#include <algorithm>
#include <optional>

namespace
{
// US keyboard: the character of each key without and with Shift.
struct KeyCharacters {
    quint32 code;
    char plain;
    char shifted;
};

// X11 key codes (evdev codes + 8) of the main block and the keypad.
constexpr KeyCharacters x11Keys[] = {
    {10, '1', '!'}, {11, '2', '@'},  {12, '3', '#'}, {13, '4', '$'}, {14, '5', '%'}, {15, '6', '^'}, {16, '7', '&'},
    {17, '8', '*'}, {18, '9', '('},  {19, '0', ')'}, {20, '-', '_'}, {21, '=', '+'}, {24, 'q', 'Q'}, {25, 'w', 'W'},
    {26, 'e', 'E'}, {27, 'r', 'R'},  {28, 't', 'T'}, {29, 'y', 'Y'}, {30, 'u', 'U'}, {31, 'i', 'I'}, {32, 'o', 'O'},
    {33, 'p', 'P'}, {34, '[', '{'},  {35, ']', '}'}, {38, 'a', 'A'}, {39, 's', 'S'}, {40, 'd', 'D'}, {41, 'f', 'F'},
    {42, 'g', 'G'}, {43, 'h', 'H'},  {44, 'j', 'J'}, {45, 'k', 'K'}, {46, 'l', 'L'}, {47, ';', ':'}, {48, '\'', '"'},
    {49, '`', '~'}, {51, '\\', '|'}, {52, 'z', 'Z'}, {53, 'x', 'X'}, {54, 'c', 'C'}, {55, 'v', 'V'}, {56, 'b', 'B'},
    {57, 'n', 'N'}, {58, 'm', 'M'},  {59, ',', '<'}, {60, '.', '>'}, {61, '/', '?'}, {65, ' ', ' '}, {63, '*', '*'},
    {79, '7', '7'}, {80, '8', '8'},  {81, '9', '9'}, {82, '-', '-'}, {83, '4', '4'}, {84, '5', '5'}, {85, '6', '6'},
    {86, '+', '+'}, {87, '1', '1'},  {88, '2', '2'}, {89, '3', '3'}, {90, '0', '0'}, {91, '.', '.'}, {106, '/', '/'},
};

// Windows virtual keys other than letters and digits, which are their own
// upper-case ASCII codes.
constexpr KeyCharacters windowsKeys[] = {
    {0x20, ' ', ' '},  {0x60, '0', '0'}, {0x61, '1', '1'},  {0x62, '2', '2'}, {0x63, '3', '3'}, {0x64, '4', '4'},
    {0x65, '5', '5'},  {0x66, '6', '6'}, {0x67, '7', '7'},  {0x68, '8', '8'}, {0x69, '9', '9'}, {0x6A, '*', '*'},
    {0x6B, '+', '+'},  {0x6D, '-', '-'}, {0x6E, '.', '.'},  {0x6F, '/', '/'}, {0xBA, ';', ':'}, {0xBB, '=', '+'},
    {0xBC, ',', '<'},  {0xBD, '-', '_'}, {0xBE, '.', '>'},  {0xBF, '/', '?'}, {0xC0, '`', '~'}, {0xDB, '[', '{'},
    {0xDC, '\\', '|'}, {0xDD, ']', '}'}, {0xDE, '\'', '"'},
};
constexpr char shiftedDigits[] = ")!@#$%^&*(";

QChar lookUp(const KeyCharacters *begin, const KeyCharacters *end, quint32 code, bool shift)
{
    for (const KeyCharacters *k = begin; k != end; ++k)
        if (k->code == code)
            return QLatin1Char(shift ? k->shifted : k->plain);
    return {};
}

bool isControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7f;
}

// Scanners end a code with Return, or with a bare CR or LF character (which
// X11 reports as a key of its own).
bool isEnter(const QKeyEvent *event)
{
    const int key = event->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || event->text() == QLatin1String("\r") ||
           event->text() == QLatin1String("\n");
}

bool focusTakesText()
{
    QObject *focus = QGuiApplication::focusObject();
    if (!focus)
        return false;
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(focus, &query);
    return query.value(Qt::ImEnabled).toBool();
}

ScanDetector::KeyCodes platformKeyCodes()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb"))
        return ScanDetector::KeyCodes::X11;
    if (platform == QLatin1String("windows"))
        return ScanDetector::KeyCodes::Windows;
    return ScanDetector::KeyCodes::None;
}
} // namespace

ScanDetector::ScanDetector(QObject *parent) : QObject(parent), m_keyCodes(platformKeyCodes())
{
    m_clock = [timer = std::make_shared<QElapsedTimer>()] {
        if (!timer->isValid())
            timer->start();
        return timer->elapsed();
    };
    m_textFieldCheck = focusTakesText;
}

ScanDetector *ScanDetector::instance()
{
    static ScanDetector *detector = [] {
        auto *d = new ScanDetector(nullptr);
        QCoreApplication::instance()->installEventFilter(d);
        if (d->m_keyCodes == KeyCodes::X11)
            QCoreApplication::instance()->installNativeEventFilter(d);
        return d;
    }();
    return detector;
}

bool ScanDetector::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    // The start of an X11 key press event (xcb_key_press_event_t): the
    // protocol's own layout.
    struct XKeyPress {
        quint8 responseType;
        quint8 keyCode;
        quint16 sequence;
        quint32 time;
        quint32 root, event, child;
        qint16 rootX, rootY, eventX, eventY;
        quint16 state; // bit 0: Shift
    };
    constexpr quint8 keyPressType = 2;
    if (!m_enabled || eventType != "xcb_generic_event_t" || !message)
        return false;
    const auto *press = static_cast<const XKeyPress *>(message);
    if ((press->responseType & 0x7f) != keyPressType)
        return false;
    // A bridge answers within a fraction of a second: older presses (of keys
    // typed into another kind of window) are let go.
    const qint64 time = qint64(press->time);
    while (!m_nativePresses.empty() &&
           (m_nativePresses.size() >= 64 || m_nativePresses.front().time < time - 2000))
        m_nativePresses.pop_front();
    m_nativePresses.push_back({press->keyCode, time, (press->state & 1) != 0});
    return false;
}

std::pair<qint64, bool> ScanDetector::pressTime(const QKeyEvent *event, QList<NativePress> *unseen)
{
    // The oldest press of the same physical key is this event's: key events
    // keep their order, copies included. Older presses are done with.
    const quint32 code = event->nativeScanCode();
    auto match = m_nativePresses.end();
    if (code != 0)
        match = std::find_if(m_nativePresses.begin(), m_nativePresses.end(),
                             [code](const NativePress &p) { return p.keyCode == code; });
    std::optional<qint64> native;
    if (match != m_nativePresses.end()) {
        native = match->time;
        unseen->append(QList<NativePress>(m_nativePresses.begin(), match));
        m_nativePresses.erase(m_nativePresses.begin(), match + 1);
    }
    if (event->timestamp() != 0)
        return {qint64(event->timestamp()), true};
    if (native)
        return {*native, true};
    return {m_clock(), false};
}

ScanDetector *ScanDetector::create(QQmlEngine *, QJSEngine *)
{
    auto *detector = instance();
    QJSEngine::setObjectOwnership(detector, QJSEngine::CppOwnership);
    return detector;
}

void ScanDetector::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    reset();
    emit enabledChanged();
}

QChar ScanDetector::usLayoutCharacter(KeyCodes codes, quint32 nativeCode, bool shift)
{
    switch (codes) {
    case KeyCodes::X11:
        return lookUp(std::begin(x11Keys), std::end(x11Keys), nativeCode, shift);
    case KeyCodes::Windows:
        if (nativeCode >= 'A' && nativeCode <= 'Z')
            return QLatin1Char(char(shift ? nativeCode : nativeCode - 'A' + 'a'));
        if (nativeCode >= '0' && nativeCode <= '9')
            return QLatin1Char(shift ? shiftedDigits[nativeCode - '0'] : char(nativeCode));
        return lookUp(std::begin(windowsKeys), std::end(windowsKeys), nativeCode, shift);
    case KeyCodes::None:
        break;
    }
    return {};
}

QString ScanDetector::cleaned(const QString &scan)
{
    QString out;
    out.reserve(scan.size());
    for (const QChar c : scan)
        if (!isControl(c))
            out.append(c);
    qsizetype from = 0;
    qsizetype to = out.size();
    while (from < to && out.at(from) == u'*')
        ++from;
    while (to > from && out.at(to - 1) == u'*')
        --to;
    return out.mid(from, to - from);
}

QString ScanDetector::codeOf(const QString &text, const QString &keys)
{
    // Letters, digits and the marks that barcodes carry. Another layout
    // gives other letters, accented ones or brackets (the Arabic layout's
    // Shift+V is "{"), or nothing at all for some keys.
    const auto codeLike = [](const QString &code) {
        return !code.isEmpty() && std::all_of(code.cbegin(), code.cend(), [](QChar c) {
                   const char16_t u = c.unicode();
                   return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') ||
                          u == u'-' || u == u'.' || u == u'_' || u == u'+' || u == u' ';
               });
    };
    if (keys.isEmpty() || (codeLike(text) && text.size() == keys.size()))
        return text;
    return keys;
}

bool ScanDetector::eventFilter(QObject *watched, QEvent *event)
{
    // A key press travels from the window down to the focused item and up
    // through its parents; it is counted once, at the window.
    if (event->type() != QEvent::KeyPress || !m_enabled || !watched->isWindowType())
        return false;
    return keyPressed(static_cast<QKeyEvent *>(event));
}

bool ScanDetector::keyPressed(QKeyEvent *event)
{
    if (event->isAutoRepeat()) {
        // A key held down repeats fast; that is no scan.
        reset();
        return false;
    }
    if (m_unseenPresses.size() > 64)
        m_unseenPresses.clear();
    const auto [now, timed] = pressTime(event, &m_unseenPresses);
    // Times of one kind only are compared: a key's own time against an
    // arrival would mean nothing.
    const qint64 gap = m_inBurst && timed == m_lastKeyTimed ? now - m_lastKeyMs : -1;
    const bool quick = gap >= 0 && gap <= maximumGapMs;

    if (isEnter(event)) {
        const bool scan = quick && m_characters >= minimumLength;
        const QString text = cleaned(m_prefixText + m_text);
        const QString keys = cleaned(m_prefixKeys + m_keys);
        reset();
        m_unseenPresses.clear();
        if (!scan || text.isEmpty()) {
            setLastScan({}, {});
            return false;
        }
        if (m_textFieldCheck()) {
            // The field takes the Enter; it may read what the scan typed.
            setLastScan(text, keys);
            return false;
        }
        setLastScan({}, {});
        emit scanned(text, keys);
        return true;
    }

    const QString typed = event->text();
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    const quint32 code = m_keyCodes == KeyCodes::Windows ? event->nativeVirtualKey() : event->nativeScanCode();
    // One key may type two letters (lam-alef under the Arabic layout), or
    // none that Qt can give (another lam-alef): it is still one key of the
    // code.
    const bool control = std::any_of(typed.cbegin(), typed.cend(), isControl);
    const QChar key = control ? QChar() : usLayoutCharacter(m_keyCodes, code, shift);
    if (typed.isEmpty() && key.isNull())
        return false; // Shift and other keys that type nothing
    if (!quick) {
        // A scan into the products search: its first key shows that key's
        // search results, and while the window draws them the X server
        // stamps the next keys late. A pause that short keeps the keys
        // before it as the beginning of the code, should a scan follow.
        QString prefixText;
        QString prefixKeys;
        if (gap >= 0 && gap <= stallGapMs) {
            prefixText = m_prefixText + m_text;
            prefixKeys = m_prefixKeys + m_keys;
        }
        reset();
        m_prefixText = prefixText;
        m_prefixKeys = prefixKeys;
        m_inBurst = true;
    }
    // Keys of the burst that an input method kept from the window still
    // spell their part of the code.
    for (const NativePress &press : std::as_const(m_unseenPresses)) {
        const QChar c = usLayoutCharacter(m_keyCodes, press.keyCode, press.shift);
        if (!c.isNull() && now - press.time <= maximumGapMs && (!quick || press.time >= m_lastKeyMs)) {
            m_keys += c;
            ++m_characters;
        }
    }
    m_unseenPresses.clear();
    m_lastKeyMs = now;
    m_lastKeyTimed = timed;
    m_text += typed;
    m_keys += key.isNull() ? typed : QString(key);
    if (typed.isEmpty())
        ++m_characters;
    for (const QChar c : typed)
        if (!isControl(c))
            ++m_characters;
    // A tab that a scanner sends before its Enter would move the focus first.
    return event->key() == Qt::Key_Tab && quick && m_characters >= minimumLength;
}

void ScanDetector::setLastScan(const QString &text, const QString &keys)
{
    if (m_lastScanText == text && m_lastScanKeys == keys)
        return;
    m_lastScanText = text;
    m_lastScanKeys = keys;
    emit lastScanChanged();
}

void ScanDetector::reset()
{
    m_prefixText.clear();
    m_prefixKeys.clear();
    m_text.clear();
    m_keys.clear();
    m_characters = 0;
    m_inBurst = false;
}
