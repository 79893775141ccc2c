import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tellivan

// The counter: the drawer's state, the basket filled by scans, the search or
// taps, its total and the payment; below, the day's money per method and the
// drawer's closes.
Item {
    id: screen

    property string locale: "ar"
    property real windowWidth: width
    readonly property alias screenState: counter

    // A scan that reached the window while this page shows.
    function actOnScan(text, keys) {
        counter.addScan(text);
    }

    CounterScreenState {
        id: counter
        onPaid: payment.close()
        onPasswordNeeded: reason => payment.askPassword(reason)
        onDrawerClosed: closeDialog.close()
    }

    ScrollView {
        id: scroll
        anchors.fill: parent
        contentWidth: availableWidth

        ColumnLayout {
            width: scroll.availableWidth
            spacing: 12

            // The drawer.
            Pane {
                Layout.fillWidth: true
                Layout.margins: 12
                Material.background: Theme.surfaceContainer
                Material.elevation: 0
                RowLayout {
                    anchors.fill: parent
                    spacing: 8
                    Icon {
                        name: "shopping_basket"
                        color: Theme.primary
                    }
                    Label {
                        objectName: "drawerText"
                        Layout.fillWidth: true
                        text: counter.drawerText
                        wrapMode: Text.Wrap
                        color: Theme.onSurface
                    }
                    AppButton {
                        objectName: "drawerButton"
                        text: I18n.t(counter.drawerOpen ? "close_drawer" : "open_drawer")
                        onClicked: counter.drawerOpen ? closeDialog.open() : openDialog.open()
                    }
                }
            }

            AppTextField {
                id: searchField
                objectName: "basketSearch"
                Layout.fillWidth: true
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                label: I18n.t("basket_search")
                onAccepted: {
                    counter.addScan(text);
                    text = "";
                }
                onTextEdited: counter.search(text)
            }

            Repeater {
                model: counter.found
                delegate: ItemDelegate {
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    Layout.leftMargin: 12
                    Layout.rightMargin: 12
                    text: modelData.name + "  ·  " + modelData.priceText + "  ·  " + modelData.stock
                    onClicked: {
                        counter.addFound(index);
                        searchField.text = "";
                    }
                }
            }

            Label {
                Layout.fillWidth: true
                Layout.margins: 12
                visible: counter.lines.length === 0
                text: I18n.t("basket_empty")
                wrapMode: Text.Wrap
                color: Theme.onSurfaceVariant
                horizontalAlignment: Text.AlignHCenter
            }

            // The basket's lines.
            Repeater {
                model: counter.lines
                delegate: Pane {
                    id: lineCard
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    Layout.leftMargin: 12
                    Layout.rightMargin: 12
                    Material.background: Theme.surfaceContainerLow
                    Material.elevation: 1
                    GridLayout {
                        anchors.fill: parent
                        columns: screen.windowWidth >= 600 ? 5 : 3
                        columnSpacing: 8
                        Label {
                            Layout.fillWidth: true
                            Layout.columnSpan: screen.windowWidth >= 600 ? 1 : 2
                            text: lineCard.modelData.name
                            font.bold: true
                            elide: Text.ElideRight
                            color: Theme.onSurface
                        }
                        AppIconButton {
                            objectName: "removeLine" + lineCard.index
                            iconName: "delete"
                            tip: I18n.t("delete")
                            onClicked: counter.removeLine(lineCard.index)
                            visible: screen.windowWidth < 600
                        }
                        AppTextField {
                            Layout.preferredWidth: 64
                            label: I18n.t("quantity")
                            text: lineCard.modelData.quantity
                            inputMethodHints: Qt.ImhDigitsOnly
                            onEditingFinished: counter.setQuantity(lineCard.index, text)
                        }
                        AppTextField {
                            objectName: "linePrice" + lineCard.index
                            Layout.fillWidth: true
                            label: I18n.t("price_paid")
                            text: lineCard.modelData.price
                            inputMethodHints: Qt.ImhFormattedNumbersOnly
                            onEditingFinished: counter.setPrice(lineCard.index, text)
                            color: lineCard.modelData.belowCost ? Messages.red : Theme.onSurface
                        }
                        Label {
                            text: lineCard.modelData.lineTotal
                            color: Theme.onSurface
                            font.bold: true
                        }
                        AppIconButton {
                            iconName: "delete"
                            tip: I18n.t("delete")
                            onClicked: counter.removeLine(lineCard.index)
                            visible: screen.windowWidth >= 600
                        }
                        Label {
                            Layout.columnSpan: screen.windowWidth >= 600 ? 5 : 3
                            visible: lineCard.modelData.bargained
                            text: I18n.t("list_price") + ": " + lineCard.modelData.listPrice
                            color: Theme.onSurfaceVariant
                            font.pixelSize: 12
                        }
                    }
                }
            }

            // The basket's reduction, its totals and the payment.
            Pane {
                Layout.fillWidth: true
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                visible: counter.lines.length > 0
                Material.background: Theme.surfaceContainer
                ColumnLayout {
                    anchors.fill: parent
                    spacing: 8
                    AppTextField {
                        objectName: "basketReduction"
                        Layout.fillWidth: true
                        label: I18n.t("basket_reduction")
                        text: counter.reduction
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                        onEditingFinished: counter.setReduction(text)
                    }
                    FigureRow {
                        Layout.fillWidth: true
                        label: I18n.t("list_price")
                        value: counter.listTotalText
                    }
                    FigureRow {
                        Layout.fillWidth: true
                        label: I18n.t("to_pay")
                        value: counter.totalText
                        valueColor: Theme.primary
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        AppButton {
                            objectName: "payButton"
                            Layout.fillWidth: true
                            text: I18n.t("pay")
                            highlighted: true
                            Material.accent: Theme.primary
                            enabled: !counter.busy
                            onClicked: payment.openFor(counter.totalText)
                        }
                        AppButton {
                            text: I18n.t("basket_clear")
                            onClicked: counter.clear()
                        }
                    }
                }
            }

            AppButton {
                objectName: "printTicket"
                Layout.leftMargin: 12
                visible: counter.lastTicketNumber > 0
                text: I18n.t("print") + " · " + I18n.t("ticket_number") + " " + counter.lastTicketNumber
                onClicked: counter.printLastTicket()
            }

            // The customer: of the basket (a sale on account needs one) and
            // of their account.
            Pane {
                Layout.fillWidth: true
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                Material.background: Theme.surfaceContainer
                ColumnLayout {
                    anchors.fill: parent
                    spacing: 8
                    Label {
                        text: I18n.t("customer_account")
                        font.bold: true
                        color: Theme.onSurface
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        visible: !counter.hasCustomer
                        AppTextField {
                            id: customerPhone
                            objectName: "customerPhone"
                            Layout.fillWidth: true
                            label: I18n.t("customer_phone_lookup")
                            inputMethodHints: Qt.ImhDialableCharactersOnly
                            onAccepted: counter.findCustomer(text, customerName.text)
                        }
                        AppTextField {
                            id: customerName
                            objectName: "customerNewName"
                            Layout.fillWidth: true
                            visible: counter.customerUnknown
                            label: I18n.t("customer_name")
                            onAccepted: counter.findCustomer(customerPhone.text, text)
                        }
                        AppIconButton {
                            objectName: "findCustomer"
                            iconName: "person_search"
                            tip: I18n.t("customer_phone_lookup")
                            onClicked: counter.findCustomer(customerPhone.text, customerName.text)
                        }
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: counter.customerUnknown && !counter.hasCustomer
                        text: I18n.t("customer_unknown")
                        wrapMode: Text.Wrap
                        color: Theme.onSurfaceVariant
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        visible: counter.hasCustomer
                        Label {
                            objectName: "customerText"
                            Layout.fillWidth: true
                            text: counter.customerText
                            elide: Text.ElideRight
                            color: Theme.onSurface
                        }
                        AppIconButton {
                            iconName: "close"
                            tip: I18n.t("cancel")
                            onClicked: {
                                counter.forgetCustomer();
                                customerPhone.text = "";
                                customerName.text = "";
                            }
                        }
                    }
                    FigureRow {
                        Layout.fillWidth: true
                        visible: counter.hasCustomer
                        label: I18n.t("balance_owed")
                        value: counter.balanceText
                        valueColor: Messages.red
                    }
                    GridLayout {
                        Layout.fillWidth: true
                        visible: counter.hasCustomer
                        columns: screen.windowWidth >= 600 ? 3 : 1
                        AppTextField {
                            id: accountAmount
                            objectName: "accountAmount"
                            Layout.fillWidth: true
                            label: I18n.t("paid_amount")
                            inputMethodHints: Qt.ImhFormattedNumbersOnly
                        }
                        ComboBox {
                            id: accountMethod
                            Layout.fillWidth: true
                            // Every method but the account itself.
                            readonly property var methods: counter.methods().filter(m => m !== "account")
                            model: methods.map(m => I18n.t("method_" + m))
                        }
                        AppButton {
                            objectName: "payOnAccount"
                            text: I18n.t("pay_on_account")
                            onClicked: {
                                counter.payOnAccount(accountAmount.text, accountMethod.methods[accountMethod.currentIndex]);
                                accountAmount.text = "";
                            }
                        }
                    }
                    AppButton {
                        objectName: "printStatement"
                        visible: counter.hasCustomer
                        text: I18n.t("print_statement")
                        onClicked: counter.printStatement()
                    }
                }
            }

            // The day's money per method.
            Label {
                Layout.leftMargin: 12
                text: I18n.t("day_money")
                font.bold: true
                font.pixelSize: 18
                color: Theme.onSurface
            }
            Repeater {
                model: counter.dayMoney
                delegate: FigureRow {
                    required property var modelData
                    Layout.fillWidth: true
                    Layout.leftMargin: 12
                    Layout.rightMargin: 12
                    label: modelData.label
                    value: modelData.amount
                }
            }

            // The closes, newest first.
            Label {
                Layout.leftMargin: 12
                Layout.topMargin: 8
                text: I18n.t("drawer_history")
                font.bold: true
                font.pixelSize: 18
                color: Theme.onSurface
                visible: counter.history.length > 0
            }
            Repeater {
                model: counter.history
                delegate: ItemDelegate {
                    id: closeRow
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    Layout.leftMargin: 12
                    Layout.rightMargin: 12
                    contentItem: ColumnLayout {
                        Label {
                            Layout.fillWidth: true
                            text: closeRow.modelData.opened + " → " + closeRow.modelData.closed
                            color: Theme.onSurface
                            elide: Text.ElideRight
                        }
                        Label {
                            Layout.fillWidth: true
                            wrapMode: Text.Wrap
                            text: I18n.t("expected_cash") + ": " + closeRow.modelData.expected + " · " + I18n.t("counted_amount")
                                  + ": " + closeRow.modelData.counted + " · " + I18n.t("difference") + ": " + closeRow.modelData.difference
                            color: closeRow.modelData.short ? Messages.red : Theme.onSurfaceVariant
                        }
                    }
                    onClicked: counter.printClose(index)
                }
            }
            Item {
                Layout.preferredHeight: 24
            }
        }
    }

    PaymentDialog {
        id: payment
        objectName: "paymentDialog"
        windowWidth: screen.windowWidth
        screenState: counter
    }

    DrawerDialog {
        id: openDialog
        objectName: "openDrawerDialog"
        windowWidth: screen.windowWidth
        titleKey: "open_drawer"
        fieldKey: "opening_float"
        onConfirmed: text => {
            counter.openDrawer(text);
            close();
        }
    }

    DrawerDialog {
        id: closeDialog
        objectName: "closeDrawerDialog"
        windowWidth: screen.windowWidth
        titleKey: "close_drawer"
        fieldKey: "counted_amount"
        hint: I18n.t("expected_cash") + ": " + counter.expectedText
        onConfirmed: text => counter.closeDrawer(text)
    }
}
