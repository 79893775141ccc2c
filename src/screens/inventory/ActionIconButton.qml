import QtQuick
import Tellivan
import QtQuick.Controls
import QtQuick.Controls.Material

// A card's action: a small tinted square with an icon and no label; grey when
// disabled. `tip` names it for screen readers.
AppIconButton {
    id: control

    property color tone: Theme.primary

    implicitWidth: 36
    implicitHeight: 36
    padding: 0
    iconColor: tone
    background: Rectangle {
        radius: 8
        color: control.enabled ? ToneColors.tint(control.tone) : ToneColors.tint(Theme.outline)
    }
}
