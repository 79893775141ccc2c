import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Dialogs
import QtQuick.Layouts
import Tellivan

// The import of a product list: the file, its preview row by row with each
// row's verdict, then the import of the accepted rows with its progress. The
// screen reloads on `done`.
AppDialog {
    id: dialog

    readonly property alias importState: importState
    readonly property bool importing: importState.phase === ProductImportState.Importing

    signal done

    function start() {
        fileDialog.open();
    }

    objectName: "importDialog"
    width: Math.min(Overlay.overlay ? Overlay.overlay.width - 32 : 600, 640)
    height: Math.min(Overlay.overlay ? Overlay.overlay.height - 32 : 560, 640)
    title: I18n.t("import_products")
    closePolicy: importing ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: if (!importing) importState.cancel()

    ProductImportState {
        id: importState
        // The state tells the owner each outcome; after a failed import the
        // preview stays, so the owner can try again or cancel.
        onFileRefused: dialog.close()
        // With refused rows the dialog stays, so that they can be saved to
        // fix and import again.
        onImported: (added, restocked, refused) => {
            dialog.done();
            if (refused === 0)
                dialog.close();
        }
    }

    FileDialog {
        id: refusedDialog
        objectName: "importRefusedDialog"
        title: I18n.t("import_save_refused")
        fileMode: FileDialog.SaveFile
        nameFilters: ["CSV (*.csv)"]
        defaultSuffix: "csv"
        onAccepted: importState.saveRefused(selectedFile)
    }

    FileDialog {
        id: fileDialog
        objectName: "importFileDialog"
        title: I18n.t("import_choose_title")
        fileMode: FileDialog.OpenFile
        nameFilters: ["CSV (*.csv *.txt)", "* (*)"]
        onAccepted: {
            importState.preview(selectedFile);
            dialog.open();
        }
    }

    contentItem: ColumnLayout {
        spacing: 8

        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            visible: running
            running: importState.phase === ProductImportState.Reading
        }
        Label {
            objectName: "importCounts"
            Layout.fillWidth: true
            visible: importState.phase >= ProductImportState.Previewed
            // "Will be added" before the import, what it did after.
            text: importState.countsText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        RowLayout {
            Layout.fillWidth: true
            visible: importState.phase === ProductImportState.Previewed
            spacing: 8
            Label {
                text: I18n.t("import_encoding")
                horizontalAlignment: Text.AlignLeft
            }
            ComboBox {
                objectName: "importEncoding"
                Layout.fillWidth: true
                Layout.maximumWidth: 320
                model: importState.encodingNames
                currentIndex: importState.encoding
                Accessible.name: I18n.t("import_encoding")
                onActivated: index => importState.chooseEncoding(index)
            }
        }
        Label {
            objectName: "importShown"
            Layout.fillWidth: true
            visible: text.length > 0
            text: importState.shownText
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        Label {
            objectName: "importIgnored"
            Layout.fillWidth: true
            visible: importState.ignoredColumns.length > 0
            text: I18n.t("import_ignored_columns") + importState.ignoredColumns.join(", ")
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        ListView {
            id: rows
            objectName: "importRows"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: importState
            spacing: 4
            ScrollBar.vertical: ScrollBar {}
            delegate: Rectangle {
                id: row
                required property int verdict
                required property string title
                required property string verdictText
                required property string read

                readonly property color tone: verdict === ProductImportState.Refused ? ToneColors.red
                                            : verdict === ProductImportState.Restock ? ToneColors.blue : ToneColors.green

                width: ListView.view.width - 12
                implicitHeight: rowColumn.implicitHeight + 12
                radius: 6
                color: ToneColors.tint(tone)

                Column {
                    id: rowColumn
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.margins: 8
                    spacing: 2
                    // A long name wraps (up to three lines) rather than hide
                    // the category and the lines below.
                    Label {
                        width: parent.width
                        text: row.title
                        font.bold: true
                        wrapMode: Text.Wrap
                        maximumLineCount: 3
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                    }
                    Label {
                        width: parent.width
                        visible: row.verdict !== ProductImportState.Refused
                        text: row.read
                        color: Theme.onSurfaceVariant
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                    Label {
                        width: parent.width
                        text: row.verdictText
                        color: row.tone
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                }
            }
        }
        ProgressBar {
            objectName: "importProgress"
            Layout.fillWidth: true
            visible: dialog.importing
            value: importState.progress
        }
    }

    footer: RowLayout {
        spacing: 8
        Item {
            Layout.fillWidth: true
        }
        AppButton {
            objectName: "importCancelButton"
            flat: true
            enabled: !dialog.importing
            text: importState.phase === ProductImportState.Done ? I18n.t("close") : I18n.t("cancel")
            onClicked: dialog.close()
        }
        AppButton {
            objectName: "importSaveRefusedButton"
            Layout.rightMargin: 16
            Layout.bottomMargin: 8
            visible: importState.canSaveRefused
            highlighted: true
            text: I18n.t("import_save_refused")
            onClicked: {
                refusedDialog.selectedFile = refusedDialog.currentFolder + "/" + importState.refusedFileName();
                refusedDialog.open();
            }
        }
        AppButton {
            objectName: "importConfirmButton"
            Layout.rightMargin: 16
            Layout.bottomMargin: 8
            visible: importState.phase !== ProductImportState.Done
            enabled: importState.canImport
            highlighted: true
            text: I18n.t("import_confirm")
            onClicked: importState.importRows()
        }
    }
}
