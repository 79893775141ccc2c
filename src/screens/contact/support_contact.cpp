/*
 * Returns contact values fixed at compile time: a macro defined by the build wins, and the
 * fallback here applies only without one. QStringLiteral needs each macro to expand to a string
 * literal.
 */
#include "support_contact.h"

#ifndef TELLIVAN_SUPPORT_EMAIL
#define TELLIVAN_SUPPORT_EMAIL "support@example.invalid"
#endif
#ifndef TELLIVAN_SUPPORT_PHONE_1
#define TELLIVAN_SUPPORT_PHONE_1 "+0000000001"
#endif
#ifndef TELLIVAN_SUPPORT_PHONE_2
#define TELLIVAN_SUPPORT_PHONE_2 "+0000000002"
#endif
#ifndef TELLIVAN_CHAT_HOST
#define TELLIVAN_CHAT_HOST "chat.example.invalid"
#endif

namespace SupportContact
{

QString email()
{
    return QStringLiteral(TELLIVAN_SUPPORT_EMAIL);
}
QString firstPhone()
{
    return QStringLiteral(TELLIVAN_SUPPORT_PHONE_1);
}
QString secondPhone()
{
    return QStringLiteral(TELLIVAN_SUPPORT_PHONE_2);
}
QString chatHost()
{
    return QStringLiteral(TELLIVAN_CHAT_HOST);
}

} // namespace SupportContact
