/*
 * Looks one device up by its code and keeps the whole answer in m_found, from which the display
 * texts are derived. run() awaits the answer, stores it, has show() rebuild the texts and only
 * then emits finished(), so listeners can already read the new result. A change of the privacy
 * setting calls show() again, without a new query.
 */
#include "device_lookup_state.h"

#include "data_manager.h"
#include "device_texts.h"
#include "error_texts.h"
#include "i18n.h"
#include "imei.h"
#include "privacy_mode.h"

#include <QPointer>

DeviceLookupState::DeviceLookupState(QObject *parent) : QObject(parent)
{
    // The purchase price shows or hides with the profits.
    connect(PrivacyMode::instance(), &PrivacyMode::hideProfitsChanged, this, &DeviceLookupState::show);
}

void DeviceLookupState::show()
{
    const QString language = I18n::current();
    m_title = DeviceTexts::title(m_found, language);
    m_lines = DeviceTexts::lines(m_found, language, PrivacyMode::instance()->hideProfits());
    m_repairLines = DeviceTexts::repairLines(m_found, language);
    emit resultChanged();
}

QVariantMap DeviceLookupState::product() const
{
    if (!m_found.product)
        return {};
    const Product &p = *m_found.product;
    return {{QStringLiteral("id"), p.id.value_or(0)},
            {QStringLiteral("name"), p.name},
            {QStringLiteral("category"), p.category},
            {QStringLiteral("purchasePrice"), p.purchasePrice},
            {QStringLiteral("sellingPrice"), p.sellingPrice}};
}

bool DeviceLookupState::isImei(const QString &code)
{
    return Imei::isValid(code);
}

void DeviceLookupState::lookUp(const QString &code)
{
    run(code); // runs detached; it handles its own failures
}

// The code is taken by value because the coroutine can outlive the caller's string.
QCoro::Task<bool> DeviceLookupState::run(QString code)
{
    QPointer<DeviceLookupState> self(this);
    try {
        DeviceLookup found = co_await DataManager::lookUpDevice(code);
        if (!self)
            co_return false;
        m_found = std::move(found);
        show();
        // An unknown code is a normal result: false with an empty failure text. A failed look-up
        // gives false with a text, and m_found keeps the previous device.
        emit finished(m_found.known(), QString());
        co_return m_found.known();
    } catch (const std::exception &error) {
        if (self)
            emit finished(false, prefixed(loadFailurePrefix(), errorText(error, I18n::current())));
    }
    co_return false;
}
