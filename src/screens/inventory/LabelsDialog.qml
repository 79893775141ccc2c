import QtQuick
import Tellivan
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// Asks how many labels of each product, and on which layout, before the
// labels are written and offered like a receipt. It says first what it will
// print: the card's product by name, or how many products are shown.
AppDialog {
    id: dialog

    // The card's row, or -1 for every product shown.
    property int row: -1
    // The card's product, or how many products the filter and search show
    // (on every page).
    property string productName
    property int productCount: 0

    signal printRequested(int row, int copies)

    function openFor(productRow, name, count) {
        row = productRow;
        productName = name || "";
        productCount = count || 0;
        copies.value = 1;
        open();
    }

    width: Math.min(Overlay.overlay ? Overlay.overlay.width - 32 : 420, 440)
    title: I18n.t("print_labels")

    contentItem: ColumnLayout {
        spacing: 12

        Label {
            objectName: "labelsSubject"
            Layout.fillWidth: true
            text: dialog.row >= 0 ? I18n.t("labels_for_product").arg(dialog.productName)
                                  : I18n.t("labels_for_shown").arg(dialog.productCount)
            font.weight: Font.DemiBold
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.Wrap
        }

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
