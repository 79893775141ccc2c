import QtQuick
import Tellivan
import QtQuick.Controls
import QtQuick.Controls.Material

// Shows Messages.show(...) at the bottom of the window, above open dialogs.
Item {
    id: host

    // Keeps the message clear of a bar along the window's bottom edge.
    property real bottomInset: 0

    Popup {
        id: bar
        objectName: "shortMessage"

        property string text
        property color tint: "#323232"

        x: (host.width - width) / 2
        y: host.height - host.bottomInset - height - 16
        width: Math.min(host.width - 32, 560)
        modal: false
        focus: false
        closePolicy: Popup.NoAutoClose
        z: 1000
        padding: 14
        background: Rectangle {
            radius: 4
            color: bar.tint
        }
        contentItem: Label {
            objectName: "shortMessageText"
            text: bar.text
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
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
            // An invalid colour asks for the default look.
            bar.tint = background.valid ? background : "#323232";
            bar.open();
            timer.restart();
        }
    }
}
