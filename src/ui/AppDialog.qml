import QtQuick
import Tellivan
import QtQuick.Controls
import QtQuick.Controls.Material

// A modal dialog in the program's look: centred, closed without change by a
// click outside or Escape, the title at the start edge (an Arabic title would
// otherwise right-align itself), Material 3's container colour and scrim.
Dialog {
    id: dialog

    // What the screen state last opened it for: a kind of its Dialog enum,
    // given back when the dialog closes.
    property int kind: 0

    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    anchors.centerIn: Overlay.overlay
    Material.background: Theme.surfaceContainerHigh
    // Material 2 would dim a dark window with light grey.
    Overlay.modal: Rectangle {
        color: Theme.modalScrim
    }
    header: Label {
        text: dialog.title
        visible: text.length > 0
        horizontalAlignment: Text.AlignLeft
        wrapMode: Text.Wrap
        padding: 24
        bottomPadding: 0
        font.pixelSize: 20
        font.bold: true
    }
}
