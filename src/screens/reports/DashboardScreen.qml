import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tellivan

// The first page: the two counts, today's profit and takings, and today's
// report. Figures come formatted (and masked) from DashboardScreenState.
Item {
    id: screen

    property string locale: "ar"
    property real windowWidth: width
    // Whether the figures are being read.
    readonly property alias loading: screenState.isLoading

    readonly property color repairsColour: ToneColors.repairsFigure
    readonly property color profitColour: ToneColors.profitFigure
    readonly property color revenueColour: ToneColors.revenueFigure

    // One summary card: an icon in a tinted box, the label, the value.
    component DashboardCard: Rectangle {
        id: card

        property string label
        property string value
        property string iconName
        property color accent

        // Cards of one row share the height of the tallest.
        Layout.fillHeight: true
        implicitHeight: cardColumn.implicitHeight + 32
        radius: 12
        color: Theme.surfaceContainerLow
        border.color: Theme.outlineVariant
        Accessible.role: Accessible.StaticText
        Accessible.name: label + ": " + value

        ColumnLayout {
            id: cardColumn

            anchors.fill: parent
            anchors.margins: 16
            spacing: 8

            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 48
                implicitHeight: 48
                radius: 12
                color: Qt.rgba(card.accent.r, card.accent.g, card.accent.b, 0.14)

                Icon {
                    anchors.centerIn: parent
                    name: card.iconName
                    size: 28
                    color: card.accent
                }
            }
            Label {
                Layout.fillWidth: true
                text: card.label
                horizontalAlignment: Text.AlignHCenter
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
            }
            FitLabel {
                objectName: "figure"
                Layout.fillWidth: true
                text: card.value
                horizontalAlignment: Text.AlignHCenter
                fullPixelSize: 24
                minimumPixelSize: 14
                font.bold: true
                color: card.accent
            }
        }
    }

    // One row of the report card: the label at the start, the value at the end.
    component SummaryRow: RowLayout {
        id: row

        property string label
        property string value
        property color accent: Theme.onSurface

        Accessible.role: Accessible.StaticText
        Accessible.name: label + ": " + value

        Label {
            Layout.fillWidth: true
            text: row.label
            horizontalAlignment: Text.AlignLeft
            color: Theme.onSurface
            wrapMode: Text.Wrap
        }
        FitLabel {
            objectName: "figure"
            Layout.fillWidth: true
            text: row.value
            horizontalAlignment: Text.AlignRight
            fullPixelSize: 14
            font.bold: true
            color: row.accent
        }
    }

    DashboardScreenState {
        id: screenState

    }

    Component.onCompleted: screenState._loadData()

    BusyIndicator {
        anchors.centerIn: parent
        running: screenState.isLoading
        visible: running
        Accessible.name: I18n.t("loading")
    }

    Flickable {
        id: page

        anchors.fill: parent
        visible: !screenState.isLoading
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
            spacing: 24

            GridLayout {
                objectName: "summaryGrid"
                Layout.fillWidth: true
                columns: screen.windowWidth >= Theme.wideWidth ? 4 : 2
                columnSpacing: 16
                rowSpacing: 16

                DashboardCard {
                    objectName: "productsCard"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: I18n.t("products")
                    value: String(screenState.productCount)
                    iconName: "inventory_2"
                    accent: Theme.primary
                }
                DashboardCard {
                    objectName: "activeRepairsCard"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: "تصليحات نشطة"
                    value: String(screenState.activeRepairs)
                    iconName: "build"
                    accent: screen.repairsColour
                }
                DashboardCard {
                    objectName: "todayProfitCard"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: "أرباح اليوم"
                    value: screenState.amounts.totalProfit
                    iconName: "trending_up"
                    accent: screen.profitColour
                }
                DashboardCard {
                    objectName: "todayRevenueCard"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: "إيرادات اليوم"
                    value: screenState.amounts.totalRevenue
                    iconName: "payments"
                    accent: screen.revenueColour
                }
            }

            Rectangle {
                objectName: "reportCard"
                Layout.fillWidth: true
                implicitHeight: reportColumn.implicitHeight + 40
                radius: 12
                color: Theme.surfaceContainerLow
                border.color: Theme.outlineVariant

                ColumnLayout {
                    id: reportColumn

                    anchors.fill: parent
                    anchors.margins: 20
                    spacing: 12

                    Label {
                        Layout.fillWidth: true
                        text: "تقرير اليوم"
                        font.bold: true
                        font.pixelSize: 18
                        horizontalAlignment: Text.AlignLeft
                        color: Theme.onSurface
                    }
                    SummaryRow {
                        Layout.fillWidth: true
                        label: I18n.t("repair_profit")
                        value: screenState.amounts.repairProfit
                    }
                    Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.outlineVariant }
                    SummaryRow {
                        Layout.fillWidth: true
                        label: I18n.t("product_profit")
                        value: screenState.amounts.productProfit
                    }
                    Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.outlineVariant }
                    SummaryRow {
                        Layout.fillWidth: true
                        label: I18n.t("total_profit")
                        value: screenState.amounts.totalProfit
                        accent: screen.profitColour
                    }
                    Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.outlineVariant }
                    SummaryRow {
                        Layout.fillWidth: true
                        label: I18n.t("total_revenue")
                        value: screenState.amounts.totalRevenue
                        accent: screen.revenueColour
                    }
                }
            }
        }
    }
}
