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
        function test_scanOpensTheSellDialog_data() {
            return [
                { tag: "keys 10 ms apart", delay: 10, opens: true },
                { tag: "keys 150 ms apart", delay: 150, opens: false }
            ];
        }
        function test_scanOpensTheSellDialog(data) {
            I18n.language = "en";
            const app = createTemporaryObject(mainApp, test);
            waitForRendering(app);
            app.forceActiveFocus();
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
                dialog.texts = { title: "t", lines: texts };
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
                    properties: { texts: { title: "بيع هاتف", lines: ["الربح الصافي: " + Amounts.format(-100, AmountFormat.Text, true)] } },
                    line: "confirmLine"
                }];
        }
        function test_lossKeepsItsMinusBeforeTheFigures(data) {
            const card = createTemporaryObject(data.component, root, data.properties);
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
