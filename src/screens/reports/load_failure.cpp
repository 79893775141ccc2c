/*
 * Puts loadFailurePrefix() before the error's text and shows both as one red message.
 */
#include "load_failure.h"

#include "error_texts.h"
#include "messages.h"

void showLoadFailure(const std::exception &error, const QString &languageCode)
{
    Messages::instance()->show(loadFailurePrefix() + errorText(error, languageCode), Messages::red());
}
