import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tellivan

// The main window: app bar, navigation between the six pages in one of three
// layouts chosen by width, the language choice, the theme switch and the
// privacy entry. It owns only the selected page's index; language and theme
// come from the root with the operations that change them.
Item {
    id: root

    // Given by the root at every redraw.
    property string locale: "ar"
    property bool isDarkMode: false
    property var changeLanguage: function (code) {}
    property var toggleTheme: function () {}
    // The window's width in logical pixels; the layout follows it.
    property real windowWidth: width

    property int _selectedIndex: 0

    readonly property string layout: windowWidth >= 1024 ? "wide" : windowWidth >= 600 ? "medium" : "narrow"
    readonly property alias pageItem: body.item
    readonly property alias drawer: drawer
    readonly property real bottomBarHeight: bottomNav.visible ? bottomNav.height : 0

    // The menus show the filled icons; the bottom bar shows the outlined form
    // (the glyph's contours) but for the selected page. The trend line is a
    // stroke already and has no separate outlined form.
    readonly property var _pages: [
        { key: "dashboard", icon: "dashboard", outlined: true },
        { key: "products", icon: "inventory_2", outlined: true },
        { key: "repairs", icon: "build_circle", outlined: true },
        { key: "profits", icon: "trending_up", outlined: false },
        { key: "sold_products", icon: "shopping_cart", outlined: true },
        { key: "contact", icon: "contact_mail", outlined: true }
    ]

    function _buildMenuItems() {
        return _pages.map((page, index) => ({
                                                icon: page.icon,
                                                outlined: page.outlined,
                                                label: I18n.t(page.key, locale),
                                                index: index
                                            }));
    }

    // Whether the page's content has scrolled under the app bar: a page may
    // say so itself (contentScrolled), otherwise its first visible vertical
    // list or scroll area is asked. Reading the properties inside the binding
    // keeps the answer current as the page scrolls or builds its lists.
    function _scrolledUnder(item) {
        if (!item || !item.visible)
            return false;
        if (item.contentScrolled !== undefined)
            return item.contentScrolled;
        if (item.flickableDirection !== undefined)
            return item.contentY - item.originY + item.topMargin > 0.5;
        const children = item.children;
        for (let i = 0; i < children.length; ++i) {
            if (_scrolledUnder(children[i]))
                return true;
        }
        return false;
    }

    function _select(index) {
        _selectedIndex = index;
    }

    // The dialogs are built when first wanted, not before the first frame.
    property var _dialogs: ({})

    function _dialog(name, component) {
        if (!_dialogs[name])
            _dialogs[name] = component.createObject(root);
        return _dialogs[name];
    }

    function _languageDialog() {
        return _dialog("language", languageDialog);
    }

    function _passwordDialog() {
        return _dialog("password", passwordDialog);
    }

    function _aboutDialog() {
        return _dialog("about", aboutDialog);
    }

    function _showLanguageMenu() {
        _languageDialog().open();
    }

    function _showPasswordDialog(successAction) {
        _passwordDialog().ask(successAction);
    }

    function _togglePrivacy() {
        _showPasswordDialog(() => PrivacyMode.toggle());
    }

    function _showAbout() {
        _aboutDialog().open();
    }

    onLayoutChanged: if (layout === "wide") drawer.close()

    AppBar {
        id: appBar
        objectName: "appBar"
        z: 2
        anchors.left: parent.left
        anchors.right: parent.right
        wide: root.layout === "wide"
        language: root.locale
        isDarkMode: root.isDarkMode
        scrolled: root._scrolledUnder(body.item)
        onThemeToggleRequested: root.toggleTheme()
        onLanguageChosen: code => root.changeLanguage(code)
        onMenuRequested: drawer.open()
    }

    Rectangle {
        id: sidebar
        objectName: "sideMenu"
        visible: root.layout === "wide"
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        width: visible ? 280 : 0
        color: root.isDarkMode ? "#1E1E1E" : "#FAFAFA"

        NavigationMenu {
            anchors.fill: parent
            anchors.rightMargin: 1
            locale: root.locale
            entries: root._buildMenuItems()
            selectedIndex: root._selectedIndex
            onEntryChosen: index => root._select(index)
            onLanguageRequested: root._showLanguageMenu()
            onPrivacyRequested: root._togglePrivacy()
            onBackupRequested: backupDialogs.backUpNow()
            onRestoreRequested: backupDialogs.chooseBackup()
            onAboutRequested: root._showAbout()
        }
        Rectangle {
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: 1
            color: "#E0E0E0"
        }
    }

    // The page on display. Its component changes only with the index, so a
    // new language, theme, privacy flag or width redraws the page and keeps
    // its state, while choosing another page starts that page afresh.
    Loader {
        id: body
        objectName: "pageLoader"
        anchors.top: appBar.bottom
        anchors.bottom: bottomNav.visible ? bottomNav.top : parent.bottom
        anchors.left: sidebar.right
        anchors.right: parent.right
        clip: true
        sourceComponent: root._pageComponent(root._selectedIndex)
    }

    function _pageComponent(index) {
        switch (index) {
        case 0: return dashboardPage;
        case 1: return productsPage;
        case 2: return repairsPage;
        case 3: return profitsPage;
        case 4: return soldProductsPage;
        case 5: return contactPage;
        }
        return null;
    }

    Component {
        id: dashboardPage
        DashboardScreen {
            locale: root.locale
            windowWidth: root.windowWidth
            // The data file's whole-file check waits for the first figures.
            onLoadingChanged: {
                if (!loading)
                    BackupController.firstPageShown();
            }
        }
    }
    Component {
        id: productsPage
        ProductsScreen { locale: root.locale; windowWidth: root.windowWidth }
    }
    Component {
        id: repairsPage
        RepairsScreen { locale: root.locale; windowWidth: root.windowWidth }
    }
    Component {
        id: profitsPage
        ProfitsScreen { locale: root.locale; windowWidth: root.windowWidth }
    }
    Component {
        id: soldProductsPage
        SoldProductsScreen { locale: root.locale; windowWidth: root.windowWidth }
    }
    Component {
        id: contactPage
        ContactScreen { locale: root.locale; windowWidth: root.windowWidth }
    }

    BottomNav {
        id: bottomNav
        objectName: "bottomNav"
        visible: root.layout === "narrow"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        entries: root._buildMenuItems()
        selectedIndex: root._selectedIndex
        onEntryChosen: index => root._select(index)
    }

    Drawer {
        id: drawer
        objectName: "drawer"
        edge: Qt.RightEdge
        width: Math.min(300, root.width * 0.85)
        height: root.height
        interactive: root.layout !== "wide"
        // Material 3's scrim in both themes (Material 2 dims a dark window with light grey).
        Overlay.modal: Rectangle {
            color: Qt.rgba(0, 0, 0, 0.32)
        }
        Material.background: root.isDarkMode ? "#1E1E1E" : "#FAFAFA"

        property var _afterClose: null

        // The settings entries act once the drawer is out of the way.
        function closeThen(action) {
            _afterClose = action;
            close();
        }

        onClosed: {
            const action = _afterClose;
            _afterClose = null;
            if (action)
                action();
        }
        onOpened: _afterClose = null

        // Its content is built when the drawer first opens.
        property bool _wanted: false
        onAboutToShow: _wanted = true

        Loader {
            objectName: "drawerContent"
            anchors.fill: parent
            active: drawer._wanted
            sourceComponent: Item {
                Column {
                    id: drawerHeader
                    width: parent.width
                    Rectangle {
                        width: parent.width
                        height: 150
                        clip: true
                        // Wider than the header and turned, so the gradient runs from
                        // the top left to the bottom right.
                        Rectangle {
                            anchors.centerIn: parent
                            width: Math.hypot(parent.width, parent.height)
                            height: width
                            rotation: -45
                            gradient: Gradient {
                                GradientStop { position: 0.0; color: Theme.seed }
                                GradientStop { position: 1.0; color: "#0D47A1" }
                            }
                        }
                        Column {
                            anchors.centerIn: parent
                            spacing: 10
                            LogoBadge {
                                anchors.horizontalCenter: parent.horizontalCenter
                                size: 64
                            }
                            Label {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: I18n.t("app_name", root.locale)
                                color: "white"
                                font.pixelSize: 16
                                font.weight: Font.Bold
                            }
                        }
                    }
                }
                NavigationMenu {
                    anchors.top: drawerHeader.bottom
                    anchors.bottom: parent.bottom
                    width: parent.width
                    locale: root.locale
                    entries: root._buildMenuItems()
                    selectedIndex: root._selectedIndex
                    onEntryChosen: index => {
                        root._select(index);
                        drawer.close();
                    }
                    onLanguageRequested: drawer.closeThen(root._showLanguageMenu)
                    onPrivacyRequested: drawer.closeThen(root._togglePrivacy)
                    onBackupRequested: drawer.closeThen(backupDialogs.backUpNow)
                    onRestoreRequested: drawer.closeThen(backupDialogs.chooseBackup)
                    onAboutRequested: drawer.closeThen(root._showAbout)
                }
            }
        }
    }

    Component {
        id: languageDialog
        LanguageDialog {
            objectName: "languageDialog"
            onLanguageChosen: code => root.changeLanguage(code)
        }
    }

    BackupDialogs {
        id: backupDialogs
        language: root.locale
    }

    // Messages of the backups follow the interface language.
    Binding {
        target: BackupController
        property: "language"
        value: root.locale
    }

    // After a restore the page on display loads the new data afresh.
    Connections {
        target: BackupController
        function onDataReplaced() {
            body.sourceComponent = null;
            body.sourceComponent = Qt.binding(() => root._pageComponent(root._selectedIndex));
        }
    }

    Component {
        id: passwordDialog
        PasswordDialog {
            objectName: "passwordDialog"
            language: root.locale
        }
    }

    Component {
        id: aboutDialog
        AboutDialog {
            objectName: "aboutDialog"
            language: root.locale
        }
    }
}
