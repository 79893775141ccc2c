import QtQuick

// A soft shadow without graphical effects: two faint shapes under an item,
// each a pixel wider and lower than the one before. Give it the item's size
// and place it before the item, which hides all but the shadow's edge.
Item {
    id: shadow

    // The corner radius of the item it lies under.
    property real radius: 0
    // How far below the item the first shape lies.
    property real offset: 1.5
    property color color: Qt.rgba(0, 0, 0, 0.12)

    Repeater {
        model: 2
        Rectangle {
            required property int index
            x: -index
            y: shadow.offset + index
            width: shadow.width + 2 * index
            height: shadow.height + 2 * index
            radius: shadow.radius + index
            color: shadow.color
        }
    }
}
