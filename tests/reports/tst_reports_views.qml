import QtQuick
import QtTest
import Tellivan

// What only the report views show: the card grid's breakpoint, the figures on
// the cards, masking on the spot, and the period title row.
TestCase {
    id: testCase

    name: "ReportsViews"
    when: windowShown
    visible: true
    width: 1280
    height: 800

    Component {
        id: dashboardComponent

        DashboardScreen {
            width: 1280
            height: 800
            locale: "en"
        }
    }

    Component {
        id: profitsComponent

        ProfitsScreen {
            width: 1280
            height: 800
            locale: "en"
        }
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    function init() {
        I18n.language = "en";
    }

    function cleanup() {
        PrivacyMode.hideProfits = false;
        I18n.language = "ar";
    }

    function loadedDashboard(width) {
        const screen = createTemporaryObject(dashboardComponent, testCase, {
            "windowWidth": width
        });
        const card = findChild(screen, "productsCard");
        tryVerify(() => card.visible && card.value === "5");
        return screen;
    }

    function test_cardGridBreakpoint_data() {
        return [{
                "tag": "1023 wide",
                "width": 1023,
                "columns": 2
            }, {
                "tag": "1024 wide",
                "width": 1024,
                "columns": 4
            }];
    }

    function test_cardGridBreakpoint(data) {
        const screen = loadedDashboard(data.width);
        compare(findChild(screen, "summaryGrid").columns, data.columns);
    }

    function test_dashboardCardsMaskMoneyButNotCounts() {
        const screen = loadedDashboard(1280);
        compare(findChild(screen, "activeRepairsCard").value, "2");
        compare(findChild(screen, "todayProfitCard").value, "\u20661000.00\u2069");
        compare(findChild(screen, "todayRevenueCard").value, "\u20662500.00\u2069");

        PrivacyMode.hideProfits = true;
        compare(findChild(screen, "todayProfitCard").value, "********");
        compare(findChild(screen, "todayRevenueCard").value, "********");
        compare(findChild(screen, "productsCard").value, "5");
        compare(findChild(screen, "activeRepairsCard").value, "2");
    }

    // Every item under `root` named `name`, depth first.
    function named(root, name, out) {
        out = out || [];
        if (root.objectName === name)
            out.push(root);
        for (let i = 0; i < root.children.length; ++i)
            named(root.children[i], name, out);
        return out;
    }

    function shown(root, name) {
        return named(root, name).filter(item => item.visible);
    }

    // The hour of today's sale has its bar and a tap shows its amounts;
    // hiding the profits takes away the line and the amount axis, masks the
    // profit's legend and the tapped bar's amounts, and leaves the bars.
    function test_chartShowsABarsAmountsAndHidesTheProfit() {
        const screen = createTemporaryObject(profitsComponent, testCase);
        const chart = findChild(screen, "chartCard");
        tryVerify(() => chart.visible && shown(chart, "productBar").length === 1);
        const area = findChild(chart, "chartArea");
        compare(area.Accessible.name, "Revenue and profit chart");
        verify(area.Accessible.description.indexOf("2500.00") >= 0, area.Accessible.description);
        verify(shown(chart, "profitPoint").length === 24);
        verify(shown(chart, "amountTick").length >= 3);

        // The chart lies below the figures: scroll the page to its end.
        let page = chart.parent;
        while (page.contentY === undefined)
            page = page.parent;
        // (again, until the figures have settled the page's height).
        tryVerify(() => {
            page.contentY = page.contentHeight - page.height;
            const bar = shown(chart, "productBar")[0];
            return bar && bar.mapToItem(null, 0, bar.height).y <= testCase.height;
        });
        const bar = shown(chart, "productBar")[0];
        mouseClick(bar.parent, bar.parent.width / 2, bar.parent.height - 2);
        const details = findChild(chart, "barDetails");
        verify(details.visible);
        // The box holds its lines, every one of them at full width.
        tryVerify(() => {
            const lines = shown(details, "barDetailsLine");
            return lines.length === 4 && lines.every(line => line.width >= line.implicitWidth - 1
                                                             && line.y + line.height <= details.height);
        });
        verify(details.Accessible.name.indexOf("2500.00") >= 0, details.Accessible.name);
        verify(details.Accessible.name.indexOf("1000.00") >= 0, details.Accessible.name);

        // The keyboard steps through the same bars: the arrows go to the
        // ends, Escape lets go.
        area.forceActiveFocus();
        keyClick(Qt.Key_End);
        tryVerify(() => details.visible && details.Accessible.name.indexOf("23:00") >= 0, 5000, details.Accessible.name);
        keyClick(Qt.Key_Right);
        verify(details.Accessible.name.indexOf("23:00") >= 0, details.Accessible.name);
        keyClick(Qt.Key_Home);
        verify(details.Accessible.name.indexOf("00:00") >= 0, details.Accessible.name);
        keyClick(Qt.Key_Escape);
        verify(!details.visible);
        mouseClick(bar.parent, bar.parent.width / 2, bar.parent.height - 2);

        PrivacyMode.hideProfits = true;
        compare(shown(chart, "profitPoint").length, 0);
        compare(shown(chart, "amountTick").length, 0);
        compare(shown(chart, "productBar").length, 1);
        verify(findChild(chart, "profitLegend").children[1].text.endsWith("********"));
        verify(details.Accessible.name.indexOf("1000.00") < 0, details.Accessible.name);
        verify(details.Accessible.name.indexOf("2500.00") < 0, details.Accessible.name);
    }

    // The low-stock card asks the shell for the products page; the month's
    // best seller shows its units always and its takings only unmasked.
    function test_stockCards() {
        const screen = loadedDashboard(1280);
        const requests = createTemporaryObject(spyComponent, testCase, { target: screen, signalName: "lowStockRequested" });
        mouseClick(findChild(screen, "lowStockCard"));
        compare(requests.count, 1);

        // The stock cards fill in after the figures.
        const best = findChild(screen, "bestSellersCard");
        tryVerify(() => shown(best, "productName").length === 1);
        const names = shown(best, "productName");
        const row = names[0].parent.parent;
        compare(row.unitsText, "1");
        verify(row.revenueText.indexOf("2500.00") >= 0);
        PrivacyMode.hideProfits = true;
        compare(row.revenueText, "********");
        compare(row.unitsText, "1");
    }

    function test_profitsPeriodButtonsAndArrows() {
        const screen = createTemporaryObject(profitsComponent, testCase);
        const total = findChild(screen, "totalProfitCard");
        tryVerify(() => total.visible);
        compare(total.value, "\u20661000.00 د.ج\u2069");
        const title = findChild(screen, "periodTitle");
        verify(title.Accessible.name.startsWith("Daily "));

        mouseClick(findChild(screen, "monthlyButton"));
        tryVerify(() => total.visible && total.value !== "\u20661000.00 د.ج\u2069");
        const month = title.Accessible.name;
        mouseClick(findChild(screen, "previousPeriodButton"));
        tryVerify(() => title.Accessible.name !== month);
        verify(title.Accessible.name.startsWith("Monthly "));

        mouseClick(findChild(screen, "lifetimeButton"));
        tryVerify(() => !findChild(screen, "periodTitleRow").visible);
        PrivacyMode.hideProfits = true;
        compare(total.value, "********");
    }

    // A figure's box is the one of its text at the width it ends with,
    // whichever widths the page passed through on the way: a wrapped figure
    // neither keeps the height of a narrower moment nor is cut. The window's
    // width changes first, then the column count, as when the owner resizes
    // it; each check follows the frame drawn.
    function test_figuresFollowTheirLastWidth_data() {
        return [{ tag: "dashboard", component: dashboardComponent, cards: ["todayProfitCard", "todayRevenueCard"],
                  boxes: ["productsCard", "activeRepairsCard", "todayProfitCard", "todayRevenueCard", "reportCard"] },
                { tag: "profits", component: profitsComponent, cards: ["totalProfitCard"],
                  boxes: ["figureCard", "totalProfitCard"] }];
    }

    function test_figuresFollowTheirLastWidth(data) {
        const screen = createTemporaryObject(data.component, testCase, { "windowWidth": 1280 });
        const first = findChild(screen, data.cards[0]);
        tryVerify(() => first.visible && first.value.length > 0);
        // Amounts that wrap on the narrowest window.
        for (const name of data.cards)
            findChild(screen, name).value = "\u206612345678901234.00 د.ج\u2069";
        let wrapped = 0;
        for (const width of [360, 1280, 300, 1024, 400, 800, 1280]) {
            screen.width = width;
            testCase.Window.window.update();
            waitForRendering(screen);
            screen.windowWidth = width;
            testCase.Window.window.update();
            waitForRendering(screen);
            for (const figure of shown(screen, "figure").filter(item => item.availableWidth !== undefined)) {
                const text = findChild(figure, "figureText");
                const where = width + " " + figure.text + ": " + figure.width + "x" + figure.height + " for "
                        + text.contentWidth + "x" + text.implicitHeight + " in " + text.lineCount + " lines";
                verify(Math.abs(figure.height - text.implicitHeight) <= 1, where);
                verify(text.contentWidth <= figure.width + 1, where);
                if (text.lineCount > 1)
                    ++wrapped;
            }
            // Each card is as tall as its contents, or as the tallest card
            // beside it.
            let boxes = [];
            for (const name of data.boxes)
                boxes = boxes.concat(shown(screen, name));
            for (const box of boxes) {
                const row = boxes.filter(other => other.y === box.y && other.parent === box.parent);
                const tallest = Math.max(...row.map(other => other.implicitHeight));
                verify(Math.abs(box.height - tallest) <= 1, width + " " + box.objectName + ": " + box.height + " for " + tallest);
            }
        }
        verify(wrapped > 0, "no figure wrapped");
    }
}
