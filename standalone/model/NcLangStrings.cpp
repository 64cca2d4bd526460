#include "standalone/model/NcLangStrings.h"

namespace {
// Curve kind names, in the order of NcCurveKind.
struct KindNameRow {
  const char* english;
  const char* chinese;
};
const KindNameRow kKindNames[kNcCurveKindCount] = {
    {"Line", "线段"},
    {"Arc", "圆弧"},
    {"Circle", "整圆"},
    {"Archimedes", "阿基米德螺线"},
    {"Cycloid", "摆线"},
    {"Ellispe", "椭圆"},
    {"Hyperbola", "双曲线"},
    {"Involute", "渐开线"},
    {"Parabola", "抛物线"},
};

CNcLangStrings s_langStrings;
}  // namespace

CNcLangStrings* const g_pNcLangStrings = &s_langStrings;

CNcLangStrings::CNcLangStrings() : m_dwLanguageID(1) {}
CNcLangStrings::~CNcLangStrings() {}

void CNcLangStrings::FillChinese() {
  for (int i = 0; i < kNcCurveKindCount; ++i) m_strCurveKind[i] = kKindNames[i].chinese;
}

void CNcLangStrings::FillEnglish() {
  for (int i = 0; i < kNcCurveKindCount; ++i) m_strCurveKind[i] = kKindNames[i].english;
}

const CString& CNcLangStrings::GetCurveKindName(NcCurveKind kind) const {
  return m_strCurveKind[static_cast<int>(kind)];
}
