import QtQuick
import Tellivan
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// What the shop knows of one device, found by its IMEI or serial number: in
// stock or sold, to whom, the warranty's end and the days left, and every
// repair of it. Opened by the shell on a scan, and by the products search.
AppDialog {
    id: dialog
    objectName: "deviceLookupDialog"

    // Opens the customer's page (customer id).
    signal customerRequested(var id)
    // Receives the device the shop never had (its code).
    signal receiveRequested(string code)
    // Sells the device in stock (its product, its code).
    signal sellRequested(var product, string code)

    readonly property alias lookup: lookupState
    // Whether the customer's page may be asked for (the shell's dialog).
    property bool offersCustomer: true
    width: Math.min(520, (parent ? parent.width : 520) - 32)
    title: lookupState.title
    standardButtons: Dialog.Close

    // Called instead of opening when the shop does not know the code.
    property var _otherwise: null

    // Looks the code up and opens with the answer; with `otherwise`, an
    // unknown code calls it instead (a product's barcode).
    function show(code, otherwise) {
        _otherwise = otherwise || null;
        lookupState.lookUp(code);
    }

    DeviceLookupState {
        id: lookupState
        onFinished: (known, failure) => {
            const otherwise = dialog._otherwise;
            dialog._otherwise = null;
            if (failure.length > 0)
                Messages.show(failure);
            else if (known || !otherwise)
                dialog.open();
            else
                otherwise();
        }
    }

    ScrollView {
        anchors.fill: parent
        implicitHeight: Math.min(column.implicitHeight, 420)
        contentWidth: availableWidth
        ColumnLayout {
            id: column
            width: parent.width
            spacing: 6
            Repeater {
                model: lookupState.lines
                Label {
                    required property string modelData
                    Layout.fillWidth: true
                    text: modelData
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
            }
            Label {
                visible: lookupState.repairLines.length > 0
                Layout.topMargin: 8
                text: I18n.t("device_repairs")
                font.bold: true
            }
            Repeater {
                model: lookupState.repairLines
                Label {
                    required property string modelData
                    Layout.fillWidth: true
                    text: modelData
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
            }
            AppButton {
                objectName: "lookupReceiveButton"
                visible: !lookupState.known && lookupState.code.length > 0
                text: I18n.t("receive_units")
                highlighted: true
                onClicked: {
                    dialog.close();
                    dialog.receiveRequested(lookupState.code);
                }
            }
            AppButton {
                objectName: "lookupSellButton"
                visible: lookupState.inStock
                text: I18n.t("sell")
                highlighted: true
                onClicked: {
                    dialog.close();
                    dialog.sellRequested(lookupState.product, lookupState.code);
                }
            }
            AppButton {
                objectName: "lookupCustomerButton"
                visible: dialog.offersCustomer && lookupState.customerId > 0
                text: I18n.t("customers")
                onClicked: {
                    dialog.close();
                    dialog.customerRequested(lookupState.customerId);
                }
            }
        }
    }
}
