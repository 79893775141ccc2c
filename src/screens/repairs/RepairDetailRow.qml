import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tellivan

// One line of a card's details: the label over two fifths, the value over three.
RowLayout {
    id: detailRow

    property string label
    property string value
    // Transparent means the default look; a colour draws the value semi-bold in it.
    property color valueColor: "transparent"

    spacing: 8

    Label {
        Layout.preferredWidth: 2
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        text: detailRow.label
        font.pixelSize: 12
        font.weight: Font.Medium
        color: Theme.onSurfaceVariant
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }
    Label {
        Layout.preferredWidth: 3
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        text: detailRow.value
        color: detailRow.valueColor.a > 0 ? detailRow.valueColor : Theme.onSurface
        font.weight: detailRow.valueColor.a > 0 ? Font.DemiBold : Font.Normal
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }
}
