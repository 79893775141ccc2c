import QtQuick
import Tellivan

// A glyph of the Material Icons font, named by its ligature ("dashboard").
Text {
    property string name
    property real size: 24

    text: name
    font.family: "Material Icons"
    font.pixelSize: size
    Accessible.ignored: true
}
