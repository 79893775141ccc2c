import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tellivan

// The bottom bar of the narrow layout: the six pages with their outlined
// icons; the selected one shows its filled icon.
Pane {
    id: nav

    property var entries: []
    property int selectedIndex: 0

    signal entryChosen(int index)

    Material.elevation: 8
    Material.background: Theme.surfaceContainer
    padding: 0
    // Room for a second line: French labels do not fit one line on a phone-wide window.
    implicitHeight: 72

    // A positioner, not a layout: the entries change with the language.
    Row {
        id: row
        anchors.fill: parent
        spacing: 0
        Repeater {
            model: nav.entries
            ItemDelegate {
                id: destination
                required property var modelData
                readonly property bool selected: modelData.index === nav.selectedIndex
                objectName: "bottomEntry" + modelData.index
                width: row.width / Math.max(nav.entries.length, 1)
                height: row.height
                padding: 2
                topPadding: 6
                text: modelData.label
                Accessible.name: text
                Accessible.role: Accessible.PageTab
                Accessible.onPressAction: clicked()
                contentItem: Column {
                    spacing: 2
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 48
                        height: 28
                        radius: 14
                        color: destination.selected ? Theme.secondaryContainer : "transparent"
                        Icon {
                            anchors.centerIn: parent
                            visible: destination.selected || !destination.modelData.outlined
                            name: destination.modelData.icon
                            color: destination.selected ? Theme.onSecondaryContainer
                                                        : Theme.onSurfaceVariant
                        }
                        OutlinedIcon {
                            anchors.centerIn: parent
                            visible: !destination.selected && destination.modelData.outlined
                            name: destination.modelData.icon
                            color: Theme.onSurfaceVariant
                        }
                    }
                    Label {
                        width: parent.width
                        text: destination.text
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        lineHeightMode: Text.FixedHeight
                        lineHeight: 13
                        font.pixelSize: 11
                        // A long word on a narrow bar gets a smaller font, never an ellipsis.
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 8
                        font.weight: destination.selected ? Font.DemiBold : Font.Normal
                        color: destination.selected ? Theme.onSurface : Theme.onSurfaceVariant
                    }
                }
                onClicked: nav.entryChosen(modelData.index)
            }
        }
    }
}
