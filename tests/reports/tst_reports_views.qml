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
}
