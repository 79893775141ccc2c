import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tellivan

// The payment and the refund dialog: one amount, checked by the screen's state.
Dialog {
    id: dialog

    property bool busy: false
    property real windowWidth: 600
    property amountTexts texts
    // What the screen state last opened it for: a kind of its Dialog enum,
    // given back when the dialog closes.
    property int kind: 0
    // The translation key of the title and of the confirm button.
    property string actionKey: "add_payment"
    property color confirmColour: Theme.primary

    signal confirmRequested(string amountText)
    signal dismissed

    function openWith(newTexts: amountTexts) {
        texts = newTexts;
        amount.text = "";
        open();
        amount.forceActiveFocus();
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(windowWidth - 32, 420)
    modal: true
    closePolicy: busy ? Popup.NoAutoClose : (Popup.CloseOnEscape | Popup.CloseOnPressOutside)
    Material.background: Theme.surfaceContainerHigh
    onClosed: dismissed()

    header: Label {
        text: I18n.t(dialog.actionKey)
        padding: 24
        bottomPadding: 8
        font.pixelSize: 22
        horizontalAlignment: Text.AlignLeft
    }

    contentItem: ColumnLayout {
        spacing: 12

        Label {
            Layout.fillWidth: true
            text: dialog.texts.body
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        Label {
            Layout.fillWidth: true
            text: dialog.texts.fieldLabel
            color: Theme.onSurfaceVariant
            font.pixelSize: 12
            horizontalAlignment: Text.AlignLeft
        }
        AppTextField {
            id: amount

            Layout.fillWidth: true
            label: dialog.texts.hint
            Accessible.name: dialog.texts.fieldLabel
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            onAccepted: if (!dialog.busy) dialog.confirmRequested(text)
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
            Material.accent: dialog.confirmColour
            text: I18n.t(dialog.actionKey)
            onClicked: dialog.confirmRequested(amount.text)
        }
    }
}
