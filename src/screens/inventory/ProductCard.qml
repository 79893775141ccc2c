import QtQuick
import Tellivan
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// A product's card: name, stock, price and profit (masked in privacy mode),
// then the actions below them. Compact is the list card of a narrow window:
// the name on one line, no profit, the actions in a column beside the text.
Pane {
    id: card

    required property string name
    required property string quantityText
    required property string priceText
    required property string profitText
    required property bool canSell
    required property bool sellsForRepair
    property bool compact: false
    property bool busy: false

    signal sell
    signal sellForRepair
    signal edit
    signal remove
    signal printLabels

    objectName: compact ? "productCardMobile" : "productCardDesktop"
    Material.elevation: 2
    padding: 12
    background: Rectangle {
        radius: 12
        color: Theme.surfaceContainerLow
        border.color: Theme.outlineVariant
        border.width: 1
    }

    // A column on the grid, a row in the list.
    GridLayout {
        anchors.fill: parent
        flow: card.compact ? GridLayout.LeftToRight : GridLayout.TopToBottom
        rows: card.compact ? 1 : 4
        columns: card.compact ? 4 : 1
        rowSpacing: 4
        columnSpacing: 12

        Rectangle {
            Layout.alignment: card.compact ? Qt.AlignTop : Qt.AlignLeft | Qt.AlignVCenter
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
            Layout.fillHeight: !card.compact
            Layout.alignment: Qt.AlignTop
            spacing: 4

            Label {
                objectName: "productName"
                Layout.fillWidth: true
                text: card.name
                font.weight: Font.DemiBold
                maximumLineCount: card.compact ? 1 : 2
                wrapMode: card.compact ? Text.NoWrap : Text.Wrap
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            Item {
                visible: !card.compact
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
                    text: I18n.t("quantity") + ": " + card.quantityText
                    color: Theme.onSurfaceVariant
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
            }
            AmountLine {
                Layout.fillWidth: true
                label: I18n.t("selling_price") + ": "
                amount: card.priceText
                amountColor: ToneColors.green
            }
            AmountLine {
                Layout.fillWidth: true
                objectName: "profitLine"
                visible: !card.compact
                label: I18n.t("profit") + ": "
                amount: card.profitText
                amountColor: ToneColors.orange
            }
        }
        Item {
            visible: !card.compact
            Layout.fillHeight: true
        }
        ProductActions {
            Layout.alignment: card.compact ? Qt.AlignVCenter : Qt.AlignHCenter
            vertical: card.compact
            availableWidth: card.compact ? -1 : card.availableWidth
            canSell: card.canSell
            sellsForRepair: card.sellsForRepair
            busy: card.busy
            onSell: card.sell()
            onSellForRepair: card.sellForRepair()
            onEdit: card.edit()
            onRemove: card.remove()
            onPrintLabels: card.printLabels()
        }
    }
}
