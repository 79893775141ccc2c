#pragma once

#include "newest_load.h"
#include "paged_list_model.h"
#include "product.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>
#include <optional>

// State of the products page: one page of products for the chosen category and
// search, as rows of a list model, with the flows that add, edit, delete and
// sell them. Lives on the interface thread; every flow awaits the data worker
// and reloads afterwards.
//
// Flows that wait for a dialog are split: the view asks for the dialog's texts
// for a row (_showProductDialog, deleteDialogTexts, sellDialogTexts,
// sellForRepairDialogTexts), which also remembers that row's product; the
// dialog's confirm button then runs the flow (saveProduct, _deleteProduct,
// _sellProduct, _sellForRepair) on the product remembered.
class ProductsScreenState : public PagedListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString selectedCategory READ selectedCategory NOTIFY selectedCategoryChanged)
    Q_PROPERTY(QString searchQuery READ searchQuery NOTIFY searchQueryChanged)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        NameRole,
        QuantityRole,
        PurchasePriceRole,
        SellingPriceRole,
        BarcodeRole,
        CategoryRole,
        QuantityTextRole,
        PriceTextRole,
        ProfitTextRole,
        CanSellRole,
        SellsForRepairRole,
    };

    explicit ProductsScreenState(QObject *parent = nullptr);

    // The filter value beside the categories (and "all") that lists the
    // products running low, the fewest units first; also its translation key.
    static inline const QString lowStockFilter = QStringLiteral("low_stock");

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString selectedCategory() const { return m_selectedCategory; }
    QString searchQuery() const { return m_searchQuery; }
    const QList<Product> &products() const { return m_products; }

    Q_INVOKABLE void _loadData();
    Q_INVOKABLE void search(const QString &text);
    Q_INVOKABLE void selectCategory(const QString &category);

    Q_INVOKABLE QString _formatProfit(double amount) const;

    // Product dialog: texts and prefills for an edit (a row) or an add (-1);
    // saveProduct runs the save with the typed texts.
    Q_INVOKABLE QVariantMap _showProductDialog(int row);
    Q_INVOKABLE void saveProduct(const QString &name, const QString &quantity, const QString &purchasePrice,
                                 const QString &sellingPrice, const QString &barcode);

    Q_INVOKABLE QVariantMap deleteDialogTexts(int row);
    Q_INVOKABLE void _deleteProduct();

    // An empty map means the product is out of stock: the message is shown and
    // no dialog opens.
    Q_INVOKABLE QVariantMap sellDialogTexts(int row);
    Q_INVOKABLE void _sellProduct();
    Q_INVOKABLE QVariantMap sellForRepairDialogTexts(int row);
    Q_INVOKABLE void _sellForRepair();

    // The flows themselves, awaitable from C++ (tests). Each handles its own
    // failures and may outlive this object.
    QCoro::Task<> loadData();
    QCoro::Task<> save(std::optional<Product> original, QString name, QString quantity, QString purchasePrice,
                       QString sellingPrice, QString barcode);
    QCoro::Task<> remove(qint64 id);
    QCoro::Task<> sell(Product product, bool forRepair);

signals:
    void selectedCategoryChanged();
    void searchQueryChanged();
    // The product dialog may close: the save ended, well or not.
    void productDialogDone();
    // The delete confirmation may close: the product is gone.
    void deleteDone();

protected:
    void requestLoad() override { _loadData(); }

private:
    bool outOfStock(const Product &product) const;
    // Remembers the product of `row` for the dialog about to open.
    bool target(int row);

    // The page's state, in the order the screen defines it.
    QString m_selectedCategory = QStringLiteral("all");
    QString m_searchQuery;
    QList<Product> m_products;

    std::optional<Product> m_dialogProduct; // the product the open dialog works on
    // Keystrokes can come faster than the statements: only the newest load runs.
    NewestLoad m_newestLoad;
};
