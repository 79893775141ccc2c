import QtQuick
import Tellivan
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// One sale of the day: its check mark (for one receipt of several sales), its
// mark (cart, or wrench for a repair), name, price, profit or the repair note,
// time, and the print and return buttons.
Pane {
    id: card

    // The sale's roles (a SoldProductsScreenState row).
    required property string productName
    required property bool isForRepair
    required property string priceLine
    required property string profitLine
    required property string repairLine
    required property string timeLine
    required property bool checked
    property bool busy: false
    readonly property bool forRepair: isForRepair
    readonly property color tone: forRepair ? ToneColors.orange : ToneColors.green

    signal returnRequested
    signal printRequested
    signal checkToggled

    objectName: "saleCard"
    Material.elevation: 2
    padding: 12
    background: Rectangle {
        radius: 12
        color: Theme.surfaceContainerLow
        border.color: Theme.outlineVariant
        border.width: 1
    }

    // On a narrow card (a 400 window) the print and return buttons go under
    // the text, so that the name and the amounts keep the card's width.
    readonly property bool narrow: width < 480

    GridLayout {
        anchors.fill: parent
        columns: card.narrow ? 3 : 4
        columnSpacing: 12
        rowSpacing: 0

        CheckBox {
            objectName: "saleCheck"
            Layout.row: 0
            Layout.column: 0
            Layout.alignment: card.narrow ? Qt.AlignTop : Qt.AlignVCenter
            checked: card.checked
            Accessible.name: card.productName
            // The state holds the mark; the box only shows it.
            onToggled: {
                checked = Qt.binding(() => card.checked);
                card.checkToggled();
            }
        }
        Rectangle {
            Layout.row: 0
            Layout.column: 1
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: card.narrow ? 4 : 0
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            radius: 8
            color: ToneColors.tint(card.tone)
            Icon {
                anchors.centerIn: parent
                name: card.forRepair ? "build" : "shopping_cart"
                color: card.tone
            }
        }
        ColumnLayout {
            Layout.row: 0
            Layout.column: 2
            Layout.fillWidth: true
            Layout.topMargin: card.narrow ? 6 : 0
            spacing: 2
            Label {
                objectName: "saleName"
                Layout.fillWidth: true
                text: card.productName
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            // An amount never parts from its currency.
            Label {
                objectName: "priceLine"
                Layout.fillWidth: true
                text: Amounts.unbroken(card.priceLine)
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            Label {
                objectName: "profitLine"
                Layout.fillWidth: true
                visible: !card.forRepair
                text: Amounts.unbroken(card.profitLine)
                wrapMode: Text.Wrap
                color: ToneColors.green
                horizontalAlignment: Text.AlignLeft
            }
            Label {
                objectName: "repairLine"
                Layout.fillWidth: true
                visible: card.forRepair
                text: card.repairLine
                wrapMode: Text.Wrap
                color: ToneColors.orange
                font.pixelSize: 12
                horizontalAlignment: Text.AlignLeft
            }
            Label {
                Layout.fillWidth: true
                text: card.timeLine
                wrapMode: Text.Wrap
                color: Theme.onSurfaceVariant
                horizontalAlignment: Text.AlignLeft
            }
        }
        RowLayout {
            objectName: "saleActions"
            Layout.row: card.narrow ? 1 : 0
            Layout.column: card.narrow ? 2 : 3
            Layout.alignment: card.narrow ? Qt.AlignRight | Qt.AlignVCenter : Qt.AlignVCenter
            spacing: card.narrow ? 4 : 12
            AppIconButton {
                objectName: "printButton"
                iconName: "print"
                tip: I18n.t("print")
                onClicked: card.printRequested()
            }
            AppIconButton {
                objectName: "returnButton"
                iconName: "undo"
                iconColor: ToneColors.red
                tip: I18n.t("return_product")
                enabled: !card.busy
                onClicked: card.returnRequested()
            }
        }
    }
}
