import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tellivan

// The program's name, version and licence, where its data file lives and the
// backups folder beside it, which a button shows in the file manager.
AppDialog {
    id: dialog


    width: Math.min(480, (parent ? parent.width : 480) - 32)
    title: I18n.t("about")

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        AppButton {
            objectName: "aboutCloseButton"
            flat: true
            text: I18n.t("close")
            onClicked: dialog.close()
        }
    }

    contentItem: ColumnLayout {
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 16
            Image {
                objectName: "aboutIcon"
                Layout.preferredWidth: 64
                Layout.preferredHeight: 64
                source: "qrc:/Tellivan/app/icons/tellivan.svg"
                sourceSize: Qt.size(128, 128)
                fillMode: Image.PreserveAspectFit
                smooth: true
                Accessible.ignored: true
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    objectName: "aboutName"
                    Layout.fillWidth: true
                    text: AboutInfo.name
                    horizontalAlignment: Text.AlignLeft
                    font.pixelSize: 20
                    font.bold: true
                }
                Label {
                    Layout.fillWidth: true
                    text: I18n.t("about_description")
                    horizontalAlignment: Text.AlignLeft
                    wrapMode: Text.Wrap
                    color: Theme.onSurfaceVariant
                }
            }
        }

        AboutLine {
            objectName: "aboutVersion"
            label: I18n.t("about_version")
            value: AboutInfo.version
        }
        AboutLine {
            objectName: "aboutDataFile"
            label: I18n.t("about_data_file")
            value: AboutInfo.dataFilePath
            path: true
        }
        AboutLine {
            objectName: "aboutBackupsFolder"
            label: I18n.t("about_backups_folder")
            value: AboutInfo.backupsFolder
            path: true
        }
        AppButton {
            objectName: "openBackupsFolderButton"
            Layout.alignment: Qt.AlignLeft
            text: I18n.t("about_open_folder")
            onClicked: AboutInfo.openBackupsFolder()
        }
        AboutLine {
            objectName: "aboutLicence"
            label: I18n.t("about_licence")
            value: AboutInfo.licence
        }
    }

    // A caption over its value; a path breaks only after its separators (or
    // anywhere in a name too long for a line), so it never overflows.
    component AboutLine: ColumnLayout {
        id: line

        property string label
        property string value
        property bool path: false

        Layout.fillWidth: true
        spacing: 2
        Label {
            Layout.fillWidth: true
            text: line.label
            horizontalAlignment: Text.AlignLeft
            font.pixelSize: 12
            font.weight: Font.DemiBold
            color: Theme.onSurfaceVariant
        }
        Label {
            Layout.fillWidth: true
            text: line.path ? Amounts.path(line.value) : line.value
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.Wrap
            font.pixelSize: 14
            Accessible.name: line.label + ": " + line.value
        }
    }
}
