import QtQuick
import Tellivan
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// A product's card: name, stock, price and profit (masked in privacy mode),
// then the actions below them. Compact is the list card of a narrow window:
// the name on one line, no profit, the actions in a column beside the text.
// The pieces are made once; the two modes only arrange them.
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

    component ProductIcon: Rectangle {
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
    component NameLabel: Label {
        objectName: "productName"
        Layout.fillWidth: true
        text: card.name
        font.weight: Font.DemiBold
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignLeft
    }
    component QuantityRow: RowLayout {
        Layout.fillWidth: true
        spacing: 4
        // On the first line's middle, not the row's: centred, the icon kept
        // the place of a narrower pass where the text had wrapped, over the
        // line below.
        Icon {
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: Math.max(0, (quantityMetrics.height - 16) / 2)
            name: "inventory"
            size: 16
            color: Theme.onSurfaceVariant
        }
        FontMetrics {
            id: quantityMetrics
            font: quantityLabel.font
        }
        Label {
            id: quantityLabel
            Layout.fillWidth: true
            text: I18n.t("quantity") + ": " + card.quantityText
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
    }
    component PriceLine: AmountLine {
        Layout.fillWidth: true
        label: I18n.t("selling_price") + ": "
        amount: card.priceText
        amountColor: ToneColors.green
    }
    component Actions: ProductActions {
        canSell: card.canSell
        sellsForRepair: card.sellsForRepair
        busy: card.busy
        onSell: card.sell()
        onSellForRepair: card.sellForRepair()
        onEdit: card.edit()
        onRemove: card.remove()
        onPrintLabels: card.printLabels()
    }

    objectName: compact ? "productCardMobile" : "productCardDesktop"
    Material.elevation: 2
    padding: 12
    background: Rectangle {
        radius: 12
        color: Theme.surfaceContainerLow
        border.color: Theme.outlineVariant
        border.width: 1
    }

    Loader {
        anchors.fill: parent
        sourceComponent: card.compact ? listArrangement : gridArrangement
    }

    Component {
        id: gridArrangement
        ColumnLayout {
            spacing: 4

            ProductIcon {}
            NameLabel {
                maximumLineCount: 2
                wrapMode: Text.Wrap
            }
            Item {
                Layout.fillHeight: true
            }
            QuantityRow {}
            PriceLine {}
            AmountLine {
                Layout.fillWidth: true
                objectName: "profitLine"
                label: I18n.t("profit") + ": "
                amount: card.profitText
                amountColor: ToneColors.orange
            }
            Item {
                Layout.fillHeight: true
            }
            Actions {
                Layout.alignment: Qt.AlignHCenter
                availableWidth: card.availableWidth
            }
        }
    }

    Component {
        id: listArrangement
        RowLayout {
            spacing: 12

            ProductIcon {
                Layout.alignment: Qt.AlignTop
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 4
                NameLabel {
                    maximumLineCount: 1
                }
                QuantityRow {}
                PriceLine {}
            }
            Actions {
                Layout.alignment: Qt.AlignVCenter
                vertical: true
            }
        }
    }
}
