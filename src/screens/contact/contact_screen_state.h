#pragma once

#include "outcome.h"
#include "store_settings_manager.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QUrl>

// The contact page: the seven inputs of the store settings (name, address,
// phone, second backup folder, country code, low-stock threshold, the receipt
// offer after a sale; filled from the saved settings when the page opens,
// unsaved typing is lost with the page) and the links to the developer.
// Interface thread only.
class ContactScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString storeName READ storeName WRITE setStoreName NOTIFY storeNameChanged)
    Q_PROPERTY(QString storeAddress READ storeAddress WRITE setStoreAddress NOTIFY storeAddressChanged)
    Q_PROPERTY(QString storePhone READ storePhone WRITE setStorePhone NOTIFY storePhoneChanged)
    // A folder path; empty when no second copy of the backups is made.
    Q_PROPERTY(
        QString secondBackupFolder READ secondBackupFolder WRITE setSecondBackupFolder NOTIFY secondBackupFolderChanged)
    Q_PROPERTY(QString countryCode READ countryCode WRITE setCountryCode NOTIFY countryCodeChanged)
    // The dashboard warns about products with at most this many units (0 or more).
    Q_PROPERTY(int lowStockThreshold READ lowStockThreshold WRITE setLowStockThreshold NOTIFY lowStockThresholdChanged)
    Q_PROPERTY(bool offerReceiptAfterSale READ offerReceiptAfterSale WRITE setOfferReceiptAfterSale NOTIFY
                   offerReceiptAfterSaleChanged)
    Q_PROPERTY(QString firstSupportPhone READ firstSupportPhone CONSTANT)
    Q_PROPERTY(QString secondSupportPhone READ secondSupportPhone CONSTANT)

public:
    explicit ContactScreenState(QObject *parent = nullptr);

    QString storeName() const { return m_storeName; }
    void setStoreName(const QString &text);
    QString storeAddress() const { return m_storeAddress; }
    void setStoreAddress(const QString &text);
    QString storePhone() const { return m_storePhone; }
    void setStorePhone(const QString &text);
    QString secondBackupFolder() const { return m_secondBackupFolder; }
    void setSecondBackupFolder(const QString &folder);
    // What the folder dialog chose.
    Q_INVOKABLE void chooseSecondBackupFolder(const QUrl &folder) { setSecondBackupFolder(folder.toLocalFile()); }
    QString countryCode() const { return m_countryCode; }
    void setCountryCode(const QString &text);
    int lowStockThreshold() const { return m_lowStockThreshold; }
    void setLowStockThreshold(int units);
    bool offerReceiptAfterSale() const { return m_offerReceiptAfterSale; }
    void setOfferReceiptAfterSale(bool offer);
    QString firstSupportPhone() const;
    QString secondSupportPhone() const;

    // Saves the texts exactly as typed, the second backup folder and the
    // counter's choices (kept across restarts) and says so, on red when the settings store could not be written.
    Q_INVOKABLE void _saveStoreSettings();

    Q_INVOKABLE void _sendEmail() { openLink(emailLink()); }
    Q_INVOKABLE void _openWhatsApp(const QString &phone) { openLink(chatLink(phone)); }
    Q_INVOKABLE void _makePhoneCall(const QString &phone) { openLink(phoneLink(phone)); }

    static QUrl emailLink();
    static QUrl chatLink(const QString &phone);
    static QUrl phoneLink(const QString &phone);
    // Opens `link` when the system can; nothing is shown either way.
    static QCoro::Task<bool> openLink(QUrl link);

signals:
    // What a save came to, for the short message.
    void outcome(Outcome::Tone tone, const QString &text);
    void storeNameChanged();
    void storeAddressChanged();
    void storePhoneChanged();
    void secondBackupFolderChanged();
    void countryCodeChanged();
    void lowStockThresholdChanged();
    void offerReceiptAfterSaleChanged();

private:
    StoreSettingsManager &_settingsManager;
    QString m_storeName;
    QString m_storeAddress;
    QString m_storePhone;
    QString m_secondBackupFolder;
    QString m_countryCode;
    int m_lowStockThreshold = StoreSettings::defaultLowStockThreshold;
    bool m_offerReceiptAfterSale = true;
};
