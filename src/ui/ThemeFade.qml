import QtQuick
import Tellivan

// Fades the whole window from its old look to the new one. start() takes a
// picture of the window as it is, just before the theme changes; the picture
// then fades out over the theme's transition, so the base palette, the app
// bar, the side menu and the colour roles all change together.
WindowSnapshot {
    id: fade

    // The same 200 ms as the colour roles' own transition.
    readonly property int duration: 200

    function start() {
        animation.stop();
        capture();
        opacity = 1;
        visible = true;
        animation.restart();
    }

    visible: false
    // Clicks reach the window below while the picture fades.
    enabled: false

    NumberAnimation {
        id: animation
        target: fade
        property: "opacity"
        from: 1
        to: 0
        duration: fade.duration
        onFinished: {
            fade.visible = false;
            fade.clear();
        }
    }
}
