import QtQuick
import QtQuick.Controls

// A line of a card: a label at the start, its figure at the end. They share
// the line as a row layout of the two would (both filling it), but by
// bindings on the line's width: the figure's height then follows its final
// width at once. A row layout set in another layout lays its items out
// afresh only when its own size changes, so a figure in one could keep the
// height it had at a narrower width on the way.
Item {
    id: row

    property alias label: name.text
    property alias value: figure.text
    property alias labelColor: name.color
    property alias labelPixelSize: name.font.pixelSize
    property alias valueColor: figure.color
    property alias fullPixelSize: figure.fullPixelSize
    property alias minimumPixelSize: figure.minimumPixelSize
    readonly property real spacing: 5
    // The label's width on one line (a wrapped label's implicit width
    // follows the width it is given), in whole pixels as a layout takes it.
    readonly property real labelWidth: Math.ceil(oneLine.implicitWidth + name.leftPadding + name.rightPadding)

    // The figure's share of the line. Where both fit, the figure takes its
    // natural width and the label the rest. Below that each gives up part of
    // its width, weighed as Qt's layout engine weighs it (by a power of each
    // one's share), so that the line looks as a row layout would lay it out.
    function figureWidth() {
        const room = width - spacing;
        const natural = figure.naturalWidth;
        const sum = natural + labelWidth;
        if (room >= sum)
            return room - labelWidth;
        if (room <= 0)
            return 0;
        const weight = size => size * Math.pow(room / sum, size / sum);
        return Math.round(room * weight(natural) / (weight(natural) + weight(labelWidth)));
    }

    implicitWidth: labelWidth + spacing + figure.implicitWidth
    implicitHeight: Math.max(name.implicitHeight, figure.implicitHeight)
    Accessible.role: Accessible.StaticText
    Accessible.name: label + ": " + value

    Label {
        id: name

        y: (row.height - height) / 2
        width: row.width - row.spacing - figure.width
        horizontalAlignment: Text.AlignLeft
        wrapMode: Text.Wrap
    }
    FitLabel {
        id: figure

        objectName: "figure"
        x: row.width - width
        y: (row.height - height) / 2
        width: row.figureWidth()
        height: implicitHeight
        horizontalAlignment: Text.AlignRight
        font.bold: true
    }
    Text {
        id: oneLine

        visible: false
        font: name.font
        text: name.text
    }
}
