import QtQuick
import Tellivan
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// Add or edit a product. Every opening starts from fresh inputs, prefilled
// from the form its screen state prepared.
AppDialog {
    id: dialog

    property bool busy: false

    signal saveRequested(string name, string quantity, string purchasePrice, string sellingPrice, string barcode)
    // The screen answers with setBarcode once it has found a free code.
    signal assignCodeRequested

    function setBarcode(code) {
        if (opened)
            barcodeField.text = code;
    }

    function openWith(form: productForm) {
        title = form.title;
        nameField.text = form.name;
        quantityField.text = form.quantity;
        purchaseField.text = form.purchasePrice;
        sellingField.text = form.sellingPrice;
        barcodeField.text = form.barcode;
        open();
    }

    width: Math.min(Overlay.overlay ? Overlay.overlay.width - 32 : 440, 460)
    height: Math.min(implicitHeight, Overlay.overlay ? Overlay.overlay.height - 32 : implicitHeight)
    closePolicy: busy ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside

    contentItem: ScrollView {
        clip: true
        contentWidth: availableWidth

        ColumnLayout {
            width: parent.width
            spacing: 2

            Label {
                text: I18n.t("product_name")
                horizontalAlignment: Text.AlignLeft
            }
            AppTextField {
                id: nameField
                objectName: "nameField"
                Layout.fillWidth: true
                label: I18n.t("product_name")
                placeholderText: ""
            }
            Label {
                text: I18n.t("quantity")
                horizontalAlignment: Text.AlignLeft
            }
            AppTextField {
                id: quantityField
                objectName: "quantityField"
                Layout.fillWidth: true
                label: I18n.t("quantity")
                placeholderText: ""
                inputMethodHints: Qt.ImhDigitsOnly
            }
            Label {
                text: I18n.t("purchase_price")
                horizontalAlignment: Text.AlignLeft
            }
            AppTextField {
                id: purchaseField
                objectName: "purchaseField"
                Layout.fillWidth: true
                label: I18n.t("purchase_price")
                placeholderText: ""
                inputMethodHints: Qt.ImhFormattedNumbersOnly
            }
            Label {
                text: I18n.t("selling_price")
                horizontalAlignment: Text.AlignLeft
            }
            AppTextField {
                id: sellingField
                objectName: "sellingField"
                Layout.fillWidth: true
                label: I18n.t("selling_price")
                placeholderText: ""
                inputMethodHints: Qt.ImhFormattedNumbersOnly
            }
            Label {
                text: I18n.t("barcode")
                horizontalAlignment: Text.AlignLeft
            }
            AppTextField {
                id: barcodeField
                objectName: "barcodeField"
                Layout.fillWidth: true
                label: I18n.t("barcode")
                placeholderText: "اختياري"
            }
            // An in-store code for a product that came without one.
            AppButton {
                objectName: "assignCodeButton"
                visible: barcodeField.text.length === 0
                enabled: !dialog.busy
                flat: true
                text: I18n.t("assign_code")
                onClicked: dialog.assignCodeRequested()
            }
        }
    }

    footer: RowLayout {
        spacing: 8
        Item {
            Layout.fillWidth: true
        }
        AppButton {
            flat: true
            enabled: !dialog.busy
            text: I18n.t("cancel")
            onClicked: dialog.close()
        }
        AppButton {
            objectName: "saveButton"
            Layout.rightMargin: 16
            Layout.bottomMargin: 8
            highlighted: true
            enabled: !dialog.busy
            text: I18n.t("save")
            onClicked: dialog.saveRequested(nameField.text, quantityField.text, purchaseField.text, sellingField.text,
                                            barcodeField.text)
        }
    }
}
