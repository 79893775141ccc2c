import QtQuick
import Tellivan

// The round logo: a blue gradient from the seed colour to deep blue, top left
// to bottom right, a soft shadow and a white phone.
Item {
    id: badge

    property real size: 36

    implicitWidth: size
    implicitHeight: size

    // A soft shadow without graphical effects: two faint discs under the badge.
    Repeater {
        model: 2
        Rectangle {
            required property int index
            x: -index
            y: 1.5 + index
            width: badge.size + 2 * index
            height: width
            radius: width / 2
            color: Qt.rgba(0, 0, 0, 0.12)
        }
    }
    // Rotating a disc with a vertical gradient turns the gradient diagonal
    // while the disc stays a disc.
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        rotation: -45
        gradient: Gradient {
            GradientStop { position: 0.0; color: Theme.seed }
            GradientStop { position: 1.0; color: "#0D47A1" }
        }
    }
    Icon {
        anchors.centerIn: parent
        name: "smartphone"
        size: badge.size * 0.55
        color: "white"
    }
}
