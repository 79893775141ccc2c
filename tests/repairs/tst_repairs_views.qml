import QtQuick
import QtQuick.Controls
import QtTest
import Tellivan

Item {
    id: root

    width: 800
    height: 800

    Component {
        id: repairsScreen

        RepairsScreen {}
    }

    Component {
        id: lonelyCard

        RepairCard {}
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
            const kids = item.children;
            for (let i = 0; kids && i < kids.length; ++i)
                visibleNamed(kids[i], name, found);
            return found;
        }
        function loadedScreen() {
            const screen = createTemporaryObject(repairsScreen, root, {
                "width": root.width,
                "height": root.height,
                "windowWidth": root.width,
                "locale": "en"
            });
            I18n.language = "en";
            tryVerify(() => !screen.screenState.isLoading && screen.screenState.count === 2);
            waitForRendering(screen);
            return screen;
        }
        function cardOf(screen, customerName) {
            for (const c of visibleNamed(screen, "repairCard"))
                if (c.customerName === customerName)
                    return c;
            return null;
        }
        function expand(card) {
            mouseClick(visibleNamed(card, "repairTile")[0]);
            tryVerify(() => card.expanded);
        }

        name: "RepairsScreenViews"
        when: windowShown
        visible: true
        anchors.fill: parent

        function test_detailRows_data() {
            return [
                { tag: "without notes", customer: "Sara", rows: 5 },
                { tag: "with notes", customer: "محمد الأمين بن عبد الرحمن الجزائري", rows: 6 }
            ];
        }
        function test_detailRows(data) {
            const screen = loadedScreen();
            const card = cardOf(screen, data.customer);
            verify(card);
            compare(visibleNamed(card, "detailRow").length, 0, "collapsed when drawn");
            expand(card);
            const rows = visibleNamed(card, "detailRow");
            compare(rows.length, data.rows);
            compare(rows[3].label, "Amount Paid:");
            compare(rows[3].value, Amounts.format(30, AmountFormat.Text, true));
            compare(rows[3].valueColor, ToneColors.green);
            compare(rows[4].value, Amounts.format(60, AmountFormat.Text, true));
            compare(rows[4].valueColor, ToneColors.orange);
            compare(rows[2].valueColor.a, 0, "the price has the default look");
        }

        function test_cardsAreCollapsedAfterAReload() {
            const screen = loadedScreen();
            expand(cardOf(screen, "Sara"));
            screen.screenState._loadData();
            tryVerify(() => !screen.screenState.isLoading);
            tryVerify(() => cardOf(screen, "Sara") !== null);
            compare(cardOf(screen, "Sara").expanded, false);
        }

        function test_editActionOpensTheFilledDialogAndCancelClosesIt() {
            const screen = loadedScreen();
            const card = cardOf(screen, "Sara");
            expand(card);
            const actions = ["addPaymentAction", "refundAction", "editAction", "deleteAction"];
            for (const a of actions)
                compare(visibleNamed(card, a).length, 1, a);
            compare(visibleNamed(card, "completeAction").length, 0);

            mouseClick(visibleNamed(card, "editAction")[0]);
            const dialog = findChild(screen, "repairDialog");
            tryVerify(() => dialog.opened);
            compare(dialog.title, "Edit Repairs");
            compare(screen.screenState.dialog, RepairsScreenState.RepairDialog);
            dialog.close();
            tryVerify(() => screen.screenState.dialog === RepairsScreenState.NoDialog);
        }

        // The detail rows come from the job: a job that changes while its card
        // is open (the rows' model changing under them) redraws them in order.
        function test_detailRowsFollowAJobThatChangesWhileShown() {
            const row = (key, value) => ({ labelKey: key, value: value, tone: RepairsScreenState.DefaultTone });
            const five = [row("customer_phone", "1"), row("repair_reason", "2"), row("repair_price", "3"),
                          row("paid_amount", "4"), row("remaining_amount", "5")];
            const card = createTemporaryObject(lonelyCard, root, {
                "width": 400,
                "customerName": "A",
                "subtitle": "",
                "isCompleted": false,
                "details": five,
                "canAddPayment": false,
                "canRefund": false,
                "canComplete": false
            });
            card.expanded = true;
            tryVerify(() => visibleNamed(card, "detailRow").length === 5);
            for (const details of [five.concat([row("notes", "6")]), [row("notes", "x")], five]) {
                card.details = details;
                tryVerify(() => visibleNamed(card, "detailRow").length === details.length);
                waitForRendering(card);
                const rows = visibleNamed(card, "detailRow");
                for (let i = 0; i < rows.length; ++i) {
                    compare(rows[i].value, details[i].value);
                    if (i > 0)
                        verify(rows[i].y > rows[i - 1].y, "one under another");
                }
            }
            card.expanded = false;
            tryVerify(() => visibleNamed(card, "detailRow").length === 0);
            card.expanded = true;
            tryVerify(() => visibleNamed(card, "detailRow").length === 5);
        }

        // Runs last: it changes a job.
        function test_whileWritingActionsAndDialogButtonsAreDisabled() {
            const screen = loadedScreen();
            const card = cardOf(screen, "Sara");
            expand(card);
            const edit = visibleNamed(card, "editAction")[0];
            const dialog = findChild(screen, "paymentDialog");
            mouseClick(visibleNamed(card, "addPaymentAction")[0]);
            tryVerify(() => dialog.opened);

            screen.screenState._confirmPayment("5");
            verify(screen.screenState.busy);
            verify(!edit.enabled);
            compare(dialog.closePolicy, Popup.NoAutoClose);
            tryVerify(() => !screen.screenState.busy, 5000, "busy");
            tryVerify(() => !dialog.opened, 5000, "dialog " + screen.screenState.dialog);
        }
    }
}
