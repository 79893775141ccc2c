import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tellivan

// An entry of the settings section: an icon, a title and an optional subtitle.
ItemDelegate {
    id: entry

    property string iconName
    property string subtitle

    leftPadding: 24
    rightPadding: 16
    topPadding: 8
    bottomPadding: 8
    Accessible.name: subtitle.length > 0 ? text + ". " + subtitle : text
    Accessible.role: Accessible.Button
    Accessible.onPressAction: clicked()

    contentItem: Row {
        spacing: 16
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: entry.iconName
            color: Theme.onSurfaceVariant
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: entry.availableWidth - 40
            Label {
                width: parent.width
                text: entry.text
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.Wrap
                font.pixelSize: 15
                color: Theme.onSurface
            }
            Label {
                width: parent.width
                visible: entry.subtitle.length > 0
                text: entry.subtitle
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.Wrap
                font.pixelSize: 12
                color: Theme.onSurfaceVariant
            }
        }
    }
}
