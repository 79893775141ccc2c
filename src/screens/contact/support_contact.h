#pragma once

#include <QString>

// How the shop reaches the program's developer. Chosen when the program is
// built (CMake cache variables TELLIVAN_SUPPORT_EMAIL, TELLIVAN_SUPPORT_PHONE_1,
// TELLIVAN_SUPPORT_PHONE_2, TELLIVAN_CHAT_HOST); the defaults reach nobody.
namespace SupportContact
{

QString email();
QString firstPhone();  // international form, leading "+"
QString secondPhone(); // international form, leading "+"
QString chatHost();    // the messaging service's click-to-chat web host

} // namespace SupportContact
