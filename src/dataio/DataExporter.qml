import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import Tellivan

// The export of what a screen shows: the privacy password when the file would
// hold hidden figures, the file to write, the question before an existing file
// is replaced, and the short message of the outcome. The screen sets the span
// or the repairs filter on `exportState` and calls run(kind).
Item {
    id: exporter

    readonly property alias exportState: dataExport

    function run(kind) {
        dataExport.start(kind);
    }

    visible: false

    DataExportState {
        id: dataExport
        onPasswordRequested: passwordDialog.ask(entered => dataExport.confirmPassword(entered),
                                                I18n.t("export_password_title"), I18n.t("export_password_reason"))
        onFileRequested: (kind, suggestedName) => {
            const workbook = kind === DataExportState.Report;
            saveDialog.nameFilters = workbook ? ["Excel (*.xlsx)"] : ["CSV (*.csv)"];
            saveDialog.defaultSuffix = workbook ? "xlsx" : "csv";
            saveDialog.selectedFile = saveDialog.currentFolder + "/" + suggestedName;
            saveDialog.open();
        }
        onReplaceRequested: (path, question) => {
            replaceDialog.texts = {
                "title": I18n.t("export_save_title"),
                "lines": [question],
                "cancelLabel": I18n.t("cancel"),
                "confirmLabel": I18n.t("confirm")
            };
            replaceDialog.open();
        }
    }

    FileDialog {
        id: saveDialog
        objectName: "exportSaveDialog"
        title: I18n.t("export_save_title")
        fileMode: FileDialog.SaveFile
        currentFolder: dataExport.folder
        // The folder too: a name typed without one belongs where the dialog stands.
        onAccepted: dataExport.exportTo(selectedFile, currentFolder)
    }

    PasswordDialog {
        id: passwordDialog
        objectName: "exportPasswordDialog"
    }

    ConfirmDialog {
        id: replaceDialog
        objectName: "exportReplaceDialog"
        tone: ToneColors.redFill
        noteTone: ToneColors.red
        onConfirmed: {
            close();
            dataExport.replaceConfirmed();
        }
    }
}
