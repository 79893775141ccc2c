#include "products_screen_state.h"

#include "control_names.h"
#include "data_manager.h"
#include "flow_error.h"
#include "messages.h"
#include "privacy_mode.h"
#include "record_variants.h"
#include "text_forms.h"
#include "translations.h"

#include <QDebug>
#include <QPointer>
#include <cmath>

namespace
{
const QString currency = QStringLiteral(" د.ج");
const QString outOfStockMessage = QStringLiteral("المنتج غير متوفر في المخزون");

// Rounded to the cent: 2499.6 - 1500 is 999.5999999999999 in binary, which
// would be shown and stored as such.
double unitProfit(const Product &product)
{
    return TextForms::roundToCents(product.sellingPrice - product.purchasePrice);
}
} // namespace

ProductsScreenState::ProductsScreenState(QObject *parent) : QObject(parent)
{
    // Masked amounts follow the privacy flag at once, without a reload.
    connect(PrivacyMode::instance(), &PrivacyMode::hideProfitsChanged, this, &ProductsScreenState::rebuildItems);
    _loadData();
}

void ProductsScreenState::setLocale(const QString &locale)
{
    if (m_locale == locale)
        return;
    m_locale = locale;
    emit localeChanged();
    emit pagingChanged();
}

QString ProductsScreenState::pageLabel() const
{
    return getTranslation(QStringLiteral("page"), m_locale) + QLatin1Char(' ') + QString::number(m_currentPage + 1) +
           QLatin1Char(' ') + getTranslation(QStringLiteral("of"), m_locale) + QLatin1Char(' ') +
           QString::number(m_totalPages);
}

QString ProductsScreenState::controlName(const QString &key) const
{
    return ::controlName(key, m_locale);
}

void ProductsScreenState::_loadData()
{
    loadData(); // runs detached; it handles its own failures
}

QCoro::Task<> ProductsScreenState::loadData()
{
    QPointer<ProductsScreenState> self(this);
    setLoading(true);
    // Keystrokes can come faster than the statements: only the newest load
    // runs, and a load overtaken while it runs shows nothing.
    const std::optional<quint64> ticket = co_await m_newestLoad.enter();
    if (!ticket)
        co_return; // a newer load ran in its place, or the page is gone
    try {
        const qint64 count = co_await DataManager::getProductsCount(m_selectedCategory, m_searchQuery);
        if (!self)
            co_return;
        if (m_newestLoad.isNewest(*ticket)) {
            int totalPages = static_cast<int>(std::ceil(static_cast<double>(count) / m_pageSize));
            if (totalPages == 0)
                totalPages = 1;
            int page = m_currentPage;
            if (page >= totalPages)
                page = totalPages - 1;
            if (page < 0)
                page = 0;
            setPaging(page, totalPages);

            QList<Product> products =
                co_await DataManager::getProducts(m_selectedCategory, m_currentPage, m_searchQuery);
            if (!self)
                co_return;
            if (m_newestLoad.isNewest(*ticket)) {
                m_products = std::move(products);
                rebuildItems();
            }
        }
    } catch (const std::exception &error) {
        qWarning().noquote() << QStringLiteral("خطأ في تحميل البيانات: ") + flowErrorText(error);
    }
    if (!self)
        co_return;
    const bool newest = m_newestLoad.isNewest(*ticket);
    m_newestLoad.leave(*ticket);
    if (newest)
        setLoading(false);
    else
        co_await m_newestLoad.settled(); // the caller sees the newest page
}

void ProductsScreenState::search(const QString &text)
{
    if (m_searchQuery != text) {
        m_searchQuery = text;
        emit searchQueryChanged();
    }
    setPaging(0, m_totalPages);
    _loadData();
}

void ProductsScreenState::selectCategory(const QString &category)
{
    if (m_selectedCategory != category) {
        m_selectedCategory = category;
        emit selectedCategoryChanged();
    }
    setPaging(0, m_totalPages);
    _loadData();
}

void ProductsScreenState::firstPage()
{
    if (m_currentPage < 1)
        return;
    setPaging(0, m_totalPages);
    _loadData();
}

void ProductsScreenState::previousPage()
{
    if (m_currentPage < 1)
        return;
    setPaging(m_currentPage - 1, m_totalPages);
    _loadData();
}

void ProductsScreenState::nextPage()
{
    if (m_currentPage + 1 >= m_totalPages)
        return;
    setPaging(m_currentPage + 1, m_totalPages);
    _loadData();
}

void ProductsScreenState::lastPage()
{
    if (m_currentPage + 1 >= m_totalPages)
        return;
    setPaging(m_totalPages - 1, m_totalPages);
    _loadData();
}

QString ProductsScreenState::_formatProfit(double amount) const
{
    if (PrivacyMode::instance()->hideProfits())
        return QStringLiteral("******");
    return TextForms::wholeNumber(amount) + currency;
}

QVariantMap ProductsScreenState::_showProductDialog(const QVariantMap &product) const
{
    const bool editing = !product.isEmpty();
    const QString products = getTranslation(QStringLiteral("products"), m_locale);
    QVariantMap form{
        {QStringLiteral("editing"), editing},
        {QStringLiteral("title"), getTranslation(editing ? QStringLiteral("edit") : QStringLiteral("add"), m_locale) +
                                      QLatin1Char(' ') + products},
        {QStringLiteral("name"), QString()},
        {QStringLiteral("quantity"), QString()},
        {QStringLiteral("purchasePrice"), QString()},
        {QStringLiteral("sellingPrice"), QString()},
        {QStringLiteral("barcode"), QString()},
    };
    if (editing) {
        const Product p = RecordVariants::toProduct(product);
        form[QStringLiteral("name")] = p.name;
        form[QStringLiteral("quantity")] = QString::number(p.quantity);
        form[QStringLiteral("purchasePrice")] = TextForms::amountText(p.purchasePrice);
        form[QStringLiteral("sellingPrice")] = TextForms::amountText(p.sellingPrice);
        form[QStringLiteral("barcode")] = p.barcode.value_or(QString());
    }
    return form;
}

void ProductsScreenState::saveProduct(const QVariantMap &original, const QString &name, const QString &quantity,
                                      const QString &purchasePrice, const QString &sellingPrice, const QString &barcode)
{
    std::optional<Product> edited;
    if (!original.isEmpty())
        edited = RecordVariants::toProduct(original);
    save(edited, name, quantity, purchasePrice, sellingPrice, barcode);
}

QCoro::Task<> ProductsScreenState::save(std::optional<Product> original, QString name, QString quantity,
                                        QString purchasePrice, QString sellingPrice, QString barcode)
{
    QPointer<ProductsScreenState> self(this);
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
        product.category =
            m_selectedCategory == QLatin1String("all") ? QStringLiteral("spare_parts") : m_selectedCategory;
    if (!barcode.isEmpty())
        product.barcode = barcode;
    product.paidAmount = 0.0;
    product.remainingAmount = 0.0;

    beginFlow();
    try {
        // Parsed in this order: the first that fails is the one reported.
        product.quantity = TextForms::parseInt(quantity);
        product.purchasePrice = TextForms::parseDouble(purchasePrice);
        product.sellingPrice = TextForms::parseDouble(sellingPrice);
        if (editing)
            co_await DataManager::updateProduct(product);
        else
            co_await DataManager::addProduct(product);
    } catch (const std::exception &error) {
        const QString text = flowErrorText(error);
        if (self) {
            endFlow();
            emit self->productDialogDone();
        }
        Messages::instance()->show(text, Messages::red());
        co_return;
    }
    // The write is done; the page may have been left meanwhile.
    if (self) {
        co_await self->loadData();
        if (self) {
            endFlow();
            emit self->productDialogDone();
        }
    }
    Messages::instance()->show(QStringLiteral("تم ") + (editing ? QStringLiteral("تعديل") : QStringLiteral("إضافة")) +
                               QStringLiteral(" المنتج بنجاح"));
}

QVariantMap ProductsScreenState::_deleteProduct(qint64 id) const
{
    return {
        {QStringLiteral("id"), id},
        {QStringLiteral("title"), getTranslation(QStringLiteral("confirm"), m_locale)},
        {QStringLiteral("text"), QStringLiteral("هل أنت متأكد من حذف هذا المنتج؟")},
        {QStringLiteral("cancelLabel"), getTranslation(QStringLiteral("cancel"), m_locale)},
        {QStringLiteral("confirmLabel"), getTranslation(QStringLiteral("delete"), m_locale)},
    };
}

void ProductsScreenState::confirmDelete(qint64 id)
{
    remove(id);
}

QCoro::Task<> ProductsScreenState::remove(qint64 id)
{
    QPointer<ProductsScreenState> self(this);
    beginFlow();
    try {
        co_await DataManager::deleteProduct(id);
    } catch (const std::exception &error) {
        // The confirmation stays open, the product stays listed.
        if (self)
            endFlow();
        Messages::instance()->show(flowErrorText(error), Messages::red());
        co_return;
    }
    if (!self)
        co_return;
    co_await self->loadData();
    if (!self)
        co_return;
    endFlow();
    emit deleteDone();
}

bool ProductsScreenState::outOfStock(const Product &product) const
{
    if (product.quantity > 0)
        return false;
    Messages::instance()->show(outOfStockMessage);
    return true;
}

QVariantMap ProductsScreenState::_sellProduct(const QVariantMap &productMap) const
{
    const Product product = RecordVariants::toProduct(productMap);
    if (outOfStock(product))
        return {};
    const double price = product.sellingPrice;
    const double profit = unitProfit(product);
    return {
        {QStringLiteral("title"), getTranslation(QStringLiteral("sell"), m_locale) + QLatin1Char(' ') + product.name},
        {QStringLiteral("lines"),
         QStringList{
             getTranslation(QStringLiteral("selling_price"), m_locale) + QStringLiteral(": ") +
                 TextForms::amountText(price) + currency,
             QStringLiteral("سعر الشراء: ") + TextForms::amountText(product.purchasePrice) + currency,
             QStringLiteral("الربح الصافي: ") + TextForms::amountText(profit) + currency,
         }},
        {QStringLiteral("note"), QStringLiteral("سيتم تسجيل المبلغ الكامل كمدفوع")},
        {QStringLiteral("cancelLabel"), getTranslation(QStringLiteral("cancel"), m_locale)},
        {QStringLiteral("confirmLabel"),
         QStringLiteral("تم الدفع (") + TextForms::wholeNumber(price) + currency + QLatin1Char(')')},
    };
}

QVariantMap ProductsScreenState::_sellForRepair(const QVariantMap &productMap) const
{
    const Product product = RecordVariants::toProduct(productMap);
    if (outOfStock(product))
        return {};
    return {
        {QStringLiteral("title"), getTranslation(QStringLiteral("sell_for_repair"), m_locale)},
        {QStringLiteral("lines"),
         QStringList{
             QStringLiteral("المنتج: ") + product.name,
             QStringLiteral("الكمية: 1"),
             QStringLiteral("السعر: ") + TextForms::amountText(product.sellingPrice) + currency,
         }},
        {QStringLiteral("note"), getTranslation(QStringLiteral("warning_no_profit"), m_locale)},
        {QStringLiteral("cancelLabel"), getTranslation(QStringLiteral("cancel"), m_locale)},
        {QStringLiteral("confirmLabel"), getTranslation(QStringLiteral("sell_for_repair"), m_locale)},
    };
}

void ProductsScreenState::confirmSale(const QVariantMap &product)
{
    sell(RecordVariants::toProduct(product), false);
}

void ProductsScreenState::confirmSaleForRepair(const QVariantMap &product)
{
    sell(RecordVariants::toProduct(product), true);
}

QCoro::Task<> ProductsScreenState::sell(Product product, bool forRepair)
{
    QPointer<ProductsScreenState> self(this);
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
        co_await DataManager::recordSale(sale, writtenBack);
    } catch (const std::exception &error) {
        if (self)
            endFlow();
        Messages::instance()->show(QStringLiteral("خطأ في عملية البيع: ") + flowErrorText(error));
        co_return;
    }
    if (self) {
        co_await self->loadData();
        if (self)
            endFlow();
    }
    if (forRepair)
        Messages::instance()->show(QStringLiteral("تم بيع المنتج للتصليح بنجاح (لا يحسب في الأرباح)"),
                                   Messages::orange());
    else
        Messages::instance()->show(QStringLiteral("تمت عملية البيع بنجاح\nالربح الصافي: ") +
                                   TextForms::amountText(profit) + currency);
}

void ProductsScreenState::setLoading(bool loading)
{
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

void ProductsScreenState::setPaging(int currentPage, int totalPages)
{
    if (m_currentPage == currentPage && m_totalPages == totalPages)
        return;
    m_currentPage = currentPage;
    m_totalPages = totalPages;
    emit pagingChanged();
}

void ProductsScreenState::rebuildItems()
{
    QVariantList items;
    items.reserve(m_products.size());
    for (const Product &p : m_products) {
        QVariantMap item = RecordVariants::fromProduct(p);
        item.insert(QStringLiteral("quantityText"), QString::number(p.quantity));
        item.insert(QStringLiteral("priceText"), TextForms::wholeNumber(p.sellingPrice) + currency);
        item.insert(QStringLiteral("profitText"), _formatProfit(p.sellingPrice - p.purchasePrice));
        item.insert(QStringLiteral("canSell"), p.quantity > 0);
        item.insert(QStringLiteral("sellsForRepair"), p.category == QLatin1String("spare_parts"));
        items.append(item);
    }
    m_productItems = std::move(items);
    emit productsChanged();
}

void ProductsScreenState::beginFlow()
{
    if (m_runningFlows++ == 0)
        emit busyChanged();
}

void ProductsScreenState::endFlow()
{
    if (--m_runningFlows == 0)
        emit busyChanged();
}
