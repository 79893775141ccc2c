import QtQuick
import Tellivan
import QtQuick.Controls
import QtQuick.Controls.Material

// Shows Messages.show(...) at the bottom of the window, above open dialogs.
Item {
    id: host

    Popup {
        id: bar

        property string text
        property color tint: "transparent"

        x: (host.width - width) / 2
        y: host.height - height - 16
        width: Math.min(host.width - 32, 560)
        modal: false
        focus: false
        closePolicy: Popup.NoAutoClose
        z: 1000
        padding: 14
        background: Rectangle {
            radius: 4
            color: bar.tint.a > 0 ? bar.tint : "#323232"
        }
        contentItem: Label {
            text: bar.text
            color: "white"
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }

        Timer {
            id: timer
            interval: 4000
            onTriggered: bar.close()
        }
    }

    Connections {
        target: Messages
        function onShown(text, background) {
            bar.text = text;
            bar.tint = background;
            bar.open();
            timer.restart();
        }
    }
}
