import QtQuick
import Tellivan
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// Receiving stock of a tracked product: one IMEI or serial per device,
// scanned or typed into the field (Enter adds it), each checked as it comes.
// Saving writes them all or none; the stock becomes the devices in stock.
AppDialog {
    id: dialog
    objectName: "receiveUnitsDialog"

    property var product: ({})
    // After the devices are written (the message to show).
    signal received(string message)

    width: Math.min(480, (parent ? parent.width : 480) - 32)
    title: I18n.t("receive_units") + (product.name ? " · " + product.name : "")

    function openFor(productMap) {
        product = productMap;
        unitsState.clearCodes();
        codeField.text = "";
        refusal.text = "";
        open();
        codeField.forceActiveFocus();
    }
    // A device the shop does not have yet, scanned anywhere: its product is
    // chosen among the phones, and more devices may follow.
    function openWithCode(code) {
        openFor({});
        unitsState.loadProducts();
        refusal.text = unitsState.addCode(code);
    }
    readonly property bool _choosing: product.id === undefined

    UnitsState {
        id: unitsState
        onSaved: message => {
            dialog.close();
            dialog.received(message);
        }
        onFailed: message => refusal.text = message
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 8
        ComboBox {
            id: productChoice
            objectName: "receiveProductChoice"
            Layout.fillWidth: true
            visible: dialog._choosing
            model: unitsState.products
            textRole: "name"
            Accessible.name: I18n.t("product_name")
        }
        AppTextField {
            id: codeField
            objectName: "unitCodeField"
            Layout.fillWidth: true
            label: I18n.t("scan_or_type_imei")
            inputMethodHints: Qt.ImhNoPredictiveText
            onAccepted: {
                refusal.text = unitsState.addCode(text);
                if (refusal.text.length === 0)
                    text = "";
            }
        }
        Label {
            id: refusal
            objectName: "unitRefusal"
            Layout.fillWidth: true
            visible: text.length > 0
            color: ToneColors.red
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        Label {
            text: unitsState.countText
            font.bold: true
        }
        ListView {
            id: codeList
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(contentHeight, 220)
            clip: true
            model: unitsState.codes
            delegate: RowLayout {
                required property string modelData
                required property int index
                width: codeList.width
                Label {
                    Layout.fillWidth: true
                    text: (index + 1) + ". " + modelData
                    horizontalAlignment: Text.AlignLeft
                }
                AppIconButton {
                    iconName: "close"
                    tip: I18n.t("delete")
                    onClicked: unitsState.removeCode(index)
                }
            }
            ScrollBar.vertical: ScrollBar {}
        }
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            AppButton {
                text: I18n.t("cancel")
                flat: true
                onClicked: dialog.close()
            }
            AppButton {
                objectName: "receiveUnitsSave"
                text: I18n.t("save")
                highlighted: true
                enabled: unitsState.codes.length > 0 && !unitsState.busy && (!dialog._choosing || productChoice.currentIndex >= 0)
                onClicked: {
                    const chosen = dialog._choosing ? unitsState.products[productChoice.currentIndex] : dialog.product;
                    unitsState.receive(chosen.id, chosen.purchasePrice);
                }
            }
        }
    }
}
