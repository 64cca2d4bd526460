// The display texts of the power-code fields, one row per field value.
#pragma once

struct PowerCodeTextRow {
  // Pon, Poff, IP, Height, 1VF, Tension, 2VF, MA (nullptr: no text for this value)
  const char* pon;
  const char* poff;
  const char* ip;
  const char* height;
  const char* vf1;
  const char* tension;
  const char* vf2;
  const char* ma;
};

// Rows for the values 0 to 15.
extern const PowerCodeTextRow kPowerCodeTexts[16];
