import QtQuick
import Tellivan
import QtQuick.Controls
import QtQuick.Controls.Material

// A filter chip of a single-choice row: outlined, filled and ticked when selected.
AbstractButton {
    id: chip

    property bool selected: false

    implicitHeight: 32
    implicitWidth: row.implicitWidth + 24
    checkable: false
    Accessible.role: Accessible.RadioButton
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: selected
    Accessible.onPressAction: clicked()

    background: Rectangle {
        radius: 8
        color: chip.selected ? Theme.secondaryContainer : (chip.hovered ? Qt.alpha(Theme.onSurface, 0.08) : "transparent")
        border.width: chip.selected ? 0 : 1
        border.color: Theme.outline
    }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 6
            Icon {
                visible: chip.selected
                name: "check"
                size: 18
                color: Theme.onSecondaryContainer
                anchors.verticalCenter: parent.verticalCenter
            }
            Label {
                text: chip.text
                color: chip.selected ? Theme.onSecondaryContainer : Theme.onSurfaceVariant
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
}
