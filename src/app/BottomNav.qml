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

    // One size for every label: the largest at which each label's longest
    // word fits its entry, so a long label takes two lines at its
    // neighbours' size instead of a smaller font of its own.
    readonly property real labelSize: {
        const room = row.width / Math.max(entries.length, 1) - 8;
        let size = 11;
        for (const entry of entries) {
            for (const word of String(entry.label).split(/\s+/)) {
                const width = wordMetrics.advanceWidth(word);
                if (width > room)
                    size = Math.min(size, Math.floor(11 * room / width));
            }
        }
        return Math.max(size, 8);
    }

    FontMetrics {
        id: wordMetrics
        // The selected entry's weight, the widest.
        font.pixelSize: 11
        font.weight: Font.DemiBold
    }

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
                // Clear of the window's edges and of the next label.
                leftPadding: 4
                rightPadding: 4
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
                        // A long word on a narrow bar gets a smaller font on
                        // the whole bar, never an ellipsis.
                        font.pixelSize: nav.labelSize
                        font.weight: destination.selected ? Font.DemiBold : Font.Normal
                        color: destination.selected ? Theme.onSurface : Theme.onSurfaceVariant
                    }
                }
                onClicked: nav.entryChosen(modelData.index)
            }
        }
    }
}
