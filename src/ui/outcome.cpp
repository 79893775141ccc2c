/*
 * Passes the text to the shared Messages instance, which signals it.
 */
#include "outcome.h"

#include "messages.h"

void Outcome::say(Tone tone, const QString &text)
{
    Messages::instance()->show(text, tone);
}
