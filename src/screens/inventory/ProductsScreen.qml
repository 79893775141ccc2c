import QtQuick
import Tellivan
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// The inventory page: search, category chips, one page of product cards and
// the dialogs of adding, editing, deleting and selling.
Item {
    id: screen

    property string locale: "ar"
    property real windowWidth: width
    readonly property int columns: windowWidth >= 1024 ? 4 : windowWidth >= 600 ? 3 : 1
    readonly property var categories: ["all", "spare_parts", "accessories", "phones"]
    readonly property alias screenState: productsState

    // Each takes the row of the card pressed (-1: a new product).
    function openSell(row) {
        const texts = productsState.sellDialogTexts(row);
        if (texts.title === undefined)
            return;
        sellDialog.texts = texts;
        sellDialog.open();
    }
    function openSellForRepair(row) {
        const texts = productsState.sellForRepairDialogTexts(row);
        if (texts.title === undefined)
            return;
        repairDialog.texts = texts;
        repairDialog.open();
    }
    function openProductDialog(row) {
        productDialog.openWith(productsState._showProductDialog(row));
    }
    function openDelete(row) {
        deleteDialog.texts = productsState.deleteDialogTexts(row);
        deleteDialog.open();
    }

    ProductsScreenState {
        id: productsState
        locale: screen.locale
        onProductDialogDone: productDialog.close()
        onDeleteDone: deleteDialog.close()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        // The header is never rebuilt by a reload, so typing keeps focus and
        // input-method composition.
        AppTextField {
            id: searchField
            objectName: "searchField"
            Layout.fillWidth: true
            label: I18n.t("search", screen.locale)
            onTextChanged: productsState.search(text)
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Flickable {
                Layout.fillWidth: true
                Layout.preferredHeight: chips.implicitHeight
                contentWidth: chips.implicitWidth
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                Row {
                    id: chips
                    spacing: 8
                    Repeater {
                        model: screen.categories
                        FilterChip {
                            required property string modelData
                            objectName: "chip_" + modelData
                            text: I18n.t(modelData, screen.locale)
                            selected: productsState.selectedCategory === modelData
                            onClicked: productsState.selectCategory(modelData)
                        }
                    }
                }
            }
            RoundButton {
                id: addButton
                objectName: "addButton"
                implicitWidth: 44
                implicitHeight: 44
                background: Rectangle {
                    radius: width / 2
                    color: addButton.down ? Qt.darker(Theme.primary, 1.2) : Theme.primary
                }
                contentItem: Icon {
                    name: "add"
                    color: Theme.onPrimary
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                ToolTip.visible: hovered
                ToolTip.text: I18n.t("add", screen.locale)
                Accessible.name: I18n.t("add", screen.locale)
                Accessible.onPressAction: clicked()
                onClicked: screen.openProductDialog(-1)
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator {
                anchors.centerIn: parent
                running: productsState.isLoading
                visible: productsState.isLoading
            }

            ColumnLayout {
                objectName: "emptyState"
                anchors.centerIn: parent
                visible: !productsState.isLoading && productsState.count === 0
                spacing: 8
                Icon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "inventory_2"
                    size: 80
                    color: Theme.outline
                }
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: I18n.t("no_data", screen.locale)
                    color: Theme.onSurfaceVariant
                }
            }

            ColumnLayout {
                anchors.fill: parent
                visible: !productsState.isLoading && productsState.count > 0
                spacing: 0

                GridView {
                    id: grid
                    objectName: "productGrid"
                    // 12 between cells: each card keeps 6 on every side, and
                    // the grid reaches 6 past the page's edges to match.
                    readonly property real gap: 12
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.leftMargin: -gap / 2
                    Layout.rightMargin: -gap / 2
                    visible: screen.columns > 1
                    clip: true
                    model: visible ? productsState : null
                    cellWidth: Math.floor(width / Math.max(screen.columns, 1))
                    cellHeight: (cellWidth - gap) / 0.9 + gap
                    delegate: Item {
                        id: cell
                        required property var model
                        required property int index
                        width: grid.cellWidth
                        height: grid.cellHeight
                        ProductCardDesktop {
                            anchors.fill: parent
                            anchors.margins: grid.gap / 2
                            product: cell.model
                            language: screen.locale
                            busy: productsState.busy
                            onSell: screen.openSell(cell.index)
                            onSellForRepair: screen.openSellForRepair(cell.index)
                            onEdit: screen.openProductDialog(cell.index)
                            onRemove: screen.openDelete(cell.index)
                        }
                    }
                    ScrollBar.vertical: ScrollBar {}
                }

                ListView {
                    id: list
                    objectName: "productList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    visible: screen.columns === 1
                    clip: true
                    spacing: 12
                    model: visible ? productsState : null
                    delegate: ProductCardMobile {
                        required property var model
                        required property int index
                        width: list.width
                        product: model
                        language: screen.locale
                        busy: productsState.busy
                        onSell: screen.openSell(index)
                        onSellForRepair: screen.openSellForRepair(index)
                        onEdit: screen.openProductDialog(index)
                        onRemove: screen.openDelete(index)
                    }
                    ScrollBar.vertical: ScrollBar {}
                }

                PagingBar {
                    objectName: "pagingBar"
                    Layout.fillWidth: true
                    pageState: productsState
                }
            }
        }
    }

    ProductDialog {
        id: productDialog
        language: screen.locale
        busy: productsState.busy
        onSaveRequested: (name, quantity, purchasePrice, sellingPrice, barcode) => productsState.saveProduct(
                             name, quantity, purchasePrice, sellingPrice, barcode)
    }

    ConfirmDialog {
        id: deleteDialog
        objectName: "deleteDialog"
        tone: ToneColors.redFill
        busy: productsState.busy
        onConfirmed: productsState._deleteProduct()
    }

    ConfirmDialog {
        id: sellDialog
        objectName: "sellDialog"
        tone: ToneColors.greenFill
        noteTone: ToneColors.green
        noteIcon: "info"
        confirmIcon: "payment"
        busy: productsState.busy
        onConfirmed: {
            // The dialog answers with the payment; the sale is written after.
            close();
            productsState._sellProduct();
        }
    }

    ConfirmDialog {
        id: repairDialog
        objectName: "repairDialog"
        tone: ToneColors.orangeFill
        noteTone: ToneColors.orange
        noteIcon: "warning"
        confirmIcon: "build"
        busy: productsState.busy
        onConfirmed: {
            close();
            productsState._sellForRepair();
        }
    }
}
