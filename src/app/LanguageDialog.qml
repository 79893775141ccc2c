import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tellivan

// The language choice of the side menu and the drawer. Its texts are the
// same in every interface language.
Dialog {
    id: dialog

    signal languageChosen(string code)

    modal: true
    Material.background: Theme.surfaceContainerHigh
    // Material 3's scrim in both themes (Material 2 dims a dark window with light grey).
    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.32)
    }
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    anchors.centerIn: Overlay.overlay
    width: 280
    padding: 0
    topPadding: 8
    bottomPadding: 8
    header: Label {
        text: "اختر اللغة"
        horizontalAlignment: Text.AlignLeft
        padding: 24
        bottomPadding: 8
        font.pixelSize: 20
        font.bold: true
    }

    contentItem: Column {
        Repeater {
            model: [{ code: "ar", name: "العربية" }, { code: "fr", name: "Français" },
                    { code: "en", name: "English" }]
            ItemDelegate {
                required property var modelData
                objectName: "language_" + modelData.code
                width: dialog.availableWidth
                leftPadding: 24
                text: modelData.name
                Accessible.name: text
                Accessible.onPressAction: clicked()
                contentItem: Label {
                    text: parent.text
                    horizontalAlignment: Text.AlignLeft
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: 16
                }
                onClicked: {
                    dialog.close();
                    dialog.languageChosen(modelData.code);
                }
            }
        }
    }
}
