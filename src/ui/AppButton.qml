import QtQuick
import Tellivan
import QtQuick.Controls
import QtQuick.Controls.Material

// Every text button of the program: sentence case as in Material 3, and a
// screen reader's press really presses.
Button {
    font.capitalization: Font.MixedCase
    Accessible.name: text
    Accessible.onPressAction: if (enabled) clicked()
}
