import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tellivan

// Asks for the privacy password. The confirm button or Enter in the field
// confirms; a wrong entry keeps the dialog open with the text in place, as
// often as the user likes. The success action runs once, after the dialog has
// closed on the right password, and is given what was entered (a flow that
// checks the password itself checks it again). A flow other than the privacy
// switch names itself in the title and says why it needs the password.
AppDialog {
    id: dialog

    property var _successAction: null
    property bool _confirmed: false
    // Why the password is asked for; empty for the privacy switch itself.
    property string reason
    property string _title

    function ask(successAction, askTitle, askReason) {
        _successAction = successAction;
        _confirmed = false;
        _title = askTitle || "";
        reason = askReason || "";
        field.text = "";
        open();
    }

    function confirm() {
        if (!PrivacyMode.checkPassword(field.text)) {
            Messages.show(I18n.t("wrong_password"));
            return;
        }
        _confirmed = true;
        close();
    }

    width: Math.min(360, (Overlay.overlay ? Overlay.overlay.width : 392) - 32)
    title: _title.length > 0 ? _title : I18n.t("privacy_settings")

    onOpened: field.forceActiveFocus()
    onClosed: {
        const action = _confirmed ? _successAction : null;
        const entered = field.text;
        _successAction = null;
        _confirmed = false;
        field.text = "";
        if (action)
            action(entered);
    }

    contentItem: Column {
        spacing: 16
        Label {
            objectName: "passwordReason"
            width: parent.width
            visible: dialog.reason.length > 0
            text: dialog.reason
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.Wrap
        }
        Label {
            width: parent.width
            text: I18n.t("enter_password")
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.Wrap
        }
        TextField {
            id: field
            objectName: "passwordField"
            width: parent.width
            echoMode: TextInput.Password
            passwordCharacter: "•"
            font.pixelSize: 18
            font.letterSpacing: 2
            // A numeric keyboard where there is one; any character is still accepted.
            inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
            horizontalAlignment: Text.AlignLeft
            leftPadding: 12
            rightPadding: 12
            Accessible.name: I18n.t("enter_password")
            Keys.onReturnPressed: dialog.confirm()
            Keys.onEnterPressed: dialog.confirm()
            background: Rectangle {
                implicitHeight: 48
                radius: 4
                color: "transparent"
                border.width: field.activeFocus ? 2 : 1
                border.color: field.activeFocus ? Theme.primary : Theme.outline
            }
        }
    }

    footer: Item {
        implicitHeight: buttons.implicitHeight + 24
        Row {
            id: buttons
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.top: parent.top
            spacing: 8
            AppButton {
                objectName: "cancelButton"
                text: I18n.t("cancel")
                flat: true
                onClicked: dialog.close()
            }
            AppButton {
                objectName: "confirmButton"
                text: I18n.t("confirm")
                highlighted: true
                onClicked: dialog.confirm()
            }
        }
    }
}
