import QtQuick

// A soft shadow without graphical effects: faint shapes under an item, each
// `grow` wider on every side than the one before and `drop` lower. Give it
// the item's size and place it before the item, which hides all but the
// shadow's edge.
Item {
    id: shadow

    // The corner radius of the item it lies under.
    property real radius: 0
    // How far below the item the first shape lies.
    property real offset: 1.5
    property int layers: 2
    property real grow: 1
    property real drop: 2
    property color color: Qt.rgba(0, 0, 0, 0.12)

    Repeater {
        model: shadow.layers
        Rectangle {
            required property int index
            x: -shadow.grow * index
            y: shadow.offset + (shadow.drop - shadow.grow) * index
            width: shadow.width + 2 * shadow.grow * index
            height: shadow.height + 2 * shadow.grow * index
            radius: shadow.radius + shadow.grow * index
            color: shadow.color
        }
    }
}
