import QtQuick
import Tellivan
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// Asks how many labels of each product, and on which layout, before the
// labels are written and offered like a receipt.
AppDialog {
    id: dialog

    // The card's row, or -1 for every product shown.
    property int row: -1

    signal printRequested(int row, int copies)

    function openFor(productRow) {
        row = productRow;
        copies.value = 1;
        open();
    }

    width: Math.min(Overlay.overlay ? Overlay.overlay.width - 32 : 420, 440)
    title: I18n.t("print_labels")

    contentItem: ColumnLayout {
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Label {
                Layout.fillWidth: true
                text: I18n.t("label_copies")
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.Wrap
            }
            SpinBox {
                id: copies
                objectName: "copiesBox"
                from: 1
                to: 999
                value: 1
                editable: true
                Accessible.name: I18n.t("label_copies")
            }
        }
        LabelLayoutChoice {
            Layout.fillWidth: true
        }
    }

    footer: RowLayout {
        spacing: 8
        Item {
            Layout.fillWidth: true
        }
        AppButton {
            flat: true
            text: I18n.t("cancel")
            onClicked: dialog.close()
        }
        AppButton {
            objectName: "printLabelsButton"
            Layout.rightMargin: 16
            Layout.bottomMargin: 8
            highlighted: true
            text: I18n.t("print_labels")
            onClicked: {
                dialog.close();
                dialog.printRequested(dialog.row, copies.value);
            }
        }
    }
}
