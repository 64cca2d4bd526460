// The settings the drawing model reads: the drawing unit.
#pragma once
#include "platform/win/types.h"

class CNcSettings {
public:
  CNcSettings();
  virtual ~CNcSettings();

  BOOL m_bUnitIsMM;         // 1 when drawing units are millimetres, 0 for inches
  double m_doUnitFactor;    // millimetres per drawing unit when the unit is inches (25.4)
};

// The one settings object of the program.
extern CNcSettings* const g_pNcSettings;
