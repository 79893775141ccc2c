import QtQuick
import Tellivan
import QtQuick.Controls
import QtQuick.Controls.Material

// An icon-only button. `tip` is its tooltip and the name a screen reader reads.
ToolButton {
    id: control

    property string iconName
    property string tip
    property color iconColor: Theme.onSurfaceVariant

    contentItem: Icon {
        name: control.iconName
        color: control.enabled ? control.iconColor : Theme.outline
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    ToolTip.visible: hovered && tip.length > 0
    ToolTip.text: tip
    Accessible.role: Accessible.Button
    Accessible.name: tip
    Accessible.onPressAction: if (enabled) clicked()
}
