import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tellivan

// The period's bars: product takings and repair payments stacked, the profit
// as a line over them. Drawn from plain rectangles (the line's segments are
// turned, antialiased ones), so it is as sharp as the text around it in both
// themes and needs no chart module. Time runs left to right in every
// language, as the dates of the figures read. A tap or a hover on a bar shows
// its exact amounts; while profits are hidden the line, the amount axis and
// every amount are left out or masked.
Rectangle {
    id: card

    required property ProfitChartModel chart
    // The bar under the pointer or last tapped; -1 for none.
    property int selectedRow: -1

    readonly property color productsColour: Theme.primary
    readonly property color repairsColour: ToneColors.repairsFigure
    readonly property color profitColour: ToneColors.profitFigure
    readonly property bool masked: chart.masked

    // The amount axis runs from `axisBottom` (below 0 only for a loss) to `axisTop`,
    // both round numbers. While masked the profit does not shape it.
    readonly property real axisTop: niceCeil(Math.max(chart.maxRevenue, masked ? 0 : chart.maxProfit))
    readonly property real axisBottom: masked || chart.minProfit >= 0 ? 0 : -niceCeil(-chart.minProfit)
    readonly property var ticks: axisBottom < 0 ? [axisBottom, 0, axisTop / 2, axisTop] : [0, axisTop / 2, axisTop]

    // The smallest of 1, 2, 2.5 and 5 times a power of ten that is at least `value`.
    function niceCeil(value) {
        if (!(value > 0))
            return 1;
        const power = Math.pow(10, Math.floor(Math.log(value) / Math.LN10));
        for (const step of [1, 2, 2.5, 5, 10])
            if (step * power >= value * (1 - 1e-9))
                return step * power;
        return 10 * power;
    }
    function tickText(value) {
        return Amounts.format(value, Number.isInteger(value) ? AmountFormat.Whole : AmountFormat.TwoDecimals, false);
    }
    function yOf(value) {
        return plot.height * (axisTop - value) / (axisTop - axisBottom);
    }

    objectName: "chartCard"
    implicitHeight: column.implicitHeight + 32
    radius: 12
    color: Theme.surfaceContainerLow
    border.color: Theme.outlineVariant

    // One entry of the legend: a swatch (a bar's square or the line's dash)
    // and its name; the profit's swatch is the mask while profits are hidden.
    component LegendEntry: Row {
        id: entry

        property color colour
        property string text
        property bool line: false
        property bool hidden: false

        spacing: 6

        Rectangle {
            visible: !entry.hidden
            anchors.verticalCenter: parent.verticalCenter
            width: entry.line ? 18 : 12
            height: entry.line ? 3 : 12
            radius: entry.line ? 1.5 : 3
            color: entry.colour
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: entry.hidden ? entry.text + ": " + Amounts.reportMask : entry.text
            color: Theme.onSurfaceVariant
            font.pixelSize: 13
        }
    }

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        Label {
            Layout.fillWidth: true
            text: card.chart.accessibleName
            font.bold: true
            font.pixelSize: 16
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.Wrap
            color: Theme.onSurface
        }

        Flow {
            objectName: "chartLegend"
            Layout.fillWidth: true
            spacing: 16

            LegendEntry {
                colour: card.productsColour
                text: I18n.t("product_revenue")
            }
            LegendEntry {
                colour: card.repairsColour
                text: I18n.t("repair_payments")
            }
            LegendEntry {
                objectName: "profitLegend"
                colour: card.profitColour
                text: I18n.t("total_profit")
                line: true
                hidden: card.masked
            }
        }

        // The amount axis on the left, the plot, and the time axis under it.
        Item {
            id: chartArea

            objectName: "chartArea"
            Layout.fillWidth: true
            implicitHeight: 220 + timeAxis.height
            // Screen readers take the chart as one image with its sentence.
            Accessible.role: Accessible.Chart
            Accessible.name: card.chart.accessibleName
            Accessible.description: card.chart.accessibleDescription
            // The keyboard reaches the bars too: the arrows step from bar to
            // bar and show each one's amounts, as a tap does.
            activeFocusOnTab: card.chart.count > 0
            Keys.onRightPressed: card.selectedRow = card.selectedRow < 0 ? 0 : Math.min(card.chart.count - 1, card.selectedRow + 1)
            Keys.onLeftPressed: card.selectedRow = card.selectedRow < 0 ? card.chart.count - 1 : Math.max(0, card.selectedRow - 1)
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Home)
                    card.selectedRow = 0;
                else if (event.key === Qt.Key_End)
                    card.selectedRow = card.chart.count - 1;
                else if (event.key === Qt.Key_Escape && card.selectedRow >= 0)
                    card.selectedRow = -1;
                else
                    return;
                event.accepted = true;
            }
            onActiveFocusChanged: if (!activeFocus) card.selectedRow = -1

            Rectangle {
                objectName: "chartFocus"
                anchors.fill: parent
                anchors.margins: -4
                visible: chartArea.activeFocus
                radius: 4
                color: "transparent"
                border.width: 2
                border.color: Theme.primary
            }

            Item {
                id: amountAxis

                visible: !card.masked
                // The widest tick is the top one or, below a loss, the bottom one.
                width: visible ? Math.ceil(Math.max(topMetrics.advanceWidth, bottomMetrics.advanceWidth)) + 2 : 0
                height: parent.height

                TextMetrics {
                    id: topMetrics

                    font.pixelSize: 11
                    text: card.tickText(card.axisTop)
                }
                TextMetrics {
                    id: bottomMetrics

                    font.pixelSize: 11
                    text: card.tickText(card.axisBottom)
                }
                Repeater {
                    model: card.ticks

                    Label {
                        required property real modelData

                        objectName: "amountTick"
                        x: amountAxis.width - width
                        y: plot.y + card.yOf(modelData) - height / 2
                        text: card.tickText(modelData)
                        font.pixelSize: 11
                        color: Theme.onSurfaceVariant
                    }
                }
            }

            Item {
                id: plot

                anchors.left: amountAxis.right
                anchors.leftMargin: amountAxis.visible ? 8 : 0
                anchors.right: parent.right
                // Half a label's height above the top line, for its tick.
                y: 8
                height: 212
                readonly property real slot: card.chart.count > 0 ? width / card.chart.count : width

                // Grid lines at the ticks; the zero line stronger.
                Repeater {
                    model: card.ticks

                    Rectangle {
                        required property real modelData

                        width: plot.width
                        height: 1
                        y: Math.round(card.yOf(modelData))
                        color: modelData === 0 ? Theme.outline : Theme.outlineVariant
                    }
                }

                Repeater {
                    id: bars

                    model: card.chart

                    Item {
                        id: bar

                        required property int index
                        required property real productRevenue
                        required property real repairRevenue

                        readonly property real barWidth: Math.max(2, Math.min(28, plot.slot * 0.6))

                        x: index * plot.slot
                        width: plot.slot
                        height: plot.height

                        Rectangle {
                            objectName: "productBar"
                            x: (bar.width - width) / 2
                            width: bar.barWidth
                            y: card.yOf(bar.productRevenue)
                            height: card.yOf(0) - y
                            visible: height > 0.5
                            color: card.productsColour
                            opacity: card.selectedRow < 0 || card.selectedRow === bar.index ? 1 : 0.55
                        }
                        Rectangle {
                            objectName: "repairBar"
                            x: (bar.width - width) / 2
                            width: bar.barWidth
                            y: card.yOf(bar.productRevenue + bar.repairRevenue)
                            height: card.yOf(bar.productRevenue) - y
                            visible: height > 0.5
                            color: card.repairsColour
                            opacity: card.selectedRow < 0 || card.selectedRow === bar.index ? 1 : 0.55
                        }
                        MouseArea {
                            anchors.fill: parent
                            hoverEnabled: true
                            onEntered: card.selectedRow = bar.index
                            onExited: if (card.selectedRow === bar.index) card.selectedRow = -1
                            onClicked: card.selectedRow = bar.index
                        }
                    }
                }

                // The profit line: one turned rectangle from each bar's point
                // to the next, and a dot on each point.
                // Clipped to the plot and a dot's radius around it: the turned
                // segments stay where they are drawn.
                Item {
                    x: -4
                    y: -4
                    width: plot.width + 8
                    height: plot.height + 8
                    clip: true

                    Item {
                        x: 4
                        y: 4
                        width: plot.width
                        height: plot.height

                        Repeater {
                            model: card.masked ? 0 : card.chart

                            Item {
                                id: point

                                required property int index
                                required property var profit

                                readonly property real px: (index + 0.5) * plot.slot
                                readonly property real py: card.yOf(Number(profit))
                                readonly property real nextProfit: index + 1 < card.chart.count ? Number(nextRow.profit) : NaN
                                readonly property real dx: plot.slot
                                readonly property real dy: card.yOf(nextProfit) - py

                                // The next bar's profit, read again whenever the bars change.
                                readonly property var nextRow: card.chart.accessibleDescription.length >= 0
                                                               && index + 1 < card.chart.count ? card.chart.row(index + 1) : ({})

                                // A day not yet come has no profit: no point, and
                                // the line ends at the last day that has one.
                                Rectangle {
                                    objectName: "profitSegment"
                                    visible: !isNaN(point.py) && !isNaN(point.nextProfit)
                                    antialiasing: true
                                    x: point.px
                                    y: point.py - height / 2
                                    width: Math.hypot(point.dx, point.dy)
                                    height: 2.5
                                    color: card.profitColour
                                    transformOrigin: Item.Left
                                    rotation: Math.atan2(point.dy, point.dx) * 180 / Math.PI
                                }
                                Rectangle {
                                    objectName: "profitPoint"
                                    visible: !isNaN(point.py)
                                    antialiasing: true
                                    width: plot.slot >= 12 ? 7 : 4
                                    height: width
                                    radius: width / 2
                                    x: point.px - width / 2
                                    y: point.py - height / 2
                                    color: card.profitColour
                                }
                            }
                        }
                    }
                }

                Label {
                    objectName: "chartEmpty"
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, plot.width)
                    visible: card.chart.bestRow < 0
                    text: I18n.t("chart_no_figures")
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    color: Theme.onSurfaceVariant
                }

                // The exact amounts of the bar under the pointer or tapped,
                // kept inside the plot.
                Rectangle {
                    id: details

                    objectName: "barDetails"
                    // Read again when the bars, the language or the mask change.
                    readonly property var row: card.chart.accessibleDescription.length >= 0 && card.selectedRow >= 0
                                               && card.selectedRow < card.chart.count ? card.chart.row(card.selectedRow) : null
                    visible: row !== null
                    // The lines' own widths, not the box's: a column sized by
                    // its children while they take its width folded to nothing.
                    width: Math.min(plot.width, detailsColumn.implicitWidth + 16)
                    height: detailsColumn.implicitHeight + 12
                    x: Math.max(0, Math.min(plot.width - width, (card.selectedRow + 0.5) * plot.slot - width / 2))
                    y: 0
                    radius: 8
                    color: Theme.inverseSurface
                    Accessible.role: Accessible.StaticText
                    Accessible.name: visible ? detailsColumn.lines.join(", ") : ""

                    ColumnLayout {
                        id: detailsColumn

                        readonly property var lines: details.row ? [
                            details.row.label,
                            I18n.t("product_revenue") + ": " + details.row.productRevenueText,
                            I18n.t("repair_payments") + ": " + details.row.repairRevenueText,
                            I18n.t("total_profit") + ": " + details.row.profitText] : []

                        x: 8
                        y: 6
                        width: details.width - 16
                        spacing: 0

                        Repeater {
                            model: detailsColumn.lines

                            Label {
                                required property string modelData
                                required property int index

                                objectName: "barDetailsLine"
                                Layout.fillWidth: true
                                text: modelData
                                font.bold: index === 0
                                font.pixelSize: 12
                                wrapMode: Text.Wrap
                                horizontalAlignment: Text.AlignLeft
                                color: Theme.inverseOnSurface
                            }
                        }
                    }
                }
            }

            // Labels under every `step`-th bar, as many as fit without touching.
            Item {
                id: timeAxis

                anchors.left: plot.left
                anchors.right: plot.right
                anchors.top: plot.bottom
                anchors.topMargin: 4
                height: widest.height

                readonly property real gap: 8
                // The first and last labels are pulled inside the plot, up to
                // half a label's width beyond half a slot.
                readonly property int step: {
                    const w = widest.width;
                    const needed = w + gap + Math.max(0, (w - plot.slot) / 2);
                    for (const s of [1, 2, 3, 4, 6, 12, 24])
                        if (s * plot.slot >= needed)
                            return s;
                    return Math.max(1, Math.ceil(needed / Math.max(1, plot.slot)));
                }

                Label {
                    id: widest

                    visible: false
                    font.pixelSize: 11
                    text: {
                        card.chart.accessibleDescription; // changes with the bars and the language
                        let longest = "";
                        for (let i = 0; i < card.chart.count; ++i) {
                            const label = card.chart.row(i).label;
                            if (label.length > longest.length)
                                longest = label;
                        }
                        return longest;
                    }
                }

                Repeater {
                    model: card.chart

                    Label {
                        required property int index
                        required property string label

                        objectName: "timeTick"
                        visible: index % timeAxis.step === 0
                        x: Math.max(0, Math.min(timeAxis.width - width, (index + 0.5) * plot.slot - width / 2))
                        text: label
                        font.pixelSize: 11
                        color: Theme.onSurfaceVariant
                    }
                }
            }
        }
    }
}
