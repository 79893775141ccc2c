import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tellivan

// Taking the basket's payment: one method, or two whose parts add up to the
// total exactly; the owner's password when a unit goes below its purchase
// price, with the reason.
AppDialog {
    id: dialog

    property real windowWidth: 600
    property var screenState
    property string totalText
    property string reason

    function openFor(total) {
        totalText = total;
        reason = "";
        password.text = "";
        split.checked = false;
        firstAmount.text = "";
        method.currentIndex = 0;
        open();
    }

    function askPassword(why) {
        reason = why;
        password.forceActiveFocus();
    }

    readonly property var methods: screenState ? screenState.methods() : []
    readonly property string problem: screenState && split.checked
                                      ? screenState.checkPayment(methods[method.currentIndex], firstAmount.text,
                                                                 methods[secondMethod.currentIndex])
                                      : ""

    title: I18n.t("pay") + " · " + totalText
    parent: Overlay.overlay
    // The dialog's own surface behind the whole form, not only its buttons.
    background: Rectangle {
        color: Theme.surfaceContainerHigh
        radius: 28
    }
    width: Math.min(windowWidth - 32, 460)

    component MethodChoice: ComboBox {
        Layout.fillWidth: true
        model: dialog.methods.map(m => I18n.t("method_" + m))
    }

    contentItem: ColumnLayout {
        spacing: 10
        FieldCaption {
            shown: true
            text: I18n.t("payment_method")
        }
        MethodChoice {
            id: method
            objectName: "paymentMethod"
        }
        CheckBox {
            id: split
            objectName: "splitPayment"
            text: I18n.t("split_payment")
        }
        AppTextField {
            id: firstAmount
            objectName: "firstAmount"
            Layout.fillWidth: true
            visible: split.checked
            label: I18n.t("paid_amount")
            inputMethodHints: Qt.ImhFormattedNumbersOnly
        }
        FieldCaption {
            shown: true
            visible: split.checked
            text: I18n.t("second_method")
        }
        MethodChoice {
            id: secondMethod
            objectName: "secondMethod"
            visible: split.checked
            currentIndex: 1
        }
        Label {
            Layout.fillWidth: true
            visible: dialog.problem.length > 0 && firstAmount.text.length > 0
            text: dialog.problem
            color: Messages.red
            wrapMode: Text.Wrap
        }
        Label {
            Layout.fillWidth: true
            visible: dialog.reason.length > 0
            text: dialog.reason
            color: Messages.orange
            wrapMode: Text.Wrap
        }
        AppTextField {
            id: password
            objectName: "ownerPassword"
            Layout.fillWidth: true
            visible: dialog.reason.length > 0
            label: I18n.t("enter_password")
            echoMode: TextInput.Password
        }
    }

    footer: DialogButtonBox {
        AppButton {
            text: I18n.t("cancel")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        AppButton {
            objectName: "confirmPayment"
            text: I18n.t("pay")
            highlighted: true
            enabled: dialog.problem.length === 0 && !(dialog.screenState && dialog.screenState.busy)
            DialogButtonBox.buttonRole: DialogButtonBox.ApplyRole
            onClicked: dialog.screenState.pay(dialog.methods[method.currentIndex], firstAmount.text,
                                              split.checked ? dialog.methods[secondMethod.currentIndex] : "", password.text)
        }
    }
}
