import QtQuick
import Tellivan
import QtQuick.Controls
import QtQuick.Layouts

// The labels' layout, an A4 sheet or a roll; ReceiptOffer remembers it.
ColumnLayout {
    spacing: 0

    Label {
        Layout.fillWidth: true
        text: I18n.t("label_layout")
        horizontalAlignment: Text.AlignLeft
    }
    Flow {
        Layout.fillWidth: true
        spacing: 8
        RadioButton {
            objectName: "layoutSheet"
            text: I18n.t("label_layout_a4")
            checked: ReceiptOffer.labelLayout === PrintChoice.A4Sheet
            onToggled: if (checked) ReceiptOffer.labelLayout = PrintChoice.A4Sheet
        }
        RadioButton {
            objectName: "layoutRoll"
            text: I18n.t("label_layout_roll")
            checked: ReceiptOffer.labelLayout === PrintChoice.Roll
            onToggled: if (checked) ReceiptOffer.labelLayout = PrintChoice.Roll
        }
    }
}
