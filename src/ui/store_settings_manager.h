#pragma once

#include "store_settings.h"

// Holds the store settings: the one instance of the process, read from the
// user's settings store (QSettings, group "store") when first asked for and
// written back on every save, so they come back at the next start.
// Interface thread only.
class StoreSettingsManager
{
public:
    static StoreSettingsManager &instance();

    StoreSettings settings() const { return m_settings; }
    // Replaces the settings whole and stores them. False when the settings
    // store could not be written: the new settings then last for the run only.
    bool setSettings(const StoreSettings &settings);

    // What the settings store holds now (three empty texts when nothing was
    // ever saved): what the next start begins with.
    static StoreSettings readStored();

    StoreSettingsManager(const StoreSettingsManager &) = delete;
    StoreSettingsManager &operator=(const StoreSettingsManager &) = delete;

private:
    StoreSettingsManager() = default;
    // Makes the one instance with the stored settings.
    static StoreSettingsManager *_internal();

    static StoreSettingsManager *_instance;
    StoreSettings m_settings;
};
