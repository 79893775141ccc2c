/*
 * Moves the warranty terms between memory and DataManager: one coroutine reads them in, the other
 * writes the whole set back after a change, and both report failures through Messages.
 */
#include "warranty_terms_state.h"

#include "data_manager.h"
#include "error_texts.h"
#include "i18n.h"
#include "messages.h"
#include "translations.h"

#include <QPointer>

WarrantyTermsState::WarrantyTermsState(QObject *parent) : QObject(parent)
{
    load(); // runs detached; it handles its own failures
}

QCoro::Task<> WarrantyTermsState::load()
{
    // The object may be destroyed while the read is suspended; the pointer then turns null and the
    // coroutine ends before touching a member.
    QPointer<WarrantyTermsState> self(this);
    try {
        const WarrantyTerms terms = co_await DataManager::getWarrantyTerms();
        if (!self)
            co_return;
        m_terms = terms;
        emit termsChanged();
    } catch (const std::exception &error) {
        Messages::instance()->show(prefixed(loadFailurePrefix(), errorText(error, I18n::current())),
                                   Outcome::Failure);
    }
}

void WarrantyTermsState::change(int WarrantyTerms::*field, int value)
{
    // An equal value neither signals nor writes: 12 over 12 stops here, 6 over 12 goes on.
    if (m_terms.*field == value)
        return;
    m_terms.*field = value;
    emit termsChanged();
    save();
}

QCoro::Task<> WarrantyTermsState::save()
{
    try {
        co_await DataManager::setWarrantyTerms(m_terms);
    } catch (const std::exception &error) {
        // The new value stays in m_terms after a failed write, so the page keeps showing it.
        Messages::instance()->show(getTranslation(QStringLiteral("settings_save_failed"), I18n::current()) +
                                       QStringLiteral(": ") + errorText(error, I18n::current()),
                                   Outcome::Failure);
    }
}
