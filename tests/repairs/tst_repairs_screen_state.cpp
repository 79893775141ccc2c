/*
 * Runs the state object behind the repairs screen over a test database and compares the stored
 * rows, the open dialog and the messages shown. A typical test stores a job, loads a state, opens
 * a dialog with one of the underscore methods and runs the matching save or confirm task to its
 * end. Refused input and failed writes have to keep the dialog open and the rows unchanged;
 * success closes it and reloads the list. Each test and each data row starts with an empty repairs
 * table and a fresh message spy.
 */
#include "customer_notice.h"
#include "data_manager.h"
#include "i18n.h"
#include "messages.h"
#include "model_contract.h"
#include "model_rows.h"
#include "privacy_mode.h"
#include "repairs_screen_state.h"
#include "test_database.h"
#include "text_forms.h"
#include "translations.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace
{

// Spelled out and not looked up, so the checks that use these two texts hold only while the
// interface language is Arabic.
const QString paymentRefused = QStringLiteral("يرجى إدخال مبلغ صحيح");
const QString refundRefused = QStringLiteral("المبلغ غير صحيح");

// An amount as the formatter shows it: figures and currency in one isolate.
QString shown(const QString &figures)
{
    // 0x2066 opens a left-to-right isolate and 0x2069 closes it, which keeps the figures and the
    // currency in order inside right-to-left text.
    return QChar(0x2066) + figures + QStringLiteral(" د.ج") + QChar(0x2069);
}

// The remaining amount is given and not worked out, so a test can store a job whose amounts do not
// add up, such as 100, 50 and 0. The date is the current moment; tests that expect a certain date
// set their own.
Repair job(double price, double paid, double remaining, bool completed, const QString &notes = {})
{
    Repair r;
    r.customerName = QStringLiteral("عبد القادر بن يوسف");
    r.customerPhone = QStringLiteral("0555123456");
    r.phoneType = QStringLiteral("Samsung A52");
    r.reason = QStringLiteral("شاشة مكسورة");
    r.notes = notes;
    r.totalPrice = price;
    r.paidAmount = paid;
    r.remainingAmount = remaining;
    r.date = Moment::now();
    r.isCompleted = completed;
    return r;
}

// Goes straight to the data layer, so no dialog or message of the screen is involved in preparing
// a job.
void store(const Repair &r)
{
    TestTasks::run(DataManager::addRepair(r));
}

// Reads from the database and not from a state's list, which tells a change that was saved from
// one that is merely shown.
QList<Repair> storedRepairs()
{
    return TestTasks::run(DataManager::getRepairs(std::nullopt, 0));
}

// The keys are the field names that saveRepair() takes. The customer's name has spaces around it
// and the reason a line break, and savingANewJob() expects both back unchanged.
QVariantMap dialogFields(const QString &price, const QString &paid)
{
    return {
        {QStringLiteral("customerName"), QStringLiteral(" سارة ")},
        {QStringLiteral("customerPhone"), QStringLiteral("0666 00 11 22")},
        {QStringLiteral("phoneType"), QStringLiteral("iPhone 12")},
        {QStringLiteral("reason"), QStringLiteral("بطارية\nضعيفة")},
        {QStringLiteral("totalPrice"), price},
        {QStringLiteral("paidAmount"), paid},
        {QStringLiteral("notes"), QString()},
    };
}

QVariantMap card(const RepairsScreenState &state, int row)
{
    return modelRow(state, row);
}

} // namespace

class TestRepairsScreenState : public QObject
{
    Q_OBJECT

private:
    // Held by pointer so that init() can make a new database for each test and cleanup() can drop
    // it before the next one.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<QSignalSpy> m_messages;

    // A loaded state over what the database holds now.
    std::unique_ptr<RepairsScreenState> loadedState()
    {
        // Made after the test has stored its jobs, since the load below picks up what is there at
        // that moment.
        auto state = std::make_unique<RepairsScreenState>();
        checkModelContract(state.get());
        TestTasks::run(state->loadData());
        return state;
    }

    // An empty string when nothing was shown, so a missing message fails the comparison instead of
    // reading from an empty list.
    QString lastMessage() const { return m_messages->isEmpty() ? QString() : m_messages->last().at(0).toString(); }
    // The tone is the signal's second argument. Plain is also the answer when there was no
    // message, so it means something only together with lastMessage().
    Outcome::Tone lastTone() const
    {
        return m_messages->isEmpty() ? Outcome::Plain : m_messages->last().at(1).value<Outcome::Tone>();
    }

private slots:
    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        TestTasks::run(DataManager::getRepairsCount()); // creates the file with its seed rows
        // Removes the seed rows, so row 0 and the row counts belong to the jobs a test stores.
        QVERIFY(m_db->exec(QStringLiteral("DELETE FROM repairs")));
        // Made after the database is ready, so nothing shown during that work is counted.
        m_messages = std::make_unique<QSignalSpy>(Messages::instance(), &Messages::shown);
        // PrivacyMode is shared by the whole run, and one row of cardDetailsShowAmountsInFull()
        // turns it on.
        PrivacyMode::instance()->setHideProfits(false);
    }

    void cleanup()
    {
        m_messages.reset();
        m_db.reset();
    }

    // The rows follow one rule: a payment needs something owing, a refund needs something paid,
    // and completing needs a pending job with nothing left to pay.
    void cardActionsFollowTheAmounts_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("paid");
        QTest::addColumn<double>("remaining");
        QTest::addColumn<bool>("completed");
        QTest::addColumn<bool>("payment");
        QTest::addColumn<bool>("refund");
        QTest::addColumn<bool>("complete");

        QTest::newRow("pending owing") << 90.0 << 30.0 << 60.0 << false << true << true << false;
        QTest::newRow("pending nothing paid") << 90.0 << 0.0 << 90.0 << false << true << false << false;
        // Paying 120 on a price of 100 leaves -20, which counts as nothing owing: no payment is
        // offered, but the job can be completed.
        QTest::newRow("pending overpaid") << 100.0 << 120.0 << -20.0 << false << false << true << true;
        QTest::newRow("pending settled") << 100.0 << 100.0 << 0.0 << false << false << true << true;
        QTest::newRow("completed fully paid") << 100.0 << 100.0 << 0.0 << true << false << true << false;
        // Raising the price of a finished job leaves it completed, so a completed job can owe
        // money again: 150 - 100 = 50.
        QTest::newRow("completed owing after an edit") << 150.0 << 100.0 << 50.0 << true << true << true << false;
    }

    void cardActionsFollowTheAmounts()
    {
        QFETCH(double, price);
        QFETCH(double, paid);
        QFETCH(double, remaining);
        QFETCH(bool, completed);
        QFETCH(bool, payment);
        QFETCH(bool, refund);
        QFETCH(bool, complete);
        store(job(price, paid, remaining, completed));

        const auto state = loadedState();
        const QVariantMap item = card(*state, 0);
        QCOMPARE(item.value("canAddPayment").toBool(), payment);
        QCOMPARE(item.value("canRefund").toBool(), refund);
        QCOMPARE(item.value("canComplete").toBool(), complete);
        QCOMPARE(item.value("isCompleted").toBool(), completed);
    }

    void cardDetailsShowAmountsInFull_data()
    {
        QTest::addColumn<QString>("notes");
        QTest::addColumn<bool>("hideProfits");
        QTest::newRow("no notes: five rows") << QString() << false;
        QTest::newRow("notes: six rows") << QStringLiteral("يترك الهاتف حتى الغد") << false;
        // The expected card is the same as in the first row; hiding profits must not touch what
        // the customer pays.
        QTest::newRow("privacy mode hides nothing here") << QString() << true;
    }

    void cardDetailsShowAmountsInFull()
    {
        QFETCH(QString, notes);
        QFETCH(bool, hideProfits);
        Repair r = job(90, 30, 60, false, notes);
        // The seconds and the finer parts must not reach the subtitle, which stops at the minute:
        // 05/03/2024 09:07.
        r.date = Moment(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 2, 45)), 120);
        store(r);
        PrivacyMode::instance()->setHideProfits(hideProfits);

        const auto state = loadedState();
        const QVariantMap item = card(*state, 0);
        // 0x2068 isolates the phone type and takes the direction from its own text, which may be
        // in any script. The date is made of figures and gets the left-to-right isolate 0x2066.
        QCOMPARE(item.value("subtitle").toString(), QChar(0x2068) + QStringLiteral("Samsung A52") + QChar(0x2069) +
                                                        QStringLiteral(" • ") + QChar(0x2066) +
                                                        QStringLiteral("05/03/2024 09:07") + QChar(0x2069));

        // The three lists grow together, one entry per detail row, so the same position holds a
        // row's label, value and tone.
        QStringList keys, values;
        QList<int> tones;
        for (const QVariant &row : item.value("details").toList()) {
            keys << row.toMap().value("labelKey").toString();
            values << row.toMap().value("value").toString();
            tones << row.toMap().value("tone").toInt();
        }
        QStringList wantKeys{"customer_phone", "repair_reason", "repair_price", "paid_amount", "remaining_amount"};
        // A whole amount keeps one decimal on the card: 90 is shown as 90.0.
        QStringList wantValues{"0555123456", QStringLiteral("شاشة مكسورة"), shown(QStringLiteral("90.0")),
                               shown(QStringLiteral("30.0")), shown(QStringLiteral("60.0"))};
        const int plain = RepairsScreenState::DefaultTone;
        QList<int> wantTones{plain, plain, plain, RepairsScreenState::PaidTone, RepairsScreenState::RemainingTone};
        // Notes add a sixth row at the end, in the default tone; without them the row is absent
        // and not just empty.
        if (!notes.isEmpty()) {
            wantKeys << "notes";
            wantValues << notes;
            wantTones << plain;
        }
        QCOMPARE(keys, wantKeys);
        QCOMPARE(values, wantValues);
        QCOMPARE(tones, wantTones);
    }

    void savingANewJob_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<bool>("saved");
        // Read only for rows that are saved; the 0.0 in the refused rows is a filler.
        QTest::addColumn<double>("remaining");

        // An empty paid amount is refused and not taken as zero. The "zero paid" row shows that 0
        // has to be typed.
        QTest::newRow("empty paid amount") << "100"
                                           << "" << false << 0.0;
        QTest::newRow("price not a number") << "cent"
                                            << "0" << false << 0.0;
        // Number parsers can accept such words, but an amount has to be finite. "1e999" in the
        // next row is past the largest double, about 1.8e308.
        QTest::newRow("infinite price") << "inf"
                                        << "0" << false << 0.0;
        QTest::newRow("price out of range") << "1e999"
                                            << "0" << false << 0.0;
        QTest::newRow("paid not a number") << "100"
                                           << "nan" << false << 0.0;
        QTest::newRow("zero paid") << "100"
                                   << "0" << true << 100.0;
        QTest::newRow("overpaid") << "100"
                                  << "120" << true << -20.0;
        // In doubles 100.3 - 70.1 comes to slightly more than 30.2. QCOMPARE allows a small
        // relative difference between doubles, so the last bits do not decide this row.
        QTest::newRow("cents") << "100.3"
                               << "70.1" << true << 30.2;
    }

    // Makes one save from an open dialog. A refusal keeps the dialog open, stores nothing and
    // shows one red message; a success closes it without a message and the new job appears in the
    // list.
    void savingANewJob()
    {
        QFETCH(QString, price);
        QFETCH(QString, paid);
        QFETCH(bool, saved);
        QFETCH(double, remaining);
        const auto state = loadedState();
        state->_showRepairDialog(-1);
        QCOMPARE(state->dialog(), RepairsScreenState::RepairDialog);
        RepairForm adding; // add mode, every field empty
        adding.title = getTranslation(QStringLiteral("add"), I18n::current()) + QLatin1Char(' ') +
                       getTranslation(QStringLiteral("repairs"), I18n::current());
        QCOMPARE(state->repairForm(), adding);

        // Taken before the save. The job's date has to lie between this moment and the one read
        // afterwards, both ends included.
        const Moment before = Moment::now();
        TestTasks::run(state->saveRepair(dialogFields(price, paid)));
        const QList<Repair> rows = storedRepairs();

        if (!saved) {
            QCOMPARE(state->dialog(), RepairsScreenState::RepairDialog);
            QVERIFY(rows.isEmpty());
            QCOMPARE(m_messages->size(), 1);
            QVERIFY(!lastMessage().isEmpty());
            QCOMPARE(lastTone(), Outcome::Failure);
            return;
        }
        QVERIFY(m_messages->isEmpty());
        QCOMPARE(state->dialog(), RepairsScreenState::NoDialog);
        QCOMPARE(rows.size(), 1);
        const Repair &r = rows.first();
        QCOMPARE(r.customerName, QStringLiteral(" سارة ")); // kept exactly as typed
        QCOMPARE(r.reason, QStringLiteral("بطارية\nضعيفة"));
        QCOMPARE(r.remainingAmount, remaining);
        QVERIFY(!r.isCompleted);
        QVERIFY(!(r.date < before) && !(Moment::now() < r.date));
        QCOMPARE(state->repairs().size(), 1);
        // A job paid in full from the start is still stored as pending, and its card offers to
        // complete it at once.
        QCOMPARE(card(*state, 0).value("canComplete").toBool(), remaining <= 0);
    }

    void editingKeepsDateAndStatusAndRecomputesRemaining_data()
    {
        QTest::addColumn<double>("paid");
        QTest::addColumn<double>("remaining");
        QTest::addColumn<QString>("newPrice");
        QTest::addColumn<double>("newRemaining");

        // Both rows start from a stored remainder of 0.0, and the edit has to work it out anew
        // from price and paid amount: 150 - 100 = 50, and 100 - 120 = -20 even when the price is
        // saved as it was.
        QTest::newRow("completed job, price raised") << 100.0 << 0.0 << "150" << 50.0;
        QTest::newRow("overpaid then completed, saved unchanged") << 120.0 << 0.0 << "100.0" << -20.0;
    }

    void editingKeepsDateAndStatusAndRecomputesRemaining()
    {
        QFETCH(double, paid);
        QFETCH(double, remaining);
        QFETCH(QString, newPrice);
        QFETCH(double, newRemaining);
        Repair original = job(100, paid, remaining, true, QStringLiteral("ملاحظة"));
        // Far from today and with parts finer than a second, so a save that put in the current
        // moment or lost precision would fail the comparison below.
        original.date = Moment(QDateTime(QDate(2024, 1, 2), QTime(10, 0, 0, 5)), 321);
        store(original);
        const auto state = loadedState();
        // Read before the edit: the same id on a single row afterwards shows that the job was
        // updated in place and not added again.
        const qint64 id = *state->repairs().first().id;

        state->_showRepairDialog(0);
        const RepairForm form = state->repairForm();
        QCOMPARE(form.mode, RepairsScreenState::EditMode);
        QCOMPARE(form.title, getTranslation(QStringLiteral("edit"), I18n::current()) + QLatin1Char(' ') +
                                 getTranslation(QStringLiteral("repairs"), I18n::current()));
        // The form writes 100 as "100.0", the very text that the row with an unchanged price sends
        // back.
        QCOMPARE(form.totalPrice, QStringLiteral("100.0"));
        QCOMPARE(form.notes, QStringLiteral("ملاحظة"));
        // What the view answers: the form's fields under their names, the price retyped.
        QVariantMap texts;
        texts.insert("customerName", form.customerName);
        texts.insert("customerPhone", form.customerPhone);
        texts.insert("phoneType", form.phoneType);
        texts.insert("reason", form.reason);
        texts.insert("paidAmount", form.paidAmount);
        texts.insert("notes", form.notes);
        texts.insert("totalPrice", newPrice);
        TestTasks::run(state->saveRepair(texts));

        const QList<Repair> rows = storedRepairs();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(*rows.first().id, id);
        QCOMPARE(rows.first().date, original.date);
        QVERIFY(rows.first().isCompleted);
        QCOMPARE(rows.first().paidAmount, paid);
        QCOMPARE(rows.first().remainingAmount, newRemaining);
        QCOMPARE(state->dialog(), RepairsScreenState::NoDialog);
    }

    // A row holds the job as stored with the amount typed, then the job, message and tone expected
    // afterwards. A payment raises the paid amount and lowers the remainder, a refund does the
    // reverse, and both set the status anew: completed when the remainder is zero or less, pending
    // otherwise.
    void moneyFlows_data()
    {
        QTest::addColumn<QString>("flow");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("paid");
        QTest::addColumn<double>("remaining");
        QTest::addColumn<bool>("completed");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<double>("paidAfter");
        QTest::addColumn<double>("remainingAfter");
        QTest::addColumn<bool>("completedAfter");
        QTest::addColumn<QString>("message");
        QTest::addColumn<Outcome::Tone>("tone");

        const Outcome::Tone plain = Outcome::Plain;
        QTest::newRow("payment covers the rest")
            << "payment" << 100.0 << 0.0 << 100.0 << false << "100" << 100.0 << 0.0 << true
            << (QStringLiteral("تم إضافة دفعة بقيمة ") + shown(QStringLiteral("100.0"))) << plain;
        // Paying more than is owed is accepted: 100 - 150 leaves -50, and the job is completed.
        QTest::newRow("payment above the rest")
            << "payment" << 100.0 << 0.0 << 100.0 << false << "150" << 150.0 << -50.0 << true
            << (QStringLiteral("تم إضافة دفعة بقيمة ") + shown(QStringLiteral("150.0"))) << plain;
        // Spaces around the typed figure are ignored: " 30 " counts as 30.
        QTest::newRow("partial payment") << "payment" << 100.0 << 0.0 << 100.0 << false << " 30 " << 30.0 << 70.0
                                         << false
                                         << (QStringLiteral("تم إضافة دفعة بقيمة ") + shown(QStringLiteral("30.0")))
                                         << plain;
        // The status follows the remainder in both directions. After 20 of the 50 owed, 30 are
        // left, so a completed job becomes pending again.
        QTest::newRow("payment short of an edit reopens")
            << "payment" << 150.0 << 100.0 << 50.0 << true << "20" << 120.0 << 30.0 << false
            << (QStringLiteral("تم إضافة دفعة بقيمة ") + shown(QStringLiteral("20.0"))) << plain;
        // A refund that succeeds is still announced in the failure tone, as money has left the
        // shop.
        QTest::newRow("refund of everything paid")
            << "refund" << 80.0 << 80.0 << 0.0 << true << "80" << 0.0 << 80.0 << false
            << (QStringLiteral("تم استرجاع مبلغ ") + shown(QStringLiteral("80.0")) + QStringLiteral(" للزبون"))
            << Outcome::Failure;
        QTest::newRow("refund reopens a completed job")
            << "refund" << 100.0 << 100.0 << 0.0 << true << "30" << 70.0 << 30.0 << false
            << (QStringLiteral("تم استرجاع مبلغ ") + shown(QStringLiteral("30.0")) + QStringLiteral(" للزبون"))
            << Outcome::Failure;
        // Half a cent typed: what moves into the paid amount leaves the
        // remaining amount, so the two still add up to the price.
        QTest::newRow("payment of a half cent")
            << "payment" << 100.0 << 0.0 << 100.0 << false << "0.125" << 0.13 << 99.87 << false
            << (QStringLiteral("تم إضافة دفعة بقيمة ") + shown(QStringLiteral("0.125"))) << plain;
        // The paid amount is rounded to the cent and the remainder is what completes it to the
        // price: 0.125 becomes 0.13 and leaves 99.87, and 1 - 0.125 = 0.875 becomes 0.88 and
        // leaves 99.12. Rounding 99.875 by itself would give 99.88, a cent too many. The message
        // keeps the amount as 0.125.
        QTest::newRow("refund of a half cent")
            << "refund" << 100.0 << 1.0 << 99.0 << false << "0.125" << 0.88 << 99.12 << false
            << (QStringLiteral("تم استرجاع مبلغ ") + shown(QStringLiteral("0.125")) + QStringLiteral(" للزبون"))
            << Outcome::Failure;
        // Completing sets the remainder to zero and leaves the 120 paid as it is, so the two no
        // longer add up to the price of 100.
        QTest::newRow("complete clears an overpayment")
            << "complete" << 100.0 << 120.0 << -20.0 << false << "" << 120.0 << 0.0 << true
            << QStringLiteral("تم إكمال التصليح بنجاح") << plain;
    }

    // Plays one flow on a stored job and compares the row in the database, the message, the dialog
    // and the reloaded list. The dialog's text is checked before the amount is confirmed, while it
    // still shows the old figures.
    void moneyFlows()
    {
        QFETCH(QString, flow);
        QFETCH(double, price);
        QFETCH(double, paid);
        QFETCH(double, remaining);
        QFETCH(bool, completed);
        QFETCH(QString, amount);
        Repair before = job(price, paid, remaining, completed, QStringLiteral("x"));
        before.date = Moment(QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59, 999)), 999);
        store(before);
        const auto state = loadedState();

        if (flow == "payment") {
            state->_addPayment(0);
            QCOMPARE(state->amountTexts().body,
                     QStringLiteral("المبلغ المتبقي: ") + shown(TextForms::amountText(remaining)));
            TestTasks::run(state->confirmPayment(amount));
        } else if (flow == "refund") {
            state->_refundMoney(0);
            QCOMPARE(state->amountTexts().body,
                     QStringLiteral("المبلغ المدفوع: ") + shown(TextForms::amountText(paid)));
            TestTasks::run(state->confirmRefund(amount));
        } else {
            // Completing has no dialog and no amount; the row number is enough.
            TestTasks::run(state->completeRepair(0));
        }

        QFETCH(double, paidAfter);
        QFETCH(double, remainingAfter);
        QFETCH(bool, completedAfter);
        QFETCH(QString, message);
        QFETCH(Outcome::Tone, tone);
        const QList<Repair> rows = storedRepairs();
        QCOMPARE(rows.size(), 1);
        const Repair &after = rows.first();
        QCOMPARE(after.paidAmount, paidAfter);
        QCOMPARE(after.remainingAmount, remainingAfter);
        QCOMPARE(after.isCompleted, completedAfter);
        // Only money and status move.
        QCOMPARE(after.totalPrice, price);
        QCOMPARE(after.date, before.date);
        QCOMPARE(after.notes, before.notes);

        QCOMPARE(lastMessage(), message);
        QCOMPARE(lastTone(), tone);
        QCOMPARE(state->dialog(), RepairsScreenState::NoDialog);
        // Has to be false again once the task is done, since actions tried while the state is busy
        // are ignored.
        QVERIFY(!state->busy());
        QCOMPARE(state->repairs().first().remainingAmount, remainingAfter); // reloaded
    }

    // Two payments, 70.1 and 30.2, have to reach the price of 100.3 exactly and so complete the
    // job.
    void paymentsAddUpToTheCent()
    {
        store(job(100.3, 0, 100.3, false));
        const auto state = loadedState();
        state->_addPayment(0);
        TestTasks::run(state->confirmPayment(QStringLiteral("70.1")));
        // The first payment closed the dialog, so it has to be opened again for the second.
        state->_addPayment(0);
        TestTasks::run(state->confirmPayment(QStringLiteral("30.2")));

        const Repair r = storedRepairs().first();
        QCOMPARE(r.paidAmount, 100.3);
        // QCOMPARE has no tolerance against zero. Without rounding, 100.3 - 70.1 - 30.2 leaves
        // about 3.6e-15 in doubles, which would fail here and also keep the job pending.
        QCOMPARE(r.remainingAmount, 0.0);
        QVERIFY(r.isCompleted);
    }

    void invalidAmountsAreRefused_data()
    {
        QTest::addColumn<QString>("flow");
        QTest::addColumn<double>("paid");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");

        for (const char *text : {"0", "-5", "abc", "", "nan", "inf", "1e999"})
            QTest::addRow("payment '%s'", text) << "payment" << 80.0 << QString::fromLatin1(text) << paymentRefused;
        // A sum past what a double holds cannot be stored or shown.
        QTest::newRow("payment overflowing the paid amount") << "payment" << 1.7e308 << "1e308" << paymentRefused;
        // 80.5 is a proper number and just above the 80 paid: a refund cannot be more than what
        // was paid.
        for (const char *text : {"80.5", "0", "-1", "x", "nan"})
            QTest::addRow("refund '%s'", text) << "refund" << 80.0 << QString::fromLatin1(text) << refundRefused;
    }

    void invalidAmountsAreRefused()
    {
        QFETCH(QString, flow);
        QFETCH(double, paid);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        // The price is set 100 above the paid amount so that 100 remains. At 1.7e308 the added 100
        // is lost in rounding, which does not matter to a payment that is refused.
        store(job(paid + 100, paid, 100, false));
        // Read back and not kept from job(), so it has the id and date as stored and the whole row
        // can be compared at the end.
        const Repair before = storedRepairs().first();
        const auto state = loadedState();

        if (flow == "payment") {
            state->_addPayment(0);
            TestTasks::run(state->confirmPayment(amount));
        } else {
            state->_refundMoney(0);
            TestTasks::run(state->confirmRefund(amount));
        }
        QCOMPARE(lastMessage(), message);
        QCOMPARE(m_messages->size(), 1);
        // A refused amount leaves its dialog open, so it can be corrected and confirmed again.
        QCOMPARE(state->dialog(),
                 flow == "payment" ? RepairsScreenState::PaymentDialog : RepairsScreenState::RefundDialog);
        QVERIFY(!state->busy());
        QCOMPARE(storedRepairs().first(), before);
    }

    void failingWriteShowsTheErrorAndKeepsTheDialog_data()
    {
        QTest::addColumn<QString>("flow");
        // The SQL statement that the flow depends on, and the one made to fail.
        QTest::addColumn<QString>("trigger");
        QTest::newRow("add") << "add"
                             << "INSERT";
        QTest::newRow("edit") << "edit"
                              << "UPDATE";
        QTest::newRow("payment") << "payment"
                                 << "UPDATE";
        QTest::newRow("refund") << "refund"
                                << "UPDATE";
        QTest::newRow("delete") << "delete"
                                << "DELETE";
        QTest::newRow("complete") << "complete"
                                  << "UPDATE";
    }

    void failingWriteShowsTheErrorAndKeepsTheDialog()
    {
        QFETCH(QString, flow);
        QFETCH(QString, trigger);
        // One job has to serve six flows: nothing remaining is what a card asks for before
        // completing, and the 50 paid covers a refund of 10.
        store(job(100, 50, 0, false));
        const auto state = loadedState();
        const Repair before = state->repairs().first();
        // The trigger aborts the statement inside SQLite while reading still works, so the rows
        // can be compared afterwards. It is created after store(), whose own INSERT has to
        // succeed.
        QVERIFY(m_db->exec(QStringLiteral("CREATE TRIGGER no_writes BEFORE %1 ON repairs "
                                          "BEGIN SELECT RAISE(ABORT, 'disk says no'); END;")
                               .arg(trigger)));

        // Stays as it is for completing, which has no dialog; the other flows have to end with
        // their own dialog still open.
        RepairsScreenState::Dialog expectedDialog = RepairsScreenState::NoDialog;
        if (flow == "add" || flow == "edit") {
            state->_showRepairDialog(flow == "add" ? -1 : 0);
            TestTasks::run(state->saveRepair(dialogFields("100", "10")));
            expectedDialog = RepairsScreenState::RepairDialog;
        } else if (flow == "payment") {
            state->_addPayment(0);
            TestTasks::run(state->confirmPayment(QStringLiteral("10")));
            expectedDialog = RepairsScreenState::PaymentDialog;
        } else if (flow == "refund") {
            state->_refundMoney(0);
            TestTasks::run(state->confirmRefund(QStringLiteral("10")));
            expectedDialog = RepairsScreenState::RefundDialog;
        } else if (flow == "delete") {
            state->_deleteRepair(0);
            TestTasks::run(state->confirmDelete());
            expectedDialog = RepairsScreenState::DeleteDialog;
        } else {
            TestTasks::run(state->completeRepair(0));
        }

        QCOMPARE(m_messages->size(), 1);
        QVERIFY2(lastMessage().contains(QStringLiteral("disk says no")), qPrintable(lastMessage()));
        QCOMPARE(lastTone(), Outcome::Failure);
        QCOMPARE(state->dialog(), expectedDialog);
        QVERIFY(!state->busy());
        QCOMPARE(storedRepairs(), QList<Repair>{before});
    }

    void cancellingADialogChangesNothing()
    {
        store(job(100, 50, 50, false));
        const auto state = loadedState();
        // The four openers take a row and have the same signature, so a pointer to member runs the
        // same steps on each.
        for (auto open : {&RepairsScreenState::_showRepairDialog, &RepairsScreenState::_deleteRepair,
                          &RepairsScreenState::_addPayment, &RepairsScreenState::_refundMoney}) {
            (state.get()->*open)(0);
            const int shown = state->dialog();
            QVERIFY(shown != RepairsScreenState::NoDialog);
            // A dialog closing late, after another opened, leaves the open one be.
            state->_closeDialog(shown == RepairsScreenState::RepairDialog ? RepairsScreenState::DeleteDialog
                                                                         : RepairsScreenState::RepairDialog);
            QCOMPARE(state->dialog(), shown);
            state->_closeDialog(shown);
            QCOMPARE(state->dialog(), RepairsScreenState::NoDialog);
            // A confirm that arrives after the dialog closed does nothing.
            TestTasks::run(state->confirmDelete());
            TestTasks::run(state->confirmPayment(QStringLiteral("10")));
        }
        // Covers both late confirms: a payment would have made this 60, and a deletion would have
        // left no row to read.
        QCOMPARE(storedRepairs().first().paidAmount, 50.0);
        QVERIFY(m_messages->isEmpty());
    }

    void choosingAFilterStartsAtTheFirstPage()
    {
        // 51 pending jobs and one completed make 52. At 50 rows a page that is two pages, and the
        // pending ones alone still need two.
        for (int i = 0; i < 51; ++i)
            store(job(10, 0, 10, false));
        store(job(10, 10, 0, true));
        const auto state = loadedState();
        QCOMPARE(state->totalPages(), 2);
        state->nextPage();
        // nextPage() returns before the rows are there, so the test waits for isLoading() to fall.
        QTRY_VERIFY(!state->isLoading());

        // Chosen from the second page. The completed jobs fill only one, so staying on that page
        // would show an empty list.
        state->_selectFilter(QStringLiteral("completed"));
        QCOMPARE(state->exportFilter(), DataExportState::RepairsFilter::Completed); // the export follows the chip
        // Checked before waiting for the load: the page number goes back at once and not with the
        // new rows.
        QCOMPARE(state->currentPage(), 0);
        QTRY_VERIFY(!state->isLoading());
        QCOMPARE(state->rowCount(), 1);
        QCOMPARE(state->totalPages(), 1);

        state->_selectFilter(QStringLiteral("pending"));
        QTRY_VERIFY(!state->isLoading());
        QCOMPARE(state->totalPages(), 2);
        state->nextPage();
        QTRY_VERIFY(!state->isLoading());

        // The chip already selected stays selected and goes back to the first page.
        state->_selectFilter(QStringLiteral("pending"));
        QTRY_VERIFY(!state->isLoading());
        QCOMPARE(state->statusFilter(), QStringLiteral("pending"));
        QCOMPARE(state->exportFilter(), DataExportState::RepairsFilter::Open);
        QCOMPARE(state->currentPage(), 0);
        QCOMPARE(state->rowCount(), 50);
    }

    void secondSubmissionWhileWritingIsIgnored()
    {
        store(job(100, 0, 100, false));
        const auto state = loadedState();
        state->_addPayment(0);
        // The write has begun but is not yet run to its end, which is when a second click would
        // arrive.
        auto first = state->confirmPayment(QStringLiteral("30"));
        QVERIFY(state->busy());
        // A second payment, a completion, a deletion and a new dialog are all tried during the
        // write. None may count: the checks below want 30 paid and not 60, the job still there and
        // pending, and no dialog open.
        state->_confirmPayment(QStringLiteral("30"));
        state->_completeRepair(0);
        state->_deleteRepair(0);
        state->_showRepairDialog(-1);
        TestTasks::run(std::move(first));

        QCOMPARE(storedRepairs().first().paidAmount, 30.0);
        QVERIFY(!storedRepairs().first().isCompleted);
        QCOMPARE(state->dialog(), RepairsScreenState::NoDialog);

        state->_showRepairDialog(-1);
        auto add = state->saveRepair(dialogFields("10", "0"));
        state->_saveRepair(dialogFields("10", "0"));
        TestTasks::run(std::move(add));
        // The first job and one new one; a repeated save that got through would make three.
        QCOMPARE(storedRepairs().size(), 2);
    }

    // A number that no message can go to says why, in red, and opens nothing.
    void notifyingAnUnreachableCustomer_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("message");

        // The expected sentence comes from the exception itself in the current language, so
        // rewording it needs no change here.
        QTest::newRow("no number") << "" << PhoneNumberError(PhoneNumberError::Kind::Missing, {}).text(I18n::current());
        QTest::newRow("letters")
            << "05five" << PhoneNumberError(PhoneNumberError::Kind::NotAPhoneNumber, "05five").text(I18n::current());
        QTest::newRow("too few digits")
            << "12" << PhoneNumberError(PhoneNumberError::Kind::NotAPhoneNumber, "12").text(I18n::current());
    }
    void notifyingAnUnreachableCustomer()
    {
        QFETCH(QString, phone);
        QFETCH(QString, message);
        Repair r = job(90, 30, 60, true);
        r.customerPhone = phone;
        store(r);
        auto state = loadedState();
        QSignalSpy notified(state.get(), &RepairsScreenState::customerNotified);
        QCOMPARE(TestTasks::run(state->notifyCustomer(0)), RepairsScreenState::BadPhoneNumber);
        // The signal is sent once even though the notice failed, so a listener hears about the
        // outcome either way.
        QCOMPARE(notified.count(), 1);
        QCOMPARE(lastMessage(), message);
        QCOMPARE(lastTone(), Outcome::Failure);
    }
};

QTEST_MAIN(TestRepairsScreenState)
#include "tst_repairs_screen_state.moc"
