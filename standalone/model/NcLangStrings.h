// The text table entries that the drawing model shows: the curve kind names in the language
// chosen at start-up.
#pragma once
#include "platform/mfc/mfc.h"

enum class NcCurveKind { Line, Arc, Circle, Archimedes, Cycloid, Ellipse, Hyperbola, Involute, Parabola };
constexpr int kNcCurveKindCount = 9;

class CNcLangStrings {
public:
  CNcLangStrings();
  virtual ~CNcLangStrings();

  void FillChinese();
  void FillEnglish();
  const CString& GetCurveKindName(NcCurveKind kind) const;

  DWORD m_dwLanguageID;                            // 1 Chinese; anything else English
  CString m_strCurveKind[kNcCurveKindCount];       // line, arc, circle, then the parametric kinds
  // Messages of the rack construction.
  CString m_strGearTeethRange;                     // no teeth
  CString m_strAddendumGuideTooBig;                // tip lead-arc radius too big, "%.2f" limit
  CString m_strDedendumGuideTooBig;                // root lead-arc radius too big, "%.2f" limit
};

// The one text table of the program.
extern CNcLangStrings* const g_pNcLangStrings;
