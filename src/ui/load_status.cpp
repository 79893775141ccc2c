/*
 * Keeps a failure as its sentence: a non-empty m_text means failed, so succeed() signals only when
 * there was one to clear.
 */
#include "load_status.h"

#include "error_texts.h"
#include "i18n.h"
#include "messages.h"

void LoadStatus::fail(const std::exception &error)
{
    m_text = prefixed(loadFailurePrefix(), errorText(error, I18n::current()));
    Messages::instance()->show(m_text, Outcome::Failure);
    emit changed();
}

void LoadStatus::succeed()
{
    if (m_text.isEmpty())
        return;
    m_text.clear();
    emit changed();
}
