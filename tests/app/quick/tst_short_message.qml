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
    }

    Dialog {
        id: dialog
        modal: true
        anchors.centerIn: parent
        width: 300
        height: 200
    }

    function cleanup() {
        dialog.close();
        tryCompare(dialog, "visible", false);
    }

    function test_look_data() {
        return [
            { tag: "default look", colour: undefined, expected: "#323232" },
            { tag: "red", colour: Qt.color("#f44336"), expected: "#f44336" },
            { tag: "green", colour: Qt.color("#4caf50"), expected: "#4caf50" },
        ];
    }

    function test_look(data) {
        if (data.colour === undefined)
            Messages.show("كلمة سر خاطئة");
        else
            Messages.show("تم", data.colour);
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
}
