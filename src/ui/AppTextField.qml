import QtQuick
import Tellivan
import QtQuick.Controls
import QtQuick.Controls.Material

// A text input whose label is also its accessible name. A number input runs
// left to right in every language, so a minus stays in front of its figures.
TextField {
    property string label

    placeholderText: label
    horizontalAlignment: Text.AlignLeft
    Accessible.name: label
    Component.onCompleted: {
        if (inputMethodHints & (Qt.ImhFormattedNumbersOnly | Qt.ImhDigitsOnly))
            NumberInput.runLeftToRight(this);
    }
}
