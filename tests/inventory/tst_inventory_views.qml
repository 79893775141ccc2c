import QtQuick
import QtTest
import Tellivan

Item {
    id: root

    width: 1100
    height: 800

    Component {
        id: productsScreen
        ProductsScreen {}
    }
    Component {
        id: mainApp
        MainApp {
            width: 1100
            height: 800
        }
    }
    Component {
        id: gridCard
        ProductCard {
            width: 260
        }
    }
    Component {
        id: saleCard
        SaleCard {
            width: 400
        }
    }
    Component {
        id: soldScreen
        SoldProductsScreen {}
    }
    Component {
        id: confirmDialog
        ConfirmDialog {}
    }
    // Lays a line's text out again to find where its characters are drawn.
    TextEdit {
        id: measure
        width: 2000
        opacity: 0
        textFormat: TextEdit.PlainText
    }

    TestCase {
        id: test

        function init() {
            I18n.language = "ar";
        }
        function visibleNamed(item, name, found) {
            found = found || [];
            if (!item)
                return found;
            if (item.objectName === name && item.visible)
                found.push(item);
            const kids = [];
            const children = item.children || [];
            for (let i = 0; i < children.length; ++i)
                kids.push(children[i]);
            // A view's delegates hang under its content item.
            if (item.contentItem && kids.indexOf(item.contentItem) < 0)
                kids.push(item.contentItem);
            for (const kid of kids)
                visibleNamed(kid, name, found);
            return found;
        }
        function loadedScreen(windowWidth, pageWidth) {
            const screen = createTemporaryObject(productsScreen, root, {
                "width": pageWidth || Math.min(windowWidth, root.width),
                "height": 800,
                "windowWidth": windowWidth,
                "locale": "en"
            });
            I18n.language = "en";
            tryVerify(() => !screen.screenState.isLoading && screen.screenState.count === 3);
            return screen;
        }
        function cardOf(screen, cardName, productName) {
            const cards = visibleNamed(screen, cardName);
            for (const c of cards)
                if (c.name === productName)
                    return c;
            return null;
        }

        name: "ProductsScreenViews"
        when: windowShown
        visible: true
        anchors.fill: parent

        function test_layoutByWidth_data() {
            return [
                { tag: "1024 wide", width: 1024, columns: 4, card: "productCardDesktop" },
                // The side menu takes 280 of a 1024 window: the page's own width counts.
                { tag: "1024 window beside the side menu", width: 1024, pageWidth: 744, columns: 3, card: "productCardDesktop" },
                { tag: "1023 wide", width: 1023, columns: 3, card: "productCardDesktop" },
                { tag: "600 wide", width: 600, columns: 3, card: "productCardDesktop" },
                { tag: "599 wide", width: 599, columns: 1, card: "productCardMobile" }
            ];
        }
        function test_layoutByWidth(data) {
            const screen = loadedScreen(data.width, data.pageWidth);
            tryVerify(() => visibleNamed(screen, data.card).length === 3);
            const other = data.card === "productCardDesktop" ? "productCardMobile" : "productCardDesktop";
            compare(visibleNamed(screen, other).length, 0);
            if (data.columns > 1) {
                const grid = visibleNamed(screen, "productGrid")[0];
                // The cells fill the grid but for the scroll bar's own strip.
                const bar = findChild(screen, "productGridBar");
                verify(bar.width > 0);
                fuzzyCompare(grid.cellWidth * data.columns + grid.gap * (data.columns - 1), grid.width - bar.width, data.columns);
                // Each card takes its cell's width. The three cards share a
                // row, whose height is the 0.9 shape where every card's content
                // fits and the tallest card's otherwise; no card is cut.
                const card = cardOf(screen, data.card, "A phone");
                tryVerify(() => Math.abs(card.width - grid.cellWidth) < 1, 2000, card.width + " " + grid.cellWidth);
                let tallest = card.width / 0.9;
                for (const name of ["A phone", "B part", "C part"])
                    tallest = Math.max(tallest, cardOf(screen, data.card, name).implicitHeight);
                for (const name of ["A phone", "B part", "C part"])
                    fuzzyCompare(cardOf(screen, data.card, name).height, tallest, 1);
                // The profit shows on the grid card only.
                verify(visibleNamed(card, "profitLine").length === 1);
            } else {
                compare(visibleNamed(screen, "productGrid").length, 0);
            }
            compare(visibleNamed(screen, "pagingBar").length, 1);
        }

        function test_cardButtons_data() {
            return [
                { tag: "grid", width: 1024, card: "productCardDesktop" },
                { tag: "list", width: 500, card: "productCardMobile" }
            ];
        }
        function test_cardButtons(data) {
            const screen = loadedScreen(data.width);
            tryVerify(() => cardOf(screen, data.card, "B part") !== null);
            const empty = cardOf(screen, data.card, "B part");
            compare(visibleNamed(empty, "sellButton")[0].enabled, false);
            compare(visibleNamed(empty, "sellForRepairButton")[0].enabled, false);
            compare(visibleNamed(empty, "editButton")[0].enabled, true);
            compare(visibleNamed(empty, "deleteButton")[0].enabled, true);

            const part = cardOf(screen, data.card, "C part");
            compare(visibleNamed(part, "sellButton")[0].enabled, true);
            compare(visibleNamed(part, "sellForRepairButton")[0].enabled, true);

            const phone = cardOf(screen, data.card, "A phone");
            compare(visibleNamed(phone, "sellForRepairButton").length, 0);
            compare(visibleNamed(phone, "sellButton")[0].Accessible.name, I18n.t("sell"));
        }

        // A scanner types fast and ends with Enter: anywhere in the window
        // (no text field focused) it takes the owner to the product's sell
        // dialog. The same keys typed by a person do nothing.
        // Into the focused search field, the same keys (a scan, or typed
        // fast enough for Enter to come while the name searches run) open
        // the dialog as well.
        function test_scanOpensTheSellDialog_data() {
            return [
                { tag: "keys 10 ms apart", delay: 10, opens: true },
                { tag: "keys 150 ms apart", delay: 150, opens: false },
                { tag: "into the search, 10 ms apart", delay: 10, opens: true, focused: true },
                { tag: "into the search, 40 ms apart", delay: 40, opens: true, focused: true },
                { tag: "into the search, 80 ms apart", delay: 80, opens: true, focused: true }
            ];
        }
        function test_scanOpensTheSellDialog(data) {
            I18n.language = "en";
            const app = createTemporaryObject(mainApp, test);
            waitForRendering(app);
            app.forceActiveFocus();
            if (data.focused) {
                app._select(1);
                tryVerify(() => app.pageItem && findChild(app.pageItem, "searchField") !== null);
                const page = app.pageItem;
                tryVerify(() => !page.screenState.isLoading && page.screenState.count === 3);
                findChild(page, "searchField").forceActiveFocus();
            }
            // keyClick's delay argument does not space the key presses in
            // time here; the detector reads the time between them.
            for (const c of "BAR100001") {
                keyClick(c);
                wait(data.delay);
            }
            keyClick(Qt.Key_Return);
            if (!data.opens) {
                wait(300);
                compare(app._selectedIndex, 0);
                return;
            }
            tryVerify(() => app.pageItem && app.pageItem.screenState !== undefined
                      && findChild(app.pageItem, "sellDialog") !== null);
            const dialog = findChild(app.pageItem, "sellDialog");
            tryVerify(() => dialog.opened);
            verify(dialog.title.indexOf("C part") >= 0, dialog.title);
            compare(findChild(app.pageItem, "searchField").text, "BAR100001");
            dialog.close();
            tryVerify(() => !dialog.opened);
        }

        // Under an Arabic layout a scan types Arabic letters: the search
        // shows the code its keys spell, found or not, and a new product
        // takes that code.
        function test_scanUnderAnArabicLayoutShowsTheKeys_data() {
            return [
                { tag: "known code", text: "لاشق100001", keys: "BAR100001", sells: true },
                { tag: "unknown code", text: "لإ/{-00012", keys: "TLV-00012", sells: false }
            ];
        }
        function test_scanUnderAnArabicLayoutShowsTheKeys(data) {
            const screen = loadedScreen(1024);
            screen.actOnScan(data.text, data.keys);
            compare(findChild(screen, "searchField").text, data.keys);
            if (data.sells) {
                const sell = findChild(screen, "sellDialog");
                tryVerify(() => sell.opened);
                verify(sell.title.indexOf("C part") >= 0, sell.title);
                sell.close();
                tryVerify(() => !sell.opened);
                return;
            }
            const banner = findChild(screen, "barcodeNotFound");
            tryVerify(() => banner.visible);
            verify(findChild(screen, "barcodeNotFoundText").text.indexOf(data.keys) >= 0);
            mouseClick(findChild(screen, "addWithBarcodeButton"));
            const dialog = findChild(screen, "productDialog");
            tryVerify(() => dialog.opened);
            compare(findChild(dialog.contentItem, "barcodeField").text, data.keys);
            dialog.close();
            tryVerify(() => !dialog.opened);
        }

        // The search's placeholder reads at 4.5:1 at least on the page, in
        // both themes.
        function test_placeholderContrast_data() {
            return [{ tag: "light", dark: false }, { tag: "dark", dark: true }];
        }
        function test_placeholderContrast(data) {
            const screen = loadedScreen(1024);
            const field = findChild(screen, "searchField");
            Theme.dark = data.dark;
            try {
                const luminance = c => {
                    const lin = v => v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4);
                    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
                };
                const a = luminance(field.placeholderTextColor);
                const b = luminance(Theme.surface);
                const ratio = (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
                verify(field.placeholderTextColor.a === 1, "an opaque colour");
                verify(ratio >= 4.5, "contrast " + ratio.toFixed(2));
            } finally {
                Theme.dark = false;
            }
        }

        // The labels dialog says what it will print: the card's product by
        // name, or how many products are shown (on every page).
        function test_labelsDialogNamesWhatItPrints_data() {
            return [
                { tag: "a card's labels", button: "card", subject: () => I18n.t("labels_for_product").arg("C part") },
                { tag: "the products shown", button: "filteredLabelsButton", subject: () => I18n.t("labels_for_shown").arg(3) }
            ];
        }
        function test_labelsDialogNamesWhatItPrints(data) {
            const screen = loadedScreen(1024);
            tryVerify(() => cardOf(screen, "productCardDesktop", "C part") !== null);
            if (data.button === "card")
                cardOf(screen, "productCardDesktop", "C part").printLabels();
            else
                mouseClick(findChild(screen, data.button));
            const dialog = findChild(screen, "labelsDialog");
            tryVerify(() => dialog.opened);
            const subject = findChild(dialog.contentItem, "labelsSubject");
            verify(subject.visible);
            compare(subject.text, data.subject());
            dialog.close();
            tryVerify(() => !dialog.opened);
        }

        // Ticking a sale neither moves the cards nor covers one: the second
        // card's box stays under the finger, and so does the list's foot.
        function test_tickingASaleMovesNothing_data() {
            return [{ tag: "400 window", width: 368 }, { tag: "1024 window", width: 744 }];
        }
        function test_tickingASaleMovesNothing(data) {
            I18n.language = "fr";
            const screen = createTemporaryObject(soldScreen, root, { "width": data.width, "height": 640 });
            tryVerify(() => !screen.screenState.isLoading && screen.screenState.count === 6);
            const list = findChild(screen, "saleList");
            tryVerify(() => visibleNamed(list, "saleCard").length >= 2);
            waitForRendering(screen);
            const cards = visibleNamed(list, "saleCard").sort((a, b) => a.y - b.y);
            const second = cards[1].productName;
            // The second card's box, found again each time by its sale.
            const boxOf = () => visibleNamed(visibleNamed(list, "saleCard").find(c => c.productName === second), "saleCheck")[0];
            const place = () => boxOf().mapToItem(screen, boxOf().width / 2, boxOf().height / 2);
            const before = place();
            const listFoot = list.mapToItem(screen, 0, list.height).y;
            // The first tick as the card's box reports it (a click can be
            // lost on a busy machine; the second one below must land).
            cards[0].checkToggled();
            tryCompare(screen.screenState, "checkedCount", 1);
            const bar = findChild(screen, "checkedBar");
            tryVerify(() => bar.visible);
            waitForRendering(screen);
            compare(place().y, before.y);
            compare(list.mapToItem(screen, 0, list.height).y, listFoot);
            verify(bar.mapToItem(screen, 0, 0).y >= listFoot, "the bar lies below the list");
            mouseClick(boxOf());
            tryCompare(screen.screenState, "checkedCount", 2);
            screen.screenState.clearChecked();
        }

        // A narrow card gives the name and the amounts its width: the
        // buttons go under the text, an amount keeps its currency on its
        // line. A wide card keeps them beside the text.
        function test_saleCardLaysOutForItsWidth_data() {
            return [{ tag: "400 window", width: 368, narrow: true }, { tag: "wide", width: 700, narrow: false }];
        }
        function test_saleCardLaysOutForItsWidth(data) {
            const card = createTemporaryObject(saleCard, root, {
                "width": data.width,
                "productName": "Écran LCD d'origine avec cadre pour Samsung Galaxy A52 noir",
                "priceLine": "السعر: " + Amounts.format(1250000, AmountFormat.Text, true),
                "profitLine": "الربح: " + Amounts.format(250000, AmountFormat.TwoDecimals, true),
                "repairLine": "", "timeLine": "الوقت: 10:00", "isForRepair": false, "checked": false
            });
            waitForRendering(card);
            const name = findChild(card, "saleName");
            const actions = findChild(card, "saleActions");
            const nameBox = name.mapToItem(card, 0, 0, name.width, name.height);
            const actionsBox = actions.mapToItem(card, 0, 0, actions.width, actions.height);
            if (data.narrow) {
                verify(name.width >= card.availableWidth * 0.6, "name " + name.width + " of " + card.availableWidth);
                verify(name.lineCount <= 3, name.lineCount + " lines");
                verify(actionsBox.y >= nameBox.y + nameBox.height, "the buttons under the text");
            } else {
                verify(actionsBox.x >= nameBox.x + nameBox.width, "the buttons beside the text");
            }
            compare(findChild(card, "priceLine").lineCount, 1);
            compare(findChild(card, "profitLine").lineCount, 1);
        }

        // On a narrow window the chips keep to one line that scrolls, the
        // chosen one in view; wider, they wrap and all show.
        function test_chipsOnANarrowWindow_data() {
            return [{ tag: "400 window, French", width: 368, oneLine: true },
                    { tag: "1024 window, French", width: 744, oneLine: false }];
        }
        function test_chipsOnANarrowWindow(data) {
            const screen = loadedScreen(data.width + 32, data.width);
            I18n.language = "fr";
            const view = findChild(screen, "chipsView");
            const all = findChild(screen, "chip_all");
            const low = findChild(screen, "chip_low_stock");
            waitForRendering(screen);
            if (!data.oneLine) {
                verify(view.contentWidth <= view.width + 1);
                return;
            }
            compare(view.height, all.height);
            compare(low.y, all.y);
            verify(view.contentWidth > view.width, "French chips are wider than the row");
            screen.screenState.selectCategory("low_stock");
            tryVerify(() => low.x >= view.contentX - 1 && low.x + low.width <= view.contentX + view.width + 1);
            screen.screenState.selectCategory("all");
            tryVerify(() => view.contentX <= 1);
        }

        // While profits are hidden, the export asks for the password under
        // its own title and says why; Enter in the field confirms.
        function test_exportSaysWhyItAsksForThePassword() {
            const screen = loadedScreen(1024);
            PrivacyMode.hideProfits = true;
            try {
                findChild(screen, "exportProductsItem").triggered();
                const dialog = findChild(screen, "exportPasswordDialog");
                tryVerify(() => dialog.opened);
                compare(dialog.title, I18n.t("export_password_title"));
                const reason = findChild(dialog.contentItem, "passwordReason");
                verify(reason.visible);
                compare(reason.text, I18n.t("export_password_reason"));
                for (const c of "1234")
                    keyClick(c);
                keyClick(Qt.Key_Return);
                tryVerify(() => !dialog.visible);
                const save = findChild(screen, "exportSaveDialog");
                tryVerify(() => save.visible);
                save.close();
            } finally {
                PrivacyMode.hideProfits = false;
            }
        }

        function test_searchKeepsFocusWhileTheListReloads() {
            const screen = loadedScreen(1024);
            const field = visibleNamed(screen, "searchField")[0];
            field.forceActiveFocus();
            keyClick(Qt.Key_C);
            keyClick(Qt.Key_Space);
            tryVerify(() => !screen.screenState.isLoading && screen.screenState.count === 1);
            verify(field.activeFocus);
            compare(field.text, "c ");
            compare(screen.screenState.searchQuery, "c ");
            compare(screen.screenState.currentPage, 0);
        }

        // The card's button passes its row; the dialog speaks of that product.
        // Its lines then change while it is shown, as they do between openings.
        function test_sellDialogFollowsTheRowAndItsLinesChangeWhileShown() {
            const screen = loadedScreen(1024);
            tryVerify(() => cardOf(screen, "productCardDesktop", "C part") !== null);
            const card = cardOf(screen, "productCardDesktop", "C part");
            mouseClick(visibleNamed(card, "sellButton")[0]);
            const dialog = findChild(screen, "sellDialog");
            tryVerify(() => dialog.opened);
            verify(dialog.title.indexOf("C part") >= 0, dialog.title);
            const lines = () => visibleNamed(dialog.contentItem, "confirmLine");
            tryVerify(() => lines().length === 3);

            for (const texts of [["one"], ["one", "two", "three", "four"], []]) {
                const next = dialog.texts;
                next.title = "t";
                next.lines = texts;
                dialog.texts = next;
                tryVerify(() => lines().length === texts.length);
                waitForRendering(dialog.contentItem);
                for (let i = 0; i < texts.length; ++i)
                    compare(lines()[i].text, texts[i]);
            }
            dialog.close();
            tryVerify(() => !dialog.opened);
        }

        // A loss on an Arabic card or in the sell dialog keeps its minus in
        // front of the figures, as the repair cards and the profits screen
        // show it.
        function test_lossKeepsItsMinusBeforeTheFigures_data() {
            return [{
                    tag: "grid card profit",
                    component: gridCard,
                    properties: { name: "هاتف", quantityText: "1", priceText: Amounts.format(500, AmountFormat.Whole, true),
                                  profitText: Amounts.format(-500, AmountFormat.Whole, true), canSell: true, sellsForRepair: false }
                }, {
                    tag: "sold card profit",
                    component: saleCard,
                    properties: { productName: "هاتف", priceLine: "السعر: " + Amounts.format(500, AmountFormat.Text, true),
                                  profitLine: "الربح: " + Amounts.format(-500, AmountFormat.TwoDecimals, true), repairLine: "", timeLine: "الوقت: 10:00",
                                  isForRepair: false, checked: false }
                }, {
                    tag: "sell dialog net profit",
                    component: confirmDialog,
                    properties: {},
                    // The dialog's typed texts are filled in once it exists.
                    texts: { title: "بيع هاتف", lines: ["الربح الصافي: " + Amounts.format(-100, AmountFormat.Text, true)] },
                    line: "confirmLine"
                }];
        }
        function test_lossKeepsItsMinusBeforeTheFigures(data) {
            const card = createTemporaryObject(data.component, root, data.properties);
            if (data.texts) {
                const texts = card.texts;
                texts.title = data.texts.title;
                texts.lines = data.texts.lines;
                card.texts = texts;
            }
            let line;
            if (data.line) {
                card.open();
                tryVerify(() => card.opened);
                line = visibleNamed(card.contentItem, data.line)[0];
            } else {
                line = visibleNamed(card, "profitLine")[0];
            }
            verify(line);
            const shown = line.text.replace(/<[^>]*>/g, "").replace(/&lt;/g, "<").replace(/&gt;/g, ">")
                .replace(/&amp;/g, "&");
            measure.font = line.font;
            measure.text = shown;
            const minus = shown.indexOf("-");
            const firstDigit = shown.search(/[0-9]/);
            // The right edges of the minus and of the first digit: the
            // position before the minus is also the amount's isolate's edge.
            const minusX = measure.positionToRectangle(minus + 1).x;
            const digitX = measure.positionToRectangle(firstDigit + 1).x;
            verify(minusX < digitX, "minus at " + minusX + ", first digit ends at " + digitX + ": " + shown);
        }

        // A screen reader reads the sentence of a coloured amount line, never its markup.
        function test_amountLinesReadAsPlainText_data() {
            return [{ tag: "grid", width: 1024, card: "productCardDesktop" }, { tag: "list", width: 500, card: "productCardMobile" }];
        }
        function test_amountLinesReadAsPlainText(data) {
            const screen = loadedScreen(data.width);
            tryVerify(() => cardOf(screen, data.card, "A phone") !== null);
            const card = cardOf(screen, data.card, "A phone");
            const lines = [];
            const walk = item => {
                if (item.textFormat === Text.StyledText && item.visible)
                    lines.push(item);
                for (let i = 0; i < item.children.length; ++i)
                    walk(item.children[i]);
            };
            walk(card);
            verify(lines.length >= 1);
            for (const line of lines) {
                verify(line.text.indexOf("<") >= 0);
                compare(line.Accessible.name, line.label + line.amount);
                verify(line.Accessible.name.indexOf("<") < 0, line.Accessible.name);
                compare(line.Accessible.role, Accessible.StaticText);
            }
            compare(lines[0].Accessible.name, I18n.t("selling_price") + ": " + Amounts.format(200, AmountFormat.Whole, true));
        }
    }
}
