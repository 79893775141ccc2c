import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tellivan

// The language choice of the side menu and the drawer. Its texts are the
// same in every interface language.
AppDialog {
    id: dialog

    signal languageChosen(string code)

    width: 280
    padding: 0
    topPadding: 16
    bottomPadding: 8
    title: "اختر اللغة"

    contentItem: Column {
        Repeater {
            model: [{ code: "ar", name: "العربية" }, { code: "fr", name: "Français" },
                    { code: "en", name: "English" }]
            ItemDelegate {
                id: entry
                required property var modelData
                objectName: "language_" + modelData.code
                width: dialog.availableWidth
                leftPadding: 24
                text: modelData.name
                Accessible.name: text
                Accessible.onPressAction: clicked()
                contentItem: Label {
                    text: entry.text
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
