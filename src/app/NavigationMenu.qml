import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tellivan

// The six page entries over the settings section. The side menu and the
// drawer both show it; the drawer puts its header above.
ColumnLayout {
    id: menu

    property string locale
    property var entries: []
    property int selectedIndex: 0

    signal entryChosen(int index)
    signal languageRequested
    signal privacyRequested
    signal backupRequested
    signal restoreRequested
    signal aboutRequested

    spacing: 0

    ListView {
        objectName: "menuEntries"
        Layout.fillWidth: true
        Layout.fillHeight: true
        topMargin: 12
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: menu.entries
        ScrollBar.vertical: ScrollBar {}
        delegate: MenuEntry {
            required property var modelData
            objectName: "menuEntry" + modelData.index
            width: ListView.view.width
            iconName: modelData.icon
            text: modelData.label
            selected: modelData.index === menu.selectedIndex
            onClicked: menu.entryChosen(modelData.index)
        }
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 1
        color: Theme.outlineVariant
    }
    Label {
        Layout.fillWidth: true
        Layout.topMargin: 12
        Layout.leftMargin: 24
        Layout.rightMargin: 16
        Layout.bottomMargin: 4
        text: "الإعدادات"
        horizontalAlignment: Text.AlignLeft
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: Theme.onSurfaceVariant
    }
    SettingsEntry {
        objectName: "languageEntry"
        Layout.fillWidth: true
        iconName: "language"
        text: "اللغة"
        onClicked: menu.languageRequested()
    }
    SettingsEntry {
        objectName: "backupEntry"
        Layout.fillWidth: true
        iconName: "backup"
        text: I18n.t("backup_now", menu.locale)
        enabled: !BackupController.busy
        onClicked: menu.backupRequested()
    }
    SettingsEntry {
        objectName: "restoreEntry"
        Layout.fillWidth: true
        iconName: "settings_backup_restore"
        text: I18n.t("restore_backup", menu.locale)
        enabled: !BackupController.busy
        onClicked: menu.restoreRequested()
    }
    SettingsEntry {
        objectName: "privacyEntry"
        Layout.fillWidth: true
        iconName: PrivacyMode.hideProfits ? "visibility_off" : "visibility"
        text: I18n.t("privacy_settings", menu.locale)
        subtitle: I18n.t("hide_profits", menu.locale)
        onClicked: menu.privacyRequested()
    }
    SettingsEntry {
        objectName: "aboutEntry"
        Layout.fillWidth: true
        Layout.bottomMargin: 8
        iconName: "info"
        text: I18n.t("about", menu.locale)
        subtitle: AboutInfo.version
        onClicked: menu.aboutRequested()
    }
}
