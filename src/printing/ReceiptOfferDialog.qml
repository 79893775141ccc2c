import QtQuick
import Tellivan
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// The offer made once a receipt is written: where it was saved, the paper it
// is laid out for, and print, open (only when the system has a PDF viewer)
// or close. Shown while ReceiptOffer.open is true; the window hosts one.
AppDialog {
    id: dialog

    // The interface language (the window gives ReceiptOffer the same).

    objectName: "receiptOfferDialog"
    width: Math.min(Overlay.overlay ? Overlay.overlay.width - 32 : 420, 440)
    title: ReceiptOffer.title
    onClosed: ReceiptOffer.dismiss()

    Connections {
        target: ReceiptOffer
        function onOfferChanged() {
            if (ReceiptOffer.open)
                dialog.open();
            else
                dialog.close();
        }
    }

    contentItem: ColumnLayout {
        spacing: 8

        Label {
            Layout.fillWidth: true
            text: ReceiptOffer.kind === ReceiptOffer.LabelsDocument ? I18n.t("labels_saved") : I18n.t("receipt_saved")
            font.bold: true
            horizontalAlignment: Text.AlignLeft
        }
        Label {
            objectName: "receiptPath"
            Layout.fillWidth: true
            // Breaks only after a folder separator, or inside a name too long for a line.
            text: Amounts.path(ReceiptOffer.filePath)
            wrapMode: Text.Wrap
            Accessible.name: ReceiptOffer.filePath
            color: Theme.onSurfaceVariant
            horizontalAlignment: Text.AlignLeft
        }
        // Changing the layout or paper writes the open file again.
        LabelLayoutChoice {
            Layout.topMargin: 8
            Layout.fillWidth: true
            visible: ReceiptOffer.kind === ReceiptOffer.LabelsDocument
        }
        Label {
            Layout.topMargin: 8
            Layout.fillWidth: true
            visible: ReceiptOffer.kind === ReceiptOffer.ReceiptDocument
            text: I18n.t("paper_size")
            horizontalAlignment: Text.AlignLeft
        }
        RowLayout {
            visible: ReceiptOffer.kind === ReceiptOffer.ReceiptDocument
            spacing: 8
            RadioButton {
                objectName: "paperRoll"
                text: I18n.t("paper_roll_80")
                checked: ReceiptOffer.paper === PrintChoice.Roll80mm
                onToggled: if (checked) ReceiptOffer.paper = PrintChoice.Roll80mm
            }
            RadioButton {
                objectName: "paperA5"
                text: I18n.t("paper_a5")
                checked: ReceiptOffer.paper === PrintChoice.A5
                onToggled: if (checked) ReceiptOffer.paper = PrintChoice.A5
            }
        }
    }

    footer: RowLayout {
        spacing: 8

        Item {
            Layout.fillWidth: true
        }
        AppButton {
            objectName: "closeReceiptButton"
            flat: true
            text: I18n.t("close")
            onClicked: dialog.close()
        }
        AppButton {
            objectName: "openReceiptButton"
            visible: ReceiptOffer.canOpenFile
            flat: true
            text: I18n.t("open_pdf")
            onClicked: ReceiptOffer.openFile()
        }
        AppButton {
            objectName: "printReceiptButton"
            Layout.rightMargin: 16
            Layout.bottomMargin: 8
            text: I18n.t("print")
            Material.background: Theme.primary
            Material.foreground: Theme.onPrimary
            onClicked: ReceiptOffer.print()
        }
    }
}
