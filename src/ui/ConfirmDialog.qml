import QtQuick
import Tellivan
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// A modal question with the texts its screen state prepared: title, lines,
// an optional tinted note, cancel and a coloured confirm button. Closes on
// cancel or a click outside, except while its flow's writes run.
AppDialog {
    id: dialog

    property confirmTexts texts
    property color tone: ToneColors.greenFill
    property color noteTone: ToneColors.green
    property string noteIcon: "info"
    property string confirmIcon: ""
    property bool busy: false

    signal confirmed

    width: Math.min(Overlay.overlay ? Overlay.overlay.width - 32 : 420, 440)
    closePolicy: busy ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside
    title: texts.title

    contentItem: ColumnLayout {
        spacing: 8

        // The lines change with each opening: a positioner holds them, not the layout.
        Column {
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: dialog.texts.lines
                Label {
                    required property string modelData
                    objectName: "confirmLine"
                    width: parent.width
                    text: modelData
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
            }
        }
        Rectangle {
            visible: dialog.texts.note.length > 0
            Layout.fillWidth: true
            Layout.topMargin: 8
            implicitHeight: noteRow.implicitHeight + 20
            radius: 8
            color: ToneColors.tint(dialog.noteTone)
            RowLayout {
                id: noteRow
                anchors.fill: parent
                anchors.margins: 10
                spacing: 8
                Icon {
                    name: dialog.noteIcon
                    color: dialog.noteTone
                    size: 20
                }
                Label {
                    Layout.fillWidth: true
                    text: dialog.texts.note
                    color: dialog.noteTone
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
            }
        }
    }

    footer: RowLayout {
        spacing: 8
        Item {
            Layout.fillWidth: true
        }
        AppButton {
            objectName: "cancelButton"
            flat: true
            enabled: !dialog.busy
            text: dialog.texts.cancelLabel
            onClicked: dialog.close()
        }
        AppButton {
            id: confirmButton
            objectName: "confirmButton"
            Layout.rightMargin: 16
            Layout.bottomMargin: 8
            enabled: !dialog.busy
            text: dialog.texts.confirmLabel
            Material.background: dialog.tone
            Material.foreground: ToneColors.textOn(dialog.tone)
            contentItem: RowLayout {
                spacing: 6
                Icon {
                    visible: dialog.confirmIcon.length > 0
                    name: dialog.confirmIcon
                    size: 18
                    color: ToneColors.textOn(dialog.tone)
                }
                Label {
                    text: confirmButton.text
                    color: ToneColors.textOn(dialog.tone)
                    font: confirmButton.font
                }
            }
            onClicked: dialog.confirmed()
        }
    }
}
