import QtQuick
import Tellivan
import QtQuick.Controls
import QtQuick.Layouts

// The four card actions, in a row (grid card) or a column (list card). Sell
// buttons need stock; sell for repair only exists for spare parts. All are off
// while one of the screen's writes runs.
GridLayout {
    id: actions

    required property var product
    property bool vertical: false
    property bool busy: false
    property string language: "ar"

    signal sell
    signal sellForRepair
    signal edit
    signal remove

    flow: vertical ? GridLayout.TopToBottom : GridLayout.LeftToRight
    rows: vertical ? 4 : 1
    columns: vertical ? 1 : 4
    rowSpacing: 4
    columnSpacing: 4

    ActionIconButton {
        objectName: "sellButton"
        Layout.alignment: Qt.AlignHCenter
        iconName: "shopping_cart"
        tone: ToneColors.green
        tip: I18n.t("sell", actions.language)
        enabled: actions.product.canSell && !actions.busy
        onClicked: actions.sell()
    }
    ActionIconButton {
        objectName: "sellForRepairButton"
        Layout.alignment: Qt.AlignHCenter
        visible: actions.product.sellsForRepair
        iconName: "build"
        tone: ToneColors.orange
        tip: I18n.t("sell_for_repair", actions.language)
        enabled: actions.product.canSell && !actions.busy
        onClicked: actions.sellForRepair()
    }
    ActionIconButton {
        objectName: "editButton"
        Layout.alignment: Qt.AlignHCenter
        iconName: "edit"
        tone: ToneColors.blue
        tip: I18n.t("edit", actions.language)
        enabled: !actions.busy
        onClicked: actions.edit()
    }
    ActionIconButton {
        objectName: "deleteButton"
        Layout.alignment: Qt.AlignHCenter
        iconName: "delete"
        tone: ToneColors.red
        tip: I18n.t("delete", actions.language)
        enabled: !actions.busy
        onClicked: actions.remove()
    }
}
