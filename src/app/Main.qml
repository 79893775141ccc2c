import QtQuick
import Tellivan
import QtQuick.Controls
import QtQuick.Controls.Material

ApplicationWindow {
    id: window

    width: 1280
    height: 800
    visible: true
    title: "Tellivan"
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.primary
    Material.background: Theme.surface
    Material.foreground: Theme.onSurface

    MainApp {
        anchors.fill: parent
        locale: "ar"
    }

    ShortMessageHost {
        anchors.fill: parent
    }
}
