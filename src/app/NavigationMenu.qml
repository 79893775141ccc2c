import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tellivan

// The six page entries over the settings section. The side menu and the
// drawer both show it; the drawer puts its header above. On a short window the
// whole menu scrolls as one, so the pages always come first and at full height.
Flickable {
    id: menu

    property var entries: []
    property int selectedIndex: 0

    signal entryChosen(int index)
    signal languageRequested
    signal privacyRequested
    signal backupRequested
    signal restoreRequested
    signal aboutRequested

    clip: true
    contentWidth: width
    contentHeight: content.height
    boundsBehavior: Flickable.StopAtBounds
    flickableDirection: Flickable.VerticalFlick
    ScrollBar.vertical: ScrollBar {}

    // A positioner, not a layout: the entries are rebuilt with every language.
    Column {
        id: content
        width: menu.width
        topPadding: 12
        bottomPadding: 8

        Repeater {
            objectName: "menuEntries"
            model: menu.entries
            delegate: MenuEntry {
                required property var modelData
                objectName: "menuEntry" + modelData.index
                width: content.width
                iconName: modelData.icon
                text: modelData.label
                selected: modelData.index === menu.selectedIndex
                onClicked: menu.entryChosen(modelData.index)
            }
        }
        Rectangle {
            width: content.width
            height: 1
            color: Theme.outlineVariant
        }
        Label {
            x: 24
            width: content.width - 40
            topPadding: 12
            bottomPadding: 4
            text: "الإعدادات"
            horizontalAlignment: Text.AlignLeft
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: Theme.onSurfaceVariant
        }
        SettingsEntry {
            objectName: "languageEntry"
            width: content.width
            iconName: "language"
            text: "اللغة"
            onClicked: menu.languageRequested()
        }
        SettingsEntry {
            objectName: "backupEntry"
            width: content.width
            iconName: "backup"
            text: I18n.t("backup_now")
            enabled: !BackupController.busy
            onClicked: menu.backupRequested()
        }
        SettingsEntry {
            objectName: "restoreEntry"
            width: content.width
            iconName: "settings_backup_restore"
            text: I18n.t("restore_backup")
            enabled: !BackupController.busy
            onClicked: menu.restoreRequested()
        }
        SettingsEntry {
            objectName: "privacyEntry"
            width: content.width
            iconName: PrivacyMode.hideProfits ? "visibility_off" : "visibility"
            text: I18n.t("privacy_settings")
            subtitle: I18n.t("hide_profits")
            onClicked: menu.privacyRequested()
        }
        SettingsEntry {
            objectName: "aboutEntry"
            width: content.width
            iconName: "info"
            text: I18n.t("about")
            subtitle: AboutInfo.version
            onClicked: menu.aboutRequested()
        }
    }
}
