import QtQuick
import QtQuick.Controls.Material
import QtTest
import Tellivan

// The whole window on a crowded day (60-character names, seven-digit amounts,
// three-digit quantities) at every width, language and theme: every page and
// every dialog once. Fails where a visible text is cut short, where something
// leaves its card or dialog, where two visible controls overlap or a control
// is hidden in part at its side, where a button's text is hard to read on it,
// where an amount parts from its currency, where a filled field has no
// caption, where a message covers a dialog's actions, or where a line of
// parts in several scripts shows them out of order.
TestCase {
    id: testCase

    // Each row of the table is one language in one window, which shows every
    // page and dialog at each of its widths and themes in turn: a page is
    // built once and then laid out again at every width, as when the owner
    // resizes the window. The full cross product (7 widths x 3 languages x 2
    // themes) takes far too long on a two-core machine, so a run takes a
    // subset of eleven combinations (see test_wholeWindow_data). Set to true
    // to run all of it.
    readonly property bool everyCombination: false
    readonly property var widths: [1920, 1280, 1024, 800, 600, 500, 400, 360]
    // Each language runs in a process of its own (tests/app/CMakeLists.txt).
    readonly property var languages: ["ar", "fr", "en"]
    // Texts that the design cuts with an ellipsis on purpose: a product's name
    // on its grid card (two lines) and its list card (one line).
    readonly property var cutByDesign: ["productName"]
    // Items whose contents must stay inside them.
    readonly property var cards: ["productCardDesktop", "productCardMobile", "saleCard", "repairCard", "productsCard",
        "activeRepairsCard", "todayProfitCard", "todayRevenueCard", "reportCard", "figureCard", "totalProfitCard",
        "periodCard", "settingsCard", "contactCard", "contactBox", "lowStockCard", "bestSellersCard", "chartCard"]
    // Lines of "label: amount" whose amount and currency stay on one line.
    readonly property var amountLines: ["AmountLine"]
    // Lines of parts joined by a separator on these cards, whatever the
    // script of each part, which must show the parts from left to right in
    // their order.
    readonly property var orderedLines: [{ card: "repairCard", separator: " • " }]
    // WCAG's minimum for normal text.
    readonly property real minimumContrast: 4.5

    name: "WholeLayout"
    width: 1920
    height: 800
    visible: true
    when: windowShown

    // Messages shown while a dialog is open, to check where they stand.
    ShortMessageHost {
        id: messageHost
        anchors.fill: parent
        duration: 600
    }

    // Lays out a copy of a text to read where its characters land.
    TextEdit {
        id: probe
        opacity: 0
        readOnly: true
    }

    Component {
        id: mainApp
        MainApp {
            anchors.fill: parent
            // The window's colours, as the program's window sets them (dialogs
            // take Material's own from the test's window).
            Material.theme: Theme.dark ? Material.Dark : Material.Light
            Material.primary: Theme.primary
            Material.accent: Theme.primary
            Material.background: Theme.surface
            Material.foreground: Theme.onSurface
            changeLanguage: code => { locale = code; I18n.language = code; }
            toggleTheme: () => {
                isDarkMode = !isDarkMode;
                Theme.dark = isDarkMode;
            }
        }
    }

    function describe(item) {
        let text = String(item).replace(/\(0x[0-9a-f]+\)/, "");
        if (item.objectName)
            text += " '" + item.objectName + "'";
        if (item.text !== undefined && typeof item.text === "string")
            text += " \"" + item.text.substring(0, 40) + "\"";
        return text;
    }

    function kidsOf(item) {
        const kids = [];
        const children = item.children || [];
        for (let i = 0; i < children.length; ++i)
            kids.push(children[i]);
        // A view's delegates hang under its content item.
        if (item.contentItem && item.contentItem.parent === item && kids.indexOf(item.contentItem) < 0)
            kids.push(item.contentItem);
        return kids;
    }

    // Every visible item under `root`, depth first.
    function visibleItems(root, out) {
        out = out || [];
        if (!root || !root.visible || root.opacity === 0)
            return out;
        out.push(root);
        for (const kid of kidsOf(root))
            visibleItems(kid, out);
        return out;
    }

    function isText(item) {
        return item.truncated !== undefined && item.lineCount !== undefined && item.elide !== undefined;
    }
    // Buttons and text inputs; scroll bars float over their view by design.
    function isControl(item) {
        if (item.orientation !== undefined && item.size !== undefined)
            return false;
        if (item.pressed !== undefined && item.checkable !== undefined)
            return true;
        return item.placeholderText !== undefined && item.cursorPosition !== undefined;
    }
    function isAncestor(a, b) {
        for (let p = b.parent; p; p = p.parent)
            if (p === a)
                return true;
        return false;
    }

    // The part of `item` that can be seen: its rectangle in scene coordinates,
    // cut by every clipping item above it. Null when nothing of it shows.
    function shownRect(item) {
        const p = item.mapToItem(null, 0, 0);
        let r = { x: p.x, y: p.y, r: p.x + item.width, b: p.y + item.height };
        for (let a = item.parent; a; a = a.parent) {
            if (!a.clip)
                continue;
            const q = a.mapToItem(null, 0, 0);
            r = { x: Math.max(r.x, q.x), y: Math.max(r.y, q.y), r: Math.min(r.r, q.x + a.width), b: Math.min(r.b, q.y + a.height) };
        }
        return r.r - r.x > 1 && r.b - r.y > 1 ? r : null;
    }

    // WCAG's contrast ratio of two opaque colours.
    function contrast(a, b) {
        const lum = c => {
            const f = v => v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4);
            return 0.2126 * f(c.r) + 0.7152 * f(c.g) + 0.0722 * f(c.b);
        };
        const la = lum(a), lb = lum(b);
        return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05);
    }
    // The colour of a button's text: its content's, or its first label's.
    function inkOf(button) {
        const content = button.contentItem;
        if (!content)
            return null;
        if (content.color !== undefined)
            return content.color;
        const text = visibleItems(content).find(item => isText(item) && item.text.length > 0);
        return text ? text.color : null;
    }
    // An enabled filled button whose text is hard to read on its fill.
    function unreadable(item) {
        if (item.highlighted === undefined || item.flat === undefined || !item.enabled || item.flat || !item.background
                || item.background.color === undefined || item.background.color.a < 0.99 || item.text === "")
            return null;
        const ink = inkOf(item);
        if (!ink)
            return null;
        const ratio = contrast(ink, item.background.color);
        return ratio < minimumContrast ? ratio : null;
    }

    // Where in the probe's layout of `text` (as `item` lays it out) each
    // position lands.
    function layOut(item, text, format) {
        probe.font = item.font;
        probe.textFormat = format;
        probe.wrapMode = item.wrapMode === Text.NoWrap ? TextEdit.NoWrap : TextEdit.Wrap;
        probe.width = item.width;
        probe.text = text;
        return pos => probe.positionToRectangle(pos);
    }
    // An amount line whose amount starts and ends on different lines.
    function amountParted(item) {
        if (item.amount === undefined || item.label === undefined || item.amount.length < 2)
            return false;
        const at = layOut(item, item.text, TextEdit.RichText);
        const first = item.label.length;
        const last = first + item.amount.length - 1;
        return Math.abs(at(first).y - at(last).y) > 1;
    }
    function paragraphDirection(text) {
        let depth = 0;
        for (const c of text) {
            if (/[\u2066-\u2068]/.test(c))
                ++depth;
            else if (c === "\u2069")
                depth = Math.max(depth - 1, 0);
            else if (depth === 0 && /[\u0590-\u08ff\ufb1d-\ufdff\ufe70-\ufefe]/.test(c))
                return "rtl";
            else if (depth === 0 && /[A-Za-z\u00c0-\u024f]/.test(c))
                return "ltr";
        }
        return "ltr";
    }
    // A line of parts whose parts do not show left to right in their order.
    function partsOutOfOrder(item, separator) {
        const cut = item.text.indexOf(separator) + 1;
        if (cut < 0)
            return false;
        // The probe's paragraph takes the direction a line takes by Unicode's
        // rule (its first strong letter outside isolates), which a text
        // document on its own does not follow.
        const escaped = item.text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
        const at = layOut(item, "<p dir=\"" + paragraphDirection(item.text) + "\">" + escaped + "</p>", TextEdit.RichText);
        const mark = at(cut).x;
        const row = at(cut).y;
        const isPart = c => !/[\s\u2066-\u2069]/.test(c);
        for (let i = 0; i < item.text.length; ++i) {
            if (i === cut || !isPart(item.text[i]))
                continue;
            // Only the separator's own line can be compared with it.
            if (Math.abs(at(i).y - row) > 1)
                continue;
            const x = at(i).x;
            if (i < cut ? x > mark : x < mark)
                return true;
        }
        return false;
    }
    // A text input holding text with no caption just above it naming it.
    function uncaptioned(field, texts) {
        const name = field.label !== undefined ? field.label : field.placeholderText;
        if (!name || field.text === undefined || field.text.length === 0 || field.placeholderText === undefined)
            return false;
        const top = field.mapToItem(null, 0, 0).y;
        return !texts.some(text => {
            if (text.text !== name || text.opacity < 0.5)
                return false;
            const bottom = text.mapToItem(null, 0, text.height).y;
            return bottom <= top + 4 && bottom >= top - 40;
        });
    }

    // The problems of one screenful (or one dialog) as sentences.
    function problemsUnder(root, where, box) {
        const problems = [];
        const items = visibleItems(root);
        const controls = [];
        const texts = items.filter(isText);
        for (const item of items) {
            const type = String(item).replace(/(_QMLTYPE)?_?\d*\(.*$/, "");
            if (amountLines.indexOf(type) >= 0 && item.width > 0 && amountParted(item))
                problems.push(where + ": amount parted from its currency " + describe(item));
            for (const line of orderedLines)
                if (item.objectName === line.card)
                    for (const text of visibleItems(item).filter(isText))
                        if (text.width > 0 && text.text.indexOf(line.separator) >= 0 && partsOutOfOrder(text, line.separator))
                            problems.push(where + ": parts out of order " + describe(text));
            if (isControl(item) && item.placeholderText !== undefined && uncaptioned(item, texts))
                problems.push(where + ": filled field without its caption " + describe(item));
            if (isControl(item) && item.width > 0) {
                const ratio = unreadable(item);
                if (ratio !== null)
                    problems.push(where + ": button text contrast " + ratio.toFixed(2) + " " + describe(item));
            }
            if (isText(item) && item.text.length > 0) {
                if (item.truncated && cutByDesign.indexOf(item.objectName) < 0)
                    problems.push(where + ": cut text " + describe(item));
                // Icons are glyphs centred on their box.
                else if (item.size === undefined && item.wrapMode === Text.NoWrap && item.elide === Text.ElideNone && item.width > 0
                         && item.contentWidth > item.width + 1 && !item.fontSizeMode)
                    problems.push(where + ": text wider than its box " + describe(item) + " " + item.contentWidth
                                  + " > " + item.width);
            }
            if (cards.indexOf(item.objectName) >= 0)
                problems.push(...leavers(item, where));
            if (isControl(item) && item.width > 0 && item.height > 0)
                controls.push(item);
        }
        if (box)
            problems.push(...leavers(box, where));
        // Each control's shown part once; pairs compare numbers first and
        // walk the tree only when they overlap.
        const shown = controls.map(shownRect);
        for (let i = 0; i < controls.length; ++i) {
            const a = shown[i];
            if (!a)
                continue;
            // Cut at its side by a clipping row: part of it cannot be seen or
            // pressed. A row that scrolls sideways brings it into view.
            if (a.r - a.x < controls[i].width - 1 && !inSidewaysScroller(controls[i]))
                problems.push(where + ": " + describe(controls[i]) + " hidden in part at its side");
            for (let j = i + 1; j < controls.length; ++j) {
                const b = shown[j];
                if (b && Math.min(a.r, b.r) - Math.max(a.x, b.x) > 1 && Math.min(a.b, b.b) - Math.max(a.y, b.y) > 1
                        && !isAncestor(controls[i], controls[j]) && !isAncestor(controls[j], controls[i]))
                    problems.push(where + ": " + describe(controls[i]) + " overlaps " + describe(controls[j]));
            }
        }
        return problems;
    }

    // Whether `item` lies in a row that scrolls sideways (the narrow
    // window's category chips).
    function inSidewaysScroller(item) {
        for (let a = item.parent; a; a = a.parent)
            if (a.contentWidth !== undefined && a.flickableDirection !== undefined && a.interactive
                    && a.contentWidth > a.width + 1)
                return true;
        return false;
    }

    // Shadows and ripples are drawn around their control on purpose, and what
    // a clipping item inside the box holds cannot show outside it.
    function drawnAround(item, box) {
        for (let a = item; a && a !== box; a = a.parent)
            if (/Ripple|Elevation|Shadow|ShaderEffect/.test(String(a)) || (a !== item && a.clip))
                return true;
        return false;
    }

    // Visible items under `box` that reach outside it.
    function leavers(box, where) {
        const problems = [];
        // A delegate not laid out yet shows nothing.
        if (box.width <= 0 || box.height <= 0)
            return problems;
        for (const item of visibleItems(box)) {
            if (item === box || item.width <= 0 || item.height <= 0)
                continue;
            // Shadows and ripples are drawn around their control on purpose.
            if (drawnAround(item, box))
                continue;
            const p = item.mapToItem(box, 0, 0);
            if (p.x < -1 || p.y < -1 || p.x + item.width > box.width + 1 || p.y + item.height > box.height + 1)
                problems.push(where + ": " + describe(item) + " leaves " + describe(box) + " at "
                              + Math.round(p.x) + "," + Math.round(p.y) + " " + Math.round(item.width) + "x"
                              + Math.round(item.height) + " in " + Math.round(box.width) + "x" + Math.round(box.height));
        }
        return problems;
    }

    // Waits for a frame with everything laid out. A frame is asked for, since
    // a window with nothing new to draw renders none and waitForRendering
    // would sit out its whole timeout.
    function rendered(item) {
        item.Window.window.update();
        waitForRendering(item);
    }

    function settle(app) {
        rendered(app);
        // Loads finish when no spinner runs.
        tryVerify(() => visibleItems(app).every(item => item.running !== true), 10000);
        // Lists create their delegates over a few frames.
        wait(150);
        rendered(app);
    }

    // Opens a popup, checks it whole and inside the window, and closes it.
    function checkDialog(dialog, open, close, where) {
        verify(dialog, where);
        open();
        tryCompare(dialog, "opened", true);
        rendered(testCase);
        const box = dialog.background.parent;
        const problems = problemsUnder(box, where + " " + dialog.objectName, box);
        const p = box.mapToItem(null, 0, 0);
        if (p.x < -1 || p.y < -1 || p.x + box.width > testCase.width + 1 || p.y + box.height > testCase.height + 1)
            problems.push(where + ": " + dialog.objectName + " leaves the window");
        if (dialog.footer)
            problems.push(...actionsCovered(dialog, where));
        close();
        tryCompare(dialog, "visible", false);
        return problems;
    }

    // A message shown over an open dialog must leave its actions in sight.
    function actionsCovered(dialog, where) {
        const problems = [];
        const bar = findChild(messageHost, "shortMessage");
        Messages.show("A message long enough to take a few lines on a narrow window, as an error does", Outcome.Failure);
        tryCompare(bar, "opened", true);
        const m = bar.background.mapToItem(null, 0, 0);
        for (const action of visibleItems(dialog.footer).filter(isControl)) {
            const a = action.mapToItem(null, 0, 0);
            if (Math.min(a.x + action.width, m.x + bar.width) - Math.max(a.x, m.x) > 1
                    && Math.min(a.y + action.height, m.y + bar.height) - Math.max(a.y, m.y) > 1)
                problems.push(where + ": the message covers " + describe(action) + " of " + dialog.objectName);
        }
        bar.close();
        tryCompare(bar, "visible", false);
        return problems;
    }

    function pageDialogs(app, page, index, where) {
        let problems = [];
        if (index === 1) {
            // Rows are passed by index; the cards on show say which row is what.
            const cards = visibleItems(page).filter(item => item.objectName === "productCardDesktop"
                                                            || item.objectName === "productCardMobile");
            verify(cards.length > 1, where + " shows too few product cards");
            const product = cards[1].index;
            let part = cards[0].index;
            for (const card of cards)
                if (card.sellsForRepair && card.canSell)
                    part = card.index;
            const named = n => findChild(page, n);
            problems = problems.concat(checkDialog(findChild(page, "productDialog"), () => page.openProductDialog(product),
                                                   () => findChild(page, "productDialog").close(), where));
            problems = problems.concat(checkDialog(named("sellDialog"), () => page.openSell(part),
                                                   () => named("sellDialog").close(), where));
            problems = problems.concat(checkDialog(named("repairDialog"), () => page.openSellForRepair(part),
                                                   () => named("repairDialog").close(), where));
            problems = problems.concat(checkDialog(named("deleteDialog"), () => page.openDelete(product),
                                                   () => named("deleteDialog").close(), where));
        } else if (index === 2) {
            const state = page.screenState;
            let paying = 0, refunding = 0;
            for (const card of visibleItems(page).filter(item => item.objectName === "repairCard")) {
                if (card.canAddPayment)
                    paying = card.index;
                if (card.canRefund)
                    refunding = card.index;
            }
            const flows = [["repairDialog", () => state._showRepairDialog(0)],
                           ["paymentDialog", () => state._addPayment(paying)],
                           ["refundDialog", () => state._refundMoney(refunding)],
                           ["deleteDialog", () => state._deleteRepair(0)]];
            for (const flow of flows)
                problems = problems.concat(checkDialog(findChild(page, flow[0]), flow[1], () => state._closeDialog(state.dialog), where));
        } else if (index === 4) {
            const card = visibleItems(page).find(item => item.objectName === "saleCard");
            verify(card, where + " has no sale card");
            const dialog = findChild(page, "returnDialog");
            problems = problems.concat(checkDialog(dialog, () => card.returnRequested(), () => dialog.close(), where));
        }
        return problems;
    }

    function test_wholeWindow_data() {
        const rows = [];
        languages.forEach((language, li) => {
            const passes = [];
            widths.forEach((w, wi) => {
                for (const dark of [false, true]) {
                    // Arabic (the tallest lines) at every width; French (the
                    // longest words) and English at the two breakpoints' edges
                    // that are most crowded; themes alternate.
                    const chosen = (language === "ar" || w === 1024 || w === 360) && dark === ((wi + li) % 2 === 1);
                    if (everyCombination || chosen)
                        passes.push({ tag: w + " " + language + (dark ? " dark" : " light"), width: w, dark: dark });
                }
            });
            // Arabic's many widths as two rows, the wide and the narrow
            // windows: ctest runs them on two cores at once.
            if (language === "ar") {
                rows.push({ tag: "ar_wide", language: language, passes: passes.filter(p => p.width >= 800) });
                rows.push({ tag: "ar_narrow", language: language, passes: passes.filter(p => p.width < 800) });
            } else {
                rows.push({ tag: language, language: language, passes: passes });
            }
        });
        return rows;
    }

    // The window at one pass's width and theme.
    function showAt(app, pass) {
        testCase.width = pass.width;
        testCase.height = 800;
        testCase.Window.window.width = pass.width;
        testCase.Window.window.height = 800;
        tryCompare(testCase.Window.window, "width", pass.width);
        if (app) {
            app.windowWidth = pass.width;
            app.isDarkMode = pass.dark;
        }
        if (Theme.dark !== pass.dark) {
            Theme.dark = pass.dark;
            // The colours blend from one theme to the other for a moment.
            wait(300);
        }
    }

    function test_wholeWindow(data) {
        const first = data.passes[0];
        showAt(null, first);
        const app = createTemporaryObject(mainApp, testCase, { windowWidth: first.width, locale: data.language,
                                              isDarkMode: first.dark });
        I18n.language = data.language;
        let problems = [];
        for (let index = 0; index < 6; ++index) {
            app._selectedIndex = index;
            for (const pass of data.passes) {
                showAt(app, pass);
                settle(app);
                const page = app.pageItem;
                verify(page, pass.tag + " page " + index);
                const where = pass.tag + " page " + index;
                // Open cards show their details and actions too.
                if (index === 2) {
                    for (const card of visibleItems(page).filter(item => item.objectName === "repairCard").slice(0, 3))
                        card.expanded = true;
                    settle(app);
                }
                problems = problems.concat(problemsUnder(app, where));
                problems = problems.concat(pageDialogs(app, page, index, where));
            }
        }
        for (const pass of data.passes) {
            showAt(app, pass);
            settle(app);
            problems = problems.concat(checkDialog(app._languageDialog(), () => app._showLanguageMenu(),
                                                   () => app._languageDialog().close(), pass.tag));
            problems = problems.concat(checkDialog(app._passwordDialog(), () => app._showPasswordDialog(() => {}),
                                                   () => app._passwordDialog().close(), pass.tag));
            if (app.layout !== Theme.Wide) {
                problems = problems.concat(checkDialog(app.drawer, () => app.drawer.open(), () => app.drawer.close(), pass.tag));
            }
        }
        for (const problem of problems)
            console.log(problem);
        verify(problems.length === 0, problems.length + " problems:\n" + problems.slice(0, 25).join("\n"));
    }
}
