#include "products_screen_state.h"

#include "amount_format.h"
#include "i18n.h"

#include "currency.h"
#include "data_manager.h"
#include "error_texts.h"
#include "outcome.h"
#include "privacy_mode.h"
#include "receipt_offer.h"
#include "scan_detector.h"
#include "store_settings_manager.h"
#include "text_forms.h"
#include "translations.h"

#include <QDebug>
#include <QPointer>
#include <algorithm>
#include <cmath>

namespace
{
const QString &currency = ::currencySuffix;

// Rounded to the cent: 2499.6 - 1500 is 999.5999999999999 in binary, which
// would be shown and stored as such.
double unitProfit(const Product &product)
{
    return TextForms::roundToCents(product.sellingPrice - product.purchasePrice);
}

// Out of the coroutines: GCC 12 miscompiles QStringLiteral inside one.
QString barcodeTexts(const char *key, const QString &locale)
{
    return getTranslation(QString::fromLatin1(key), locale);
}

// Parses one input of the product dialog; a failure names its field.
template <typename Parse> auto parseField(Parse parse, const QString &typed, const char *fieldKey)
{
    try {
        return parse(typed);
    } catch (const ParseError &error) {
        throw error.inField(QLatin1String(fieldKey));
    }
}
} // namespace

ProductsScreenState::ProductsScreenState(QObject *parent) : PagedListModel(parent)
{
    // Masked amounts follow the privacy flag at once, without a reload.
    connect(PrivacyMode::instance(), &PrivacyMode::hideProfitsChanged, this,
            [this] { refreshRoles({ProfitTextRole}); });
    _loadData();
}

QVariant ProductsScreenState::roleData(int row, int role) const
{
    const Product &p = m_products.at(row);
    if (role < ProductRoles::End)
        return ProductRoles::data(p, role);
    switch (role) {
    case PurchasePriceRole:
        return p.purchasePrice;
    case SellingPriceRole:
        return p.sellingPrice;
    case BarcodeRole:
        return p.barcode ? QVariant(*p.barcode) : QVariant();
    case CategoryRole:
        return p.category;
    case PriceTextRole:
        return AmountFormat::format(p.sellingPrice, AmountFormat::Form::Whole, true);
    case ProfitTextRole:
        return _formatProfit(p.sellingPrice - p.purchasePrice);
    case CanSellRole:
        return p.quantity > 0;
    case SellsForRepairRole:
        return p.category == Product::spareParts;
    }
    return {};
}

void ProductsScreenState::_loadData()
{
    loadData(); // runs detached; it handles its own failures
}

QCoro::Task<> ProductsScreenState::loadData()
{
    QPointer<ProductsScreenState> self(this);
    // Keystrokes can come faster than the statements: a load still waiting
    // when a newer one asks never runs, and one overtaken while it runs
    // shows nothing.
    const std::optional<quint64> turn = co_await enterLoad();
    if (!turn)
        co_return; // a newer load ran in its place, or the page is gone
    const quint64 ticket = *turn;
    const ShownFilter filter = shownFilter();
    const QString category = filter.category;
    const std::optional<qint64> stockAtMost = filter.stockAtMost;
    const QString searchQuery = m_searchQuery;
    const QStringList barcodes = m_barcodes;
    try {
        // A barcode's products, all of them, or a page of the filter.
        qint64 count = 0;
        QList<Product> matches;
        if (barcodes.isEmpty()) {
            count = co_await DataManager::getProductsCount(category, searchQuery, stockAtMost);
        } else {
            matches = co_await DataManager::getProductsByBarcodes(barcodes);
            count = matches.size();
        }
        if (!self)
            co_return;
        // A later load (another page, filter or search) has the last word.
        if (isNewest(ticket)) {
            setRowTotal(count);
            QList<Product> products = matches;
            if (barcodes.isEmpty())
                products = co_await DataManager::getProducts(category, currentPage(), searchQuery, stockAtMost);
            if (!self)
                co_return;
            if (isNewest(ticket)) {
                replaceRows(m_products, std::move(products));
                loadStatus()->succeed();
            }
        }
    } catch (const std::exception &error) {
        if (self && isNewest(ticket))
            loadStatus()->fail(error);
    }
    if (!self)
        co_return;
    endLoad(ticket);
    if (!isNewest(ticket))
        co_await loadsSettled(); // the caller sees the newest page
}

void ProductsScreenState::search(const QString &text)
{
    // The search field shows a scanned code while its products are on
    // display; a search for that same text (a keystroke of the scan handled
    // late) leaves them there.
    if (!m_barcodes.isEmpty() && m_barcodes.first() == text && m_searchQuery == text)
        return;
    setBarcodes({});
    if (m_searchQuery != text) {
        m_searchQuery = text;
        emit searchQueryChanged();
    }
    setCurrentPage(0);
    _loadData();
}

void ProductsScreenState::selectCategory(const QString &category)
{
    setBarcodes({});
    if (m_selectedCategory != category) {
        m_selectedCategory = category;
        emit selectedCategoryChanged();
    }
    setCurrentPage(0);
    _loadData();
}

QString ProductsScreenState::_formatProfit(double amount) const
{
    return AmountFormat::formatPrivate(amount, AmountFormat::Form::Whole, true, AmountFormat::cardMask);
}

bool ProductsScreenState::target(int row)
{
    if (row < 0 || row >= m_products.size()) {
        m_dialogProduct.reset();
        return false;
    }
    m_dialogProduct = m_products.at(row);
    return true;
}

void ProductsScreenState::_showProductDialog(int row)
{
    openDialog(ProductDialog, formFor(row));
}

ProductForm ProductsScreenState::formFor(int row)
{
    ProductForm form;
    form.editing = target(row);
    const QString products = getTranslation(QStringLiteral("products"), I18n::current());
    form.title = getTranslation(form.editing ? QStringLiteral("edit") : QStringLiteral("add"), I18n::current()) +
                 QLatin1Char(' ') + products;
    if (form.editing) {
        const Product &p = *m_dialogProduct;
        form.name = p.name;
        form.quantity = QString::number(p.quantity);
        form.purchasePrice = TextForms::amountText(p.purchasePrice);
        form.sellingPrice = TextForms::amountText(p.sellingPrice);
        form.barcode = p.barcode.value_or(QString());
    }
    return form;
}

void ProductsScreenState::saveProduct(const QString &name, const QString &quantity, const QString &purchasePrice,
                                      const QString &sellingPrice, const QString &barcode)
{
    save(m_dialogProduct, name, quantity, purchasePrice, sellingPrice, barcode);
}

QCoro::Task<> ProductsScreenState::save(std::optional<Product> original, QString name, QString quantity,
                                        QString purchasePrice, QString sellingPrice, QString barcode)
{
    QPointer<ProductsScreenState> self(this);
    const QString locale = I18n::current();
    const bool editing = original.has_value();
    Product product;
    if (editing)
        product.id = original->id;
    product.name = name;
    // An edit keeps the product's own category; only a new product takes the
    // chip's (spare parts under "all"). Otherwise editing a phone's price on
    // a visit that opened on "all" would quietly make it a spare part.
    if (editing)
        product.category = original->category;
    else
        product.category = m_selectedCategory == allFilter || m_selectedCategory == lowStockFilter ? Product::spareParts
                                                                                                   : m_selectedCategory;
    if (!barcode.isEmpty())
        product.barcode = barcode;
    product.paidAmount = 0.0;
    product.remainingAmount = 0.0;

    beginFlow();
    try {
        // Parsed in this order: the first that fails is the one reported.
        product.quantity = parseField(TextForms::parseInt, quantity, "quantity");
        product.purchasePrice = parseField(TextForms::parseDouble, purchasePrice, "purchase_price");
        product.sellingPrice = parseField(TextForms::parseDouble, sellingPrice, "selling_price");
        if (editing)
            co_await DataManager::updateProduct(product);
        else
            co_await DataManager::addProduct(product);
    } catch (const std::exception &error) {
        const QString text = errorText(error, locale);
        if (self) {
            endFlow();
            self->closeDialog(ProductDialog);
        }
        Outcome::report(self, Outcome::Failure, text);
        co_return;
    }
    // The write is done; the page may have been left meanwhile.
    if (self) {
        co_await self->loadData();
        if (self) {
            endFlow();
            self->closeDialog(ProductDialog);
        }
    }
    Outcome::report(self, Outcome::Plain,
                    QStringLiteral("تم ") + (editing ? QStringLiteral("تعديل") : QStringLiteral("إضافة")) +
                        QStringLiteral(" المنتج بنجاح"));
}

void ProductsScreenState::showDeleteDialog(int row)
{
    if (!target(row))
        return;
    ConfirmTexts texts;
    texts.title = getTranslation(QStringLiteral("confirm"), I18n::current());
    // Which product, then the question.
    texts.lines = QStringList{m_dialogProduct->name, QStringLiteral("هل أنت متأكد من حذف هذا المنتج؟")};
    texts.cancelLabel = getTranslation(QStringLiteral("cancel"), I18n::current());
    texts.confirmLabel = getTranslation(QStringLiteral("delete"), I18n::current());
    openDialog(DeleteDialog, texts);
}

void ProductsScreenState::_deleteProduct()
{
    if (m_dialogProduct && m_dialogProduct->id)
        remove(*m_dialogProduct->id);
}

QCoro::Task<> ProductsScreenState::remove(qint64 id)
{
    QPointer<ProductsScreenState> self(this);
    const QString locale = I18n::current();
    beginFlow();
    try {
        co_await DataManager::deleteProduct(id);
    } catch (const std::exception &error) {
        // The confirmation stays open, the product stays listed.
        if (self)
            endFlow();
        Outcome::report(self, Outcome::Failure, errorText(error, locale));
        co_return;
    }
    if (!self)
        co_return;
    co_await self->loadData();
    if (!self)
        co_return;
    endFlow();
    closeDialog(DeleteDialog);
}

void ProductsScreenState::showSellDialog(int row)
{
    if (target(row))
        requestSale(SellDialog);
}

void ProductsScreenState::showSellDialogForMatch()
{
    m_dialogProduct = m_barcodeMatch;
    if (m_dialogProduct)
        requestSale(SellDialog);
}

void ProductsScreenState::showSellForRepairDialog(int row)
{
    if (target(row))
        requestSale(SellForRepairDialog);
}

void ProductsScreenState::requestSale(Dialog kind)
{
    const Product &product = *m_dialogProduct;
    if (product.quantity <= 0) {
        const QString why = errorText(DataError::Kind::OutOfStock, I18n::current());
        refuseDialog(kind, why);
        emit outcome(Outcome::Plain, why);
    } else
        openDialog(kind, kind == SellDialog ? sellTexts(product) : sellForRepairTexts(product));
}

ConfirmTexts ProductsScreenState::sellTexts(const Product &product) const
{
    const double price = product.sellingPrice;
    const double profit = unitProfit(product);
    ConfirmTexts texts;
    texts.title = getTranslation(QStringLiteral("sell"), I18n::current()) + QLatin1Char(' ') + product.name;
    texts.lines = QStringList{
        getTranslation(QStringLiteral("selling_price"), I18n::current()) + QStringLiteral(": ") +
            AmountFormat::format(price, AmountFormat::Form::Text, true),
        QStringLiteral("سعر الشراء: ") + AmountFormat::format(product.purchasePrice, AmountFormat::Form::Text, true),
        QStringLiteral("الربح الصافي: ") + AmountFormat::format(profit, AmountFormat::Form::Text, true),
    };
    texts.note = QStringLiteral("سيتم تسجيل المبلغ الكامل كمدفوع");
    texts.cancelLabel = getTranslation(QStringLiteral("cancel"), I18n::current());
    texts.confirmLabel =
        QStringLiteral("تم الدفع (") + AmountFormat::format(price, AmountFormat::Form::Whole, true) + QLatin1Char(')');
    return texts;
}

ConfirmTexts ProductsScreenState::sellForRepairTexts(const Product &product) const
{
    ConfirmTexts texts;
    texts.title = getTranslation(QStringLiteral("sell_for_repair"), I18n::current());
    texts.lines = QStringList{
        QStringLiteral("المنتج: ") + product.name,
        QStringLiteral("الكمية: 1"),
        QStringLiteral("السعر: ") + AmountFormat::format(product.sellingPrice, AmountFormat::Form::Text, true),
    };
    texts.note = getTranslation(QStringLiteral("warning_no_profit"), I18n::current());
    texts.cancelLabel = getTranslation(QStringLiteral("cancel"), I18n::current());
    texts.confirmLabel = getTranslation(QStringLiteral("sell_for_repair"), I18n::current());
    return texts;
}

void ProductsScreenState::_sellProduct()
{
    // The dialog has answered with the payment; the sale is written after.
    closeDialog(SellDialog);
    if (m_dialogProduct)
        sell(*m_dialogProduct, false);
}

void ProductsScreenState::_sellForRepair()
{
    closeDialog(SellForRepairDialog);
    if (m_dialogProduct)
        sell(*m_dialogProduct, true);
}

QCoro::Task<> ProductsScreenState::sell(Product product, bool forRepair)
{
    QPointer<ProductsScreenState> self(this);
    const QString locale = I18n::current();
    const double profit = forRepair ? 0.0 : unitProfit(product);

    Sale sale;
    sale.productId = product.id.value_or(0);
    sale.productName = product.name;
    sale.purchasePrice = product.purchasePrice;
    sale.sellingPrice = product.sellingPrice;
    sale.profit = profit;
    sale.date = Moment::now();
    sale.quantity = 1;
    sale.isForRepair = forRepair;

    // The data store lowers the stored quantity, not this copy's, so two
    // sales begun from the same card lower the stock by two.
    Product writtenBack = product;
    writtenBack.quantity = product.quantity - 1;
    if (!forRepair) {
        writtenBack.paidAmount = product.sellingPrice;
        writtenBack.remainingAmount = 0.0;
    }

    beginFlow();
    try {
        sale.id = co_await DataManager::recordSale(sale, writtenBack);
    } catch (const std::exception &error) {
        if (self)
            endFlow();
        Outcome::report(self, Outcome::Plain, prefixed(saleFailurePrefix(), errorText(error, locale)));
        co_return;
    }
    if (self) {
        co_await self->loadData();
        if (self)
            endFlow();
    }
    if (forRepair)
        Outcome::report(self, Outcome::Caution, QStringLiteral("تم بيع المنتج للتصليح بنجاح (لا يحسب في الأرباح)"));
    else
        Outcome::report(self, Outcome::Plain,
                        QStringLiteral("تمت عملية البيع بنجاح\nالربح الصافي: ") +
                            AmountFormat::format(profit, AmountFormat::Form::Text, true));
    // A sale to a customer: offer the receipt, unless the owner turned that
    // off. A part taken for a repair goes on the repair's ticket instead.
    if (!forRepair && StoreSettingsManager::instance().settings().offerReceiptAfterSale)
        ReceiptOffer::instance()->offerSale(sale);
}

void ProductsScreenState::setBarcodes(const QStringList &codes)
{
    if (m_barcodes == codes)
        return;
    m_barcodes = codes;
    emit barcodeShownChanged();
}

void ProductsScreenState::findBarcode(const QString &text, const QString &keys)
{
    lookUpBarcode(text, keys); // runs detached; it reports its own end
}

QCoro::Task<ProductsScreenState::BarcodeMatch> ProductsScreenState::lookUpBarcode(QString text, QString keys)
{
    QPointer<ProductsScreenState> self(this);
    const QString locale = I18n::current();
    QStringList codes;
    for (const QString &code : {text, keys})
        if (!code.isEmpty() && !codes.contains(code))
            codes.append(code);
    if (codes.isEmpty())
        co_return NoProduct;
    QList<Product> found;
    try {
        found = co_await DataManager::getProductsByBarcodes(codes);
    } catch (const std::exception &error) {
        Outcome::report(self, Outcome::Failure, errorText(error, locale));
        if (self)
            emit self->barcodeLookedUp(LookupFailed, text, errorText(error, locale));
        co_return LookupFailed;
    }
    if (!self)
        co_return found.isEmpty() ? NoProduct : found.size() == 1 ? OneProduct : SeveralProducts;
    if (found.isEmpty()) {
        m_barcodeMatch.reset();
        // A new product would take this code: the one the keys spell when
        // the layout turned the scan into other letters.
        const QString shown = ScanDetector::codeOf(text, keys);
        emit barcodeLookedUp(NoProduct, shown, barcodeTexts("barcode_not_found", locale).arg(shown));
        co_return NoProduct;
    }
    // The code as stored: the typed text when a product carries it, the
    // keys otherwise (a scan under another keyboard layout).
    const bool byText = std::any_of(found.cbegin(), found.cend(), [&](const Product &p) { return p.barcode == text; });
    const QString code = byText ? text : keys;
    const BarcodeMatch match = found.size() == 1 ? OneProduct : SeveralProducts;
    m_barcodeMatch = match == OneProduct ? std::optional<Product>(found.first()) : std::nullopt;
    setBarcodes({code});
    setCurrentPage(0);
    // Said at once: the sell dialog works on the product found, and must not
    // wait behind the loads of the searches that the scan's keys started
    // (or be lost when one of those shows its page last).
    const QString several =
        match == OneProduct ? QString() : barcodeTexts("barcode_several", locale).arg(code).arg(found.size());
    emit barcodeLookedUp(match, code, several);
    if (match == SeveralProducts)
        emit outcome(Outcome::Plain, several);
    co_await loadData();
    co_return match;
}

void ProductsScreenState::showProductDialogWithBarcode(const QString &code)
{
    ProductForm form = formFor(-1);
    form.barcode = code;
    openDialog(ProductDialog, form);
}

void ProductsScreenState::assignCode()
{
    [](QPointer<ProductsScreenState> self) -> QCoro::Task<> {
        const QString code = co_await self->freeInStoreCode();
        if (self && !code.isEmpty())
            emit self->inStoreCodeAssigned(code);
    }(this);
}

QCoro::Task<QString> ProductsScreenState::freeInStoreCode()
{
    QPointer<ProductsScreenState> self(this);
    const QString locale = I18n::current();
    try {
        co_return co_await DataManager::findFreeInStoreCode();
    } catch (const std::exception &error) {
        Outcome::report(self, Outcome::Failure, errorText(error, locale));
    }
    co_return QString();
}

void ProductsScreenState::printLabels(int row, int copies)
{
    if (row < 0 || row >= m_products.size())
        return;
    ReceiptOffer::instance()->offerLabels({m_products.at(row)}, copies);
}

void ProductsScreenState::printFilteredLabels(int copies)
{
    printLabelsOfFilter(copies); // runs detached; it reports its own end
}

ProductsScreenState::ShownFilter ProductsScreenState::shownFilter() const
{
    // "low_stock" is a filter beside the categories: the products with at
    // most the store's threshold of units, in every category.
    if (m_selectedCategory != lowStockFilter)
        return {m_selectedCategory, std::nullopt};
    return {QString(), StoreSettingsManager::instance().settings().lowStockThreshold};
}

QCoro::Task<bool> ProductsScreenState::printLabelsOfFilter(int copies)
{
    QPointer<ProductsScreenState> self(this);
    const QString locale = I18n::current();
    const QStringList barcodes = m_barcodes;
    const ShownFilter filter = shownFilter();
    const QString category = filter.category;
    const std::optional<qint64> stockAtMost = filter.stockAtMost;
    const QString searchQuery = m_searchQuery;
    QList<Product> products;
    try {
        if (barcodes.isEmpty())
            products = co_await DataManager::getAllProducts(category, searchQuery, stockAtMost);
        else
            products = co_await DataManager::getProductsByBarcodes(barcodes);
    } catch (const std::exception &error) {
        Outcome::report(self, Outcome::Failure, errorText(error, locale));
        co_return false;
    }
    co_return ReceiptOffer::instance()->offerLabels(products, copies);
}
