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

    // A Theme.WindowLayout.
    readonly property int layout: windowWidth >= Theme.wideWidth ? Theme.Wide : windowWidth >= Theme.mediumWidth ? Theme.Medium : Theme.Narrow
    readonly property alias pageItem: body.item
    readonly property alias drawer: drawer
    readonly property real bottomBarHeight: bottomNav.visible ? bottomNav.height : 0

    // The menus show the filled icons; the bottom bar shows the outlined form
    // (the glyph's contours) but for the selected page. The trend line is a
    // stroke already and has no separate outlined form.
    readonly property var _pages: [
        { key: "dashboard", icon: "dashboard", outlined: true },
        { key: "products", icon: "inventory_2", outlined: true, type: "ProductsScreen" },
        { key: "repairs", icon: "build_circle", outlined: true, type: "RepairsScreen" },
        { key: "profits", icon: "trending_up", outlined: false, type: "ProfitsScreen" },
        { key: "sold_products", icon: "shopping_cart", outlined: true, type: "SoldProductsScreen" },
        { key: "contact", icon: "contact_mail", outlined: true, type: "ContactScreen" },
        { key: "customers", icon: "groups", outlined: false, type: "CustomersScreen" },
        { key: "counter", icon: "shopping_basket", outlined: false, type: "CounterScreen" }
    ]
    // The products page's place among the pages: the dashboard's low-stock
    // card and a scan open it.
    readonly property int _productsPage: 1
    readonly property int _customersPage: 6
    // The counter's place: its basket takes the scans while it shows.
    readonly property int _counterPage: 7

    function _buildMenuItems() {
        return _pages.map((page, index) => ({
                                                icon: page.icon,
                                                outlined: page.outlined,
                                                label: I18n.t(page.key),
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

    // The products page opens on the low-stock chip, once.
    property bool _productsOnLowStock: false

    // The dashboard's low-stock card: the products on the low-stock chip.
    function _showLowStock() {
        _productsOnLowStock = true;
        _select(1);
    }

    // The dialogs are read from their files and built when first wanted: until
    // then they take neither start-up time nor memory.
    property var _dialogs: ({})

    function _dialog(name, type, properties) {
        if (!_dialogs[name]) {
            const component = Qt.createComponent(ModuleTypes.url(type));
            if (component.status !== Component.Ready)
                throw new Error(component.errorString());
            _dialogs[name] = component.createObject(root, properties);
        }
        return _dialogs[name];
    }

    function _languageDialog() {
        const created = !_dialogs["language"];
        const dialog = _dialog("language", "LanguageDialog", { objectName: "languageDialog" });
        if (created)
            dialog.languageChosen.connect(code => root.changeLanguage(code));
        return dialog;
    }

    function _passwordDialog() {
        return _dialog("password", "PasswordDialog", { objectName: "passwordDialog" });
    }

    function _aboutDialog() {
        return _dialog("about", "AboutDialog", { objectName: "aboutDialog" });
    }

    // Back up now, restore, and the choices for a data file that cannot be used.
    function _backupDialogs() {
        return _dialog("backup", "BackupDialogs", {});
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

    onLayoutChanged: if (layout === Theme.Wide) drawer.close()

    AppBar {
        id: appBar
        objectName: "appBar"
        z: 2
        anchors.left: parent.left
        anchors.right: parent.right
        wide: root.layout === Theme.Wide
        isDarkMode: root.isDarkMode
        scrolled: root._scrolledUnder(body.item)
        onThemeToggleRequested: root.toggleTheme()
        onLanguageChosen: code => root.changeLanguage(code)
        onMenuRequested: drawer.open()
    }

    Rectangle {
        id: sidebar
        objectName: "sideMenu"
        visible: root.layout === Theme.Wide
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        width: visible ? 280 : 0
        color: Theme.menuSurface

        NavigationMenu {
            anchors.fill: parent
            anchors.rightMargin: 1
            entries: root._buildMenuItems()
            selectedIndex: root._selectedIndex
            onEntryChosen: index => root._select(index)
            onLanguageRequested: root._showLanguageMenu()
            onPrivacyRequested: root._togglePrivacy()
            onBackupRequested: root._backupDialogs().backUpNow()
            onRestoreRequested: root._backupDialogs().chooseBackup()
            onAboutRequested: root._showAbout()
        }
        Rectangle {
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: 1
            color: Theme.menuDivider
        }
    }

    // The page on display. The dashboard, the page at start, is built with the
    // window, so that its reads run while the rest of the window is built and
    // its figures are in the first frame; the other pages are read from their
    // files when chosen, so that the pages not yet seen take no memory. A page
    // is loaded afresh only when the index changes (or the data is replaced);
    // a new language, theme, privacy flag or width redraws it and keeps its
    // state.
    Loader {
        id: body
        objectName: "pageLoader"
        anchors.top: appBar.bottom
        anchors.bottom: bottomNav.visible ? bottomNav.top : parent.bottom
        anchors.left: sidebar.right
        anchors.right: parent.right
        clip: true
        sourceComponent: dashboardPage
    }

    Connections {
        id: firstFrame
        target: root.Window.window
        enabled: false
        function onFrameSwapped() {
            enabled = false;
            BackupController.firstPageShown();
        }
    }

    Component {
        id: dashboardPage
        DashboardScreen {
            locale: root.locale
            windowWidth: root.windowWidth
            onLowStockRequested: root._showLowStock()
            // The data file's whole-file check waits until the first figures
            // are on the screen: read while that frame is drawn, a large file
            // took the processor from the window's first paint.
            onLoadingChanged: {
                if (!loading)
                    firstFrame.enabled = true;
            }
        }
    }

    function _loadPage() {
        if (_selectedIndex === 0)
            body.sourceComponent = dashboardPage;
        else if (_selectedIndex === _productsPage) {
            body.setSource(ModuleTypes.url(_pages[_productsPage].type), { locale: Qt.binding(() => root.locale),
                               windowWidth: Qt.binding(() => root.windowWidth), opensOnLowStock: _productsOnLowStock });
            _productsOnLowStock = false;
        } else
            body.setSource(ModuleTypes.url(_pages[_selectedIndex].type),
                           { locale: Qt.binding(() => root.locale), windowWidth: Qt.binding(() => root.windowWidth) });
    }

    on_SelectedIndexChanged: _loadPage()

    // A barcode scanned while no text field had the focus: an IMEI shows
    // what the shop knows of that device; any other code goes to the
    // products page as if scanned into its search.
    function _takeScan(text, keys) {
        // The counter's basket takes the scans while it shows.
        if (_selectedIndex === _counterPage && body.item && body.item.actOnScan) {
            body.item.actOnScan(text, keys);
            return;
        }
        const code = ScanDetector.codeOf(text, keys);
        if (DeviceCodes.isImei(code)) {
            _deviceDialog().show(code);
            return;
        }
        _select(_productsPage);
        if (body.item && body.item.actOnScan)
            body.item.actOnScan(text, keys);
    }

    function _deviceDialog() {
        const created = !_dialogs["device"];
        const dialog = _dialog("device", "DeviceLookupDialog", {});
        if (created) {
            dialog.customerRequested.connect(id => root._showCustomer(id));
            dialog.receiveRequested.connect(code => root._dialog("receiveUnits", "ReceiveUnitsDialog", {}).openWithCode(code));
            dialog.sellRequested.connect((product, code) => {
                const sale = root._dialog("unitSale", "UnitSaleDialog", {});
                sale.openForCode(product, code);
            });
        }
        return dialog;
    }

    // The customers page, open on customer `id`.
    function _showCustomer(id) {
        _select(_customersPage);
        if (body.item && body.item.showCustomer)
            body.item.showCustomer(id);
    }

    Connections {
        target: ScanDetector
        function onScanned(text, keys) {
            root._takeScan(text, keys);
        }
    }

    Component.onCompleted: {
        if (BackupController.problem.length > 0 || BackupController.backupFailure.length > 0)
            _backupDialogs();
    }

    // The bottom bar of the narrow layout, built when the window first gets
    // that narrow.
    Loader {
        id: bottomNav
        objectName: "bottomNav"
        visible: root.layout === Theme.Narrow
        active: visible
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        sourceComponent: BottomNav {
            // The bar keeps the six first pages, whose names fit at 360 px;
            // the customers and the counter are in the menu.
            entries: root._buildMenuItems().slice(0, 6)
            selectedIndex: root._selectedIndex
            onEntryChosen: index => root._select(index)
        }
    }

    Drawer {
        id: drawer
        objectName: "drawer"
        edge: Qt.RightEdge
        width: Math.min(300, root.width * 0.85)
        height: root.height
        interactive: root.layout !== Theme.Wide
        // Material 3's scrim in both themes (Material 2 dims a dark window with light grey).
        Overlay.modal: Rectangle {
            color: Theme.modalScrim
        }
        Material.background: Theme.menuSurface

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
                                GradientStop { position: 1.0; color: Theme.brandDeep }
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
                                text: I18n.t("app_name")
                                color: Theme.onBrand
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
                    entries: root._buildMenuItems()
                    selectedIndex: root._selectedIndex
                    onEntryChosen: index => {
                        root._select(index);
                        drawer.close();
                    }
                    onLanguageRequested: drawer.closeThen(root._showLanguageMenu)
                    onPrivacyRequested: drawer.closeThen(root._togglePrivacy)
                    onBackupRequested: drawer.closeThen(() => root._backupDialogs().backUpNow())
                    onRestoreRequested: drawer.closeThen(() => root._backupDialogs().chooseBackup())
                    onAboutRequested: drawer.closeThen(root._showAbout)
                }
            }
        }
    }


    Connections {
        target: BackupController
        // After a restore the page on display loads the new data afresh.
        function onDataReplaced() {
            // Let go of the page first: the Loader keeps a file it holds already.
            body.sourceComponent = null;
            root._loadPage();
        }
        // The backup dialogs show the choices themselves once built.
        function onProblemChanged() {
            if (BackupController.problem.length > 0)
                root._backupDialogs();
        }
        // An automatic backup that failed is said in its lasting dialog, even
        // before the owner has opened any backup dialog.
        function onBackupFailureChanged() {
            if (BackupController.backupFailure.length > 0)
                root._backupDialogs();
        }
    }
}
