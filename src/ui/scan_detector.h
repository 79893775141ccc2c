#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <deque>
#include <functional>

class QKeyEvent;

// Tells a barcode scanner from a person at the keyboard. A scanner is a
// keyboard that types a whole code in a burst: at least `minimumLength`
// characters, each within `maximumGapMs` of the one before, then Enter within
// the same gap. Nobody types that fast for long, so a person typing is never
// taken for a scanner.
//
// Installed on the application, it watches the key presses that reach a
// window. When no text field has the focus, a scan emits scanned() and its
// Enter goes no further (it would press the focused button). Inside a text
// field a scan is left to the field, and lastScanText / lastScanKeys say
// what the Enter that the field is handling ended.
//
// A screen reader's bridge (AT-SPI under X11, with Orca) takes every key
// press first, asks the screen reader about it and sends the window a copy
// once answered: late, in bunches, and without the time the key was pressed.
// Timed by their arrival, the keys of a scan would seem typed by a person. So
// under X11 the detector also notes the time of each key press as the X
// server reports it, and gives a copy the time of its physical key.
//
// Scans are cleaned: control characters that scanners add around a code (a
// prefix such as STX, a trailing tab) are dropped, and so are "*" at either
// end. A scanner types through the keyboard layout: under an Arabic layout
// the letters of a code arrive as Arabic letters. So every scan also comes as
// `keys`: the characters that the physical keys give on a US keyboard (X11
// key codes, Windows virtual keys), which match the code as printed.
//
// Interface thread only.
class ScanDetector : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(QString lastScanText READ lastScanText NOTIFY lastScanChanged)
    Q_PROPERTY(QString lastScanKeys READ lastScanKeys NOTIFY lastScanChanged)

public:
    static constexpr int minimumLength = 4;
    static constexpr int maximumGapMs = 50;
    // A longer pause inside a scan, while the window is busy drawing; the
    // keys before it begin the code (no person scans that soon after typing).
    static constexpr int stallGapMs = 500;

    // Where a key event's physical key is read from.
    enum class KeyCodes {
        None,    // not known: the typed text stands for the keys
        X11,     // nativeScanCode(): the X server's key code
        Windows, // nativeVirtualKey(): letters and digits whatever the layout
    };

    // Watches nothing until installed (QCoreApplication::installEventFilter).
    // No default argument: Qt 6.4 would then build a QML singleton of its own
    // with it, never installed, instead of asking create().
    explicit ScanDetector(QObject *parent);

    // The detector of the window, installed on the application when first
    // asked for.
    static ScanDetector *instance();
    static ScanDetector *create(QQmlEngine *, QJSEngine *);

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    QString lastScanText() const { return m_lastScanText; }
    QString lastScanKeys() const { return m_lastScanKeys; }

    // The platform's by default (X11 under xcb, Windows under windows).
    void setKeyCodes(KeyCodes codes) { m_keyCodes = codes; }
    // Milliseconds for key events that carry no timestamp (0).
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }
    // Whether a text field has the focus; by default, whether the focus
    // object takes input-method text.
    void setTextFieldCheck(std::function<bool()> check) { m_textFieldCheck = std::move(check); }

    // The X server's key presses, for the times of key events re-sent
    // without theirs. Installed with the detector under xcb.
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

    // The character of a physical key on a US keyboard, or a null QChar.
    static QChar usLayoutCharacter(KeyCodes codes, quint32 nativeCode, bool shift);
    // A scan without control characters and without "*" at either end.
    static QString cleaned(const QString &scan);
    // The code a scan is shown and stored as: what it typed when that reads
    // as a code (letters, digits, "-", ".", "_", "+", spaces) key for key, as
    // from a scanner set to the layout in use; otherwise what its physical
    // keys spell (under an Arabic layout, or a layout the scanner does not
    // know); the typed text when the keys are not known.
    Q_INVOKABLE static QString codeOf(const QString &text, const QString &keys);

signals:
    void enabledChanged();
    void lastScanChanged();
    // A scan while no text field had the focus.
    void scanned(const QString &text, const QString &keys);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A key press as the X server reported it.
    struct NativePress {
        quint32 keyCode;
        qint64 time;
        bool shift;
    };
    // When `event` was pressed, and whether that time is the key's own (the
    // event's or the X server's) rather than the moment it arrived here.
    // `unseen` gets the presses before it that never reached a window (an
    // input method kept a key under the Arabic layout that types nothing Qt
    // can give).
    std::pair<qint64, bool> pressTime(const QKeyEvent *event, QList<NativePress> *unseen);
    bool keyPressed(QKeyEvent *event);
    void setLastScan(const QString &text, const QString &keys);
    void reset();

    bool m_enabled = true;
    KeyCodes m_keyCodes = KeyCodes::None;
    std::function<qint64()> m_clock;
    std::function<bool()> m_textFieldCheck;

    // The burst under way, and the keys typed just before a pause within it.
    QString m_prefixText;
    QString m_prefixKeys;
    QString m_text;
    QString m_keys;
    int m_characters = 0;
    qint64 m_lastKeyMs = 0;
    bool m_lastKeyTimed = false; // m_lastKeyMs is a key's own time, not an arrival
    bool m_inBurst = false;
    std::deque<NativePress> m_nativePresses; // oldest first, not yet matched to a key event
    QList<NativePress> m_unseenPresses;      // passed over since the last key of a code

    QString m_lastScanText;
    QString m_lastScanKeys;
};
