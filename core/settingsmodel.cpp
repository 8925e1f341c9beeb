/*
 * Puts whole records into the model. Settings swap in at once under one replaced signal, while
 * world-clock state passes field by field through set.
 */
#include "settingsmodel.h"

void SettingsModel::replace(const Settings &settings)
{
    // An identical record sends no replaced signal.
    if (settings == m_settings)
        return;
    m_settings = settings;
    emit replaced();
}

void SettingsModel::replaceWorld(const WorldClockState &world)
{
    assign<&WorldClockState::citySuffix, &WorldClockState::cityDstActive,
           &WorldClockState::euDstStart, &WorldClockState::euDstEnd, &WorldClockState::naDstStart,
           &WorldClockState::naDstEnd, &WorldClockState::dstDecidedFrom,
           &WorldClockState::dstDecidedUntil>(world);
}
