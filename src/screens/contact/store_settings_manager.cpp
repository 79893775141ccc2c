/*
 * Creates the process's single settings object on the first call of instance() and returns that
 * same object afterwards.
 */
#include "store_settings_manager.h"

StoreSettingsManager *StoreSettingsManager::_instance = nullptr;

StoreSettingsManager *StoreSettingsManager::_internal()
{
    return new StoreSettingsManager;
}

StoreSettingsManager &StoreSettingsManager::instance()
{
    if (!_instance)
        _instance = _internal();
    return *_instance;
}
