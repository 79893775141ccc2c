import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Dialogs
import QtQuick.Layouts
import Tellivan

// "Back up now", "Restore from a backup" with its confirmation, and the
// choices offered when the data file cannot be used. BackupController does
// the work and says what happened in the short message.
Item {
    id: dialogs


    // Each dialog is built when first wanted, not before the first frame.
    property var _built: ({})

    function _dialog(name, component) {
        if (!_built[name])
            _built[name] = component.createObject(dialogs);
        return _built[name];
    }

    function backUpNow() {
        const saveDialog = _dialog("save", saveDialogComponent);
        saveDialog.currentFolder = BackupController.suggestedBackupFile().toString().replace(/\/[^\/]*$/, "");
        saveDialog.selectedFile = BackupController.suggestedBackupFile();
        saveDialog.open();
    }

    // The automatic backups of both folders first; any other file through
    // the file dialog.
    function chooseBackup() {
        BackupController.listBackups();
    }

    function chooseOtherFile() {
        const openDialog = _dialog("open", openDialogComponent);
        openDialog.currentFolder = BackupController.backupsFolder();
        openDialog.open();
    }

    Component {
        id: saveDialogComponent
        FileDialog {
            id: saveDialog
            objectName: "backupSaveDialog"
            title: I18n.t("backup_save_title")
            fileMode: FileDialog.SaveFile
            defaultSuffix: "db"
            nameFilters: ["Tellivan (*.db)"]
            onAccepted: BackupController.backupNow(selectedFile)
        }
    }

    Component {
        id: openDialogComponent
        FileDialog {
            id: openDialog
            objectName: "backupOpenDialog"
            title: I18n.t("restore_choose_title")
            fileMode: FileDialog.OpenFile
            nameFilters: ["Tellivan (*.db)", "* (*)"]
            onAccepted: BackupController.inspect(selectedFile)
        }
    }

    // Built at the first sign of an unusable file, after the news came.
    Component.onCompleted: {
        if (BackupController.problem.length > 0)
            _dialog("unusable", unusableDialogComponent).open();
        if (BackupController.backupFailure.length > 0)
            _dialog("failure", failureDialogComponent).open();
    }

    Connections {
        target: BackupController
        function onBackupsListed(backups) {
            if (backups.length === 0) {
                dialogs.chooseOtherFile();
                return;
            }
            const listDialog = dialogs._dialog("list", listDialogComponent);
            listDialog.backups = backups;
            listDialog.open();
        }
        function onInspected(summary) {
            const confirmDialog = dialogs._dialog("confirm", confirmDialogComponent);
            confirmDialog.summary = summary;
            confirmDialog.open();
        }
        function onBackupFailureChanged() {
            if (BackupController.backupFailure.length > 0)
                dialogs._dialog("failure", failureDialogComponent).open();
            else if (dialogs._built.failure)
                dialogs._built.failure.close();
        }
        function onProblemChanged() {
            if (BackupController.problem.length > 0)
                dialogs._dialog("unusable", unusableDialogComponent).open();
            else if (dialogs._built.unusable)
                dialogs._built.unusable.close();
        }
    }

    Component {
        id: listDialogComponent
        AppDialog {
            id: listDialog
            objectName: "backupListDialog"

            property var backups: []

            width: Math.min(Overlay.overlay ? Overlay.overlay.width - 32 : 460, 460)
            title: I18n.t("restore_choose_title")

            contentItem: ListView {
                objectName: "backupList"
                implicitHeight: Math.min(contentHeight, 320)
                clip: true
                model: listDialog.backups
                ScrollBar.vertical: ScrollBar {}
                delegate: ItemDelegate {
                    required property var modelData
                    objectName: "backupEntry"
                    width: ListView.view.width
                    contentItem: Column {
                        spacing: 2
                        Label {
                            width: parent.width
                            // Isolated by the controller: digits and slashes keep their order in Arabic.
                            text: modelData.taken
                            font.bold: true
                            horizontalAlignment: Text.AlignLeft
                        }
                        Label {
                            width: parent.width
                            text: modelData.folder
                            elide: Text.ElideMiddle
                            opacity: 0.7
                            horizontalAlignment: Text.AlignLeft
                        }
                    }
                    onClicked: {
                        listDialog.close();
                        BackupController.inspect(modelData.url);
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
                    text: I18n.t("cancel")
                    onClicked: listDialog.close()
                }
                AppButton {
                    objectName: "otherFileButton"
                    Layout.rightMargin: 16
                    Layout.bottomMargin: 8
                    text: I18n.t("restore_other_file")
                    onClicked: {
                        listDialog.close();
                        dialogs.chooseOtherFile();
                    }
                }
            }
        }
    }

    Component {
        id: confirmDialogComponent
        AppDialog {
            id: confirmDialog
            objectName: "restoreConfirmDialog"

            property var summary: ({})

            width: Math.min(Overlay.overlay ? Overlay.overlay.width - 32 : 460, 460)
            title: I18n.t("restore_backup")

            // A positioner, not a layout: the lines change with every file, and
            // Qt 6.4's layouts do not survive a Repeater's model changing.
            contentItem: Column {
                spacing: 6
                Label {
                    width: parent.width
                    text: confirmDialog.summary.fileName || ""
                    font.bold: true
                    wrapMode: Text.WrapAnywhere
                    horizontalAlignment: Text.AlignLeft
                }
                Repeater {
                    model: confirmDialog.summary.lines || []
                    Label {
                        required property string modelData
                        width: parent ? parent.width : 0
                        text: modelData
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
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
                    text: I18n.t("cancel")
                    onClicked: confirmDialog.close()
                }
                AppButton {
                    objectName: "restoreButton"
                    Layout.rightMargin: 16
                    Layout.bottomMargin: 8
                    highlighted: true
                    text: I18n.t("restore")
                    onClicked: {
                        confirmDialog.close();
                        BackupController.restore(confirmDialog.summary.path);
                    }
                }
            }
        }
    }

    Component {
        id: unusableDialogComponent
        AppDialog {
            id: unusableDialog
            objectName: "unusableFileDialog"

            width: Math.min(Overlay.overlay ? Overlay.overlay.width - 32 : 520, 520)
            closePolicy: Popup.NoAutoClose
            title: I18n.t("file_unusable_title")

            contentItem: ColumnLayout {
                spacing: 8
                Label {
                    objectName: "problemText"
                    Layout.fillWidth: true
                    text: BackupController.problem
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                    color: Messages.red
                    font.bold: true
                }
                Label {
                    Layout.fillWidth: true
                    text: I18n.t("file_unusable_where") + BackupController.dataPath
                    wrapMode: Text.WrapAnywhere
                    horizontalAlignment: Text.AlignLeft
                }
                Label {
                    Layout.fillWidth: true
                    visible: BackupController.canReplace
                    text: I18n.t("file_unusable_kept")
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
                // The backup that "restore" brings back, and what it holds.
                Label {
                    objectName: "offeredBackupText"
                    Layout.fillWidth: true
                    visible: BackupController.canReplace && BackupController.newestBackupLines.length > 0
                    text: BackupController.newestBackupLines.join("\n")
                    wrapMode: Text.WrapAnywhere
                    horizontalAlignment: Text.AlignLeft
                }
                Label {
                    Layout.fillWidth: true
                    visible: BackupController.canReplace && BackupController.newestBackup.length === 0
                    text: I18n.t("file_unusable_no_backup")
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
            }

            footer: Flow {
                spacing: 8
                leftPadding: 16
                rightPadding: 16
                bottomPadding: 8
                layoutDirection: Qt.RightToLeft
                AppButton {
                    objectName: "restoreNewestButton"
                    visible: BackupController.canReplace && BackupController.newestBackup.length > 0
                    enabled: !BackupController.busy
                    highlighted: true
                    text: I18n.t("restore_newest")
                    onClicked: BackupController.restoreNewest()
                }
                AppButton {
                    objectName: "startAfreshButton"
                    visible: BackupController.canReplace
                    enabled: !BackupController.busy
                    text: I18n.t("start_afresh")
                    onClicked: BackupController.startAfresh()
                }
                AppButton {
                    objectName: "closeButton"
                    flat: true
                    enabled: !BackupController.busy
                    text: I18n.t("cancel")
                    onClicked: unusableDialog.close()
                }
            }
        }
    }

    // A failed automatic backup stays until the owner has read it.
    Component {
        id: failureDialogComponent
        AppDialog {
            id: failureDialog
            objectName: "backupFailureDialog"

            width: Math.min(Overlay.overlay ? Overlay.overlay.width - 32 : 460, 460)
            closePolicy: Popup.NoAutoClose

            contentItem: Label {
                objectName: "backupFailureText"
                text: BackupController.backupFailure
                wrapMode: Text.WrapAnywhere
                horizontalAlignment: Text.AlignLeft
                color: Messages.red
            }

            footer: RowLayout {
                Item {
                    Layout.fillWidth: true
                }
                AppButton {
                    objectName: "dismissButton"
                    Layout.rightMargin: 16
                    Layout.bottomMargin: 8
                    flat: true
                    text: I18n.t("dismiss")
                    onClicked: BackupController.dismissBackupFailure()
                }
            }
        }
    }
}
