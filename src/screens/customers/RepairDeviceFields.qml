import QtQuick
import Tellivan
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// The repair dialog's customer and device: the customers whose name or
// number match what is typed (a tap fills both fields), and the device's
// IMEI or serial, optional. An IMEI with a wrong check digit is only a
// warning (some devices show a serial); a device whose sale or last repair
// is still under warranty is said so, and the job starts at price 0.
ColumnLayout {
    id: fields
    objectName: "repairDeviceFields"
    spacing: 4

    // The dialog's own name and number fields.
    property var nameField: null
    property var phoneField: null
    property alias imei: imeiField.text
    // The typed device's warranty still runs: the job is a claim.
    readonly property bool underWarranty: lookupState.underWarranty && _checkedCode === imeiField.text
    property string _checkedCode: ""
    // The device was found under warranty (the dialog sets the price to 0).
    signal warrantyFound()

    function reset(code) {
        imeiField.text = code || "";
        _checkedCode = "";
        _chosen = true;
        if (imeiField.text.length > 0)
            _check();
    }
    function _check() {
        if (imeiField.text.trim().length === 0)
            return;
        _checkedCode = imeiField.text;
        lookupState.lookUp(imeiField.text);
    }
    property bool _chosen: true

    UnitsState {
        id: unitsState
    }
    DeviceLookupState {
        id: lookupState
        onFinished: (known, failure) => {
            if (fields.underWarranty)
                fields.warrantyFound();
        }
    }
    Connections {
        target: fields.nameField
        function onTextEdited() {
            fields._chosen = false;
            unitsState.findCustomers(fields.nameField.text);
        }
    }
    Connections {
        target: fields.phoneField
        function onTextEdited() {
            fields._chosen = false;
            unitsState.findCustomers(fields.phoneField.text);
        }
    }

    Repeater {
        model: fields._chosen ? [] : unitsState.customers
        ItemDelegate {
            required property var modelData
            Layout.fillWidth: true
            text: modelData.name + " · " + modelData.phone
            onClicked: {
                fields.nameField.text = modelData.name;
                fields.phoneField.text = modelData.phone;
                fields._chosen = true;
            }
        }
    }
    AppTextField {
        id: imeiField
        objectName: "repairImeiField"
        Layout.fillWidth: true
        label: I18n.t("imei") + " / " + I18n.t("serial_number")
        inputMethodHints: Qt.ImhNoPredictiveText
        onEditingFinished: fields._check()
    }
    Label {
        objectName: "repairImeiWarning"
        Layout.fillWidth: true
        visible: /^[0-9\s\-]+$/.test(imeiField.text) && !DeviceCodes.isImei(imeiField.text)
        text: I18n.t("imei_warning")
        color: ToneColors.orange
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }
    Label {
        objectName: "repairWarrantyNote"
        Layout.fillWidth: true
        visible: lookupState.known && fields._checkedCode === imeiField.text
        text: (fields.underWarranty ? I18n.t("under_warranty") + " · " : "") + lookupState.title + "\n" +
              lookupState.lines.join("\n")
        color: fields.underWarranty ? ToneColors.green : Theme.onSurfaceVariant
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }
}
