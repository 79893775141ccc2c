import QtQuick
import Tellivan
import QtQuick.Controls
import QtQuick.Layouts

// "label: amount", the amount coloured and semi-bold.
RowLayout {
    property string label
    property string amount
    property color amountColor

    spacing: 0
    Label {
        text: parent.label
        horizontalAlignment: Text.AlignLeft
    }
    Label {
        Layout.fillWidth: true
        text: parent.amount
        color: parent.amountColor
        font.weight: Font.DemiBold
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignLeft
    }
}
