import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tellivan

// What a screen shows in place of its list or figures when its load failed:
// the reason and a way to try again. Built only once a load has failed: a
// screen that loads well never pays for it.
Loader {
    id: panel

    required property LoadStatus status

    signal retry

    objectName: "loadFailurePanel"
    active: status.failed
    visible: status.failed

    sourceComponent: ColumnLayout {
        spacing: 12

        Icon {
            Layout.alignment: Qt.AlignHCenter
            name: "error_outline"
            size: 64
            color: ToneColors.red
        }
        Label {
            objectName: "loadFailureText"
            Layout.fillWidth: true
            Layout.maximumWidth: 480
            Layout.alignment: Qt.AlignHCenter
            text: panel.status.text
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
        AppButton {
            objectName: "retryLoadButton"
            Layout.alignment: Qt.AlignHCenter
            text: I18n.t("retry")
            onClicked: panel.retry()
        }
    }
}
