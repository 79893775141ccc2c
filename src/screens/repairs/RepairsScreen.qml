import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tellivan

// The repairs page: jobs by status, 50 to a page, each an expandable card with
// its money actions. Everything it shows and does goes through `pageState`.
Item {
    id: root

    property string locale: "ar"
    property real windowWidth: width
    // The page's state, for tests that look inside the page.
    readonly property alias screenState: pageState

    function t(key) {
        return I18n.t(key);
    }

    function dialogOf(kind) {
        switch (kind) {
        case RepairsScreenState.RepairDialog:
            return repairDialog;
        case RepairsScreenState.DeleteDialog:
            return deleteDialog;
        case RepairsScreenState.PaymentDialog:
            return paymentDialog;
        default:
            return refundDialog;
        }
    }

    // The dialogs open and close as the state asks.
    RepairsScreenState {
        id: pageState

        onDialogRequested: kind => {
            const dialog = root.dialogOf(kind);
            dialog.kind = kind;
            if (dialog === repairDialog)
                repairDialog.openWith(pageState.repairForm);
            else if (dialog === deleteDialog)
                deleteDialog.openWith(pageState.deleteTexts);
            else
                dialog.openWith(pageState.amountTexts);
        }
        onDialogDone: kind => root.dialogOf(kind).close()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Header: add button across the width, then the status chips.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 12

            AppButton {
                id: addButton

                Layout.fillWidth: true
                implicitHeight: 52
                highlighted: true
                enabled: !pageState.busy
                text: root.t("add") + " " + root.t("repairs")
                onClicked: pageState._showRepairDialog(-1)
                contentItem: Item {
                    implicitHeight: addRow.implicitHeight

                    Row {
                        id: addRow

                        anchors.centerIn: parent
                        spacing: 8

                        Icon {
                            name: "add"
                            color: Theme.onPrimary
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Label {
                            text: addButton.text
                            color: Theme.onPrimary
                            font.weight: Font.Medium
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                // The chips wrap onto a second line rather than hide under
                // the buttons beside them on a narrow window.
                Flow {
                    id: chips

                    Layout.fillWidth: true
                    Layout.minimumWidth: 0
                    Layout.preferredHeight: implicitHeight
                    spacing: 8

                    Repeater {
                        model: pageState.statusFilters

                        FilterChip {
                            required property string modelData

                            objectName: "chip_" + modelData
                            text: root.t(modelData)
                            selected: pageState.statusFilter === modelData
                            onClicked: pageState._selectFilter(modelData)
                        }
                    }
                }
                DataMenuButton {
                    MenuItem {
                        objectName: "exportRepairsItem"
                        text: root.t("export_repairs")
                        onTriggered: {
                            exporter.exportState.repairsFilter = pageState.exportFilter;
                            exporter.run(DataExportState.Repairs);
                        }
                    }
                }
            }
        }

        // Below the header: the spinner, the empty state or the list.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator {
                anchors.centerIn: parent
                running: pageState.isLoading
                visible: pageState.isLoading
            }

            LoadFailurePanel {
                anchors.centerIn: parent
                width: parent.width
                status: pageState.loadStatus
                visible: !pageState.isLoading && pageState.loadStatus.failed
                onRetry: pageState._loadData()
            }

            Column {
                anchors.centerIn: parent
                visible: !pageState.isLoading && pageState.count === 0 && !pageState.loadStatus.failed
                spacing: 12

                Icon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "build"
                    size: 80
                    color: Theme.outline
                }
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.t("no_data")
                    color: Theme.onSurfaceVariant
                    font.pixelSize: 16
                }
            }

            ColumnLayout {
                anchors.fill: parent
                visible: !pageState.isLoading && pageState.count > 0 && !pageState.loadStatus.failed
                spacing: 0

                ListView {
                    id: list

                    objectName: "repairList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    spacing: 12
                    topMargin: 4
                    leftMargin: 16
                    rightMargin: 16
                    bottomMargin: 12
                    // Every load replaces the rows, so every card comes back collapsed.
                    model: pageState
                    ScrollBar.vertical: ScrollBar {}

                    delegate: RepairCard {
                        required property int index

                        width: ListView.view.width - 32
                        actionsEnabled: !pageState.busy
                        onAddPaymentPressed: pageState._addPayment(index)
                        onRefundPressed: pageState._refundMoney(index)
                        onEditPressed: pageState._showRepairDialog(index)
                        onDeletePressed: pageState._deleteRepair(index)
                        onCompletePressed: pageState._completeRepair(index)
                        onPrintPressed: pageState._printRepair(index)
                        onNotifyPressed: pageState._notifyCustomer(index)
                    }
                }

                PagingBar {
                    objectName: "pagingBar"
                    Layout.fillWidth: true
                    pageState: root.screenState
                }
            }
        }
    }

    RepairDialog {
        id: repairDialog

        objectName: "repairDialog"
        windowWidth: root.windowWidth
        busy: pageState.busy
        onSaveRequested: fields => pageState._saveRepair(fields)
        onDismissed: pageState._closeDialog(repairDialog.kind)
    }

    DeleteRepairDialog {
        id: deleteDialog

        objectName: "deleteDialog"
        windowWidth: root.windowWidth
        busy: pageState.busy
        onConfirmRequested: pageState._confirmDelete()
        onDismissed: pageState._closeDialog(deleteDialog.kind)
    }

    AmountDialog {
        id: paymentDialog

        objectName: "paymentDialog"
        windowWidth: root.windowWidth
        busy: pageState.busy
        actionKey: "add_payment"
        onConfirmRequested: amountText => pageState._confirmPayment(amountText)
        onDismissed: pageState._closeDialog(paymentDialog.kind)
    }

    AmountDialog {
        id: refundDialog

        objectName: "refundDialog"
        windowWidth: root.windowWidth
        busy: pageState.busy
        actionKey: "refund"
        confirmColour: ToneColors.red
        onConfirmRequested: amountText => pageState._confirmRefund(amountText)
        onDismissed: pageState._closeDialog(refundDialog.kind)
    }

    DataExporter {
        id: exporter
    }
}
