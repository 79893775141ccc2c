import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tellivan

// The add / edit dialog of a repair job. It only holds what is typed; the
// screen's state decides what is saved and when the dialog closes.
AppDialog {
    id: dialog

    property bool busy: false
    property real windowWidth: 600

    signal saveRequested(var fields)
    signal dismissed

    // Fills the inputs from the state's form (empty in add mode) and opens.
    function openWith(form: repairForm) {
        title = form.title;
        customerName.text = form.customerName;
        customerPhone.text = form.customerPhone;
        phoneType.text = form.phoneType;
        reason.text = form.reason;
        totalPrice.text = form.totalPrice;
        paidAmount.text = form.paidAmount;
        notes.text = form.notes;
        open();
        customerName.forceActiveFocus();
    }

    width: Math.min(windowWidth - 32, 520)
    height: Math.min(implicitHeight, Overlay.overlay ? Overlay.overlay.height - 32 : implicitHeight)
    closePolicy: busy ? Popup.NoAutoClose : (Popup.CloseOnEscape | Popup.CloseOnPressOutside)
    onClosed: dismissed()

    contentItem: ScrollView {
        id: scroller

        contentWidth: availableWidth
        clip: true

        ColumnLayout {
            width: scroller.availableWidth
            spacing: 0

            FieldCaption {
                text: customerName.label
                shown: customerName.text.length > 0
            }
            AppTextField {
                id: customerName

                Layout.fillWidth: true
                Layout.bottomMargin: 8
                label: I18n.t("customer_name")
            }
            FieldCaption {
                text: customerPhone.label
                shown: customerPhone.text.length > 0
            }
            AppTextField {
                id: customerPhone

                Layout.fillWidth: true
                Layout.bottomMargin: 8
                label: I18n.t("customer_phone")
                inputMethodHints: Qt.ImhDialableCharactersOnly
            }
            FieldCaption {
                text: phoneType.label
                shown: phoneType.text.length > 0
            }
            AppTextField {
                id: phoneType

                Layout.fillWidth: true
                Layout.bottomMargin: 8
                label: I18n.t("phone_type")
            }
            FieldCaption {
                text: reason.label
                shown: reason.text.length > 0
            }
            RepairTextArea {
                id: reason

                Layout.fillWidth: true
                Layout.bottomMargin: 8
                label: I18n.t("repair_reason")
            }
            FieldCaption {
                text: totalPrice.label
                shown: totalPrice.text.length > 0
            }
            AppTextField {
                id: totalPrice

                Layout.fillWidth: true
                Layout.bottomMargin: 8
                label: I18n.t("repair_price")
                inputMethodHints: Qt.ImhFormattedNumbersOnly
            }
            FieldCaption {
                text: paidAmount.label
                shown: paidAmount.text.length > 0
            }
            AppTextField {
                id: paidAmount

                Layout.fillWidth: true
                Layout.bottomMargin: 8
                label: I18n.t("paid_amount")
                inputMethodHints: Qt.ImhFormattedNumbersOnly
            }
            FieldCaption {
                text: notes.label
                shown: notes.text.length > 0
            }
            RepairTextArea {
                id: notes

                Layout.fillWidth: true
                Layout.bottomMargin: 8
                label: I18n.t("notes")
            }
        }
    }

    footer: RowLayout {
        spacing: 8
        layoutDirection: Qt.LeftToRight

        Item {
            Layout.fillWidth: true
        }
        AppButton {
            Layout.bottomMargin: 8
            flat: true
            enabled: !dialog.busy
            text: I18n.t("cancel")
            onClicked: dialog.close()
        }
        AppButton {
            Layout.rightMargin: 16
            Layout.bottomMargin: 8
            highlighted: true
            enabled: !dialog.busy
            text: I18n.t("save")
            onClicked: dialog.saveRequested({
                customerName: customerName.text,
                customerPhone: customerPhone.text,
                phoneType: phoneType.text,
                reason: reason.text,
                totalPrice: totalPrice.text,
                paidAmount: paidAmount.text,
                notes: notes.text
            })
        }
    }
}
