import QtQuick
import Tellivan
import QtQuick.Controls
import QtQuick.Layouts

// The card actions, in a row (grid card) or a column (list card). Sell
// buttons need stock; sell for repair only exists for spare parts. All are off
// while one of the screen's writes runs.
GridLayout {
    id: actions

    required property bool canSell
    required property bool sellsForRepair
    property bool vertical: false
    property bool busy: false
    // The width the row may take; the buttons shrink a little, then wrap, to
    // stay inside it. Negative means no limit.
    property real availableWidth: -1
    readonly property int buttonCount: sellsForRepair ? 5 : 4
    readonly property real buttonSize: availableWidth < 0 ? 36 : Math.max(30, Math.min(36, Math.floor(
                                                                                   (availableWidth - (buttonCount - 1) * columnSpacing) / buttonCount)))

    signal sell
    signal sellForRepair
    signal edit
    signal remove
    signal printLabels

    flow: vertical ? GridLayout.TopToBottom : GridLayout.LeftToRight
    rows: vertical ? 5 : 1
    columns: vertical ? 1 : availableWidth < 0 ? 5 : Math.max(1, Math.min(5, Math.floor((availableWidth + columnSpacing) / (buttonSize + columnSpacing))))
    rowSpacing: 4
    columnSpacing: 4

    ActionIconButton {
        objectName: "sellButton"
        Layout.alignment: Qt.AlignHCenter
        implicitWidth: actions.buttonSize
        implicitHeight: actions.buttonSize
        iconName: "shopping_cart"
        tone: ToneColors.green
        tip: I18n.t("sell")
        enabled: actions.canSell && !actions.busy
        onClicked: actions.sell()
    }
    ActionIconButton {
        objectName: "sellForRepairButton"
        Layout.alignment: Qt.AlignHCenter
        implicitWidth: actions.buttonSize
        implicitHeight: actions.buttonSize
        visible: actions.sellsForRepair
        iconName: "build"
        tone: ToneColors.orange
        tip: I18n.t("sell_for_repair")
        enabled: actions.canSell && !actions.busy
        onClicked: actions.sellForRepair()
    }
    ActionIconButton {
        objectName: "editButton"
        Layout.alignment: Qt.AlignHCenter
        implicitWidth: actions.buttonSize
        implicitHeight: actions.buttonSize
        iconName: "edit"
        tone: ToneColors.blue
        tip: I18n.t("edit")
        enabled: !actions.busy
        onClicked: actions.edit()
    }
    ActionIconButton {
        objectName: "labelsButton"
        Layout.alignment: Qt.AlignHCenter
        implicitWidth: actions.buttonSize
        implicitHeight: actions.buttonSize
        iconName: "label"
        tip: I18n.t("print_labels")
        enabled: !actions.busy
        onClicked: actions.printLabels()
    }
    ActionIconButton {
        objectName: "deleteButton"
        Layout.alignment: Qt.AlignHCenter
        implicitWidth: actions.buttonSize
        implicitHeight: actions.buttonSize
        iconName: "delete"
        tone: ToneColors.red
        tip: I18n.t("delete")
        enabled: !actions.busy
        onClicked: actions.remove()
    }
}
