import QtQuick
import Tellivan
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.impl

// Every text button of the program: sentence case as in Material 3, and a
// screen reader's press really presses.
Button {
    id: control

    // Material 2 writes white on a highlighted button whatever its fill, which
    // the dark theme's pale accent makes unreadable: a highlighted button takes
    // the text that contrasts with its fill.
    readonly property color textColor: !enabled ? Material.hintTextColor
        : flat ? (highlighted ? Material.accentColor : Material.foreground)
        : highlighted ? ToneColors.textOn(Material.highlightedButtonColor) : Material.foreground

    font.capitalization: Font.MixedCase
    icon.color: textColor
    Accessible.name: text
    Accessible.onPressAction: if (enabled) clicked()

    contentItem: IconLabel {
        spacing: control.spacing
        mirrored: control.mirrored
        display: control.display
        icon: control.icon
        text: control.text
        font: control.font
        color: control.textColor
    }
}
