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
            checked: ReceiptOffer.labelLayout === "a4_3x8"
            onToggled: if (checked) ReceiptOffer.labelLayout = "a4_3x8"
        }
        RadioButton {
            objectName: "layoutRoll"
            text: I18n.t("label_layout_roll")
            checked: ReceiptOffer.labelLayout === "roll_50x30"
            onToggled: if (checked) ReceiptOffer.labelLayout = "roll_50x30"
        }
    }
}
