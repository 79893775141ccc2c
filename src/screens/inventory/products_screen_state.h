#pragma once

#include "newest_load.h"
#include "product.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

// State of the products page: one page of products for the chosen category and
// search, with the flows that add, edit, delete and sell them. Lives on the
// interface thread; every flow awaits the data worker and reloads afterwards.
//
// Flows that wait for a dialog are split: the view asks for the dialog's texts
// (_showProductDialog, _deleteProduct, _sellProduct, _sellForRepair), opens it,
// and its confirm button calls the matching operation that writes.
class ProductsScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString locale READ locale WRITE setLocale NOTIFY localeChanged)
    Q_PROPERTY(QString selectedCategory READ selectedCategory NOTIFY selectedCategoryChanged)
    Q_PROPERTY(QString searchQuery READ searchQuery NOTIFY searchQueryChanged)
    Q_PROPERTY(int currentPage READ currentPage NOTIFY pagingChanged)
    Q_PROPERTY(int totalPages READ totalPages NOTIFY pagingChanged)
    Q_PROPERTY(QVariantList products READ products NOTIFY productsChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(int pageSize READ pageSize CONSTANT)
    Q_PROPERTY(QString pageLabel READ pageLabel NOTIFY pagingChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit ProductsScreenState(QObject *parent = nullptr);

    QString locale() const { return m_locale; }
    void setLocale(const QString &locale);
    QString selectedCategory() const { return m_selectedCategory; }
    QString searchQuery() const { return m_searchQuery; }
    int currentPage() const { return m_currentPage; }
    int totalPages() const { return m_totalPages; }
    QVariantList products() const { return m_productItems; }
    bool isLoading() const { return m_isLoading; }
    int pageSize() const { return m_pageSize; }
    QString pageLabel() const;
    // True while a write flow (save, delete, sale) and its reload run.
    bool busy() const { return m_runningFlows > 0; }

    const QList<Product> &productList() const { return m_products; }

    Q_INVOKABLE void _loadData();
    Q_INVOKABLE void search(const QString &text);
    Q_INVOKABLE void selectCategory(const QString &category);
    Q_INVOKABLE void firstPage();
    Q_INVOKABLE void previousPage();
    Q_INVOKABLE void nextPage();
    Q_INVOKABLE void lastPage();

    Q_INVOKABLE QString _formatProfit(double amount) const;

    // Product dialog: texts and prefills for an edit (a product map) or an add
    // (an empty map); saveProduct runs the save with the typed texts.
    Q_INVOKABLE QVariantMap _showProductDialog(const QVariantMap &product) const;
    Q_INVOKABLE void saveProduct(const QVariantMap &original, const QString &name, const QString &quantity,
                                 const QString &purchasePrice, const QString &sellingPrice, const QString &barcode);

    Q_INVOKABLE QVariantMap _deleteProduct(qint64 id) const;
    Q_INVOKABLE void confirmDelete(qint64 id);

    // An empty map means the product is out of stock: the message is shown and
    // no dialog opens.
    Q_INVOKABLE QVariantMap _sellProduct(const QVariantMap &product) const;
    Q_INVOKABLE void confirmSale(const QVariantMap &product);
    Q_INVOKABLE QVariantMap _sellForRepair(const QVariantMap &product) const;
    Q_INVOKABLE void confirmSaleForRepair(const QVariantMap &product);

    Q_INVOKABLE QString controlName(const QString &key) const;

    // The flows themselves, awaitable from C++ (tests). Each handles its own
    // failures and may outlive this object.
    QCoro::Task<> loadData();
    QCoro::Task<> save(std::optional<Product> original, QString name, QString quantity, QString purchasePrice,
                       QString sellingPrice, QString barcode);
    QCoro::Task<> remove(qint64 id);
    QCoro::Task<> sell(Product product, bool forRepair);

signals:
    void localeChanged();
    void selectedCategoryChanged();
    void searchQueryChanged();
    void pagingChanged();
    void productsChanged();
    void isLoadingChanged();
    void busyChanged();
    // The product dialog may close: the save ended, well or not.
    void productDialogDone();
    // The delete confirmation may close: the product is gone.
    void deleteDone();

private:
    void setLoading(bool loading);
    void setPaging(int currentPage, int totalPages);
    void rebuildItems();
    void beginFlow();
    void endFlow();
    bool outOfStock(const Product &product) const;

    QString m_locale = QStringLiteral("ar");

    // The page's state, in the order the screen defines it.
    QString m_selectedCategory = QStringLiteral("all");
    QString m_searchQuery;
    int m_currentPage = 0;
    int m_totalPages = 1;
    QList<Product> m_products;
    bool m_isLoading = false;
    const int m_pageSize = 50;

    QVariantList m_productItems;
    int m_runningFlows = 0;
    NewestLoad m_newestLoad;
};
