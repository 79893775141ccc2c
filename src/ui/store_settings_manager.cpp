/*
 * Keeps one copy of the settings in memory in step with QSettings. The first instance() call fills
 * that copy through readStored(), and later reads come from memory. setSettings() replaces the
 * copy first and then writes each key, so a failed write still leaves the new values in use.
 * readStored() goes to the store and does not touch the copy.
 */
#include "store_settings_manager.h"

#include <QSettings>

namespace
{
// Reading and writing share these keys: with a changed key the value saved before is no longer
// found and its default comes back.
const QString nameKey = QStringLiteral("store/name");
const QString addressKey = QStringLiteral("store/address");
const QString phoneKey = QStringLiteral("store/phone");
const QString lowStockKey = QStringLiteral("store/lowStockThreshold");
const QString secondBackupFolderKey = QStringLiteral("store/secondBackupFolder");
const QString countryCodeKey = QStringLiteral("store/countryCode");
const QString offerReceiptKey = QStringLiteral("store/offerReceiptAfterSale");
} // namespace

StoreSettingsManager *StoreSettingsManager::_instance = nullptr;

StoreSettingsManager *StoreSettingsManager::_internal()
{
    auto *manager = new StoreSettingsManager;
    manager->m_settings = readStored();
    return manager;
}

StoreSettingsManager &StoreSettingsManager::instance()
{
    if (!_instance)
        _instance = _internal();
    return *_instance;
}

StoreSettings StoreSettingsManager::readStored()
{
    const QSettings s(QStringLiteral("Tellivan"), QStringLiteral("Tellivan"));
    // Filled by position, so the order must match the first four fields of StoreSettings; the
    // other fields start with their defaults.
    StoreSettings stored{s.value(nameKey).toString(), s.value(addressKey).toString(), s.value(phoneKey).toString(),
                         s.value(secondBackupFolderKey).toString()};
    // A value that is not a whole number of units at least 0 keeps the default.
    bool ok = false;
    // A missing key or a text such as "abc" clears ok and the default 2 stays; -1 parses but fails
    // the range test; 0 is accepted.
    const int threshold = s.value(lowStockKey).toInt(&ok);
    if (ok && threshold >= 0)
        stored.lowStockThreshold = threshold;
    // The fallback is used only when the key is missing; an empty code that was saved stays empty.
    stored.countryCode = s.value(countryCodeKey, stored.countryCode).toString();
    stored.offerReceiptAfterSale = s.value(offerReceiptKey, stored.offerReceiptAfterSale).toBool();
    return stored;
}

bool StoreSettingsManager::setSettings(const StoreSettings &settings)
{
    m_settings = settings;
    QSettings s(QStringLiteral("Tellivan"), QStringLiteral("Tellivan"));
    s.setValue(nameKey, settings.name);
    s.setValue(addressKey, settings.address);
    s.setValue(phoneKey, settings.phone);
    s.setValue(lowStockKey, settings.lowStockThreshold);
    s.setValue(secondBackupFolderKey, settings.secondBackupFolder);
    s.setValue(countryCodeKey, settings.countryCode);
    s.setValue(offerReceiptKey, settings.offerReceiptAfterSale);
    // setValue() may only buffer the change. Writing it out now lets status() report on this save.
    s.sync();
    return s.status() == QSettings::NoError;
}
