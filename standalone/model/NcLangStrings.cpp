#include "standalone/model/NcLangStrings.h"

#include "standalone/model/NcCurveKindNames.h"

namespace {
CNcLangStrings s_langStrings;
}  // namespace

CNcLangStrings* const g_pNcLangStrings = &s_langStrings;

CNcLangStrings::CNcLangStrings() : m_dwLanguageID(1) {}
CNcLangStrings::~CNcLangStrings() {}

void CNcLangStrings::FillChinese() {
  for (int i = 0; i < kNcCurveKindCount; ++i) m_strCurveKind[i] = kNcCurveKindNames[i].chinese;
  m_strGearTeethRange = kNcRackMessages[0].chinese;
  m_strAddendumGuideTooBig = kNcRackMessages[1].chinese;
  m_strDedendumGuideTooBig = kNcRackMessages[2].chinese;
}

void CNcLangStrings::FillEnglish() {
  for (int i = 0; i < kNcCurveKindCount; ++i) m_strCurveKind[i] = kNcCurveKindNames[i].english;
  m_strGearTeethRange = kNcRackMessages[0].english;
  m_strAddendumGuideTooBig = kNcRackMessages[1].english;
  m_strDedendumGuideTooBig = kNcRackMessages[2].english;
}

const CString& CNcLangStrings::GetCurveKindName(NcCurveKind kind) const {
  return m_strCurveKind[static_cast<int>(kind)];
}
