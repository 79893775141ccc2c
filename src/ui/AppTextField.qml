import QtQuick
import Tellivan
import QtQuick.Controls
import QtQuick.Controls.Material

// A text input whose label is also its accessible name.
TextField {
    property string label

    placeholderText: label
    horizontalAlignment: Text.AlignLeft
    Accessible.name: label
}
