#include "standalone/model/NcSettings.h"

namespace {
CNcSettings s_settings;
}

CNcSettings* const g_pNcSettings = &s_settings;

CNcSettings::CNcSettings() : m_bUnitIsMM(1), m_doUnitFactor(25.4) {}
CNcSettings::~CNcSettings() {}
