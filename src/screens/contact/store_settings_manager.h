#pragma once

#include "store_settings.h"

// Holds the store settings for the rest of the run: the one instance of the
// process, in memory only (nothing writes them to disk). Interface thread only.
class StoreSettingsManager
{
public:
    static StoreSettingsManager &instance();

    StoreSettings settings() const { return m_settings; }
    // Replaces the settings whole.
    void setSettings(const StoreSettings &settings) { m_settings = settings; }

    StoreSettingsManager(const StoreSettingsManager &) = delete;
    StoreSettingsManager &operator=(const StoreSettingsManager &) = delete;

private:
    StoreSettingsManager() = default;
    // Makes the one instance, with three empty texts.
    static StoreSettingsManager *_internal();

    static StoreSettingsManager *_instance;
    StoreSettings m_settings;
};
