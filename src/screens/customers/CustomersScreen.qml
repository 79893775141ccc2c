import QtQuick
import Tellivan
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// The shop's customers, found by any part of their name or number, and each
// customer's page: repairs, purchases with IMEIs and warranty, what they
// still owe, and their totals.
Item {
    id: screen

    property string locale: "ar"
    property real windowWidth: width
    readonly property alias screenState: customersState

    // Opens the page of customer `id` (from a device's look-up).
    function showCustomer(id) {
        customersState.openCustomerId(id);
    }

    CustomersScreenState {
        id: customersState
    }

    Connections {
        target: customersState
        function onOutcome(tone, text) {
            Messages.show(text, tone);
        }
    }

    // The list.
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12
        visible: !customersState.pageOpen

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            AppTextField {
                id: searchField
                objectName: "customerSearch"
                Layout.fillWidth: true
                label: I18n.t("search_customers")
                onTextEdited: searchTimer.restart()
                Keys.onReturnPressed: {
                    searchTimer.stop();
                    customersState.query = text;
                }
            }
            Label {
                objectName: "customerCount"
                text: customersState.countText
                color: Theme.onSurfaceVariant
            }
        }
        Timer {
            id: searchTimer
            interval: 250
            onTriggered: customersState.query = searchField.text
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator {
                anchors.centerIn: parent
                running: customersState.loading && list.count === 0
                visible: running
            }
            Label {
                anchors.centerIn: parent
                width: parent.width
                visible: customersState.failure.length > 0
                text: customersState.failure
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                color: ToneColors.red
            }
            ColumnLayout {
                objectName: "emptyState"
                anchors.centerIn: parent
                visible: !customersState.loading && list.count === 0 && customersState.failure.length === 0
                spacing: 8
                Icon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "groups"
                    size: 80
                    color: Theme.outline
                }
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: I18n.t("no_customers")
                    color: Theme.onSurfaceVariant
                }
            }

            ListView {
                id: list
                objectName: "customerList"
                anchors.fill: parent
                clip: true
                spacing: 8
                model: customersState
                delegate: ItemDelegate {
                    id: row
                    required property int index
                    required property string name
                    required property string phone
                    required property string countsLine
                    width: list.width
                    onClicked: customersState.openCustomer(index)
                    background: Rectangle {
                        radius: 12
                        color: row.down ? Theme.surfaceContainerHighest : Theme.surfaceContainerLow
                        border.color: Theme.outlineVariant
                    }
                    contentItem: ColumnLayout {
                        spacing: 2
                        Label {
                            Layout.fillWidth: true
                            text: row.name
                            font.bold: true
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignLeft
                        }
                        Label {
                            Layout.fillWidth: true
                            text: row.phone
                            horizontalAlignment: Text.AlignLeft
                            color: Theme.onSurfaceVariant
                        }
                        Label {
                            Layout.fillWidth: true
                            text: row.countsLine
                            horizontalAlignment: Text.AlignLeft
                            color: Theme.onSurfaceVariant
                            wrapMode: Text.Wrap
                        }
                    }
                }
                ScrollBar.vertical: ScrollBar {}
            }
        }
    }

    // One customer's page.
    Flickable {
        id: pageView
        objectName: "customerPage"
        anchors.fill: parent
        anchors.margins: 16
        visible: customersState.pageOpen
        contentHeight: pageColumn.implicitHeight
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: pageColumn
            width: pageView.width
            spacing: 10

            RowLayout {
                Layout.fillWidth: true
                AppIconButton {
                    objectName: "customerBackButton"
                    iconName: "arrow_back"
                    tip: I18n.t("back")
                    onClicked: customersState.closeCustomer()
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    Label {
                        Layout.fillWidth: true
                        text: customersState.page.name || ""
                        font.pixelSize: 20
                        font.bold: true
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                    Label {
                        Layout.fillWidth: true
                        text: customersState.page.phone || ""
                        color: Theme.onSurfaceVariant
                        horizontalAlignment: Text.AlignLeft
                    }
                }
            }
            Label {
                Layout.fillWidth: true
                visible: text.length > 0
                text: customersState.page.notes || ""
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: totalsColumn.implicitHeight + 24
                radius: 12
                color: Theme.surfaceContainerLow
                border.color: Theme.outlineVariant
                ColumnLayout {
                    id: totalsColumn
                    anchors.fill: parent
                    anchors.margins: 12
                    Repeater {
                        model: customersState.page.totals || []
                        Label {
                            required property string modelData
                            Layout.fillWidth: true
                            text: modelData
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignLeft
                        }
                    }
                }
            }

            Repeater {
                model: [
                    { key: "customer_purchases", rows: customersState.page.purchases || [] },
                    { key: "customer_repairs", rows: customersState.page.repairs || [] }
                ]
                ColumnLayout {
                    id: section
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 6
                    visible: modelData.rows.length > 0
                    Label {
                        Layout.topMargin: 6
                        text: I18n.t(section.modelData.key) + " (" + section.modelData.rows.length + ")"
                        font.bold: true
                        font.pixelSize: 16
                    }
                    Repeater {
                        model: section.modelData.rows
                        Rectangle {
                            id: card
                            required property var modelData
                            Layout.fillWidth: true
                            implicitHeight: cardColumn.implicitHeight + 20
                            radius: 12
                            color: Theme.surfaceContainerLow
                            border.color: Theme.outlineVariant
                            ColumnLayout {
                                id: cardColumn
                                anchors.fill: parent
                                anchors.margins: 10
                                spacing: 2
                                Label {
                                    Layout.fillWidth: true
                                    text: card.modelData.title
                                    font.bold: true
                                    wrapMode: Text.Wrap
                                    horizontalAlignment: Text.AlignLeft
                                }
                                Repeater {
                                    model: card.modelData.lines
                                    Label {
                                        required property string modelData
                                        Layout.fillWidth: true
                                        text: modelData
                                        wrapMode: Text.Wrap
                                        horizontalAlignment: Text.AlignLeft
                                        color: Theme.onSurfaceVariant
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
