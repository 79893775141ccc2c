import QtQuick
import Tellivan
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// Selling a tracked product: which device (scanned or typed IMEI, or picked
// from those in stock), to which customer (found by name or number, or a
// new one; none at all is fine), at what price.
AppDialog {
    id: dialog
    objectName: "unitSaleDialog"

    property var product: ({})
    property int chosen: -1
    property var customer: null
    signal sold()

    width: Math.min(520, (parent ? parent.width : 520) - 32)
    title: I18n.t("sell") + " · " + (product.name || "")

    // Called instead of opening when the product has no device in stock: it
    // sells as any product does until its IMEIs are added.
    property var _otherwise: null
    property bool _waiting: false

    // The unit with this code is chosen once the units are read.
    property string _code: ""
    function openForCode(productMap, code) {
        openFor(productMap, null);
        _code = code;
    }

    function openFor(productMap, otherwise) {
        _otherwise = otherwise || null;
        _code = "";
        _waiting = true;
        product = productMap;
        chosen = -1;
        customer = null;
        codeField.text = "";
        customerField.text = "";
        phoneField.text = "";
        priceField.text = String(productMap.sellingPrice);
        refusal.text = "";
        unitsState.loadInStock(productMap.id);
    }

    Connections {
        target: unitsState
        function onInStockChanged() {
            if (!dialog._waiting)
                return;
            dialog._waiting = false;
            if (unitsState.inStock.length === 0 && dialog._otherwise) {
                dialog._otherwise();
                return;
            }
            if (dialog._code.length > 0) {
                dialog.chosen = unitsState.indexOfCode(dialog._code);
                codeField.text = dialog._code;
            }
            dialog.open();
            codeField.forceActiveFocus();
        }
    }

    UnitsState {
        id: unitsState
        onSaved: {
            dialog.close();
            dialog.sold();
        }
        onFailed: message => {
            if (dialog._waiting) {
                dialog._waiting = false;
                Messages.show(message, Outcome.Failure);
            } else {
                refusal.text = message;
            }
        }
    }

    ScrollView {
        anchors.fill: parent
        implicitHeight: Math.min(column.implicitHeight, 520)
        contentWidth: availableWidth
        ColumnLayout {
            id: column
            width: parent.width
            spacing: 8
            Label {
                text: I18n.t("choose_unit")
                font.bold: true
            }
            AppTextField {
                id: codeField
                objectName: "saleUnitCode"
                Layout.fillWidth: true
                label: I18n.t("scan_or_type_imei")
                onAccepted: {
                    const found = unitsState.indexOfCode(text);
                    refusal.text = found < 0 ? I18n.t("device_unknown").arg(text) : "";
                    if (found >= 0)
                        dialog.chosen = found;
                }
            }
            Label {
                visible: unitsState.inStock.length === 0
                text: I18n.t("no_units_in_stock")
                color: Theme.onSurfaceVariant
            }
            ListView {
                id: unitList
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(contentHeight, 200)
                clip: true
                model: unitsState.inStock
                delegate: RadioDelegate {
                    required property var modelData
                    required property int index
                    width: unitList.width
                    checked: dialog.chosen === index
                    text: modelData.label + "\n" + modelData.line
                    onClicked: dialog.chosen = index
                }
                ScrollBar.vertical: ScrollBar {}
            }
            Label {
                text: I18n.t("sell_to_customer")
                font.bold: true
            }
            AppTextField {
                id: customerField
                objectName: "saleCustomerField"
                Layout.fillWidth: true
                label: I18n.t("search_customers")
                onTextEdited: {
                    dialog.customer = null;
                    unitsState.findCustomers(text);
                }
            }
            Repeater {
                model: dialog.customer ? [] : unitsState.customers
                ItemDelegate {
                    required property var modelData
                    Layout.fillWidth: true
                    text: modelData.name + " · " + modelData.phone
                    onClicked: {
                        dialog.customer = modelData;
                        customerField.text = modelData.name;
                    }
                }
            }
            AppTextField {
                id: phoneField
                objectName: "saleCustomerPhone"
                Layout.fillWidth: true
                visible: !dialog.customer && customerField.text.length > 0
                label: I18n.t("customer_phone")
                inputMethodHints: Qt.ImhDialableCharactersOnly
            }
            AppTextField {
                id: priceField
                objectName: "salePrice"
                Layout.fillWidth: true
                label: I18n.t("selling_price")
                inputMethodHints: Qt.ImhFormattedNumbersOnly
            }
            Label {
                id: refusal
                Layout.fillWidth: true
                visible: text.length > 0
                color: ToneColors.red
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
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
                    objectName: "unitSaleConfirm"
                    text: I18n.t("sell")
                    highlighted: true
                    enabled: dialog.chosen >= 0 && !unitsState.busy && !isNaN(parseFloat(priceField.text))
                    onClicked: unitsState.sell(dialog.product, dialog.chosen, parseFloat(priceField.text),
                                               dialog.customer ? dialog.customer.id : 0, customerField.text,
                                               phoneField.text)
                }
            }
        }
    }
}
