import QtQuick
import QtTest
import QtQuick.Controls.Material
import Tellivan

TestCase {
    id: testCase

    name: "MainApp"
    width: 1280
    height: 800
    visible: true
    when: windowShown

    property var languages: []
    property int themeToggles: 0

    Component {
        id: mainApp
        MainApp {
            anchors.fill: parent
            changeLanguage: code => {
                testCase.languages.push(code);
                locale = code;
                I18n.language = code;
            }
            toggleTheme: () => {
                testCase.themeToggles += 1;
                isDarkMode = !isDarkMode;
            }
        }
    }

    Component {
        id: shortApp
        MainApp {
            height: 520
        }
    }

    Component {
        id: list
        Flickable {
            width: 200
            height: 100
            contentHeight: 1000
            topMargin: 8
        }
    }

    SignalSpy {
        id: messages
        target: Messages
        signalName: "shown"
    }

    function makeApp(width) {
        const app = createTemporaryObject(mainApp, testCase, { windowWidth: width });
        verify(app);
        waitForRendering(app);
        return app;
    }

    function child(app, name) {
        const found = findChild(app, name);
        verify(found, name);
        return found;
    }

    function drawerChild(app, name) {
        const found = findChild(app.drawer.contentItem, name);
        verify(found, name);
        return found;
    }

    function openDrawer(app) {
        mouseClick(child(app, "menuButton"));
        tryCompare(app.drawer, "position", 1);
    }

    function init() {
        I18n.language = "ar";
        languages = [];
        themeToggles = 0;
        messages.clear();
        PrivacyMode.hideProfits = false;
        Theme.dark = false;
    }

    function test_layoutByWidth_data() {
        return [
            { tag: "1280 wide", width: 1280, wide: true, bottomBar: false },
            { tag: "1024 wide", width: 1024, wide: true, bottomBar: false },
            { tag: "1023 medium", width: 1023, wide: false, bottomBar: false },
            { tag: "600 medium", width: 600, wide: false, bottomBar: false },
            { tag: "599 narrow", width: 599, wide: false, bottomBar: true },
        ];
    }

    function test_layoutByWidth(data) {
        const app = makeApp(data.width);
        compare(child(app, "sideMenu").visible, data.wide);
        compare(child(app, "appSubtitle").visible, data.wide);
        compare(child(app, "languageMenuButton").visible, data.wide);
        compare(child(app, "menuButton").visible, !data.wide);
        compare(child(app, "bottomNav").visible, data.bottomBar);
        compare(child(app, "appTitle").font.pixelSize, data.wide ? 20 : 16);
        if (data.bottomBar)
            verify(child(app, "bottomEntry0").selected);
    }

    // The dashboard is built with the window, the other pages from their
    // files: going back and forth, and replacing the data (a restore), always
    // builds the chosen page afresh, in the window's language and width.
    function test_pagesBuiltAfresh() {
        const app = makeApp(1280);
        app.changeLanguage("fr");
        // The menu's entries are made again in the new language.
        waitForRendering(app);
        for (const index of [0, 2, 0, 2]) {
            const before = app.pageItem;
            if (app._selectedIndex !== index) {
                mouseClick(child(app, "menuEntry" + index));
                verify(app.pageItem !== before);
            }
            const shown = app.pageItem;
            BackupController.dataReplaced();
            verify(app.pageItem, "page " + index);
            verify(app.pageItem !== shown);
            compare(app.pageItem.loading !== undefined, index === 0);
            compare(app.pageItem.locale, "fr");
            compare(app.pageItem.windowWidth, 1280);
        }
    }

    // The dashboard's low-stock card opens the products on the low-stock
    // chip; the next visit to the products starts on every product again.
    function test_lowStockCardOpensTheProductsOnItsChip() {
        const app = makeApp(1280);
        tryVerify(() => !app.pageItem.loading);
        mouseClick(child(app, "lowStockCard"));
        compare(app._selectedIndex, 1);
        tryCompare(app.pageItem.screenState, "selectedCategory", "low_stock");
        verify(child(app, "chip_low_stock").selected);
        verify(!child(app, "chip_all").selected);

        mouseClick(child(app, "menuEntry0"));
        mouseClick(child(app, "menuEntry1"));
        compare(app.pageItem.screenState.selectedCategory, "all");
    }

    function test_selectedPageSurvivesRedraws() {
        const app = makeApp(1280);
        mouseClick(child(app, "menuEntry2"));
        compare(app._selectedIndex, 2);
        const page = app.pageItem;
        verify(page);

        app.changeLanguage("fr");
        compare(page.locale, "fr");
        app.toggleTheme();
        app.windowWidth = 500;
        waitForRendering(app);

        compare(app.pageItem, page);
        compare(app._selectedIndex, 2);
        verify(child(app, "bottomEntry2").selected);
        verify(!child(app, "bottomEntry0").selected);
        compare(page.windowWidth, 500);

        // Choosing the page on display keeps it; choosing another starts afresh.
        mouseClick(child(app, "bottomEntry2"));
        compare(app.pageItem, page);
        mouseClick(child(app, "bottomEntry4"));
        compare(app._selectedIndex, 4);
        verify(app.pageItem !== page);
    }

    function test_frenchLabels() {
        const app = makeApp(1280);
        app.changeLanguage("fr");
        compare(child(app, "menuEntry0").text, "Tableau de bord");
        compare(child(app, "appSubtitle").text, "Professional Management");
        compare(child(app, "privacyEntry").text, "Paramètres de confidentialité");
    }

    function test_drawerClosesOnPageChoice() {
        const app = makeApp(800);
        openDrawer(app);
        mouseClick(drawerChild(app, "menuEntry3"));
        compare(app._selectedIndex, 3);
        tryCompare(app.drawer, "visible", false);
    }

    // On a short window the six pages come first, whole, in the side menu and
    // in the drawer; the settings scroll below them.
    function test_pagesWholeOnAShortWindow_data() {
        return [
            { tag: "side menu", width: 1280 },
            { tag: "drawer", width: 800 }
        ];
    }
    function test_pagesWholeOnAShortWindow(data) {
        const app = createTemporaryObject(shortApp, testCase, { width: data.width, windowWidth: data.width });
        verify(app);
        waitForRendering(app);
        let menu = child(app, "sideMenu");
        if (data.width < 1024) {
            openDrawer(app);
            menu = app.drawer.contentItem;
        }
        for (let i = 0; i < 6; ++i) {
            const entry = findChild(menu, "menuEntry" + i);
            verify(entry, "menuEntry" + i);
            // Inside the menu and inside every clipping item on the way there.
            for (let outer = entry.parent; outer; outer = outer.parent) {
                if (!outer.clip && outer !== menu)
                    continue;
                const box = entry.mapToItem(outer, 0, 0, entry.width, entry.height);
                verify(box.y >= -0.5 && box.y + box.height <= outer.height + 0.5,
                       "menuEntry" + i + " at " + box.y + " in a view of " + outer.height);
                if (outer === menu)
                    break;
            }
        }
    }

    function test_sideMenuStaysOnPageChoice() {
        const app = makeApp(1280);
        mouseClick(child(app, "menuEntry1"));
        compare(app._selectedIndex, 1);
        verify(child(app, "sideMenu").visible);
        verify(child(app, "menuEntry1").selected);
    }

    function test_drawerLanguageEntryClosesDrawerFirst() {
        const app = makeApp(800);
        // Nothing of the drawer or the dialog is built before it is wanted.
        verify(!findChild(app, "languageDialog"));
        verify(!findChild(app.drawer.contentItem, "languageEntry"));
        const dialog = app._languageDialog();
        let drawerVisibleWhenDialogOpened = null;
        dialog.aboutToShow.connect(() => drawerVisibleWhenDialogOpened = app.drawer.visible);

        openDrawer(app);
        mouseClick(drawerChild(app, "languageEntry"));
        tryCompare(dialog, "opened", true);
        compare(drawerVisibleWhenDialogOpened, false);

        mouseClick(findChild(dialog.contentItem, "language_fr"));
        compare(languages, ["fr"]);
        tryCompare(dialog, "visible", false);
        compare(child(app, "appTitle").text, "Tellivan");
    }

    function test_languageMenu() {
        const app = makeApp(1280);
        mouseClick(child(app, "languageMenuButton"));
        const menu = findChild(app, "languageMenu");
        tryCompare(menu, "opened", true);
        const english = findChild(menu.contentItem, "languageMenu_en");
        compare(english.height, 48);
        mouseClick(english);
        compare(languages, ["en"]);
    }

    function test_themeSwitch() {
        const app = makeApp(800);
        const themeSwitch = child(app, "themeSwitch");
        compare(themeSwitch.iconName, "dark_mode");
        mouseClick(themeSwitch);
        compare(themeToggles, 1);
        compare(themeSwitch.iconName, "light_mode");
    }

    function openPasswordDialog(app) {
        mouseClick(child(app, "privacyEntry"));
        const dialog = findChild(app, "passwordDialog");
        tryCompare(dialog, "opened", true);
        return dialog;
    }

    function test_passwordDialog_data() {
        return [
            { tag: "right", input: "1234", accepted: true },
            { tag: "wrong", input: "4321", accepted: false },
            { tag: "space before", input: " 1234", accepted: false },
            { tag: "space after", input: "1234 ", accepted: false },
            { tag: "letters are typed, not refused", input: "12a4", accepted: false },
            { tag: "empty", input: "", accepted: false },
            // Enter in the field confirms as the button does.
            { tag: "right, Enter", input: "1234", accepted: true, enter: true },
            { tag: "wrong, Enter", input: "4321", accepted: false, enter: true },
        ];
    }

    function test_passwordDialog(data) {
        const app = makeApp(1280);
        const dialog = openPasswordDialog(app);
        const field = findChild(dialog.contentItem, "passwordField");
        compare(field.text, "");
        compare(field.passwordCharacter, "•");
        for (const c of data.input)
            keyClick(c);
        compare(field.text, data.input);

        const confirm = () => {
            if (data.enter)
                keyClick(Qt.Key_Return);
            else
                mouseClick(findChild(dialog.footer, "confirmButton"));
        };
        confirm();
        if (data.accepted) {
            tryCompare(dialog, "visible", false);
            compare(PrivacyMode.hideProfits, true);
            compare(messages.count, 1);
            compare(messages.signalArguments[0][0], "تم تفعيل إخفاء الأرباح");
            compare(child(app, "privacyEntry").iconName, "visibility_off");
        } else {
            verify(dialog.opened);
            compare(field.text, data.input);
            compare(PrivacyMode.hideProfits, false);
            compare(messages.count, 1);
            compare(messages.signalArguments[0][0], "كلمة سر خاطئة");
            // No limit on attempts.
            confirm();
            compare(messages.count, 2);
            verify(dialog.opened);
        }
    }

    function test_passwordSwitchesBackOff() {
        const app = makeApp(800);
        PrivacyMode.hideProfits = true;
        openDrawer(app);
        mouseClick(drawerChild(app, "privacyEntry"));
        // The dialog is built once the drawer is out of the way.
        tryCompare(app.drawer, "visible", false);
        const dialog = findChild(app, "passwordDialog");
        verify(dialog);
        tryCompare(dialog, "opened", true);
        keyClick("1");
        keyClick("2");
        keyClick("3");
        keyClick("4");
        mouseClick(findChild(dialog.footer, "confirmButton"));
        tryCompare(dialog, "visible", false);
        compare(PrivacyMode.hideProfits, false);
        compare(messages.signalArguments[0][0], "تم إلغاء إخفاء الأرباح");
    }

    function test_passwordCancelled_data() {
        return [{ tag: "cancel button", outside: false }, { tag: "click outside", outside: true }];
    }

    function test_passwordCancelled(data) {
        const app = makeApp(1280);
        app.changeLanguage("fr");
        const dialog = openPasswordDialog(app);
        compare(dialog.title, "Paramètres de confidentialité");
        const cancel = findChild(dialog.footer, "cancelButton");
        compare(cancel.text, "Annuler");
        for (const c of "1234")
            keyClick(c);
        if (data.outside)
            mouseClick(app, 5, app.height - 5);
        else
            mouseClick(cancel);
        tryCompare(dialog, "visible", false);
        compare(PrivacyMode.hideProfits, false);
        compare(messages.count, 0);

        // The field is empty when the dialog opens again.
        openPasswordDialog(app);
        compare(findChild(dialog.contentItem, "passwordField").text, "");
    }

    function test_appBarLiftsWhenContentScrollsUnder() {
        const app = makeApp(1280);
        compare(child(app, "appBar").Material.elevation, 0);
        const flick = createTemporaryObject(list, testCase);
        verify(!app._scrolledUnder(flick));
        flick.contentY = 40;
        verify(app._scrolledUnder(flick));
        flick.visible = false;
        verify(!app._scrolledUnder(flick));
    }

    function test_wideningClosesDrawer() {
        const app = makeApp(800);
        openDrawer(app);
        app.windowWidth = 1024;
        tryCompare(app.drawer, "visible", false);
        verify(child(app, "sideMenu").visible);
    }

    function test_colours_data() {
        return [
            { tag: "light", dark: false, appBar: Theme.seed, sideMenu: "#FAFAFA" },
            { tag: "dark", dark: true, appBar: "#212121", sideMenu: "#1E1E1E" },
        ];
    }

    function test_colours(data) {
        const app = makeApp(1280);
        app.isDarkMode = data.dark;
        // The root sets both; the bar and the side menu take their colours from the theme.
        Theme.dark = data.dark;
        verify(Qt.colorEqual(child(app, "appBar").Material.background, data.appBar));
        verify(Qt.colorEqual(child(app, "sideMenu").color, data.sideMenu));
        // The app bar's title: white on the seed colour, the scheme's text colour on grey.
        verify(Qt.colorEqual(child(app, "appTitle").color, data.dark ? Theme.onSurface : "white"));
    }

    // Every icon button of the app bar is named in the interface language.
    function test_appBarNamesFollowTheLanguage_data() {
        return [{ tag: "ar", language: "ar" }, { tag: "fr", language: "fr" }, { tag: "en", language: "en" }];
    }

    function test_appBarNamesFollowTheLanguage(data) {
        const wide = makeApp(1280);
        wide.changeLanguage(data.language);
        const medium = makeApp(800);
        medium.changeLanguage(data.language);
        const englishNames = { select_language: "Select language", dark_theme: "Dark theme",
                               open_menu: "Open navigation menu" };
        const buttons = [
            [child(wide, "languageMenuButton"), "select_language"],
            [child(wide, "themeSwitch"), "dark_theme"],
            [child(medium, "menuButton"), "open_menu"],
        ];
        for (const [button, key] of buttons) {
            compare(button.Accessible.name, I18n.controlName(key));
            compare(button.ToolTip.text, button.Accessible.name);
            if (data.language !== "en")
                verify(button.Accessible.name !== englishNames[key], key);
        }
        wide.toggleTheme();
        compare(child(wide, "themeSwitch").Accessible.name, I18n.controlName("light_theme"));
    }

    // The paging bar's and the sold products' day buttons are named in the
    // language chosen after the page was opened, as the app bar's are.
    function test_pageControlNamesFollowTheLanguage() {
        const app = makeApp(1280);
        const pages = [[1, ["firstPageButton", "first_page"], ["lastPageButton", "last_page"]],
                       [2, ["previousPageButton", "previous_page"], ["nextPageButton", "next_page"]],
                       [4, ["previousDayButton", "previous_day"], ["nextDayButton", "next_day"]]];
        for (const [index, ...buttons] of pages) {
            app.changeLanguage("ar");
            app._selectedIndex = index;
            waitForRendering(app);
            for (const language of ["fr", "en", "ar"]) {
                app.changeLanguage(language);
                for (const [name, key] of buttons) {
                    const button = child(app.pageItem, name);
                    compare(button.Accessible.name, I18n.controlName(key), name + " " + language);
                    compare(button.ToolTip.text, button.Accessible.name);
                }
            }
        }
    }

    // A field of the contact page keeps its name in sight once it holds text.
    function test_contactFieldsKeepTheirNames() {
        const app = makeApp(1280);
        app.changeLanguage("fr");
        app._selectedIndex = 5;
        waitForRendering(app);
        const page = app.pageItem;
        const fields = [["storeNameField", "storeNameCaption", "store_name"],
                        ["storeAddressField", "storeAddressCaption", "store_address"],
                        ["storePhoneField", "storePhoneCaption", "store_phone"]];
        for (const [fieldName, captionName, key] of fields) {
            const field = child(page, fieldName);
            const caption = child(page, captionName);
            compare(caption.text, I18n.t(key));
            compare(caption.opacity, 0);
            field.text = "Boutique du centre, 12 rue de la Gare";
            tryCompare(caption, "opacity", 1);
            verify(caption.visible);
            // Above its field, not over it.
            verify(caption.mapToItem(null, 0, caption.height).y <= field.mapToItem(null, 0, 0).y + 1);
            compare(field.Accessible.name, I18n.t(key));
        }
    }
}
