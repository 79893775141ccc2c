import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tellivan

// Opening the drawer with a float, or closing it with the amount counted:
// one amount, taken as typed.
AppDialog {
    id: dialog

    property real windowWidth: 600
    property string titleKey
    property string fieldKey
    property string hint

    signal confirmed(string text)

    title: I18n.t(titleKey)
    parent: Overlay.overlay
    // The dialog's own surface behind the whole form, not only its buttons.
    background: Rectangle {
        color: Theme.surfaceContainerHigh
        radius: 28
    }
    width: Math.min(windowWidth - 32, 420)
    onOpened: {
        amount.text = "";
        amount.forceActiveFocus();
    }

    contentItem: ColumnLayout {
        spacing: 12
        Label {
            Layout.fillWidth: true
            visible: dialog.hint.length > 0
            text: dialog.hint
            wrapMode: Text.Wrap
            color: Theme.onSurfaceVariant
        }
        AppTextField {
            id: amount
            objectName: "drawerAmount"
            Layout.fillWidth: true
            label: I18n.t(dialog.fieldKey)
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            onAccepted: dialog.confirmed(text)
        }
    }

    footer: DialogButtonBox {
        AppButton {
            text: I18n.t("cancel")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        AppButton {
            objectName: "drawerConfirm"
            text: I18n.t(dialog.titleKey)
            highlighted: true
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }
    onAccepted: dialog.confirmed(amount.text)
}
