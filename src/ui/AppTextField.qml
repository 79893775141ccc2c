import QtQuick
import Tellivan
import QtQuick.Controls
import QtQuick.Controls.Material

// A text input whose label is also its accessible name, and its placeholder
// while it is empty, in a colour that reads at 4.5:1 or more in both themes.
// A number input runs left to right in every language, so a minus stays in
// front of its figures.
TextField {
    property string label

    placeholderText: label
    // Material's own hint colour is too faint to read (about 3.5:1).
    placeholderTextColor: Theme.onSurfaceVariant
    horizontalAlignment: Text.AlignLeft
    Accessible.name: label
    Component.onCompleted: {
        if (inputMethodHints & (Qt.ImhFormattedNumbersOnly | Qt.ImhDigitsOnly))
            NumberInput.runLeftToRight(this);
    }
}
