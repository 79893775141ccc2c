import QtQuick
import Tellivan
import QtQuick.Controls
import QtQuick.Controls.Material

// Shows Messages.show(...) at the bottom of the window, above open dialogs, in
// the colour of its tone.
// Messages queue: each is shown for its full time, in the order they came, so
// a success never hides the error that came before it.
Item {
    id: host

    // Keeps the message clear of a bar along the window's bottom edge.
    property real bottomInset: 0
    // How long each message stays.
    property int duration: 4000
    // The bar's colour for a plain message.
    readonly property color neutralTint: "#323232"

    function tint(tone) {
        switch (tone) {
        case Outcome.Failure:
            return Messages.red;
        case Outcome.Caution:
            return Messages.orange;
        case Outcome.Success:
            return Messages.green;
        default:
            return host.neutralTint;
        }
    }
    // Messages waiting behind the one on display: [{text, tint}].
    property var pending: []

    function showNext() {
        if (timer.running || pending.length === 0)
            return;
        const next = pending[0];
        pending = pending.slice(1);
        bar.text = next.text;
        bar.tint = next.tint;
        bar.y = clearY();
        bar.open();
        timer.restart();
    }

    // Where the bar can stand without covering an open dialog: at the bottom,
    // else just above or below a dialog, else at the top of the window, over
    // a dialog's title but never its actions at the bottom.
    function clearY() {
        const bottom = host.height - host.bottomInset - bar.height - 16;
        const overlay = Overlay.overlay;
        if (!overlay)
            return bottom;
        const boxes = [];
        for (let i = 0; i < overlay.children.length; ++i) {
            const item = overlay.children[i];
            // The dimmers behind modal dialogs fill the whole window.
            if (!item.visible || item === bar.background.parent
                    || (item.width >= overlay.width - 1 && item.height >= overlay.height - 1))
                continue;
            const top = item.mapToItem(host, 0, 0).y;
            boxes.push({ top: top, bottom: top + item.height });
        }
        const clear = y => boxes.every(box => y + bar.height + 8 <= box.top || y >= box.bottom + 8);
        const places = [bottom];
        for (const box of boxes)
            places.push(box.top - bar.height - 8, box.bottom + 8);
        const fitting = places.filter(y => y >= 8 && y <= bottom && clear(y));
        return fitting.length > 0 ? Math.max(...fitting) : 8;
    }

    Popup {
        id: bar
        objectName: "shortMessage"

        property string text
        property color tint: host.neutralTint

        x: (host.width - width) / 2
        // Set by clearY() as each message opens.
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
            interval: host.duration
            onTriggered: {
                bar.close();
                host.showNext();
            }
        }
    }

    Connections {
        target: Messages
        function onShown(text, tone) {
            host.pending = host.pending.concat([{
                        "text": text,
                        "tint": host.tint(tone)
                    }]);
            host.showNext();
        }
    }
}
