import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tellivan

// Asks before a repair job is deleted.
AppDialog {
    id: dialog

    property bool busy: false
    property real windowWidth: 600
    property string body

    signal confirmRequested
    signal dismissed

    function openWith(texts: repairDeleteTexts) {
        body = texts.body;
        open();
    }

    width: Math.min(windowWidth - 32, 420)
    closePolicy: busy ? Popup.NoAutoClose : (Popup.CloseOnEscape | Popup.CloseOnPressOutside)
    title: I18n.t("confirm")
    onClosed: dismissed()

    contentItem: Label {
        text: dialog.body
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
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
            Material.accent: ToneColors.red
            text: I18n.t("delete")
            onClicked: dialog.confirmRequested()
        }
    }
}
