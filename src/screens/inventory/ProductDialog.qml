import QtQuick
import Tellivan
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// Add or edit a product. Every opening starts from fresh inputs, prefilled
// from the form its screen state prepared.
AppDialog {
    id: dialog

    property string language: "ar"
    property bool busy: false

    signal saveRequested(string name, string quantity, string purchasePrice, string sellingPrice, string barcode)

    function openWith(form) {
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
                text: I18n.t("product_name", dialog.language)
                horizontalAlignment: Text.AlignLeft
            }
            AppTextField {
                id: nameField
                objectName: "nameField"
                Layout.fillWidth: true
                label: I18n.t("product_name", dialog.language)
                placeholderText: ""
            }
            Label {
                text: I18n.t("quantity", dialog.language)
                horizontalAlignment: Text.AlignLeft
            }
            AppTextField {
                id: quantityField
                objectName: "quantityField"
                Layout.fillWidth: true
                label: I18n.t("quantity", dialog.language)
                placeholderText: ""
                inputMethodHints: Qt.ImhDigitsOnly
            }
            Label {
                text: I18n.t("purchase_price", dialog.language)
                horizontalAlignment: Text.AlignLeft
            }
            AppTextField {
                id: purchaseField
                objectName: "purchaseField"
                Layout.fillWidth: true
                label: I18n.t("purchase_price", dialog.language)
                placeholderText: ""
                inputMethodHints: Qt.ImhFormattedNumbersOnly
            }
            Label {
                text: I18n.t("selling_price", dialog.language)
                horizontalAlignment: Text.AlignLeft
            }
            AppTextField {
                id: sellingField
                objectName: "sellingField"
                Layout.fillWidth: true
                label: I18n.t("selling_price", dialog.language)
                placeholderText: ""
                inputMethodHints: Qt.ImhFormattedNumbersOnly
            }
            Label {
                text: I18n.t("barcode", dialog.language)
                horizontalAlignment: Text.AlignLeft
            }
            AppTextField {
                id: barcodeField
                objectName: "barcodeField"
                Layout.fillWidth: true
                label: I18n.t("barcode", dialog.language)
                placeholderText: "اختياري"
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
            text: I18n.t("cancel", dialog.language)
            onClicked: dialog.close()
        }
        AppButton {
            objectName: "saveButton"
            Layout.rightMargin: 16
            Layout.bottomMargin: 8
            highlighted: true
            enabled: !dialog.busy
            text: I18n.t("save", dialog.language)
            onClicked: dialog.saveRequested(nameField.text, quantityField.text, purchaseField.text, sellingField.text,
                                            barcodeField.text)
        }
    }
}
