/*
 * Keeps one flag for the whole process, which C++ and QML share through the same object. toggle()
 * notifies bound views before its message appears.
 */
#include "privacy_mode.h"

#include "messages.h"
#include "privacy_password.h"

PrivacyMode *PrivacyMode::instance()
{
    static PrivacyMode *mode = new PrivacyMode;
    return mode;
}

PrivacyMode *PrivacyMode::create(QQmlEngine *, QJSEngine *)
{
    auto *m = instance();
    // Without this the QML engine would own the object create() returns and delete it, leaving
    // instance() dangling.
    QJSEngine::setObjectOwnership(m, QJSEngine::CppOwnership);
    return m;
}

void PrivacyMode::setHideProfits(bool hide)
{
    if (m_hideProfits == hide)
        return;
    m_hideProfits = hide;
    emit hideProfitsChanged();
}

bool PrivacyMode::checkPassword(const QString &entered) const
{
    return PrivacyPassword::matches(entered);
}

void PrivacyMode::toggle()
{
    setHideProfits(!m_hideProfits);
    Messages::instance()->show(m_hideProfits ? QStringLiteral("تم تفعيل إخفاء الأرباح")
                                             : QStringLiteral("تم إلغاء إخفاء الأرباح"));
}
