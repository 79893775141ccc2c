/*
 * Relays messages as a signal from one instance, created on first use and shared by C++ and QML.
 */
#include "messages.h"

Messages *Messages::instance()
{
    static Messages *messages = new Messages;
    return messages;
}

Messages *Messages::create(QQmlEngine *, QJSEngine *)
{
    auto *m = instance();
    // Keeps the QML engine from deleting the shared instance.
    QJSEngine::setObjectOwnership(m, QJSEngine::CppOwnership);
    return m;
}

void Messages::show(const QString &text, Outcome::Tone tone)
{
    emit shown(text, tone);
}
