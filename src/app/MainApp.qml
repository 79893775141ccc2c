import QtQuick
import Tellivan

// Placeholder frame: shows the dashboard slot until the main window lands.
Item {
    id: root

    property string locale: "ar"

    DashboardScreen {
        anchors.fill: parent
        locale: root.locale
        windowWidth: root.width
    }
}
