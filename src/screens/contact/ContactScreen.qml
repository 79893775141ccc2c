import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Dialogs
import QtQuick.Layouts
import Tellivan

// The shop's details for this run, and the ways to reach the developer.
Item {
    id: screen

    property string locale: "ar"
    property real windowWidth: width

    // A card's heading: a round badge with an icon, and the title.
    component CardHeading: ColumnLayout {
        id: heading

        property string iconName
        property string title

        Layout.fillWidth: true
        spacing: 12

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 64
            implicitHeight: 64
            radius: 32
            color: Theme.primaryContainer

            Icon {
                anchors.centerIn: parent
                name: heading.iconName
                size: 32
                color: Theme.onPrimaryContainer
            }
        }
        Label {
            Layout.fillWidth: true
            text: heading.title
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 20
            font.bold: true
            color: Theme.onSurface
            wrapMode: Text.Wrap
        }
    }

    // A text button with a Material Icons glyph before its text.
    component LabelledButton: AppButton {
        id: button

        property string iconName
        property color fill: Theme.primary
        property color ink: Theme.onPrimary

        background: Rectangle {
            implicitHeight: 40
            radius: 20
            color: button.fill
            opacity: button.enabled ? 1 : 0.5
            border.color: button.fill.a > 0 ? "transparent" : Theme.outline

            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: button.ink
                opacity: button.pressed ? 0.16 : button.hovered ? 0.08 : 0
            }
        }
        contentItem: RowLayout {
            spacing: 8

            Item {
                Layout.fillWidth: true
            }
            Icon {
                name: button.iconName
                size: 20
                color: button.ink
            }
            Label {
                text: button.text
                font: button.font
                color: button.ink
            }
            Item {
                Layout.fillWidth: true
            }
        }
    }

    // One support number with its call and messaging buttons.
    component ContactBox: Rectangle {
        id: box

        property string phone

        objectName: "contactBox"
        Layout.fillWidth: true
        implicitHeight: boxColumn.implicitHeight + 24
        radius: 10
        color: Theme.surfaceContainer

        ColumnLayout {
            id: boxColumn

            anchors.fill: parent
            anchors.margins: 12
            spacing: 8

            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: 8

                Icon {
                    name: "phone"
                    color: Theme.primary
                }
                Label {
                    text: box.phone
                    font.pixelSize: 16
                    font.bold: true
                    color: Theme.onSurface
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                LabelledButton {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: I18n.t("call")
                    iconName: "call"
                    fill: ToneColors.greenFill
                    ink: "white"
                    Accessible.name: text + " " + box.phone
                    onClicked: screenState._makePhoneCall(box.phone)
                }
                LabelledButton {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: I18n.t("whatsapp")
                    iconName: "chat"
                    fill: "#1B8755"
                    ink: "white"
                    Accessible.name: text + " " + box.phone
                    onClicked: screenState._openWhatsApp(box.phone)
                }
            }
        }
    }

    ContactScreenState {
        id: screenState

    }

    FolderDialog {
        id: secondFolderDialog

        objectName: "secondBackupFolderDialog"
        title: I18n.t("second_backup_folder")
        onAccepted: screenState.chooseSecondBackupFolder(selectedFolder)
    }

    Flickable {
        id: page

        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: content

            width: Math.min(600, page.width - 32)
            x: (page.width - width) / 2
            y: 24
            spacing: 32

            Rectangle {
                objectName: "settingsCard"
                Layout.fillWidth: true
                implicitHeight: settingsColumn.implicitHeight + 48
                radius: 16
                color: Theme.surfaceContainerLow
                border.color: Theme.outlineVariant

                ColumnLayout {
                    id: settingsColumn

                    anchors.fill: parent
                    anchors.margins: 24
                    spacing: 16

                    CardHeading {
                        iconName: "store"
                        title: I18n.t("store_settings")
                    }
                    RowLayout {
                        Layout.fillWidth: true

                        Icon {
                            Layout.alignment: Qt.AlignBottom
                            Layout.bottomMargin: 12
                            name: "store"
                            color: Theme.onSurfaceVariant
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 0

                            FieldCaption {
                                objectName: "storeNameCaption"
                                text: storeNameField.label
                                shown: storeNameField.text.length > 0
                            }
                            AppTextField {
                                id: storeNameField

                                objectName: "storeNameField"
                                Layout.fillWidth: true
                                label: I18n.t("store_name")
                                text: screenState.storeName
                                onTextEdited: screenState.storeName = text
                            }
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true

                        Icon {
                            Layout.alignment: Qt.AlignTop
                            Layout.topMargin: 12 + addressCaption.height
                            name: "location_on"
                            color: Theme.onSurfaceVariant
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 0

                            FieldCaption {
                                id: addressCaption

                                objectName: "storeAddressCaption"
                                text: addressField.placeholderText
                                shown: addressField.text.length > 0
                            }
                            ScrollView {
                                Layout.fillWidth: true
                                // Up to three lines show; more scroll.
                                Layout.preferredHeight: Math.min(addressField.implicitHeight,
                                                                 addressField.topPadding + addressField.bottomPadding
                                                                 + 3 * addressMetrics.height)

                                TextArea {
                                    id: addressField

                                    objectName: "storeAddressField"
                                    placeholderText: I18n.t("store_address")
                                    horizontalAlignment: Text.AlignLeft
                                    wrapMode: TextEdit.Wrap
                                    text: screenState.storeAddress
                                    Accessible.name: placeholderText
                                    onTextChanged: if (text !== screenState.storeAddress)
                                                       screenState.storeAddress = text
                                }
                            }
                        }
                        FontMetrics {
                            id: addressMetrics

                            font: addressField.font
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true

                        Icon {
                            Layout.alignment: Qt.AlignBottom
                            Layout.bottomMargin: 12
                            name: "phone"
                            color: Theme.onSurfaceVariant
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 0

                            FieldCaption {
                                objectName: "storePhoneCaption"
                                text: storePhoneField.label
                                shown: storePhoneField.text.length > 0
                            }
                            AppTextField {
                                id: storePhoneField

                                objectName: "storePhoneField"
                                Layout.fillWidth: true
                                label: I18n.t("store_phone")
                                inputMethodHints: Qt.ImhDialableCharactersOnly
                                text: screenState.storePhone
                                onTextEdited: screenState.storePhone = text
                            }
                        }
                    }
                    // The dashboard's low-stock card counts the products at or below it.
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 12

                        Icon {
                            name: "inventory_2"
                            color: Theme.onSurfaceVariant
                        }
                        Label {
                            Layout.fillWidth: true
                            text: I18n.t("low_stock_threshold")
                            horizontalAlignment: Text.AlignLeft
                            wrapMode: Text.Wrap
                        }
                        SpinBox {
                            objectName: "lowStockThresholdField"
                            from: 0
                            to: 9999
                            editable: true
                            value: screenState.lowStockThreshold
                            onValueModified: screenState.lowStockThreshold = value
                            Accessible.name: I18n.t("low_stock_threshold")
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true

                        Icon {
                            Layout.alignment: Qt.AlignTop
                            name: "folder"
                            color: Theme.onSurfaceVariant
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2

                            Label {
                                Layout.fillWidth: true
                                text: I18n.t("second_backup_folder")
                                font.bold: true
                                horizontalAlignment: Text.AlignLeft
                            }
                            Label {
                                objectName: "secondBackupFolderText"
                                Layout.fillWidth: true
                                // A path keeps its own left-to-right order.
                                text: screenState.secondBackupFolder.length > 0 ? Amounts.isolated(screenState.secondBackupFolder) : I18n.t("second_backup_folder_hint")
                                wrapMode: Text.WrapAnywhere
                                horizontalAlignment: Text.AlignLeft
                                color: Theme.onSurfaceVariant
                            }
                            RowLayout {
                                AppButton {
                                    objectName: "chooseSecondBackupFolderButton"
                                    flat: true
                                    text: I18n.t("choose_folder")
                                    onClicked: secondFolderDialog.open()
                                }
                                AppButton {
                                    objectName: "clearSecondBackupFolderButton"
                                    flat: true
                                    visible: screenState.secondBackupFolder.length > 0
                                    text: I18n.t("clear_folder")
                                    onClicked: screenState.secondBackupFolder = ""
                                }
                            }
                        }
                    }
                    // How the counter works: the customer's local numbers
                    // take this code, and each sale may offer its receipt.
                    RowLayout {
                        Layout.fillWidth: true

                        Icon {
                            Layout.alignment: Qt.AlignBottom
                            Layout.bottomMargin: 12
                            name: "public"
                            color: Theme.onSurfaceVariant
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 0

                            FieldCaption {
                                objectName: "countryCodeCaption"
                                text: countryCodeField.label
                                shown: countryCodeField.text.length > 0
                            }
                            AppTextField {
                                id: countryCodeField

                                objectName: "countryCodeField"
                                Layout.fillWidth: true
                                label: I18n.t("country_code")
                                inputMethodHints: Qt.ImhDigitsOnly
                                text: screenState.countryCode
                                onTextEdited: screenState.countryCode = text
                            }
                        }
                    }
                    Switch {
                        id: offerReceiptSwitch
                        objectName: "offerReceiptSwitch"
                        Layout.fillWidth: true
                        text: I18n.t("offer_receipt_after_sale")
                        // The sentence wraps on a narrow window rather than be cut short.
                        Component.onCompleted: {
                            contentItem.elide = Text.ElideNone;
                            contentItem.wrapMode = Text.Wrap;
                        }
                        checked: screenState.offerReceiptAfterSale
                        onToggled: screenState.offerReceiptAfterSale = checked
                        Accessible.name: text
                        // A long label wraps beside the switch on a narrow window.
                        contentItem: Label {
                            leftPadding: offerReceiptSwitch.indicator.width + offerReceiptSwitch.spacing
                            text: offerReceiptSwitch.text
                            font: offerReceiptSwitch.font
                            wrapMode: Text.Wrap
                            verticalAlignment: Text.AlignVCenter
                            horizontalAlignment: Text.AlignLeft
                        }
                    }
                    // Kept in the data file, written as they change.
                    WarrantySettings {
                        Layout.fillWidth: true
                    }
                    LabelledButton {
                        objectName: "saveButton"
                        Layout.fillWidth: true
                        text: I18n.t("save")
                        iconName: "save"
                        onClicked: screenState._saveStoreSettings()
                    }
                }
            }

            Rectangle {
                objectName: "contactCard"
                Layout.fillWidth: true
                implicitHeight: contactColumn.implicitHeight + 48
                radius: 16
                color: Theme.surfaceContainerLow
                border.color: Theme.outlineVariant

                ColumnLayout {
                    id: contactColumn

                    anchors.fill: parent
                    anchors.margins: 24
                    spacing: 16

                    CardHeading {
                        iconName: "smartphone"
                        title: I18n.t("contact_dev")
                    }
                    ContactBox {
                        phone: screenState.firstSupportPhone
                    }
                    ContactBox {
                        phone: screenState.secondSupportPhone
                    }
                    RowLayout {
                        Layout.alignment: Qt.AlignHCenter
                        Layout.maximumWidth: contactColumn.width
                        spacing: 8

                        Icon {
                            name: "schedule"
                            color: Theme.onSurfaceVariant
                        }
                        Label {
                            Layout.fillWidth: true
                            text: I18n.t("response_time")
                            color: Theme.onSurfaceVariant
                            wrapMode: Text.Wrap
                        }
                    }
                    LabelledButton {
                        Layout.fillWidth: true
                        text: I18n.t("email_us")
                        iconName: "email"
                        fill: "transparent"
                        ink: Theme.primary
                        onClicked: screenState._sendEmail()
                    }
                }
            }
        }
    }
}
