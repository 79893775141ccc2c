import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tellivan

// Reports by day, month, year or lifetime, with arrows to step between
// periods. Figures come formatted (and masked) from ProfitsScreenState.
Item {
    id: screen

    property string locale: "ar"
    property real windowWidth: width

    readonly property color repairsColour: ToneColors.repairsFigure
    readonly property color profitColour: ToneColors.profitFigure
    readonly property color revenueColour: ToneColors.revenueFigure

    // A card of the figures: a title line with its amount, then smaller lines.
    component FigureCard: Rectangle {
        id: card

        property string label
        property string value
        property real valueSize: 22
        property color accent: Theme.primary
        property var details: [] // [{label, value}]

        objectName: "figureCard"
        implicitHeight: cardColumn.implicitHeight + 40
        radius: 12
        color: Theme.surfaceContainerLow
        border.color: Theme.outlineVariant

        ColumnLayout {
            id: cardColumn

            anchors.fill: parent
            anchors.margins: 20
            spacing: 10

            // Amounts read left to right in every language, as on the repair
            // cards: "-20.00 د.ج" keeps its minus before the number.
            FigureRow {
                Layout.fillWidth: true
                label: card.label
                value: card.value
                labelColor: Theme.onSurface
                labelPixelSize: 16
                valueColor: card.accent
                fullPixelSize: card.valueSize
                minimumPixelSize: 14
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: Theme.outlineVariant
                visible: card.details.length > 0
            }
            // The detail lines sit in a positioner: Qt 6.4's layouts can keep a
            // pointer to a Repeater delegate that a new model has destroyed.
            Column {
                Layout.fillWidth: true
                spacing: 10

                Repeater {
                    model: card.details

                    FigureRow {
                        required property var modelData

                        width: parent ? parent.width : 0
                        label: modelData.label
                        value: modelData.value
                        labelColor: Theme.onSurfaceVariant
                        valueColor: Theme.onSurface
                        fullPixelSize: 14
                    }
                }
            }
        }
    }

    function exportShown(kind) {
        const days = screenState.shownDays();
        exporter.exportState.setSpanDays(days[0], days[1]);
        exporter.run(kind);
    }

    ProfitsScreenState {
        id: screenState

    }

    Component.onCompleted: screenState._loadProfit()

    Flickable {
        id: page

        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: content

            x: 24
            y: 24
            width: page.width - 48
            spacing: 20

            Rectangle {
                objectName: "periodCard"
                Layout.fillWidth: true
                implicitHeight: periodRow.implicitHeight + 24
                radius: 12
                color: Theme.surfaceContainerLow
                border.color: Theme.outlineVariant

                // Two rows of two on a narrow window, where four would cut their names.
                // Each button places itself: Qt 6.4's layouts do not survive a
                // Repeater's items, and a positioner moves them a frame after
                // their width changes, when a click could land on a neighbour.
                Item {
                    id: periodRow

                    readonly property int columns: screen.windowWidth >= Theme.mediumWidth ? 4 : 2
                    readonly property real spacing: 8
                    readonly property real cellWidth: (width - (columns - 1) * spacing) / columns

                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 12
                    implicitHeight: childrenRect.height

                    Repeater {
                        model: screenState.periods

                        AppButton {
                            required property string modelData
                            required property int index

                            objectName: modelData + "Button"
                            readonly property bool selected: screenState.selectedPeriod === modelData

                            x: index % periodRow.columns * (periodRow.cellWidth + periodRow.spacing)
                            y: Math.floor(index / periodRow.columns) * (implicitHeight + periodRow.spacing)
                            width: periodRow.cellWidth
                            text: I18n.t(modelData)
                            Material.foreground: selected ? Theme.onPrimary : Theme.onSurface
                            background: Rectangle {
                                implicitHeight: 40
                                radius: 20
                                color: parent.selected ? Theme.primary : Theme.surfaceContainerHighest
                                border.color: parent.selected ? Theme.primary : Theme.outlineVariant
                            }
                            Accessible.checkable: true
                            Accessible.checked: selected
                            onClicked: screenState._selectPeriod(modelData)
                        }
                    }
                }
            }

            // The period's arrows in the middle, its exports at the end.
            RowLayout {
                Layout.fillWidth: true
                spacing: 0

                Item {
                    Layout.fillWidth: true
                }
                // Narrower than its line on a narrow window rather than wider
                // than the page: the title wraps.
                RowLayout {
                    id: periodTitleRow
                    objectName: "periodTitleRow"
                    visible: screenState.hasPeriodTitle
                    spacing: 12
                    Layout.fillWidth: true
                    Layout.minimumWidth: 0
                    Layout.maximumWidth: implicitWidth

                    AppIconButton {
                        objectName: "previousPeriodButton"
                        iconName: "chevron_left"
                        tip: I18n.controlName("previous_period")
                        onClicked: screenState._showPreviousPeriod()
                    }
                    Label {
                        objectName: "periodTitle"
                        Layout.fillWidth: true
                        Layout.minimumWidth: 0
                        Layout.maximumWidth: implicitWidth
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignHCenter
                        text: screenState.periodText
                        Accessible.name: screenState.periodText
                        font.bold: true
                        font.pixelSize: 18
                        color: Theme.onSurface
                    }
                    AppIconButton {
                        iconName: "chevron_right"
                        tip: I18n.controlName("next_period")
                        onClicked: screenState._showNextPeriod()
                    }
                }
                Item {
                    Layout.fillWidth: true
                }
                DataMenuButton {
                    exportsOnly: true
                    MenuItem {
                        objectName: "exportSalesItem"
                        text: I18n.t("export_sales")
                        onTriggered: screen.exportShown(DataExportState.Sales)
                    }
                    MenuItem {
                        objectName: "exportReportItem"
                        text: I18n.t("export_report")
                        onTriggered: screen.exportShown(DataExportState.Report)
                    }
                }
            }

            LoadFailurePanel {
                Layout.fillWidth: true
                status: screenState.loadStatus
                visible: !screenState.isLoading && screenState.loadStatus.failed
                onRetry: screenState._loadProfit()
            }

            BusyIndicator {
                Layout.alignment: Qt.AlignHCenter
                running: screenState.isLoading
                visible: running
                Accessible.name: I18n.t("loading")
            }

            FigureCard {
                Layout.fillWidth: true
                visible: !screenState.isLoading && !screenState.loadStatus.failed
                label: I18n.t("repair_profit")
                value: screenState.amounts.repairProfit
                accent: screen.repairsColour
            }
            FigureCard {
                Layout.fillWidth: true
                visible: !screenState.isLoading && !screenState.loadStatus.failed
                label: I18n.t("product_profit")
                value: screenState.amounts.productProfit
                valueSize: 24
                accent: Theme.primary
                details: [{
                        "label": I18n.t("product_revenue"),
                        "value": screenState.amounts.productRevenue
                    }, {
                        "label": I18n.t("product_capital"),
                        "value": screenState.amounts.productCapital
                    }]
            }
            FigureCard {
                objectName: "totalProfitCard"
                Layout.fillWidth: true
                visible: !screenState.isLoading && !screenState.loadStatus.failed
                label: I18n.t("total_profit")
                value: screenState.amounts.totalProfit
                valueSize: 30
                accent: screen.profitColour
                details: [{
                        "label": I18n.t("total_revenue"),
                        "value": screenState.amounts.totalRevenue
                    }]
            }
            ProfitChart {
                Layout.fillWidth: true
                visible: !screenState.isLoading && !screenState.loadStatus.failed
                chart: screenState.chart
            }
        }
    }

    DataExporter {
        id: exporter
    }
}
