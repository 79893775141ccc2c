/*
 * Drives a ProductsScreenState against a database that each test makes for itself, and checks the
 * rows listed, the dialogs asked for, the messages shown and what was stored. The usual path is to
 * fill the database, create the state, wait for the load it starts by itself, act, and wait again
 * before reading rows. Actions that return a task, such as save() and sell(), are run to their end
 * by TestTasks::run(). The privacy flag and the store settings are reached through shared
 * instances and outlive a test, so they have to be put back.
 */
#include "error_texts.h"
#include "inventory_fixture.h"
#include "model_contract.h"
#include "model_rows.h"
#include "privacy_mode.h"
#include "products_screen_state.h"
#include "store_settings_manager.h"
#include "text_forms.h"
#include "translations.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace
{
const QString dzd = QStringLiteral(" د.ج");

// An amount as the formatter shows it: figures and currency in one isolate.
QString shown(const QString &figures)
{
    // U+2066 opens a left-to-right isolate and U+2069 closes it. Both are invisible, so an
    // expected text written without them fails although it looks the same in the output.
    // shown("2500") is the opening mark, 2500, a space, the currency and the closing mark.
    return QChar(0x2066) + figures + dzd + QChar(0x2069);
}

// Keeps the worker's reads of `path` waiting, by another connection's
// exclusive lock, until release(): what a test starts meanwhile is surely
// still on the worker, however quick the worker is.
class WorkerHold
{
public:
    // Create it after the fixture's rows are written and before the load that is to be held: the
    // lock would keep the fixture's writes waiting as well.
    explicit WorkerHold(const QString &path)
    {
        sqlite3_open(path.toUtf8().constData(), &m_db);
        // Without a timeout the BEGIN below would fail at once if another connection were still in
        // the middle of a transaction.
        sqlite3_busy_timeout(m_db, 5000);
        // EXCLUSIVE takes the lock right here. A plain BEGIN takes none before its first
        // statement, and the worker could go on reading.
        if (sqlite3_exec(m_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK)
            qFatal("WorkerHold: %s", sqlite3_errmsg(m_db));
    }
    // Frees the database also when a failed check leaves the test early, before its own release().
    ~WorkerHold() { release(); }
    // A copy would hold the same connection and close it a second time.
    WorkerHold(const WorkerHold &) = delete;
    WorkerHold &operator=(const WorkerHold &) = delete;
    void release()
    {
        // A null handle means already released, so the destructor may follow an explicit
        // release().
        if (!m_db)
            return;
        sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
        m_db = nullptr;
    }

private:
    sqlite3 *m_db = nullptr;
};

// The result of a load arrives through the event loop, which QTRY_VERIFY keeps running while it
// waits. The call returns at once when nothing is loading, so it belongs after the action that
// starts the load.
void waitLoaded(const ProductsScreenState &state)
{
    QTRY_VERIFY(!state.isLoading());
}

// Reads the row through modelRows(), so the values are those the model hands out and not the
// fields of Product. An unknown name gives an empty map.
QVariantMap itemNamed(const ProductsScreenState &state, const QString &name)
{
    for (const QVariant &v : modelRows(state))
        if (v.toMap().value(QStringLiteral("name")) == name)
            return v.toMap();
    return {};
}

// Tests look rows up by name so that they need not know the list's order. Mind the -1 for an
// unknown name: _showProductDialog() takes it as a request to add a product.
int rowNamed(const ProductsScreenState &state, const QString &name)
{
    for (int row = 0; row < state.rowCount(); ++row)
        if (state.products().at(row).name == name)
            return row;
    return -1;
}
// The payload of the dialog that `show` asks the view to open, or nothing
// when it asks for none. The payload is in place when the request arrives,
// and the dialog asked for is the one open.
template <typename Payload, typename Show>
std::optional<Payload> requested(ProductsScreenState &state, ProductsScreenState::Dialog kind, Show show)
{
    std::optional<Payload> payload;
    // The state and the receiver live in one thread, so the lambda runs inside the emit and sees
    // the state exactly as a view would at that moment.
    const auto connection = QObject::connect(&state, &ProductsScreenState::dialogRequested, &state, [&](int asked) {
        if (asked != kind || state.dialog() != asked)
            return;
        // The choice has to be made at compile time: the two getters return different types, and
        // the branch not taken would not compile for the given Payload.
        if constexpr (std::is_same_v<Payload, ProductForm>)
            payload = state.productForm();
        else
            payload = state.confirmTexts();
    });
    // Only a request made during show() is caught; one that came later, from the event loop, would
    // leave the payload empty.
    show();
    // The lambda refers to local variables, so it must not outlive this call.
    QObject::disconnect(connection);
    return payload;
}
} // namespace

class TestProductsScreenState : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test and each data row, even a failed one. dialogTexts()
    // relies on it, as it turns the mask on and does not turn it off.
    void cleanup() { PrivacyMode::instance()->setHideProfits(false); }

    void chipAndSearchStartOnTheFirstPage()
    {
        InventoryFixture db;
        // Sixty products need more than one page, which gives nextPage() somewhere to go.
        db.addNumberedProducts(60);
        db.addProduct(100, QStringLiteral("هاتف"), 1, 100, 200, QStringLiteral("phones"));
        ProductsScreenState state;
        checkModelContract(&state);
        waitLoaded(state);

        state.nextPage();
        waitLoaded(state);
        state.search(QStringLiteral("P05"));
        // Checked before waiting: the page number goes back to 0 within search() itself, not when
        // the rows arrive.
        QCOMPARE(state.currentPage(), 0);
        waitLoaded(state);
        QCOMPARE(qsizetype(state.rowCount()), qsizetype(10)); // P050..P059

        state.nextPage(); // only one page: no move
        state.search(QString());
        waitLoaded(state);
        state.nextPage();
        waitLoaded(state);
        // Pages count from 0, so this is the second one. The move is needed for the reset by the
        // chip to be visible.
        QCOMPARE(state.currentPage(), 1);
        state.selectCategory(QStringLiteral("phones"));
        QCOMPARE(state.currentPage(), 0);
        waitLoaded(state);
        QCOMPARE(qsizetype(state.rowCount()), qsizetype(1));
        // Choosing the chip already selected keeps it and reloads.
        state.selectCategory(QStringLiteral("phones"));
        QCOMPARE(state.selectedCategory(), QStringLiteral("phones"));
        waitLoaded(state);
        QCOMPARE(qsizetype(state.rowCount()), qsizetype(1));
    }

    void lowStockChipListsTheStoreThresholdMostUrgentFirst()
    {
        InventoryFixture db;
        db.addProduct(1, QStringLiteral("plenty"), 4, 10, 20);
        db.addProduct(2, QStringLiteral("at the threshold"), 3, 10, 20, QStringLiteral("phones"));
        db.addProduct(3, QStringLiteral("none left"), 0, 10, 20, QStringLiteral("accessories"));
        db.addProduct(4, QStringLiteral("one left"), 1, 10, 20);
        StoreSettings settings = StoreSettingsManager::instance().settings();
        settings.lowStockThreshold = 3;
        StoreSettingsManager::instance().setSettings(settings);

        ProductsScreenState state;
        checkModelContract(&state);
        waitLoaded(state);
        state.selectCategory(ProductsScreenState::lowStockFilter);
        waitLoaded(state);
        QStringList names;
        for (const Product &p : state.products())
            names << p.name;
        // The threshold is inclusive: with 3, a quantity of 3 is listed and 4 is not. The order
        // follows the quantities 0, 1, 3; order by id or by name would put "at the threshold"
        // first. The products come from different categories, so this chip cuts across them.
        QCOMPARE(names, (QStringList{"none left", "one left", "at the threshold"}));
        QCOMPARE(state.totalPages(), 1);

        // cleanup() resets only the privacy flag, so the threshold is put back here for the tests
        // that follow.
        settings.lowStockThreshold = StoreSettings::defaultLowStockThreshold;
        StoreSettingsManager::instance().setSettings(settings);
    }

    void onlyTheNewestOfQuickSearchesRunsAndIsShown()
    {
        InventoryFixture db;
        db.addNumberedProducts(60);
        // Typed while the first load is still on the worker: the searches in
        // between never show a page, nor does the first load. Another
        // connection's lock keeps the first load there until all are typed.
        WorkerHold hold(db.path());
        // Created after the lock on purpose: the state starts its first load on creation, and that
        // load must find the database held.
        ProductsScreenState state;
        checkModelContract(&state);
        // Hides the helper shown() for the rest of this test. The model is reset when a page is
        // put on display, so the spy counts pages shown.
        QSignalSpy shown(&state, &QAbstractItemModel::modelReset);
        for (const char *typed : {"P", "P0", "P05", "P059"})
            state.search(QString::fromLatin1(typed));
        hold.release();
        waitLoaded(state);
        // Five loads were asked for, the first one and one for each typed text, yet a single page
        // came up, that of "P059".
        QCOMPARE(shown.count(), 1);
        QCOMPARE(state.products().size(), qsizetype(1));
        QCOMPARE(state.products().first().name, QStringLiteral("P059"));
        QCOMPARE(state.totalPages(), 1);
    }

    void overtakenLoadEndsWithTheNewestPage()
    {
        InventoryFixture db;
        db.addNumberedProducts(60);
        ProductsScreenState state;
        checkModelContract(&state);
        waitLoaded(state); // the page's own first load, out of the way
        // A flow that awaits its reload (a save, a sale) and is overtaken by a
        // search still ends with a loaded page, the search's. Another
        // connection's lock holds the reload on the worker until the search
        // has asked: a quick worker could otherwise finish the reload first,
        // and nothing would be overtaken.
        WorkerHold hold(db.path());
        // A QCoro task runs from the call up to its first wait, so the reload is already under way
        // when search() is called on the next line.
        QCoro::Task<> reload = state.loadData();
        state.search(QStringLiteral("P01"));
        hold.release();
        TestTasks::run(std::move(reload));
        // No waitLoaded() before this: the overtaken task may end only once the newer load has
        // finished, so the flag must already be down.
        QVERIFY(!state.isLoading());
        // The ten rows are P010 to P019; the reload without a search would have shown a full page
        // of other names too.
        QCOMPARE(state.products().size(), qsizetype(10));
    }

    void cardTextsAndPrivacyMask()
    {
        InventoryFixture db;
        db.addProduct(1, QStringLiteral("شاشة"), 0, 1500, 2499.6, QStringLiteral("spare_parts"));
        db.addProduct(2, QStringLiteral("هاتف"), 3, 1500, 2500, QStringLiteral("phones"));
        ProductsScreenState state;
        checkModelContract(&state);
        waitLoaded(state);

        const QVariantMap part = itemNamed(state, QStringLiteral("شاشة"));
        // Cards show whole amounts, so 2499.6 appears as 2500. This product has no stock, which is
        // why it cannot be sold, and its category makes it one that sells for repair.
        QCOMPARE(part.value("priceText").toString(), shown(QStringLiteral("2500")));
        QCOMPARE(part.value("canSell").toBool(), false);
        QCOMPARE(part.value("sellsForRepair").toBool(), true);
        const QVariantMap phone = itemNamed(state, QStringLiteral("هاتف"));
        // The profit is the selling price less the purchase price: 2500 - 1500 = 1000.
        QCOMPARE(phone.value("profitText").toString(), shown(QStringLiteral("1000")));
        QCOMPARE(phone.value("canSell").toBool(), true);
        QCOMPARE(phone.value("sellsForRepair").toBool(), false);

        // The mask follows the flag at once, without a reload; the price stays.
        PrivacyMode::instance()->setHideProfits(true);
        // A reload started by the flag would still be pending here, since no events have been
        // processed since the call.
        QVERIFY(!state.isLoading());
        QCOMPARE(itemNamed(state, QStringLiteral("هاتف")).value("profitText").toString(), QStringLiteral("******"));
        QCOMPARE(itemNamed(state, QStringLiteral("هاتف")).value("priceText").toString(), shown(QStringLiteral("2500")));
        QCOMPARE(state._formatProfit(-3.5), QStringLiteral("******"));
        PrivacyMode::instance()->setHideProfits(false);
        // Rounded, not cut off: -3.5 becomes -4, where dropping the decimals would give -3.
        QCOMPARE(state._formatProfit(-3.5), shown(QStringLiteral("-4")));
    }

    void productDialogPrefills()
    {
        InventoryFixture db;
        ProductsScreenState state;
        checkModelContract(&state);
        waitLoaded(state);
        // Row -1 stands for no product, so the form opens for an addition. The result is
        // dereferenced at once, which needs the dialog request to come within the call.
        const ProductForm add =
            *requested<ProductForm>(state, ProductsScreenState::ProductDialog, [&] { state._showProductDialog(-1); });
        QVERIFY(!add.editing);
        QCOMPARE(add.title, getTranslationFor("add") + QLatin1Char(' ') + getTranslationFor("products"));
        QCOMPARE(add.purchasePrice, QString());

        db.addProduct(7, QStringLiteral("x"), 50, 1500, 2500, QStringLiteral("phones"));
        // The row was written straight to the database, past the state, so the list has to be
        // reloaded before rowNamed() can find it.
        state._loadData();
        waitLoaded(state);
        const ProductForm edit =
            *requested<ProductForm>(state, ProductsScreenState::ProductDialog,
                                    [&] { state._showProductDialog(rowNamed(state, QStringLiteral("x"))); });
        QVERIFY(edit.editing);
        QCOMPARE(edit.title, getTranslationFor("edit") + QLatin1Char(' ') + getTranslationFor("products"));
        QCOMPARE(edit.name, QStringLiteral("x"));
        QCOMPARE(edit.quantity, QStringLiteral("50"));
        // Form fields hold bare figures, without the currency and isolates of shown(). Prices
        // carry a decimal, 1500 as "1500.0", while the quantity stays whole as "50".
        QCOMPARE(edit.purchasePrice, QStringLiteral("1500.0"));
        QCOMPARE(edit.sellingPrice, QStringLiteral("2500.0"));
        QCOMPARE(edit.barcode, QString());
    }

    // An added product takes the category of the selected chip when that chip is a category. "all"
    // and "low_stock" are only filters, so an addition under them goes to "spare_parts". An edit
    // keeps the stored category whichever chip is selected: a phone edited under "accessories"
    // stays a phone.
    void savedCategory_data()
    {
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("storedBefore"); // empty: an add
        QTest::addColumn<QString>("expected");

        QTest::newRow("add under all") << "all"
                                       << ""
                                       << "spare_parts";
        QTest::newRow("add under accessories") << "accessories"
                                               << ""
                                               << "accessories";
        QTest::newRow("add under low stock") << "low_stock"
                                             << ""
                                             << "spare_parts";
        QTest::newRow("edit a phone under all") << "all"
                                                << "phones"
                                                << "phones";
        QTest::newRow("edit a phone under accessories") << "accessories"
                                                        << "phones"
                                                        << "phones";
    }
    void savedCategory()
    {
        QFETCH(QString, chip);
        QFETCH(QString, storedBefore);
        QFETCH(QString, expected);
        InventoryFixture db;
        const bool editing = !storedBefore.isEmpty();
        if (editing)
            db.addProduct(1, QStringLiteral("ايفون"), 2, 40000, 50000, storedBefore);

        ProductsScreenState state;
        checkModelContract(&state);
        waitLoaded(state);
        state.selectCategory(chip);
        waitLoaded(state);
        MessageLog messages;
        std::optional<Product> original;
        // save() tells an edit from an addition by this value: with a product it updates that one,
        // without it inserts a new one.
        if (editing)
            original = db.product(1);
        TestTasks::run(state.save(original, QStringLiteral("ايفون"), QStringLiteral("2"), QStringLiteral("40000"),
                                  QStringLiteral("52000"), QString()));

        const QList<Product> all = TestTasks::run(DataManager::getProducts());
        // One row in both cases: an edit must change the stored product and not add a second
        // beside it. The new price of 52000, against 50000 before, shows that the edit was
        // written.
        QCOMPARE(all.size(), qsizetype(1));
        QCOMPARE(all.first().category, expected);
        QCOMPARE(all.first().sellingPrice, 52000.0);
        QVERIFY(!all.first().barcode);
        QCOMPARE(messages.last(),
                 editing ? QStringLiteral("تم تعديل المنتج بنجاح") : QStringLiteral("تم إضافة المنتج بنجاح"));
    }

    void addedProductIsInTheReloadedListBeforeTheDialogCloses()
    {
        InventoryFixture db;
        ProductsScreenState state;
        checkModelContract(&state);
        waitLoaded(state);
        // Starts at -1 so that a signal that never came cannot be mistaken for an empty list.
        int listedWhenClosed = -1;
        // The count is taken inside the signal. Read after the task has ended, it would say
        // nothing about whether the reload came before the close.
        connect(&state, &ProductsScreenState::dialogDone, this,
                [&] { listedWhenClosed = int(qsizetype(state.rowCount())); });
        TestTasks::run(state.save(std::nullopt, QString(), QStringLiteral("-3"), QStringLiteral("1"),
                                  QStringLiteral("2.5"), QStringLiteral("B1")));
        QCOMPARE(listedWhenClosed, 1);
        const Product stored = TestTasks::run(DataManager::getProducts()).first();
        QCOMPARE(stored.name, QString()); // an empty name is stored as typed
        // A negative quantity is accepted and stored as typed, so code that reads the stock must
        // allow for values below zero.
        QCOMPARE(stored.quantity, qint64(-3));
        QCOMPARE(stored.barcode, std::optional<QString>(QStringLiteral("B1")));
    }

    void unparsableInputsSaveNothing_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("purchase");
        QTest::addColumn<QString>("selling");
        QTest::addColumn<QString>("reported"); // the input whose parse failure is shown

        QTest::newRow("fractional quantity") << "2.5"
                                             << "1"
                                             << "2"
                                             << "quantity";
        QTest::newRow("empty selling price") << "1"
                                             << "1"
                                             << ""
                                             << "selling";
        // NaN and Infinity are refused as prices although a double can hold them.
        QTest::newRow("NaN") << "1"
                             << "NaN"
                             << "2"
                             << "purchase";
        QTest::newRow("Infinity") << "1"
                                  << "1"
                                  << "Infinity"
                                  << "selling";
        // 1e999 lies beyond the largest double, about 1.8e308, and must be reported as unreadable
        // instead of being stored as infinity.
        QTest::newRow("overflow") << "1"
                                  << "1e999"
                                  << "2"
                                  << "purchase";
        // The fields are read in the order quantity, purchase price, selling price, and reading
        // stops at the first that fails, so three bad inputs give one message.
        QTest::newRow("first failure wins") << "x"
                                            << "y"
                                            << "z"
                                            << "quantity";
    }
    void unparsableInputsSaveNothing()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, purchase);
        QFETCH(QString, selling);
        QFETCH(QString, reported);
        InventoryFixture db;
        ProductsScreenState state;
        checkModelContract(&state);
        waitLoaded(state);

        // The owner reads which field holds what, in the window's language.
        const bool inQuantity = reported == QLatin1String("quantity");
        const bool inPurchase = reported == QLatin1String("purchase");
        // The short names in the data rows are this test's own; here they become the keys of the
        // translation table, for instance "purchase" becomes "purchase_price".
        const QString field = inQuantity   ? QStringLiteral("quantity")
                              : inPurchase ? QStringLiteral("purchase_price")
                                           : QStringLiteral("selling_price");
        const QString expected = unreadableNumberText(field,
                                                      inQuantity   ? quantity
                                                      : inPurchase ? purchase
                                                                   : selling,
                                                      QStringLiteral("ar"));
        // Checks the expectation itself: if the sentence left out the field's name, the comparison
        // below would still hold, since both sides come from the same function.
        QVERIFY(expected.contains(getTranslation(field, QStringLiteral("ar"))));

        MessageLog messages;
        QSignalSpy closed(&state, &ProductsScreenState::dialogDone);
        TestTasks::run(state.save(std::nullopt, QStringLiteral("n"), quantity, purchase, selling, QString()));
        // The dialog is told to close even though nothing was saved, and exactly once.
        QCOMPARE(closed.count(), 1);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.text(0), expected);
        QCOMPARE(messages.tone(0), Outcome::Failure);
        QCOMPARE(db.productCount(), qint64(0));
        QVERIFY(!state.busy());
    }

    void failedUpdateClosesTheDialogWithTheError()
    {
        InventoryFixture db;
        db.addProduct(1, QStringLiteral("a"), 1, 1, 2);
        // The trigger makes SQLite refuse each update with a known text, which must then turn up
        // in the message. It is created after the product, whose insertion it would not stop
        // anyway.
        QVERIFY(db.exec(QStringLiteral(
            "CREATE TRIGGER t BEFORE UPDATE ON products BEGIN SELECT RAISE(ABORT,'disk says no'); END;")));
        ProductsScreenState state;
        checkModelContract(&state);
        waitLoaded(state);
        MessageLog messages;
        QSignalSpy closed(&state, &ProductsScreenState::dialogDone);
        TestTasks::run(state.save(db.product(1), QStringLiteral("b"), QStringLiteral("1"), QStringLiteral("1"),
                                  QStringLiteral("2"), QString()));
        QCOMPARE(closed.count(), 1);
        QVERIFY(messages.last().contains(QStringLiteral("disk says no")));
        QCOMPARE(messages.tone(messages.count() - 1), Outcome::Failure);
        // Read back from the database: the refused update must leave the old name, not the "b"
        // that was typed.
        QCOMPARE(db.product(1)->name, QStringLiteral("a"));
    }

    void failedDeletionKeepsTheConfirmationOpen()
    {
        InventoryFixture db;
        db.addProduct(1, QStringLiteral("a"), 1, 1, 2);
        QVERIFY(db.exec(QStringLiteral(
            "CREATE TRIGGER t BEFORE DELETE ON products BEGIN SELECT RAISE(ABORT,'disk says no'); END;")));
        ProductsScreenState state;
        checkModelContract(&state);
        waitLoaded(state);
        MessageLog messages;
        QSignalSpy closed(&state, &ProductsScreenState::dialogDone);
        TestTasks::run(state.remove(1));
        // Unlike a failed save(), a failed removal does not emit dialogDone, so the view is not
        // told to close.
        QCOMPARE(closed.count(), 0);
        QCOMPARE(messages.count(), 1);
        QVERIFY(messages.text(0).contains(QStringLiteral("disk says no")));
        QCOMPARE(messages.tone(0), Outcome::Failure);
        QCOMPARE(qsizetype(state.rowCount()), qsizetype(1));
        QVERIFY(!state.busy());
    }

    void dialogTexts()
    {
        InventoryFixture db;
        db.addProduct(1, QStringLiteral("بطارية"), 50, 1500, 2499.6);
        ProductsScreenState state;
        checkModelContract(&state);
        waitLoaded(state);
        const int row = rowNamed(state, QStringLiteral("بطارية"));
        PrivacyMode::instance()->setHideProfits(true); // dialogs are never masked
        const ConfirmTexts sell =
            *requested<ConfirmTexts>(state, ProductsScreenState::SellDialog, [&] { state.showSellDialog(row); });
        QCOMPARE(sell.title, getTranslationFor("sell") + QStringLiteral(" بطارية"));
        // The dialog gives amounts with one decimal, unlike the cards. The net profit is 2499.6 -
        // 1500.0 = 999.6.
        QCOMPARE(
            sell.lines,
            QStringList({getTranslationFor("selling_price") + QStringLiteral(": ") + shown(QStringLiteral("2499.6")),
                         QStringLiteral("سعر الشراء: ") + shown(QStringLiteral("1500.0")),
                         QStringLiteral("الربح الصافي: ") + shown(QStringLiteral("999.6"))}));
        // The button rounds to the whole amount, 2500, while the line above it keeps 2499.6; the
        // two are meant to differ.
        QCOMPARE(sell.confirmLabel,
                 QStringLiteral("تم الدفع (") + shown(QStringLiteral("2500")) + u')');

        const ConfirmTexts repair = *requested<ConfirmTexts>(state, ProductsScreenState::SellForRepairDialog,
                                                             [&] { state.showSellForRepairDialog(row); });
        // A sale for repair names product, quantity and price but neither cost nor profit; the
        // warning that it earns none goes in the note, apart from the lines.
        QCOMPARE(repair.lines,
                 QStringList({QStringLiteral("المنتج: بطارية"), QStringLiteral("الكمية: 1"),
                              QStringLiteral("السعر: ") + shown(QStringLiteral("2499.6"))}));
        QCOMPARE(repair.note, getTranslationFor("warning_no_profit"));

        // The confirmation shows its lines: which product, then the question.
        const ConfirmTexts removal =
            *requested<ConfirmTexts>(state, ProductsScreenState::DeleteDialog, [&] { state.showDeleteDialog(row); });
        QCOMPARE(removal.title, getTranslationFor("confirm"));
        QCOMPARE(removal.lines,
                 QStringList({QStringLiteral("بطارية"), QStringLiteral("هل أنت متأكد من حذف هذا المنتج؟")}));
    }

    void outOfStockOpensNoDialog()
    {
        InventoryFixture db;
        db.addProduct(1, QStringLiteral("a"), 0, 1, 2);
        // Stock below zero is refused like zero stock, so the check has to be for more than none
        // and not merely for a value other than 0.
        db.addProduct(2, QStringLiteral("b"), -3, 1, 2);
        ProductsScreenState state;
        checkModelContract(&state);
        waitLoaded(state);
        QSignalSpy refused(&state, &ProductsScreenState::dialogRefused);
        QVERIFY(!requested<ConfirmTexts>(state, ProductsScreenState::SellDialog,
                                         [&] { state.showSellDialog(rowNamed(state, QStringLiteral("a"))); }));
        QVERIFY(!requested<ConfirmTexts>(state, ProductsScreenState::SellForRepairDialog,
                                         [&] { state.showSellForRepairDialog(rowNamed(state, QStringLiteral("b"))); }));
        QCOMPARE(refused.count(), 2);
        // The signal carries the kind of the refused dialog first and the reason second. The entry
        // at index 1 belongs to the second request, the sale for repair.
        QCOMPARE(refused.at(1).at(0).toInt(), int(ProductsScreenState::SellForRepairDialog));
        QCOMPARE(state.dialog(), int(ProductsScreenState::NoDialog));
        QCOMPARE(refused.at(1).at(1).toString(), QStringLiteral("المنتج غير متوفر في المخزون"));
    }

    // Enter in the search field or a scan: the code must equal a stored
    // barcode whole and in its case; under an Arabic layout the physical keys
    // find it. What was found stays on display until the next search.
    void barcodeLookup_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("match");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("message");

        // Both texts are templates. The first takes the code; the second takes the code and then
        // the number of products that share it, 2 for the chargers.
        const QString none = getTranslationFor("barcode_not_found");
        const QString several = getTranslationFor("barcode_several");
        QTest::newRow("one product") << "BAR100001"
                                     << "" << int(ProductsScreenState::OneProduct) << QStringList{"Case"} << "";
        QTest::newRow("scanned under an Arabic layout")
            << QStringLiteral("لاشق100001") << "BAR100001" << int(ProductsScreenState::OneProduct)
            << QStringList{"Case"} << "";
        QTest::newRow("another case is no match")
            << "bar100001"
            << "" << int(ProductsScreenState::NoProduct) << QStringList{} << none.arg("bar100001");
        QTest::newRow("part of a code is no match")
            << "BAR10000"
            << "" << int(ProductsScreenState::NoProduct) << QStringList{} << none.arg("BAR10000");
        QTest::newRow("several products")
            << "6130000000011"
            << "" << int(ProductsScreenState::SeveralProducts) << QStringList{"Charger A", "Charger B"}
            << several.arg("6130000000011").arg(2);
        // An unknown code is named, and offered to a new product, as the
        // keys spell it, not as the Arabic layout typed it.
        QTest::newRow("unknown code under an Arabic layout")
            << QStringLiteral("لإ/{-00012") << "TLV-00012" << int(ProductsScreenState::NoProduct) << QStringList{}
            << none.arg("TLV-00012");
        // A scanner set to the layout in use types the code itself; its keys
        // then spell something else.
        QTest::newRow("unknown code typed as printed")
            << "TLV-00012"
            << "TLV6)))!@" << int(ProductsScreenState::NoProduct) << QStringList{} << none.arg("TLV-00012");
    }
    void barcodeLookup()
    {
        QFETCH(QString, text);
        QFETCH(QString, keys);
        QFETCH(int, match);
        // In this test the name means the expected product names and hides the helper shown().
        QFETCH(QStringList, shown);
        QFETCH(QString, message);
        InventoryFixture db;
        db.addProduct(1, QStringLiteral("Case"), 3, 100, 250);
        db.addProduct(2, QStringLiteral("Charger A"), 1, 100, 250);
        db.addProduct(3, QStringLiteral("Charger B"), 1, 100, 250);
        db.addProduct(4, QStringLiteral("Cable"), 1, 100, 250);
        // The two chargers share one barcode, so the table has to allow duplicates, and the
        // look-up must be able to answer with several products.
        QVERIFY(db.exec("UPDATE products SET barcode = 'BAR100001' WHERE id = 1; "
                        "UPDATE products SET barcode = '6130000000011' WHERE id IN (2, 3);"));
        ProductsScreenState state;
        checkModelContract(&state);
        waitLoaded(state);
        // All four names contain a C, so the list still has four rows if a failed look-up leaves
        // this search alone.
        state.search(QStringLiteral("C")); // what was typed before Enter
        waitLoaded(state);
        QSignalSpy looked(&state, &ProductsScreenState::barcodeLookedUp);

        QCOMPARE(int(TestTasks::run(state.lookUpBarcode(text, keys))), match);
        QCOMPARE(looked.count(), 1);
        // The signal carries the match, then the code to offer for a new product, then the
        // message, which is blank when one product was found.
        QCOMPARE(looked.at(0).at(2).toString(), message);
        if (match == ProductsScreenState::NoProduct) {
            // The typed search stays; the view offers to add the code.
            QCOMPARE(state.rowCount(), 4);
            const QString code = looked.at(0).at(1).toString();
            // The message and the new product's form must name the same code. For the code typed
            // under the Arabic layout both say "TLV-00012".
            QVERIFY2(message.contains(code), qPrintable(code));
            const auto form = requested<ProductForm>(state, ProductsScreenState::ProductDialog,
                                                     [&] { state.showProductDialogWithBarcode(code); });
            QVERIFY(!form->editing);
            QCOMPARE(form->barcode, code);
            return;
        }
        QStringList names;
        for (const Product &p : state.products())
            names << p.name;
        // Compared as a list, so Charger A has to come before Charger B.
        QCOMPARE(names, shown);
        const auto sell = requested<ConfirmTexts>(state, ProductsScreenState::SellDialog, [&] { state.showSellDialogForMatch(); });
        // With two products behind one code there is no telling which is being sold, so the sell
        // dialog must not open.
        QCOMPARE(sell.has_value(), match == ProductsScreenState::OneProduct);
        if (match == ProductsScreenState::OneProduct) {
            QCOMPARE(state.barcodeShown(), QStringLiteral("BAR100001"));
            QCOMPARE(sell->title, getTranslationFor("sell") + QStringLiteral(" Case"));
        }
        // The next search ends the display of the found product: the remembered code is cleared
        // and all four rows return.
        state.search(QString());
        waitLoaded(state);
        QVERIFY(state.barcodeShown().isEmpty());
        QCOMPARE(state.rowCount(), 4);
    }

    // A scan into the search field: each of its keys started a name search
    // before the Enter. Whenever those searches answer, before the look-up,
    // while it runs or after it (a keystroke handled late), the product
    // found is said once, stays on display, and its sell dialog opens.
    void scanWhileSearchesRun_data()
    {
        QTest::addColumn<int>("lateSearch"); // 0: none; 1: while the look-up runs; 2: after it answered
        QTest::newRow("keystroke searches still running") << 0;
        QTest::newRow("a keystroke's search while the look-up runs") << 1;
        QTest::newRow("a keystroke's search after the look-up answered") << 2;
    }
    void scanWhileSearchesRun()
    {
        QFETCH(int, lateSearch);
        InventoryFixture db;
        db.addProduct(1, QStringLiteral("Case"), 3, 100, 250);
        db.addProduct(2, QStringLiteral("Cable"), 1, 100, 250);
        QVERIFY(db.exec("UPDATE products SET barcode = 'TLV-00012' WHERE id = 1"));
        ProductsScreenState state;
        waitLoaded(state);
        const QString code = QStringLiteral("TLV-00012");
        // Nine searches, "T", "TL" and so on up to the whole code, with no wait in between, as the
        // keys of a scanner would start them.
        for (qsizetype typed = 1; typed <= code.size(); ++typed)
            state.search(code.left(typed));
        QSignalSpy looked(&state, &ProductsScreenState::barcodeLookedUp);
        // Searching from inside the signal is the earliest moment after the answer, while the
        // caller is still handling it.
        if (lateSearch == 2)
            connect(&state, &ProductsScreenState::barcodeLookedUp, &state, [&] { state.search(code); });
        // The look-up has begun by the time this line returns, so the search that may follow falls
        // in the middle of it.
        QCoro::Task<ProductsScreenState::BarcodeMatch> lookUp = state.lookUpBarcode(code, {});
        if (lateSearch == 1)
            state.search(code);
        QCOMPARE(TestTasks::run(std::move(lookUp)), ProductsScreenState::OneProduct);
        waitLoaded(state);
        QCOMPARE(looked.count(), 1);
        QCOMPARE(looked.at(0).at(0).value<ProductsScreenState::BarcodeMatch>(), ProductsScreenState::OneProduct);
        // The late search is for the scanned code itself, and so must not undo the find. In
        // barcodeLookup() a search for something else does clear it.
        QCOMPARE(state.barcodeShown(), code);
        QCOMPARE(state.rowCount(), 1);
        QCOMPARE(state.products().first().name, QStringLiteral("Case"));
        const auto sell = requested<ConfirmTexts>(state, ProductsScreenState::SellDialog, [&] { state.showSellDialogForMatch(); });
        QVERIFY(sell.has_value());
    }

    void scannedProductOutOfStockOpensNoDialog()
    {
        InventoryFixture db;
        db.addProduct(1, QStringLiteral("Case"), 0, 100, 250);
        QVERIFY(db.exec("UPDATE products SET barcode = 'BAR100001' WHERE id = 1"));
        ProductsScreenState state;
        checkModelContract(&state);
        waitLoaded(state);
        // Having no stock does not affect the look-up, which still finds the product; the refusal
        // comes only when the sell dialog is asked for.
        QCOMPARE(TestTasks::run(state.lookUpBarcode(QStringLiteral("BAR100001"), {})), ProductsScreenState::OneProduct);
        QSignalSpy refused(&state, &ProductsScreenState::dialogRefused);
        QVERIFY(!requested<ConfirmTexts>(state, ProductsScreenState::SellDialog, [&] { state.showSellDialogForMatch(); }));
        QCOMPARE(refused.count(), 1);
        QCOMPARE(refused.at(0).at(1).toString(), QStringLiteral("المنتج غير متوفر في المخزون"));
    }

    void saleWritesTheSaleAndTheStock_data()
    {
        QTest::addColumn<bool>("forRepair");
        QTest::newRow("ordinary sale") << false;
        QTest::newRow("sale for repair") << true;
    }
    void saleWritesTheSaleAndTheStock()
    {
        QFETCH(bool, forRepair);
        InventoryFixture db;
        db.addProduct(1, QStringLiteral("بطارية"), 50, 1500, 2500);
        // Marker values: an ordinary sale overwrites them with 2500 and 0, while a sale for repair
        // has to leave 7 and 3 untouched.
        QVERIFY(db.exec(QStringLiteral("UPDATE products SET paidAmount = 7, remainingAmount = 3 WHERE id = 1")));
        ProductsScreenState state;
        checkModelContract(&state);
        waitLoaded(state);
        // Taken before the sale so that the checks further down compare differences and do not
        // depend on what the day's report held already.
        const Report before = TestTasks::run(DataManager::getCompleteDailyReport(Moment::now()));
        MessageLog messages;

        TestTasks::run(state.sell(*db.product(1), forRepair));

        const QList<Sale> sales = db.salesToday();
        QCOMPARE(sales.size(), qsizetype(1));
        QCOMPARE(sales.first().productId, qint64(1));
        QCOMPARE(sales.first().quantity, qint64(1));
        QCOMPARE(sales.first().isForRepair, forRepair);
        // An ordinary sale earns 2500 - 1500 = 1000. For a repair the stored profit is 0, though
        // the stock falls by one in both cases.
        QCOMPARE(sales.first().profit, forRepair ? 0.0 : 1000.0);
        const Product after = *db.product(1);
        QCOMPARE(after.quantity, qint64(49));
        QCOMPARE(after.paidAmount, forRepair ? 7.0 : 2500.0);
        QCOMPARE(after.remainingAmount, forRepair ? 3.0 : 0.0);
        // No waitLoaded() is needed: sell() ends only after the list has been reloaded, so the
        // card already shows 49.
        QCOMPARE(itemNamed(state, QStringLiteral("بطارية")).value("quantity").toLongLong(), qint64(49));

        const Report report = TestTasks::run(DataManager::getCompleteDailyReport(Moment::now()));
        // A sale for repair adds neither profit nor revenue to the day's report, although it is
        // stored among the day's sales.
        QCOMPARE(report.productProfit - before.productProfit, forRepair ? 0.0 : 1000.0);
        QCOMPARE(report.productRevenue - before.productRevenue, forRepair ? 0.0 : 2500.0);

        QCOMPARE(messages.count(), 1);
        if (forRepair) {
            QCOMPARE(messages.text(0), QStringLiteral("تم بيع المنتج للتصليح بنجاح (لا يحسب في الأرباح)"));
            QCOMPARE(messages.tone(0), Outcome::Caution);
        } else {
            // The message gives the profit with one decimal, "1000.0", where a card would show
            // "1000".
            QCOMPARE(messages.text(0),
                     QStringLiteral("تمت عملية البيع بنجاح\nالربح الصافي: ") + shown(QStringLiteral("1000.0")));
            QCOMPARE(messages.tone(0), Outcome::Plain);
        }
    }

    void saleBelowCostShowsANegativeProfit()
    {
        InventoryFixture db;
        db.addProduct(1, QStringLiteral("a"), 1, 300, 200);
        ProductsScreenState state;
        checkModelContract(&state);
        waitLoaded(state);
        MessageLog messages;
        TestTasks::run(state.sell(*db.product(1), false));
        // 200 - 300 = -100. Selling below cost is allowed here, and the loss is stored with its
        // sign, not raised to zero.
        QCOMPARE(db.salesToday().first().profit, -100.0);
        QVERIFY(messages.last().endsWith(shown(QStringLiteral("-100.0"))));
        // The last unit is gone: the reloaded card cannot sell any more.
        QCOMPARE(itemNamed(state, QStringLiteral("a")).value("canSell").toBool(), false);
    }

    void twoSalesBeforeTheReloadLowerTheStockByTwo()
    {
        InventoryFixture db;
        db.addProduct(1, QStringLiteral("a"), 5, 10, 20);
        ProductsScreenState state;
        checkModelContract(&state);
        waitLoaded(state);
        const Product card = *db.product(1); // both sales start from the same card
        // Both tasks start on the call, so the second sale is under way before the first has been
        // waited for.
        auto first = state.sell(card, false);
        auto second = state.sell(card, false);
        QVERIFY(state.busy());
        TestTasks::run(std::move(first));
        TestTasks::run(std::move(second));
        // 5 - 2 = 3. Each sale has to lower the quantity that is stored; working from the card,
        // which says 5 both times, would leave 4.
        QCOMPARE(db.product(1)->quantity, qint64(3));
        QCOMPARE(db.salesToday().size(), qsizetype(2));
        // The busy flag must outlast the first sale and drop after the last, which calls for
        // counting the running actions or an equivalent.
        QVERIFY(!state.busy());
    }

    void failedSaleWritesNothing()
    {
        InventoryFixture db;
        db.addProduct(1, QStringLiteral("a"), 5, 10, 20);
        // Only the change to the stock is refused; inserting the sale would succeed by itself. The
        // test therefore shows that both belong to one transaction.
        QVERIFY(db.exec(QStringLiteral(
            "CREATE TRIGGER t BEFORE UPDATE ON products BEGIN SELECT RAISE(ABORT,'disk says no'); END;")));
        ProductsScreenState state;
        checkModelContract(&state);
        waitLoaded(state);
        MessageLog messages;
        TestTasks::run(state.sell(*db.product(1), false));
        QCOMPARE(messages.count(), 1);
        QVERIFY(messages.text(0).startsWith(QStringLiteral("خطأ في عملية البيع: ")));
        QVERIFY(messages.text(0).contains(QStringLiteral("disk says no")));
        // A failed sale is reported in the plain tone, unlike a failed save or removal, which use
        // Outcome::Failure.
        QCOMPARE(messages.tone(0), Outcome::Plain);
        QCOMPARE(db.salesToday().size(), qsizetype(0)); // the sale went with the stock change
        QCOMPARE(db.product(1)->quantity, qint64(5));
    }

private:
    // Kept out of the private slots because Qt Test would otherwise treat it as a candidate for a
    // test.
    static QString getTranslationFor(const char *key);
};

QString TestProductsScreenState::getTranslationFor(const char *key)
{
    // The expected texts are the Arabic ones throughout, since no test here selects another
    // language.
    return getTranslation(QString::fromLatin1(key), QStringLiteral("ar"));
}

// A sale lays out its receipt, which needs the fonts of a GUI application.
QTEST_MAIN(TestProductsScreenState)
#include "tst_products_screen_state.moc"
