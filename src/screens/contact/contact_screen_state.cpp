/*
 * Holds the contact page's working copy of the store settings and supplies its support links. The
 * constructor fills the copy, the setters change it, and nothing reaches StoreSettingsManager
 * until _saveStoreSettings() runs, so unsaved edits exist only in this object. Links are built by
 * ContactLinks and opened separately through openLink().
 */
#include "contact_screen_state.h"
#include "i18n.h"

#include "contact_links.h"
#include "link_opener.h"
#include "outcome.h"
#include "support_contact.h"
#include "translations.h"

#include <algorithm>

ContactScreenState::ContactScreenState(QObject *parent)
    : QObject(parent), _settingsManager(StoreSettingsManager::instance())
{
    Outcome::relay(this);
    const StoreSettings saved = _settingsManager.settings();
    // The members are assigned directly instead of through the setters, so filling the copy emits
    // no change signals.
    m_storeName = saved.name;
    m_storeAddress = saved.address;
    m_storePhone = saved.phone;
    m_secondBackupFolder = saved.secondBackupFolder;
    m_countryCode = saved.countryCode;
    m_lowStockThreshold = saved.lowStockThreshold;
    m_offerReceiptAfterSale = saved.offerReceiptAfterSale;
}

void ContactScreenState::setStoreName(const QString &text)
{
    // Returning on an equal value keeps a two-way binding from signalling in circles; the other
    // setters do the same.
    if (m_storeName == text)
        return;
    m_storeName = text;
    emit storeNameChanged();
}

void ContactScreenState::setStoreAddress(const QString &text)
{
    if (m_storeAddress == text)
        return;
    m_storeAddress = text;
    emit storeAddressChanged();
}

void ContactScreenState::setStorePhone(const QString &text)
{
    if (m_storePhone == text)
        return;
    m_storePhone = text;
    emit storePhoneChanged();
}

void ContactScreenState::setSecondBackupFolder(const QString &folder)
{
    if (m_secondBackupFolder == folder)
        return;
    m_secondBackupFolder = folder;
    emit secondBackupFolderChanged();
}

void ContactScreenState::setCountryCode(const QString &text)
{
    if (m_countryCode == text)
        return;
    m_countryCode = text;
    emit countryCodeChanged();
}

void ContactScreenState::setLowStockThreshold(int units)
{
    // Limited before the comparison, so -5 counts as 0 and emits nothing when the threshold is
    // already 0.
    units = std::max(0, units); // a count of units; the stored value refuses less too
    if (m_lowStockThreshold == units)
        return;
    m_lowStockThreshold = units;
    emit lowStockThresholdChanged();
}

void ContactScreenState::setOfferReceiptAfterSale(bool offer)
{
    if (m_offerReceiptAfterSale == offer)
        return;
    m_offerReceiptAfterSale = offer;
    emit offerReceiptAfterSaleChanged();
}

QString ContactScreenState::firstSupportPhone() const
{
    return SupportContact::firstPhone();
}
QString ContactScreenState::secondSupportPhone() const
{
    return SupportContact::secondPhone();
}

void ContactScreenState::_saveStoreSettings()
{
    // The settings hold for the run either way; a store that cannot be
    // written would lose them at the next start, so the owner is told.
    // The page edits every setting it shows; the others stay as they are.
    StoreSettings settings = _settingsManager.settings();
    settings.name = m_storeName;
    settings.address = m_storeAddress;
    settings.phone = m_storePhone;
    settings.secondBackupFolder = m_secondBackupFolder;
    settings.countryCode = m_countryCode;
    settings.lowStockThreshold = m_lowStockThreshold;
    settings.offerReceiptAfterSale = m_offerReceiptAfterSale;
    // The edits stay in the members when this fails, so the owner can save again without retyping
    // them.
    if (!_settingsManager.setSettings(settings)) {
        emit outcome(Outcome::Failure, getTranslation(QStringLiteral("settings_save_failed"), I18n::current()));
        return;
    }
    emit outcome(Outcome::Plain, getTranslation(QStringLiteral("save"), I18n::current()));
}

QUrl ContactScreenState::emailLink()
{
    return ContactLinks::emailLink(SupportContact::email());
}
QUrl ContactScreenState::chatLink(const QString &phone)
{
    return ContactLinks::chatLink(SupportContact::chatHost(), phone);
}
QUrl ContactScreenState::phoneLink(const QString &phone)
{
    return ContactLinks::phoneLink(phone);
}

// The link is taken by value so that it lives in the coroutine while it waits, even if the
// caller's own copy is gone. The result tells the caller whether the link was opened; no message
// is emitted here.
QCoro::Task<bool> ContactScreenState::openLink(QUrl link)
{
    const bool opened = co_await LinkOpener::openIfPossible(link);
    co_return opened;
}
