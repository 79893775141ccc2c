import QtQuick
import Tellivan
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// The list card of a narrow window: name, stock, price; no profit.
Pane {
    id: card

    required property var product
    property bool busy: false

    signal sell
    signal sellForRepair
    signal edit
    signal remove
    signal printLabels

    objectName: "productCardMobile"
    Material.elevation: 2
    padding: 12
    background: Rectangle {
        radius: 12
        color: Theme.surfaceContainerLow
        border.color: Theme.outlineVariant
        border.width: 1
    }

    RowLayout {
        anchors.fill: parent
        spacing: 12

        Rectangle {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 44
            Layout.preferredHeight: 44
            radius: 10
            color: ToneColors.tint(Theme.primary)
            Icon {
                anchors.centerIn: parent
                name: "inventory_2"
                color: Theme.primary
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 4
            Label {
                objectName: "productName"
                Layout.fillWidth: true
                text: card.product.name
                font.weight: Font.DemiBold
                maximumLineCount: 1
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 4
                Icon {
                    name: "inventory"
                    size: 16
                    color: Theme.onSurfaceVariant
                }
                Label {
                    Layout.fillWidth: true
                    text: I18n.t("quantity") + ": " + card.product.quantityText
                    color: Theme.onSurfaceVariant
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
            }
            AmountLine {
                Layout.fillWidth: true
                label: I18n.t("selling_price") + ": "
                amount: card.product.priceText
                amountColor: ToneColors.green
            }
        }
        ProductActions {
            Layout.alignment: Qt.AlignVCenter
            vertical: true
            product: card.product
            busy: card.busy
            onSell: card.sell()
            onSellForRepair: card.sellForRepair()
            onEdit: card.edit()
            onRemove: card.remove()
            onPrintLabels: card.printLabels()
        }
    }
}
