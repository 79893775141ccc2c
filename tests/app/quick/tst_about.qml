import QtQuick
import QtTest
import Tellivan

// The About entry of the side menu and the drawer, and what its dialog shows.
TestCase {
    id: testCase

    name: "About"
    width: 1280
    height: 800
    visible: true
    when: windowShown

    Component {
        id: mainApp
        MainApp {
            anchors.fill: parent
            changeLanguage: code => locale = code
        }
    }

    function makeApp(width, locale) {
        const app = createTemporaryObject(mainApp, testCase, { windowWidth: width, locale: locale });
        I18n.language = locale;
        verify(app);
        waitForRendering(app);
        return app;
    }

    function openAbout(app) {
        // Built when first opened.
        verify(!findChild(app, "aboutDialog"));
        if (app.layout === Theme.Wide) {
            mouseClick(findChild(app, "aboutEntry"));
        } else {
            mouseClick(findChild(app, "menuButton"));
            tryCompare(app.drawer, "position", 1);
            // The menu scrolls: the entry is brought into view first.
            const entry = findChild(app.drawer.contentItem, "aboutEntry");
            let menu = entry.parent;
            while (menu && menu.contentY === undefined)
                menu = menu.parent;
            if (menu) {
                const y = entry.mapToItem(menu.contentItem, 0, 0).y;
                menu.contentY = Math.max(0, Math.min(y, menu.contentHeight - menu.height));
            }
            waitForRendering(app);
            mouseClick(entry);
            tryCompare(app.drawer, "visible", false);
        }
        const dialog = findChild(app, "aboutDialog");
        verify(dialog);
        tryCompare(dialog, "opened", true);
        return dialog;
    }

    function line(dialog, name) {
        const found = findChild(dialog.contentItem, name);
        verify(found, name);
        return found;
    }

    function test_entryOpensTheDialog_data() {
        return [
            { tag: "side menu", width: 1280 },
            { tag: "drawer", width: 800 },
            { tag: "drawer, narrow", width: 400 }
        ];
    }

    function test_entryOpensTheDialog(data) {
        const app = makeApp(data.width, "en");
        const dialog = openAbout(app);
        compare(dialog.title, "About");
        mouseClick(findChild(dialog, "aboutCloseButton"));
        tryCompare(dialog, "visible", false);
    }

    function test_dialogShowsVersionPathsAndLicence() {
        const app = makeApp(1280, "en");
        const dialog = openAbout(app);
        compare(line(dialog, "aboutName").text, "Tellivan");
        compare(line(dialog, "aboutVersion").value, AboutInfo.version);
        verify(/^\d+\.\d+/.test(AboutInfo.version), AboutInfo.version);
        const dataFile = line(dialog, "aboutDataFile").value;
        verify(dataFile.endsWith("/TellivanData/tellivan.db"), dataFile);
        compare(line(dialog, "aboutBackupsFolder").value,
                dataFile.replace(/tellivan\.db$/, "backups"));
        compare(line(dialog, "aboutLicence").value, "MIT");
        // The program's icon is an SVG: this fails when Qt cannot read SVG.
        tryCompare(line(dialog, "aboutIcon"), "status", Image.Ready);
    }

    function test_textsFollowTheLanguage_data() {
        return [
            { tag: "ar", title: "حول البرنامج", button: "فتح المجلد" },
            { tag: "fr", title: "À propos", button: "Ouvrir le dossier" },
            { tag: "en", title: "About", button: "Open folder" }
        ];
    }

    function test_textsFollowTheLanguage(data) {
        const app = makeApp(1280, data.tag);
        compare(findChild(app, "aboutEntry").text, data.title);
        const dialog = openAbout(app);
        compare(dialog.title, data.title);
        compare(line(dialog, "openBackupsFolderButton").text, data.button);
    }
}
