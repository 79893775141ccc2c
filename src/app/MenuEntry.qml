import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tellivan

// One page entry of the side menu and the drawer; the selected one takes the
// seed colour on a tinted, rounded background.
ItemDelegate {
    id: entry

    property string iconName
    property bool selected: false

    height: 48
    leftPadding: 16
    rightPadding: 16
    Accessible.name: text
    Accessible.role: Accessible.MenuItem
    Accessible.onPressAction: clicked()

    background: Rectangle {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        radius: 12
        color: entry.selected ? Qt.rgba(Theme.seed.r, Theme.seed.g, Theme.seed.b, 0.10)
                              : entry.hovered ? Qt.rgba(Theme.onSurface.r, Theme.onSurface.g,
                                                        Theme.onSurface.b, 0.06)
                                              : "transparent"
    }
    contentItem: Row {
        spacing: 16
        leftPadding: 8
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: entry.iconName
            color: entry.selected ? Theme.seed : Theme.onSurfaceVariant
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            width: entry.availableWidth - 56
            text: entry.text
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideRight
            font.pixelSize: 15
            font.weight: entry.selected ? 600 : 500
            color: entry.selected ? Theme.seed : Theme.onSurface
        }
    }
}
