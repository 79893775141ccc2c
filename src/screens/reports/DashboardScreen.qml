import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tellivan

// The first page: the two counts, today's profit and takings, today's
// report, the stock running low and the month's best sellers. Figures come
// formatted (and masked) from DashboardScreenState.
Item {
    id: screen

    // The low-stock card was tapped: the shell opens the products on them.
    signal lowStockRequested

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
                availableWidth: cardColumn.width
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
    component SummaryRow: FigureRow {
        labelColor: Theme.onSurface
        valueColor: Theme.onSurface
        fullPixelSize: 14
    }

    // A card of a short list under a title: an icon, the title, a figure at
    // the end of the title row, then the rows (or a line saying there are none).
    component ListCard: ColumnLayout {
        id: listCard

        property string title
        property string figure
        property string iconName
        property color accent
        property string emptyText
        property alias model: rows.model
        property Component row
        // The card opens a page: a chevron says so.
        property bool opens: false
        // The rows are still being read.
        property bool loading: false

        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            Rectangle {
                implicitWidth: 40
                implicitHeight: 40
                radius: 10
                color: Qt.rgba(listCard.accent.r, listCard.accent.g, listCard.accent.b, 0.14)

                Icon {
                    anchors.centerIn: parent
                    name: listCard.iconName
                    size: 24
                    color: listCard.accent
                }
            }
            Label {
                Layout.fillWidth: true
                text: listCard.title
                font.bold: true
                font.pixelSize: 16
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.Wrap
                color: Theme.onSurface
            }
            Label {
                objectName: "figure"
                visible: text.length > 0
                text: listCard.figure
                font.bold: true
                font.pixelSize: 24
                color: listCard.accent
            }
            Icon {
                visible: listCard.opens
                name: "chevron_right"
                color: Theme.onSurfaceVariant
            }
        }
        // Rows in a positioner: Qt 6.4's layouts can keep a pointer to a
        // Repeater delegate that a new model has destroyed.
        Column {
            Layout.fillWidth: true
            spacing: 8

            Repeater {
                id: rows

                delegate: listCard.row
            }
        }
        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 32
            implicitHeight: 32
            running: listCard.loading
            visible: running
            Accessible.name: I18n.t("loading")
        }
        Label {
            Layout.fillWidth: true
            visible: rows.count === 0 && !listCard.loading
            text: listCard.emptyText
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.Wrap
            color: Theme.onSurfaceVariant
        }
        // A card beside a taller one keeps its rows at the top.
        Item {
            Layout.fillHeight: true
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

    LoadFailurePanel {
        anchors.centerIn: parent
        width: parent.width - 32
        status: screenState.loadStatus
        visible: !screenState.isLoading && screenState.loadStatus.failed
        onRetry: screenState._loadData()
    }

    Flickable {
        id: page

        anchors.fill: parent
        // A failed load shows why, never zeros the file may not hold.
        visible: !screenState.isLoading && !screenState.loadStatus.failed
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

            GridLayout {
                objectName: "stockGrid"
                Layout.fillWidth: true
                columns: screen.windowWidth >= Theme.wideWidth ? 2 : 1
                columnSpacing: 16
                rowSpacing: 16

                // Tapped, it opens the products on the low-stock chip.
                AbstractButton {
                    id: lowStockCard

                    objectName: "lowStockCard"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 1
                    padding: 16
                    hoverEnabled: true
                    Accessible.role: Accessible.Button
                    Accessible.name: I18n.t("low_stock") + ": " + screenState.lowStockCount
                    Accessible.onPressAction: clicked()
                    onClicked: screen.lowStockRequested()

                    background: Rectangle {
                        radius: 12
                        color: lowStockCard.down ? Theme.surfaceContainerHigh
                                                 : lowStockCard.hovered ? Theme.surfaceContainer : Theme.surfaceContainerLow
                        border.color: lowStockCard.visualFocus ? Theme.primary : Theme.outlineVariant
                    }
                    contentItem: ListCard {
                        title: I18n.t("low_stock")
                        figure: screenState.isStockLoading ? "" : String(screenState.lowStockCount)
                        loading: screenState.isStockLoading
                        iconName: "warning"
                        opens: true
                        accent: ToneColors.orange
                        emptyText: I18n.t("no_low_stock")
                        model: screenState.lowStock
                        row: RowLayout {
                            id: lowRow

                            required property string name
                            required property string quantityText
                            required property bool outOfStock

                            width: parent ? parent.width : 0
                            spacing: 12

                            Label {
                                objectName: "productName"
                                Layout.fillWidth: true
                                text: lowRow.name
                                elide: Text.ElideRight
                                horizontalAlignment: Text.AlignLeft
                                color: Theme.onSurface
                            }
                            Label {
                                text: lowRow.outOfStock ? I18n.t("out_of_stock") : lowRow.quantityText
                                font.bold: true
                                color: lowRow.outOfStock ? ToneColors.red : Theme.onSurfaceVariant
                            }
                        }
                    }
                }

                Rectangle {
                    objectName: "bestSellersCard"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 1
                    implicitHeight: bestSellers.implicitHeight + 32
                    radius: 12
                    color: Theme.surfaceContainerLow
                    border.color: Theme.outlineVariant

                    ListCard {
                        id: bestSellers

                        anchors.fill: parent
                        anchors.margins: 16
                        title: I18n.t("best_sellers")
                        iconName: "star"
                        accent: screen.revenueColour
                        emptyText: I18n.t("no_sales_this_month")
                        loading: screenState.isStockLoading
                        model: screenState.bestSellers
                        // The units always; the takings masked with the profits.
                        row: RowLayout {
                            id: sellerRow

                            required property string name
                            required property string unitsText
                            required property string revenueText

                            width: parent ? parent.width : 0
                            spacing: 12
                            Accessible.role: Accessible.StaticText
                            Accessible.name: sellerRow.name + ", " + I18n.t("units_sold") + ": " + sellerRow.unitsText + ", "
                                             + sellerRow.revenueText

                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2

                                Label {
                                    objectName: "productName"
                                    Layout.fillWidth: true
                                    text: sellerRow.name
                                    elide: Text.ElideRight
                                    horizontalAlignment: Text.AlignLeft
                                    color: Theme.onSurface
                                }
                                Label {
                                    Layout.fillWidth: true
                                    text: sellerRow.revenueText
                                    font.pixelSize: 12
                                    horizontalAlignment: Text.AlignLeft
                                    color: Theme.onSurfaceVariant
                                }
                            }
                            Label {
                                text: "× " + sellerRow.unitsText
                                font.bold: true
                                font.pixelSize: 16
                                color: screen.revenueColour
                            }
                        }
                    }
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
                        valueColor: screen.profitColour
                    }
                    Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.outlineVariant }
                    SummaryRow {
                        Layout.fillWidth: true
                        label: I18n.t("total_revenue")
                        value: screenState.amounts.totalRevenue
                        valueColor: screen.revenueColour
                    }
                    Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.outlineVariant }
                    SummaryRow {
                        objectName: "totalOwed"
                        Layout.fillWidth: true
                        label: I18n.t("total_owed")
                        value: screenState.totalOwedText
                    }
                }
            }
        }
    }
}
