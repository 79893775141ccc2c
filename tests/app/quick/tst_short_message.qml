import QtQuick
import QtQuick.Controls
import QtTest
import Tellivan

TestCase {
    id: testCase

    name: "ShortMessageHost"
    width: 800
    height: 600
    visible: true
    when: windowShown

    ShortMessageHost {
        id: host
        anchors.fill: parent
        duration: 400
    }

    Dialog {
        id: dialog
        modal: true
        anchors.centerIn: parent
        width: 300
        height: 200
    }

    // Lays a message out again to find where its characters are drawn.
    TextEdit {
        id: measure
        width: 2000
        opacity: 0
        textFormat: TextEdit.PlainText
    }

    // The sale's message names a loss after an Arabic label: its minus stays
    // in front of the figures.
    function test_lossKeepsItsMinusBeforeTheFigures() {
        Messages.show("تمت عملية البيع بنجاح\nالربح الصافي: " + Amounts.format(-100, AmountFormat.Text, true));
        const bar = findChild(host, "shortMessage");
        tryCompare(bar, "opened", true);
        const shown = findChild(host, "shortMessageText").text;
        measure.font = findChild(host, "shortMessageText").font;
        measure.text = shown;
        const minus = shown.indexOf("-");
        const firstDigit = shown.search(/[0-9]/);
        // The right edges of the minus and of the first digit: the position
        // before the minus is also the amount's isolate's edge.
        const minusX = measure.positionToRectangle(minus + 1).x;
        const digitX = measure.positionToRectangle(firstDigit + 1).x;
        verify(minusX < digitX, "minus at " + minusX + ", first digit ends at " + digitX + ": " + shown);
    }

    function cleanup() {
        dialog.close();
        tryCompare(dialog, "visible", false);
        // Each case starts with no message on display or waiting.
        tryCompare(host.pending, "length", 0);
        tryCompare(findChild(host, "shortMessage"), "visible", false);
    }

    function test_look_data() {
        return [
            { tag: "default look", tone: undefined, expected: "#323232" },
            { tag: "plain", tone: Outcome.Plain, expected: "#323232" },
            { tag: "red", tone: Outcome.Failure, expected: "#f44336" },
            { tag: "orange", tone: Outcome.Caution, expected: "#ff9800" },
            { tag: "green", tone: Outcome.Success, expected: "#4caf50" },
        ];
    }

    function test_look(data) {
        if (data.tone === undefined)
            Messages.show("كلمة سر خاطئة");
        else
            Messages.show("تم", data.tone);
        const bar = findChild(host, "shortMessage");
        tryCompare(bar, "opened", true);
        verify(Qt.colorEqual(bar.background.color, data.expected), bar.background.color);
        compare(bar.contentItem.horizontalAlignment, Text.AlignLeft);
        verify(bar.y + bar.height <= host.height);
    }

    function test_showsOverOpenModalDialog() {
        dialog.open();
        tryCompare(dialog, "opened", true);
        Messages.show("رسالة");
        const bar = findChild(host, "shortMessage");
        tryCompare(bar, "opened", true);
        compare(bar.contentItem.text, "رسالة");
        // The dialog stays open, and the message is stacked above it and its dimming.
        verify(dialog.opened);
        verify(bar.z > dialog.z);
        verify(bar.background.visible);
    }

    function test_keepsClearOfBottomBar() {
        host.bottomInset = 64;
        Messages.show("x");
        const bar = findChild(host, "shortMessage");
        tryCompare(bar, "opened", true);
        verify(bar.y + bar.height <= host.height - 64);
        host.bottomInset = 0;
    }

    function test_messagesQueueAndEachStaysItsFullTime() {
        const bar = findChild(host, "shortMessage");
        const text = findChild(host, "shortMessageText");
        // When each message came on screen (a timer may fire up to 5 % early).
        const shown = [];
        const stamp = () => shown.push(Date.now());
        text.textChanged.connect(stamp);
        Messages.show("خطأ في التحميل", Outcome.Failure);
        Messages.show("تم الإرجاع", Outcome.Caution);
        Messages.show("ثالثة");
        // The first stays; the later ones wait their turn.
        compare(text.text, "خطأ في التحميل");
        verify(Qt.colorEqual(bar.background.color, "#f44336"));
        compare(host.pending.length, 2);
        tryCompare(text, "text", "تم الإرجاع", host.duration * 10);
        verify(Qt.colorEqual(bar.background.color, "#ff9800"));
        tryCompare(text, "text", "ثالثة", host.duration * 10);
        verify(Qt.colorEqual(bar.background.color, "#323232"));
        text.textChanged.disconnect(stamp);
        compare(shown.length, 3);
        for (let i = 1; i < shown.length; ++i)
            verify(shown[i] - shown[i - 1] >= host.duration * 0.9, shown[i] - shown[i - 1]);
    }
}
