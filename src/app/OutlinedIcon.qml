import QtQuick
import Tellivan

// The outlined form of a Material Icons glyph: the font ships only the filled
// forms, so the glyph's contours are stroked instead of filled.
Canvas {
    id: icon

    property string name
    property real size: 24
    property color color: Theme.onSurfaceVariant

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    onNameChanged: requestPaint()
    onColorChanged: requestPaint()
    onSizeChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d");
        ctx.reset();
        ctx.font = Math.round(size) + "px 'Material Icons'";
        ctx.textBaseline = "top";
        ctx.lineWidth = size / 16;
        ctx.strokeStyle = color;
        ctx.strokeText(name, 0, 0);
    }
}
