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
        onImported: {
            dialog.close();
            dialog.done();
        }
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
            text: I18n.t("import_added") + importState.newCount + " · " + I18n.t("import_restocked")
                  + importState.restockCount + " · " + I18n.t("import_refused_count") + importState.refusedCount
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
                    Label {
                        width: parent.width
                        text: row.title
                        font.bold: true
                        elide: Text.ElideRight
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
            text: I18n.t("cancel")
            onClicked: dialog.close()
        }
        AppButton {
            objectName: "importConfirmButton"
            Layout.rightMargin: 16
            Layout.bottomMargin: 8
            enabled: importState.canImport
            highlighted: true
            text: I18n.t("import_confirm")
            onClicked: importState.importRows()
        }
    }
}
