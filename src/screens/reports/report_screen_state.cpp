/*
 * Signals isLoadingChanged only when the flag really flips; repeating a value is silent.
 */
#include "report_screen_state.h"

void ReportScreenState::setLoading(bool loading)
{
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}
