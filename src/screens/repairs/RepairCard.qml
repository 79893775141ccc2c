import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tellivan

// One repair job: a tile that expands to show its details and actions.
// The card only draws its job (the roles of a RepairsScreenState row) and
// reports which action was pressed.
Item {
    id: card

    objectName: "repairCard"
    required property string customerName
    required property string subtitle
    required property bool isCompleted
    required property var details // the detail rows, see RepairsScreenState._buildDetailRow
    required property bool canAddPayment
    required property bool canRefund
    required property bool canComplete
    property bool actionsEnabled: true
    property bool expanded: false

    readonly property color statusColour: isCompleted ? ToneColors.green : ToneColors.orange

    signal addPaymentPressed
    signal refundPressed
    signal editPressed
    signal deletePressed
    signal completePressed
    signal printPressed
    signal notifyPressed

    function toneColour(tone) {
        if (tone === RepairsScreenState.PaidTone)
            return ToneColors.green;
        if (tone === RepairsScreenState.RemainingTone)
            return ToneColors.orange;
        return "transparent";
    }

    implicitHeight: body.implicitHeight

    // Lifted a little off the page, as a Material card at elevation 1.
    SoftShadow {
        anchors.fill: parent
        radius: 12
        offset: 1
        layers: 3
        drop: 1
        color: Qt.rgba(0, 0, 0, 0.05)
    }
    Rectangle {
        anchors.fill: parent
        radius: 12
        color: Theme.surfaceContainerLow
    }

    Column {
        id: body

        width: parent.width

        // The tile: pressing it expands or collapses the card.
        ItemDelegate {
            id: tile

            objectName: "repairTile"
            width: parent.width
            padding: 12
            Accessible.name: card.customerName + ", " + statusChip.text
            Accessible.checkable: true
            Accessible.checked: card.expanded
            onClicked: card.expanded = !card.expanded
            background: Rectangle {
                radius: 12
                color: tile.hovered ? Qt.alpha(Theme.onSurface, 0.05) : "transparent"
            }

            contentItem: RowLayout {
                spacing: 12

                Rectangle {
                    Layout.alignment: Qt.AlignVCenter
                    width: 40
                    height: 40
                    radius: 8
                    color: Qt.alpha(card.statusColour, 0.15)

                    Icon {
                        anchors.centerIn: parent
                        name: card.isCompleted ? "check_circle" : "build_circle"
                        color: card.statusColour
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8

                        Label {
                            Layout.fillWidth: true
                            text: card.customerName
                            font.weight: Font.DemiBold
                            font.pixelSize: 16
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignLeft
                        }
                        Rectangle {
                            id: statusChipFrame

                            radius: height / 2
                            implicitWidth: statusChip.implicitWidth + 20
                            implicitHeight: statusChip.implicitHeight + 6
                            color: Qt.alpha(card.statusColour, 0.15)

                            Label {
                                id: statusChip

                                anchors.centerIn: parent
                                text: I18n.t(card.isCompleted ? "completed" : "pending")
                                color: card.statusColour
                                font.pixelSize: 12
                                font.weight: Font.Medium
                            }
                        }
                    }
                    Label {
                        Layout.fillWidth: true
                        text: card.subtitle
                        color: Theme.onSurfaceVariant
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                }
                Icon {
                    Layout.alignment: Qt.AlignVCenter
                    name: card.expanded ? "expand_less" : "expand_more"
                    color: Theme.onSurfaceVariant
                }
            }
        }

        ColumnLayout {
            id: details

            visible: card.expanded
            x: 16
            width: parent.width - 32
            spacing: 8

            // A positioner, not a layout, holds the rows: their number changes
            // with the job while the card is shown.
            Column {
                Layout.fillWidth: true
                spacing: details.spacing

                Repeater {
                    model: card.expanded ? card.details : []

                    RepairDetailRow {
                        required property var modelData

                        objectName: "detailRow"
                        width: parent.width
                        label: I18n.t(modelData.labelKey) + ":"
                        value: modelData.value
                        valueColor: card.toneColour(modelData.tone)
                    }
                }
            }

            Flow {
                Layout.fillWidth: true
                Layout.topMargin: 8
                Layout.bottomMargin: 16
                spacing: 8

                RepairActionButton {
                    visible: card.canAddPayment
                    enabled: card.actionsEnabled
                    objectName: "addPaymentAction"
                    text: I18n.t("add_payment")
                    iconName: "payment"
                    onClicked: card.addPaymentPressed()
                }
                RepairActionButton {
                    visible: card.canRefund
                    enabled: card.actionsEnabled
                    objectName: "refundAction"
                    text: I18n.t("refund")
                    iconName: "arrow_back"
                    tone: ToneColors.red
                    onClicked: card.refundPressed()
                }
                RepairActionButton {
                    enabled: card.actionsEnabled
                    objectName: "editAction"
                    text: I18n.t("edit")
                    iconName: "edit"
                    onClicked: card.editPressed()
                }
                RepairActionButton {
                    enabled: card.actionsEnabled
                    objectName: "deleteAction"
                    text: I18n.t("delete")
                    iconName: "delete"
                    tone: ToneColors.red
                    onClicked: card.deletePressed()
                }
                RepairActionButton {
                    enabled: card.actionsEnabled
                    objectName: "printAction"
                    text: I18n.t("print")
                    iconName: "print"
                    onClicked: card.printPressed()
                }
                RepairActionButton {
                    enabled: card.actionsEnabled
                    objectName: "notifyAction"
                    text: I18n.t("notify_customer")
                    iconName: "sms"
                    onClicked: card.notifyPressed()
                }
                RepairActionButton {
                    visible: card.canComplete
                    enabled: card.actionsEnabled
                    filled: true
                    objectName: "completeAction"
                    text: I18n.t("complete")
                    iconName: "check"
                    tone: ToneColors.green
                    onClicked: card.completePressed()
                }
            }
        }
    }
}
