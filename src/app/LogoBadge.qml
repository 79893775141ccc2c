import QtQuick
import Tellivan

// The round logo: a blue gradient from the seed colour to deep blue, top left
// to bottom right, a soft shadow and a white phone.
Item {
    id: badge

    property real size: 36

    implicitWidth: size
    implicitHeight: size

    SoftShadow {
        anchors.fill: parent
        radius: width / 2
    }
    // Rotating a disc with a vertical gradient turns the gradient diagonal
    // while the disc stays a disc.
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        rotation: -45
        gradient: Gradient {
            GradientStop { position: 0.0; color: Theme.seed }
            GradientStop { position: 1.0; color: Theme.brandDeep }
        }
    }
    Icon {
        anchors.centerIn: parent
        name: "smartphone"
        size: badge.size * 0.55
        color: Theme.onBrand
    }
}
