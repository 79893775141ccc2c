import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tellivan

// The root: owns the interface language and the dark-mode flag for the run
// (neither is stored) and hands them to the main window with the operations
// that change them.
ApplicationWindow {
    id: app

    property string _locale: "ar"
    property bool _isDarkMode: false
    // The receipt offer, built at the first receipt.
    property var _receiptOfferDialog: null

    // The one place the interface language lives for dialogs, cards and C++.
    function changeLanguage(code) {
        _locale = code;
        I18n.language = code;
    }

    function toggleTheme() {
        themeFade.start();
        _isDarkMode = !_isDarkMode;
        Theme.dark = _isDarkMode;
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
        Theme.dark = _isDarkMode;
        I18n.language = _locale;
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
            const component = Qt.createComponent("../printing/ReceiptOfferDialog.qml");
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
