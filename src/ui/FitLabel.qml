import QtQuick
import QtQuick.Controls

// A figure that is never cut short: where its width is too small its font
// shrinks to fit, down to `minimumPixelSize`; below that it wraps, so its card
// grows. In a layout give it Layout.fillWidth; its preferred width is the
// figure's natural width at full size.
//
// Its size follows `availableWidth`, by default its own width. In a layout,
// give the width it will have from one known before that layout arranges it
// (the width of the column it fills): a layout ignores size changes made
// while it arranges its items, so a figure whose height followed the width
// the layout assigns could keep the height of a narrow moment on the way to
// its final width. Beside a label, use FigureRow.
Item {
    id: figure

    property alias text: label.text
    property alias font: label.font
    property alias color: label.color
    property alias horizontalAlignment: label.horizontalAlignment
    // The size the figure has when there is room.
    property real fullPixelSize: 16
    // The smallest size that stays readable.
    property real minimumPixelSize: 12
    // The width the figure will be given.
    property real availableWidth: width

    readonly property real naturalWidth: Math.ceil(metrics.advanceWidth) + label.leftPadding + label.rightPadding + 1
    readonly property real room: availableWidth - label.leftPadding - label.rightPadding
    // Even the smallest size does not fit: only then may it take more lines.
    // A width of a few pixels is a card not laid out yet, not a place to show
    // a figure: wrapping there would leave a column of single characters.
    readonly property bool tooNarrow: room >= 40 && metrics.advanceWidth * minimumPixelSize / fullPixelSize > room
    readonly property real pixelSize: room <= 0 || metrics.advanceWidth <= room
                                      ? fullPixelSize
                                      : Math.max(minimumPixelSize, Math.floor(fullPixelSize * room / metrics.advanceWidth))

    implicitWidth: naturalWidth
    implicitHeight: (tooNarrow ? wrapped.implicitHeight : Math.ceil(lineMetrics.height)) + label.topPadding
                    + label.bottomPadding

    Label {
        id: label

        objectName: "figureText"
        anchors.fill: parent
        font.pixelSize: figure.pixelSize
        wrapMode: figure.tooNarrow ? Text.Wrap : Text.NoWrap
    }
    // The figure's lines at the width it will have.
    Text {
        id: wrapped

        visible: false
        width: figure.room
        font: label.font
        text: label.text
        wrapMode: Text.Wrap
    }
    FontMetrics {
        id: lineMetrics
        font: label.font
    }
    TextMetrics {
        id: metrics
        font.family: label.font.family
        font.weight: label.font.weight
        font.bold: label.font.bold
        font.pixelSize: figure.fullPixelSize
        text: label.text
    }
}
