import QtQuick
import QtQuick.Controls
import Tellivan

// A several-line input that shows up to three lines before it scrolls.
ScrollView {
    id: area

    property string label
    property alias text: input.text

    implicitHeight: Math.min(input.implicitHeight, threeLines.height + input.topPadding + input.bottomPadding)

    TextArea {
        id: input

        placeholderText: area.label
        wrapMode: TextEdit.Wrap
        horizontalAlignment: Text.AlignLeft
        Accessible.name: area.label
    }

    TextMetrics {
        id: threeLines

        font: input.font
        text: "A\nA\nA"
    }
}
