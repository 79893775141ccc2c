import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tellivan

// A card action: outlined, or filled when `filled`, in the colour `tone`.
AppButton {
    id: action

    property string iconName
    property color tone: Theme.primary
    property bool filled: false

    implicitHeight: 40
    leftPadding: 16
    rightPadding: 16
    topInset: 0
    bottomInset: 0

    background: Rectangle {
        radius: height / 2
        opacity: action.enabled ? 1 : 0.38
        color: action.filled ? action.tone : (action.hovered ? Qt.alpha(action.tone, 0.08) : "transparent")
        border.width: action.filled ? 0 : 1
        border.color: Theme.outline
    }
    contentItem: Row {
        spacing: 8
        opacity: action.enabled ? 1 : 0.38

        Icon {
            name: action.iconName
            size: 18
            color: action.filled ? ToneColors.onFilled : action.tone
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            text: action.text
            color: action.filled ? ToneColors.onFilled : action.tone
            font.weight: Font.Medium
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
