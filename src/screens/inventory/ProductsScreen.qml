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
    // From the page's own width: beside the side menu a 1024 window leaves
    // the page about 744, room for three cards, not four.
    readonly property int columns: width >= Theme.wideWidth ? 4 : width >= Theme.mediumWidth ? 3 : 1
    // The page opens on the low-stock chip (the dashboard's low-stock card).
    property bool opensOnLowStock: false
    readonly property alias screenState: productsState

    // Each takes the row of the card pressed (-1: a new product); the state
    // answers with the dialog to open.
    function openSell(row) {
        productsState.showSellDialog(row);
    }
    function openSellForRepair(row) {
        productsState.showSellForRepairDialog(row);
    }
    function openProductDialog(row) {
        productsState._showProductDialog(row);
    }
    function openDelete(row) {
        productsState.showDeleteDialog(row);
    }
    function dialogOf(kind) {
        switch (kind) {
        case ProductsScreenState.ProductDialog:
            return productDialog;
        case ProductsScreenState.DeleteDialog:
            return deleteDialog;
        case ProductsScreenState.SellDialog:
            return sellDialog;
        default:
            return repairDialog;
        }
    }
    // Enter in the search field: the code a scanner typed there (cleaned,
    // with its physical keys), or the field's whole text typed by hand.
    function lookUpSearch() {
        if (ScanDetector.lastScanText.length > 0)
            actOnScan(ScanDetector.lastScanText, ScanDetector.lastScanKeys);
        else if (searchField.text.length > 0)
            productsState.findBarcode(searchField.text);
    }
    // A scan, made in the search field or elsewhere in the window: the field
    // shows the code itself (what the keys spell when the keyboard layout
    // typed other letters), and the look-up follows.
    function actOnScan(text, keys) {
        searchField.text = ScanDetector.codeOf(text, keys);
        productsState.findBarcode(text, keys);
    }

    Component.onCompleted: {
        if (opensOnLowStock)
            productsState.showLowStock();
    }

    ProductsScreenState {
        id: productsState
        // Another category opens at the top of its list.
        onSelectedCategoryChanged: {
            grid.contentY = 0;
            list.positionViewAtBeginning();
        }
        onDialogRequested: kind => {
            if (kind === ProductsScreenState.ProductDialog) {
                productDialog.kind = kind;
                productDialog.openWith(productsState.productForm);
                return;
            }
            const dialog = screen.dialogOf(kind);
            dialog.kind = kind;
            dialog.texts = productsState.confirmTexts;
            dialog.open();
        }
        onDialogDone: kind => screen.dialogOf(kind).close()
        onInStoreCodeAssigned: code => productDialog.setBarcode(code)
        onBarcodeLookedUp: (match, code, message) => {
            notFound.code = match === ProductsScreenState.NoProduct ? code : "";
            notFound.text = match === ProductsScreenState.NoProduct ? message : "";
            // Several products found: the state says so itself.
            if (match === ProductsScreenState.OneProduct)
                productsState.showSellDialogForMatch();
        }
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
            label: I18n.t("search")
            onTextChanged: {
                notFound.code = "";
                productsState.search(text);
            }
            onAccepted: screen.lookUpSearch()
        }

        // No product has the code looked up: say so, and offer to add one
        // with it. Gone with the next search.
        Rectangle {
            id: notFound

            property string code
            property string text

            objectName: "barcodeNotFound"
            Layout.fillWidth: true
            visible: code.length > 0
            implicitHeight: notFoundRow.implicitHeight + 16
            radius: 8
            color: ToneColors.tint(ToneColors.orange)

            RowLayout {
                id: notFoundRow
                anchors.fill: parent
                anchors.margins: 8
                spacing: 8
                Icon {
                    name: "info"
                    color: ToneColors.orange
                }
                Label {
                    objectName: "barcodeNotFoundText"
                    Layout.fillWidth: true
                    text: notFound.text
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                    Accessible.role: Accessible.AlertMessage
                    Accessible.name: text
                }
                AppButton {
                    objectName: "addWithBarcodeButton"
                    flat: true
                    text: I18n.t("add_with_barcode")
                    onClicked: {
                        const code = notFound.code;
                        notFound.code = "";
                        productsState.showProductDialogWithBarcode(code);
                    }
                }
                AppIconButton {
                    iconName: "close"
                    tip: I18n.t("close")
                    onClicked: notFound.code = ""
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            // The chips wrap onto a second line rather than run under the
            // buttons beside them: every category stays in sight and can be
            // picked. On a narrow window, where they would take three or four
            // lines (in French) and leave the list little room, they keep to
            // one line that scrolls sideways, the chosen chip brought into
            // view.
            Flickable {
                id: chipsView
                objectName: "chipsView"
                readonly property bool oneLine: screen.columns === 1
                // Brings `chip` whole into view.
                function show(chip) {
                    if (!oneLine || !chip)
                        return;
                    const left = chip.x;
                    const right = chip.x + chip.width;
                    if (left < contentX)
                        contentX = left;
                    else if (right > contentX + width)
                        contentX = Math.min(right - width, Math.max(0, contentWidth - width));
                }
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                Layout.preferredHeight: chips.height
                contentWidth: chips.width
                contentHeight: chips.height
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                interactive: oneLine && contentWidth > width
                clip: true
                onWidthChanged: showChosen.restart()
                onOneLineChanged: {
                    contentX = 0;
                    showChosen.restart();
                }
                // The chosen chip into view once the chips are laid out.
                Timer {
                    id: showChosen
                    interval: 0
                    onTriggered: chipsView.show(chips.selectedChip())
                }

                Flow {
                    id: chips
                    objectName: "chips"
                    // All the chips side by side, for the one line.
                    function lineWidth() {
                        let total = 0;
                        for (let i = 0; i < chipRepeater.count; ++i) {
                            const chip = chipRepeater.itemAt(i);
                            if (chip)
                                total += chip.width + (i > 0 ? spacing : 0);
                        }
                        return total;
                    }
                    function selectedChip() {
                        for (let i = 0; i < chipRepeater.count; ++i) {
                            const chip = chipRepeater.itemAt(i);
                            if (chip && chip.selected)
                                return chip;
                        }
                        return null;
                    }
                    width: chipsView.oneLine ? Math.max(chipsView.width, lineWidth()) : chipsView.width
                    spacing: 8
                    Repeater {
                        id: chipRepeater
                        model: productsState.filters
                        FilterChip {
                            id: filterChip
                            required property string modelData
                            objectName: "chip_" + modelData
                            text: I18n.t(modelData)
                            selected: productsState.selectedCategory === modelData
                            onClicked: productsState.selectCategory(modelData)
                            onSelectedChanged: if (filterChip.selected) showChosen.restart()
                            onXChanged: if (filterChip.selected) showChosen.restart()
                        }
                    }
                }
            }
            // Labels of every product the filter and search show.
            AppIconButton {
                objectName: "filteredLabelsButton"
                iconName: "label"
                tip: I18n.t("print_labels")
                enabled: !productsState.isLoading && productsState.count > 0
                onClicked: labelsDialog.openFor(-1, "", productsState.rowTotal)
            }
            DataMenuButton {
                MenuItem {
                    objectName: "importProductsItem"
                    text: I18n.t("import_products")
                    onTriggered: importDialog.start()
                }
                MenuItem {
                    objectName: "exportProductsItem"
                    text: I18n.t("export_products")
                    onTriggered: exporter.run(DataExportState.Products)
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
                ToolTip.text: I18n.t("add")
                Accessible.name: I18n.t("add")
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

            LoadFailurePanel {
                anchors.centerIn: parent
                width: parent.width
                status: productsState.loadStatus
                visible: !productsState.isLoading && productsState.loadStatus.failed
                onRetry: productsState._loadData()
            }

            ColumnLayout {
                objectName: "emptyState"
                anchors.centerIn: parent
                visible: !productsState.isLoading && productsState.count === 0 && !productsState.loadStatus.failed
                spacing: 8
                Icon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "inventory_2"
                    size: 80
                    color: Theme.outline
                }
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: I18n.t("no_data")
                    color: Theme.onSurfaceVariant
                }
            }

            ColumnLayout {
                anchors.fill: parent
                visible: !productsState.isLoading && productsState.count > 0 && !productsState.loadStatus.failed
                spacing: 0

                // A grid of 50 cards at most, laid out whole so that a row can
                // grow to its tallest card: cells keep the 0.9 shape where the
                // content fits and grow where it does not (long Arabic names,
                // large figures).
                Flickable {
                    id: grid
                    objectName: "productGrid"
                    // 12 between cells, in both directions.
                    readonly property real gap: 12
                    // The cells leave the scroll bar its own strip, so it never covers the last column.
                    readonly property real cellWidth: Math.floor((width - gridBar.width - (screen.columns - 1) * gap)
                                                                 / Math.max(screen.columns, 1))
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    visible: screen.columns > 1
                    clip: true
                    contentWidth: width
                    contentHeight: cells.height
                    boundsBehavior: Flickable.StopAtBounds
                    flickableDirection: Flickable.VerticalFlick

                    // The cards made so far, by model row. A row's height reads
                    // them, so it is computed again as a card of the row arrives
                    // or goes (the model is only ever reset, never shifted).
                    property var madeCards: ({})
                    // The height of a row: its tallest card, and at least the
                    // 0.9 shape.
                    function rowHeight(row) {
                        let tallest = cellWidth / 0.9;
                        const first = row * cells.columns;
                        for (let i = first; i < first + cells.columns; ++i) {
                            const card = madeCards[i];
                            if (card)
                                tallest = Math.max(tallest, card.implicitHeight);
                        }
                        return tallest;
                    }

                    // A positioner, not a layout: the cards come and go with
                    // every load, which Qt 6.4's layouts do not survive.
                    Grid {
                        id: cells
                        width: grid.width - gridBar.width
                        columns: Math.max(screen.columns, 1)
                        columnSpacing: grid.gap
                        rowSpacing: grid.gap

                        Repeater {
                            id: cards
                            model: grid.visible ? productsState : null
                            onItemAdded: (index, item) => {
                                const made = Object.assign({}, grid.madeCards);
                                made[index] = item;
                                grid.madeCards = made;
                            }
                            onItemRemoved: (index, item) => {
                                if (grid.madeCards[index] !== item)
                                    return;
                                const made = Object.assign({}, grid.madeCards);
                                delete made[index];
                                grid.madeCards = made;
                            }
                            delegate: ProductCard {
                                required property int index
                                width: grid.cellWidth
                                height: grid.rowHeight(Math.floor(index / cells.columns))
                                busy: productsState.busy
                                onSell: screen.openSell(index)
                                onSellForRepair: screen.openSellForRepair(index)
                                onEdit: screen.openProductDialog(index)
                                onRemove: screen.openDelete(index)
                                onPrintLabels: labelsDialog.openFor(index, name)
                            }
                        }
                    }
                    ScrollBar.vertical: ScrollBar {
                        id: gridBar
                        objectName: "productGridBar"
                    }
                    // A tool tip opened over a card stays where it opened:
                    // close it when the cards move from under it.
                    onContentYChanged: ToolTip.toolTip.close()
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
                    delegate: ProductCard {
                        required property int index
                        width: list.width
                        compact: true
                        busy: productsState.busy
                        onSell: screen.openSell(index)
                        onSellForRepair: screen.openSellForRepair(index)
                        onEdit: screen.openProductDialog(index)
                        onRemove: screen.openDelete(index)
                        onPrintLabels: labelsDialog.openFor(index, name)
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
        objectName: "productDialog"
        busy: productsState.busy
        onSaveRequested: (name, quantity, purchasePrice, sellingPrice, barcode) => productsState.saveProduct(
                             name, quantity, purchasePrice, sellingPrice, barcode)
        onAssignCodeRequested: productsState.assignCode()
        onClosed: productsState._closeDialog(productDialog.kind)
    }

    LabelsDialog {
        id: labelsDialog
        objectName: "labelsDialog"
        onPrintRequested: (row, copies) => {
            if (row < 0)
                productsState.printFilteredLabels(copies);
            else
                productsState.printLabels(row, copies);
        }
    }

    ConfirmDialog {
        id: deleteDialog
        objectName: "deleteDialog"
        tone: ToneColors.redFill
        busy: productsState.busy
        onConfirmed: productsState._deleteProduct()
        onClosed: productsState._closeDialog(deleteDialog.kind)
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
        onClosed: productsState._closeDialog(sellDialog.kind)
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
        onClosed: productsState._closeDialog(repairDialog.kind)
    }

    ProductImportDialog {
        id: importDialog
        onDone: productsState._loadData()
    }

    DataExporter {
        id: exporter
    }
}
