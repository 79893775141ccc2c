import QtQuick
import Tellivan
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// The sales of one day, stepping a day at a time, with returns.
Item {
    id: screen

    property string locale: "ar"
    property real windowWidth: width
    readonly property alias screenState: soldState

    SoldProductsScreenState {
        id: soldState
        // Its one dialog is the return's.
        onDialogRequested: kind => {
            returnDialog.kind = kind;
            returnDialog.texts = soldState.confirmTexts;
            returnDialog.open();
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        // The day's arrows in the middle, the day's export at the end.
        Item {
            Layout.fillWidth: true
            implicitHeight: Math.max(dayRow.implicitHeight, dataMenu.implicitHeight)

            DataMenuButton {
                id: dataMenu
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                MenuItem {
                    objectName: "exportSalesItem"
                    text: I18n.t("export_sales")
                    onTriggered: {
                        exporter.exportState.setSpanDays(soldState.dateText, soldState.dateText);
                        exporter.run(DataExportState.Sales);
                    }
                }
            }

            RowLayout {
                id: dayRow
                anchors.centerIn: parent
                spacing: 12
                AppIconButton {
                    objectName: "previousDayButton"
                    iconName: "arrow_back"
                    tip: I18n.controlName("previous_day")
                    onClicked: soldState.previousDay()
                }
                Label {
                    objectName: "dateLabel"
                    text: soldState.dateText
                    font.bold: true
                    font.pixelSize: 18
                }
                AppIconButton {
                    objectName: "nextDayButton"
                    iconName: "arrow_forward"
                    tip: I18n.controlName("next_day")
                    onClicked: soldState.nextDay()
                }
            }
        }


        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator {
                anchors.centerIn: parent
                running: soldState.isLoading
                visible: soldState.isLoading
            }

            LoadFailurePanel {
                anchors.centerIn: parent
                width: parent.width
                status: soldState.loadStatus
                visible: !soldState.isLoading && soldState.loadStatus.failed
                onRetry: soldState._loadSales()
            }

            ColumnLayout {
                objectName: "emptyState"
                anchors.centerIn: parent
                visible: !soldState.isLoading && soldState.count === 0 && !soldState.loadStatus.failed
                spacing: 8
                Icon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "shopping_cart"
                    size: 80
                    color: Theme.outline
                }
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: "لا توجد مبيعات في هذا اليوم"
                    color: Theme.onSurfaceVariant
                }
            }

            ListView {
                id: list
                objectName: "saleList"
                anchors.fill: parent
                visible: !soldState.isLoading && soldState.count > 0 && !soldState.loadStatus.failed
                clip: true
                spacing: 12
                model: soldState
                delegate: SaleCard {
                    required property int index
                    width: list.width
                    busy: soldState.busy
                    onPrintRequested: soldState._printSale(index)
                    onCheckToggled: soldState.toggleChecked(index)
                    onReturnRequested: soldState.showReturnDialog(index)
                }
                ScrollBar.vertical: ScrollBar {}
            }
        }

        // One receipt for the sales checked on the cards. Its place at the
        // foot is kept while the day has sales, ticked or not: a bar that
        // appeared with the first tick would cover the card under the
        // finger (and its print button take the next tap). Until a sale is
        // ticked it says what ticking does.
        Item {
            objectName: "checkedBarPlace"
            Layout.fillWidth: true
            visible: soldState.count > 0
            implicitHeight: Math.max(checkedBar.implicitHeight, tickHint.implicitHeight)

            Label {
                id: tickHint
                objectName: "tickHint"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: soldState.checkedCount === 0
                text: I18n.t("tick_sales_hint")
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
            }
            RowLayout {
                id: checkedBar
                objectName: "checkedBar"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: soldState.checkedCount > 0
                spacing: 8
                AppButton {
                    objectName: "printCheckedButton"
                    Layout.fillWidth: true
                    highlighted: true
                    text: I18n.t("print_selected") + " (" + soldState.checkedCount + ")"
                    onClicked: soldState.printChecked()
                }
                AppIconButton {
                    objectName: "clearCheckedButton"
                    iconName: "close"
                    tip: I18n.t("clear_selection")
                    onClicked: soldState.clearChecked()
                }
            }
        }
    }

    ConfirmDialog {
        id: returnDialog
        objectName: "returnDialog"
        tone: ToneColors.redFill
        noteTone: ToneColors.red
        noteIcon: "warning"
        onConfirmed: {
            close();
            soldState._returnProduct();
        }
        onClosed: soldState._closeDialog(returnDialog.kind)
    }

    DataExporter {
        id: exporter
    }
}
