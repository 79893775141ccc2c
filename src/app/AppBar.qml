import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tellivan

// The bar at the top of the window: logo and title at the start, the language
// menu (wide only), the theme switch and the menu button (narrower layouts)
// at the end.
ToolBar {
    id: bar

    property bool wide: true
    property bool isDarkMode: false
    // Content scrolled under the bar lifts it.
    property bool scrolled: false

    signal themeToggleRequested
    signal languageChosen(string code)
    signal menuRequested

    readonly property color _foreground: isDarkMode ? Theme.onSurface : Theme.onBrand

    Material.elevation: scrolled ? 4 : 0
    Material.background: Theme.appBar
    Material.foreground: _foreground
    implicitHeight: 64

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: bar.wide ? 16 : 8
        anchors.rightMargin: 8
        spacing: 12

        LogoBadge {
            Layout.leftMargin: bar.wide ? 0 : 4
            size: 36
        }
        Column {
            Layout.fillWidth: true
            Label {
                objectName: "appTitle"
                width: parent.width
                height: bar.wide ? 30 : 24
                verticalAlignment: Text.AlignVCenter
                text: I18n.t("app_name")
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                font.pixelSize: bar.wide ? 20 : 16
                font.weight: Font.Bold
                color: bar._foreground
            }
            Label {
                objectName: "appSubtitle"
                visible: bar.wide
                width: parent.width
                height: 14
                verticalAlignment: Text.AlignVCenter
                text: "Professional Management"
                horizontalAlignment: Text.AlignLeft
                font.pixelSize: 11
                color: bar._foreground
                opacity: 0.85
            }
        }
        AppIconButton {
            id: languageButton
            objectName: "languageMenuButton"
            visible: bar.wide
            iconName: "language"
            iconColor: bar._foreground
            tip: I18n.controlName("select_language")
            // Read from its file and built at the first click: until then
            // neither it nor the menu controls take start-up time.
            property var menu: null
            ToolTip.visible: hovered && !(menu && menu.visible)
            onClicked: {
                if (!menu) {
                    const component = Qt.createComponent(ModuleTypes.url("LanguageMenu"));
                    if (component.status !== Component.Ready)
                        throw new Error(component.errorString());
                    menu = component.createObject(languageButton);
                    menu.languageChosen.connect(code => bar.languageChosen(code));
                }
                menu.open();
            }
        }
        AppIconButton {
            objectName: "themeSwitch"
            iconName: bar.isDarkMode ? "light_mode" : "dark_mode"
            iconColor: bar._foreground
            tip: I18n.controlName(bar.isDarkMode ? "light_theme" : "dark_theme")
            onClicked: bar.themeToggleRequested()
        }
        AppIconButton {
            objectName: "menuButton"
            visible: !bar.wide
            iconName: "menu"
            iconColor: bar._foreground
            tip: I18n.controlName("open_menu")
            onClicked: bar.menuRequested()
        }
    }
}
