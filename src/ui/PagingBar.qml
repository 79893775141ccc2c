import QtQuick
import Tellivan
import QtQuick.Controls
import QtQuick.Layouts

// First, previous, "page n of m", next, last of a PagedListModel; under a
// thin top border.
Item {
    id: bar

    required property var pageState

    implicitHeight: 52

    Rectangle {
        width: parent.width
        height: 1
        color: Theme.outlineVariant
    }
    RowLayout {
        anchors.centerIn: parent
        spacing: 4

        AppIconButton {
            objectName: "firstPageButton"
            iconName: "first_page"
            tip: I18n.controlName("first_page")
            enabled: bar.pageState.hasPreviousPage
            onClicked: bar.pageState.firstPage()
        }
        AppIconButton {
            objectName: "previousPageButton"
            iconName: "chevron_left"
            tip: I18n.controlName("previous_page")
            enabled: bar.pageState.hasPreviousPage
            onClicked: bar.pageState.previousPage()
        }
        Label {
            objectName: "pageLabel"
            text: bar.pageState.pageLabel
            Layout.leftMargin: 8
            Layout.rightMargin: 8
        }
        AppIconButton {
            objectName: "nextPageButton"
            iconName: "chevron_right"
            tip: I18n.controlName("next_page")
            enabled: bar.pageState.hasNextPage
            onClicked: bar.pageState.nextPage()
        }
        AppIconButton {
            objectName: "lastPageButton"
            iconName: "last_page"
            tip: I18n.controlName("last_page")
            enabled: bar.pageState.hasNextPage
            onClicked: bar.pageState.lastPage()
        }
    }
}
