pragma Singleton
import QtQuick
import Tellivan

// The status and money colours of the repair desk, readable on either theme.
QtObject {
    readonly property color green: Theme.dark ? "#81C784" : "#2E7D32"
    readonly property color orange: Theme.dark ? "#FFB74D" : "#E65100"
    readonly property color red: Theme.dark ? "#EF9A9A" : "#D32F2F"
    // Text on a filled button of one of the colours above.
    readonly property color onFilled: Theme.dark ? "#1B1B1B" : "#FFFFFF"
}
