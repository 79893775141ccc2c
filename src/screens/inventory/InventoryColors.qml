pragma Singleton
import QtQuick
import Tellivan

// The action colours of the inventory cards and dialogs, readable in both themes.
QtObject {
    readonly property color green: Theme.dark ? "#81C784" : "#2E7D32"
    readonly property color orange: Theme.dark ? "#FFB74D" : "#E65100"
    readonly property color blue: Theme.dark ? "#64B5F6" : "#1565C0"
    readonly property color red: Theme.dark ? "#E57373" : "#C62828"
    readonly property color greenFill: "#2E7D32"
    readonly property color orangeFill: "#EF6C00"
    readonly property color redFill: "#C62828"

    function tint(c) {
        return Qt.rgba(c.r, c.g, c.b, Theme.dark ? 0.22 : 0.12);
    }
}
