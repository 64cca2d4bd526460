// The texts of the one-maker value lists, each in list order.
#pragma once

struct ExpertTextList {
  const char* const* texts;
  int count;
};

extern const ExpertTextList kComboThicknessClass, kComboServo, kComboGapVoltage, kComboWireTension, kComboMaterial,
    kComboWireSpeed, kComboPeakCurrent, kComboInterval;
// The four pulse-width groups (bases 0, 8, 16, 24), eight entries each.
extern const ExpertTextList kComboPulseWidthGroups[4];
// Group (0..3) per thickness band (below 80 mm, 80 mm and more) and cut 1..7.
extern const int kPulseWidthGroupOfCut[2][7];
// First interval code per thickness class 0..9.
extern const int kIntervalStart[10];

extern const ExpertTextList kTextThicknessClass, kTextPulseWidth, kTextInterval, kTextPeakCurrent, kTextServo,
    kTextGapVoltage, kTextWireTension, kTextMaterial, kTextWireSpeed;

// Label parts: material tags 0..7 and thickness lower bounds 0..9.
extern const ExpertTextList kLabelMaterialTags, kLabelThicknessBounds;
