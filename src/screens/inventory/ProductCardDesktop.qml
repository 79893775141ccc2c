import QtQuick
import Tellivan
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// The grid card: name, stock, price, profit (masked in privacy mode), actions.
Pane {
    id: card

    required property var product
    property bool busy: false

    signal sell
    signal sellForRepair
    signal edit
    signal remove
    signal printLabels

    objectName: "productCardDesktop"
    Material.elevation: 2
    Material.background: Theme.surfaceContainerLow
    padding: 12
    background: Rectangle {
        radius: 12
        color: Theme.surfaceContainerLow
        border.color: Theme.outlineVariant
        border.width: 1
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 4

        Rectangle {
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
        Label {
            objectName: "productName"
            Layout.fillWidth: true
            text: card.product.name
            font.weight: Font.DemiBold
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
        }
        Item {
            Layout.fillHeight: true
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
        AmountLine {
            Layout.fillWidth: true
            objectName: "profitLine"
            label: I18n.t("profit") + ": "
            amount: card.product.profitText
            amountColor: ToneColors.orange
        }
        Item {
            Layout.fillHeight: true
        }
        ProductActions {
            Layout.alignment: Qt.AlignHCenter
            availableWidth: card.availableWidth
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
