#pragma once

#include "confirm_texts.h"
#include "paged_list_model.h"
#include "product.h"
#include "product_roles.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <optional>

// What the product dialog shows on opening: its title, and the texts its
// fields start from (empty when adding).
struct ProductForm
{
    Q_GADGET
    QML_VALUE_TYPE(productForm)
    Q_PROPERTY(bool editing MEMBER editing)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString quantity MEMBER quantity)
    Q_PROPERTY(QString purchasePrice MEMBER purchasePrice)
    Q_PROPERTY(QString sellingPrice MEMBER sellingPrice)
    Q_PROPERTY(QString barcode MEMBER barcode)

public:
    bool editing = false;
    QString title;
    QString name;
    QString quantity;
    QString purchasePrice;
    QString sellingPrice;
    QString barcode;

    bool operator==(const ProductForm &) const = default;
};

// State of the products page: one page of products for the chosen category and
// search, as rows of a list model, with the flows that add, edit, delete and
// sell them. Lives on the interface thread; every flow awaits the data worker
// and reloads afterwards.
//
// Flows that wait for a dialog are split, by the list base's dialog protocol:
// the view asks for the dialog of a row (_showProductDialog, showDeleteDialog,
// showSellDialog, showSellForRepairDialog), which remembers that row's product
// and answers with dialogRequested (the payload in productForm or
// confirmTexts), or with dialogRefused and why; the dialog's confirm button
// then runs the flow (saveProduct, _deleteProduct, _sellProduct,
// _sellForRepair) on the product remembered, and dialogDone says when the
// dialog may close.
class ProductsScreenState : public PagedListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString selectedCategory READ selectedCategory NOTIFY selectedCategoryChanged)
    // The chips' values, in order: "all", the categories, then the products
    // running low. Each is also its chip's translation key.
    Q_PROPERTY(QStringList filters READ filters CONSTANT)
    Q_PROPERTY(QString searchQuery READ searchQuery NOTIFY searchQueryChanged)
    Q_PROPERTY(QString barcodeShown READ barcodeShown NOTIFY barcodeShownChanged)
    // The payloads of the dialogs: the open one's, empty for the others.
    Q_PROPERTY(ProductForm productForm READ productForm NOTIFY dialogChanged)
    Q_PROPERTY(ConfirmTexts confirmTexts READ confirmTexts NOTIFY dialogChanged)

public:
    enum Role {
        IdRole = ProductRoles::Id,
        NameRole = ProductRoles::Name,
        QuantityRole = ProductRoles::Quantity,
        QuantityTextRole = ProductRoles::QuantityText,
        PurchasePriceRole = ProductRoles::End,
        SellingPriceRole,
        BarcodeRole,
        CategoryRole,
        PriceTextRole,
        ProfitTextRole,
        CanSellRole,
        SellsForRepairRole,
    };
    Q_ENUM(Role)

    // The dialogs of the page, each with its payload.
    enum Dialog {
        NoDialog,
        ProductDialog,       // productForm
        DeleteDialog,        // confirmTexts, without a note
        SellDialog,          // confirmTexts
        SellForRepairDialog, // confirmTexts
    };
    Q_ENUM(Dialog)

    // What a barcode found (Enter in the search field, or a scan).
    enum BarcodeMatch {
        NoProduct,       // a message names the code; the view may offer showProductDialogWithBarcode
        OneProduct,      // the view asks for showSellDialogForMatch
        SeveralProducts, // they are on display; a message says so
        LookupFailed,    // the data could not be read; a red message says so
    };
    Q_ENUM(BarcodeMatch)

    explicit ProductsScreenState(QObject *parent = nullptr);

    // The filter values beside the categories: every product, and the
    // products running low, the fewest units first.
    static inline const QString allFilter = QStringLiteral("all");
    static inline const QString lowStockFilter = QStringLiteral("low_stock");
    static QStringList filters() { return QStringList{allFilter} + Product::categories + QStringList{lowStockFilter}; }

    QString selectedCategory() const { return m_selectedCategory; }
    QString searchQuery() const { return m_searchQuery; }
    // The barcode whose products are on display instead of a page, or empty.
    QString barcodeShown() const { return m_barcodes.isEmpty() ? QString() : m_barcodes.first(); }
    const QList<Product> &products() const { return m_products; }
    ProductForm productForm() const { return dialogPayload<ProductForm>(); }
    ConfirmTexts confirmTexts() const { return dialogPayload<ConfirmTexts>(); }

    Q_INVOKABLE void _loadData();
    Q_INVOKABLE void search(const QString &text);
    Q_INVOKABLE void selectCategory(const QString &category);
    // The dashboard's low-stock card: the products on the low-stock chip.
    Q_INVOKABLE void showLowStock() { selectCategory(lowStockFilter); }

    Q_INVOKABLE QString _formatProfit(double amount) const;

    // Product dialog: for an edit (a row) or an add (-1); saveProduct runs
    // the save with the typed texts.
    Q_INVOKABLE void _showProductDialog(int row);
    Q_INVOKABLE void saveProduct(const QString &name, const QString &quantity, const QString &purchasePrice,
                                 const QString &sellingPrice, const QString &barcode);

    Q_INVOKABLE void showDeleteDialog(int row);
    Q_INVOKABLE void _deleteProduct();

    // A product out of stock opens no sell dialog: dialogRefused says so.
    Q_INVOKABLE void showSellDialog(int row);
    Q_INVOKABLE void _sellProduct();
    Q_INVOKABLE void showSellForRepairDialog(int row);
    Q_INVOKABLE void _sellForRepair();

    // Finds the products whose barcode equals `text` exactly, or `keys` (the
    // same keys on a US keyboard, see ScanDetector), and reports it with
    // barcodeLookedUp; when several are found, the outcome signal says so.
    // Products found stay on display until the next search or chip.
    Q_INVOKABLE void findBarcode(const QString &text, const QString &keys = {});
    // The sell dialog for the one product a barcode found, like showSellDialog.
    Q_INVOKABLE void showSellDialogForMatch();
    // The product dialog in add mode with the barcode filled in.
    Q_INVOKABLE void showProductDialogWithBarcode(const QString &code);
    // Finds an in-store EAN-13 code no product has; inStoreCodeAssigned
    // gives it to the product dialog.
    Q_INVOKABLE void assignCode();

    // Labels of the product on `row`, or of every product of the current
    // filter and search (all pages; the barcode's products while those are
    // shown), `copies` of each; offered like receipts.
    Q_INVOKABLE void printLabels(int row, int copies = 1);
    Q_INVOKABLE void printFilteredLabels(int copies = 1);

    // The flows themselves, awaitable from C++ (tests). Each handles its own
    // failures and may outlive this object.
    QCoro::Task<> loadData();
    QCoro::Task<> save(std::optional<Product> original, QString name, QString quantity, QString purchasePrice,
                       QString sellingPrice, QString barcode);
    QCoro::Task<> remove(qint64 id);
    QCoro::Task<> sell(Product product, bool forRepair);
    QCoro::Task<BarcodeMatch> lookUpBarcode(QString text, QString keys);
    QCoro::Task<QString> freeInStoreCode(); // empty on failure (shown in red)
    QCoro::Task<bool> printLabelsOfFilter(int copies);

signals:
    void selectedCategoryChanged();
    void searchQueryChanged();
    void barcodeShownChanged();
    void barcodeLookedUp(ProductsScreenState::BarcodeMatch match, const QString &code, const QString &message);
    void inStoreCodeAssigned(const QString &code);

protected:
    int recordCount() const override { return int(m_products.size()); }
    QVariant roleData(int row, int role) const override;
    void requestLoad() override { _loadData(); }

private:
    // The category and stock bound that the chips' choice asks the data for.
    struct ShownFilter {
        QString category;
        std::optional<qint64> stockAtMost;
    };
    ShownFilter shownFilter() const;

    // Remembers the product of `row` for the dialog about to open.
    bool target(int row);
    ProductForm formFor(int row);
    // Asks for the sell dialog of `kind` for the product remembered, or
    // refuses it when that product is out of stock.
    void requestSale(Dialog kind);
    ConfirmTexts sellTexts(const Product &product) const;
    ConfirmTexts sellForRepairTexts(const Product &product) const;
    void setBarcodes(const QStringList &codes);

    // The page's state, in the order the screen defines it.
    QString m_selectedCategory = allFilter;
    QString m_searchQuery;
    QList<Product> m_products;

    std::optional<Product> m_dialogProduct; // the product the open dialog works on
    QStringList m_barcodes;                 // shown instead of a page when not empty
    std::optional<Product> m_barcodeMatch;  // the one product the last barcode found
};
