import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A figure that is never cut short: where its width is too small its font
// shrinks to fit, down to `minimumPixelSize`; below that it wraps, so its card
// grows. In a layout give it Layout.fillWidth; its preferred width is the
// figure's natural width at full size.
Label {
    id: label

    // The size the figure has when there is room.
    property real fullPixelSize: 16
    // The smallest size that stays readable.
    property real minimumPixelSize: 12
    readonly property real naturalWidth: Math.ceil(metrics.advanceWidth) + leftPadding + rightPadding + 1

    readonly property real room: width - leftPadding - rightPadding
    // Even the smallest size does not fit: only then may it take more lines.
    // A width of a few pixels is a layout's first pass, not a place to show
    // a figure: wrapping there would leave a column of single characters.
    readonly property bool tooNarrow: room >= 40 && metrics.advanceWidth * minimumPixelSize / fullPixelSize > room

    readonly property real fittedHeight: tooNarrow ? implicitHeight : Math.ceil(lineMetrics.height) + topPadding
                                                                     + bottomPadding
    // Flipped to make the layout around it look again (see relayout()).
    property bool _nudged: false

    // A layout ignores size changes that happen while it arranges its items,
    // so a figure laid out narrow on the way to its final width could keep
    // the height of its narrow moment: ask for another pass once that is over.
    function relayout() {
        if (Math.abs(height - fittedHeight) > 1)
            _nudged = !_nudged;
    }

    Layout.preferredWidth: naturalWidth
    Layout.preferredHeight: fittedHeight
    Layout.minimumHeight: _nudged ? 0.5 : 0
    onFittedHeightChanged: Qt.callLater(relayout)
    onHeightChanged: Qt.callLater(relayout)
    font.pixelSize: {
        if (room <= 0 || metrics.advanceWidth <= room)
            return fullPixelSize;
        return Math.max(minimumPixelSize, Math.floor(fullPixelSize * room / metrics.advanceWidth));
    }
    wrapMode: tooNarrow ? Text.Wrap : Text.NoWrap

    FontMetrics {
        id: lineMetrics
        font: label.font
    }
    TextMetrics {
        id: metrics
        font.family: label.font.family
        font.weight: label.font.weight
        font.bold: label.font.bold
        font.pixelSize: label.fullPixelSize
        text: label.text
    }
}
