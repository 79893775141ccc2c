import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tellivan

// The root: starts the run in Arabic and the light theme (neither is stored)
// and hands the language and the theme to the main window with the operations
// that change them. Each lives in one place, I18n.language and Theme.dark,
// which dialogs, cards and C++ read too; the root only reads them.
ApplicationWindow {
    id: app

    readonly property string _locale: I18n.language
    readonly property bool _isDarkMode: Theme.dark
    // The receipt offer, built at the first receipt.
    property var _receiptOfferDialog: null

    function changeLanguage(code) {
        I18n.language = code;
    }

    function toggleTheme() {
        themeFade.start();
        Theme.dark = !Theme.dark;
    }

    // The usual desktop size, but never larger than the screen it opens on.
    width: Math.min(1280, Screen.desktopAvailableWidth)
    height: Math.min(800, Screen.desktopAvailableHeight)
    minimumWidth: 360
    minimumHeight: 480
    visible: true
    title: "Tellivan"
    // The window stays left to right in every interface language.
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true
    Material.theme: _isDarkMode ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.primary
    Material.background: Theme.surface
    Material.foreground: Theme.onSurface

    Component.onCompleted: {
        Theme.dark = false;
        I18n.language = "ar";
    }

    MainApp {
        id: mainApp
        objectName: "mainApp"
        anchors.fill: parent
        locale: app._locale
        isDarkMode: app._isDarkMode
        changeLanguage: app.changeLanguage
        toggleTheme: app.toggleTheme
        windowWidth: app.width
    }

    // Offers a receipt once it is written (print, open, close). The dialog is
    // read and built at the first offer and follows the offers itself from
    // then on.
    Connections {
        target: ReceiptOffer
        enabled: app._receiptOfferDialog === null
        function onOfferChanged() {
            if (!ReceiptOffer.open)
                return;
            const component = Qt.createComponent(ModuleTypes.url("ReceiptOfferDialog"));
            if (component.status !== Component.Ready)
                throw new Error(component.errorString());
            app._receiptOfferDialog = component.createObject(app.contentItem);
            app._receiptOfferDialog.open();
        }
    }


    ThemeFade {
        id: themeFade
        objectName: "themeFade"
        anchors.fill: parent
    }

    ShortMessageHost {
        anchors.fill: parent
        bottomInset: mainApp.bottomBarHeight
    }
}
