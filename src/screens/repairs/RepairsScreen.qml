import QtQuick

// Page slot; the screen itself lands with its own work.
Item {
    property string locale: "ar"
    property real windowWidth: width
}
