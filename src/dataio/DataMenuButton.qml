import QtQuick
import QtQuick.Controls
import Tellivan

// The import and export actions of a screen, behind one icon: the screen
// puts its MenuItems inside. A screen that only exports says so: the
// button's name and icon are then those of an export.
AppIconButton {
    id: button

    default property alias entries: menu.contentData
    property bool exportsOnly: false

    objectName: "dataMenuButton"
    iconName: exportsOnly ? "file_download" : "import_export"
    tip: exportsOnly ? I18n.t("data_export_menu") : I18n.t("data_in_out")
    onClicked: menu.open()

    Menu {
        id: menu
        objectName: "dataMenu"
        y: button.height
        // The button sits at the end of its row: the menu opens towards the page.
        x: button.width - width
        // As wide as its longest entry ("Exporter le rapport de la période"), never elided.
        width: {
            let widest = 0;
            for (let i = 0; i < count; ++i)
                widest = Math.max(widest, itemAt(i).implicitWidth);
            return Math.max(widest + leftPadding + rightPadding, 160);
        }
    }
}
