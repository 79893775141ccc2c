import QtQuick
import Tellivan
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// The shop's warranty terms: months by category (0 for none), and days
// after a completed repair. Each change is kept at once.
ColumnLayout {
    id: settings
    objectName: "warrantySettings"
    spacing: 4

    WarrantyTermsState {
        id: terms
    }

    component TermRow: RowLayout {
        id: row
        property string label
        property int value
        property int most
        signal modified(int value)
        Layout.fillWidth: true
        spacing: 12
        Label {
            Layout.fillWidth: true
            // Takes the room the box leaves, and wraps within it.
            Layout.preferredWidth: 1
            text: row.label
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        SpinBox {
            from: 0
            to: row.most
            editable: true
            value: row.value
            onValueModified: row.modified(value)
            Accessible.name: row.label
        }
    }

    RowLayout {
        spacing: 12
        Icon {
            name: "verified_user"
            color: Theme.onSurfaceVariant
        }
        Label {
            text: I18n.t("warranty_settings")
            font.bold: true
        }
    }
    TermRow {
        objectName: "phonesWarrantyField"
        label: I18n.t("warranty_months_of").arg(I18n.t("phones"))
        value: terms.phonesMonths
        most: terms.maxMonths
        onModified: value => terms.phonesMonths = value
    }
    TermRow {
        label: I18n.t("warranty_months_of").arg(I18n.t("accessories"))
        value: terms.accessoriesMonths
        most: terms.maxMonths
        onModified: value => terms.accessoriesMonths = value
    }
    TermRow {
        label: I18n.t("warranty_months_of").arg(I18n.t("spare_parts"))
        value: terms.sparePartsMonths
        most: terms.maxMonths
        onModified: value => terms.sparePartsMonths = value
    }
    TermRow {
        objectName: "repairWarrantyField"
        label: I18n.t("repair_warranty_days")
        value: terms.repairDays
        most: terms.maxDays
        onModified: value => terms.repairDays = value
    }
}
