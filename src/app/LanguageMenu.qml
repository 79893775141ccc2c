import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tellivan

// The app bar's language menu, under the button it is made for (its parent).
Menu {
    id: menu

    signal languageChosen(string code)

    objectName: "languageMenu"
    x: parent.width - width
    y: parent.height
    Material.background: Theme.surfaceContainer
    Material.foreground: Theme.onSurface

    Repeater {
        model: [{ code: "ar", name: "العربية" }, { code: "fr", name: "Français" }, { code: "en", name: "English" }]
        MenuItem {
            required property var modelData
            objectName: "languageMenu_" + modelData.code
            height: 48
            text: modelData.name
            Accessible.name: text
            Accessible.onPressAction: triggered()
            contentItem: Row {
                spacing: 12
                leftPadding: 4
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "language"
                    color: Theme.onSurfaceVariant
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: modelData.name
                    horizontalAlignment: Text.AlignLeft
                }
            }
            onTriggered: menu.languageChosen(modelData.code)
        }
    }
}
