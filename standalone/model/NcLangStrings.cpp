/*
 * Fills the program's texts in one language: LoadFrom takes the language id from the INI file, and
 * Fill copies the matching column of the text table, then builds the name arrays and messages from
 * those copies. Until a load or fill runs the texts are empty. FillChinese and FillEnglish leave
 * m_dwLanguageID alone, so TemplateOf goes on following the old id.
 */
#include "standalone/model/NcLangStrings.h"

#include "platform/win/win32.h"
#include "standalone/model/NcProgramFolder.h"
#include "standalone/model/NcTextTable.h"

namespace {
CNcLangStrings s_langStrings;
}  // namespace

// The object is constructed during static initialisation, so static initialisers in other files
// must not rely on it.
CNcLangStrings* const g_pNcLangStrings = &s_langStrings;

CNcLangStrings::CNcLangStrings() : m_dwLanguageID(1), m_strVersion("Horvik V1.0 20170605") {}
CNcLangStrings::~CNcLangStrings() {}

void CNcLangStrings::Load() { LoadFrom(GetProgramFolder()); }

void CNcLangStrings::LoadFrom(const CString& programFolder) {
  m_strHFParamFile = programFolder + "\\HFParam.dat";
  m_strHFParamNewFile = programFolder + "\\HFParam.dat.001";
  CString ini;
  ini.Format("%s\\Quorlan.INI", (LPCTSTR)programFolder);
  m_dwLanguageID = GetPrivateProfileInt("CN_Language", "m_dwLanguageID", 1, ini);
  if (m_dwLanguageID == 1) FillChinese();
  else FillEnglish();
}

void CNcLangStrings::FillChinese() { Fill(true); }
void CNcLangStrings::FillEnglish() { Fill(false); }

void CNcLangStrings::Fill(bool chinese) {
  // This has to come first, since everything below reads m_strText through Text().
  for (const NcTextRow& row : kNcTextTable) m_strText[static_cast<int>(row.id)] = chinese ? row.chinese : row.english;
  for (int i = 0; i < kNcPassNameCount; ++i) {
    // Relies on the eight ids from Pass1 on being consecutive in NcText; the loops below need the
    // same of their own runs.
    m_strPassName[i] = Text(static_cast<NcText>(static_cast<int>(NcText::Pass1) + i));
    m_strStepPassName[i] = Text(static_cast<NcText>(static_cast<int>(NcText::StepPass1) + i));
  }
  for (int i = 0; i < kNcPassRowNameCount; ++i)
    m_strPassRowName[i] = Text(static_cast<NcText>(static_cast<int>(NcText::PassRow1) + i));
  for (int i = 0; i < kNcCurveKindCount; ++i)
    m_strCurveKind[i] = Text(static_cast<NcText>(static_cast<int>(NcText::KindLine) + i));
  m_strGearTeethRange = Text(NcText::RackTeethRange);
  m_strAddendumGuideTooBig = Text(NcText::RackAddendumGuideTooBig);
  m_strDedendumGuideTooBig = Text(NcText::RackDedendumGuideTooBig);
}

const CString& CNcLangStrings::GetCurveKindName(NcCurveKind kind) const {
  return m_strCurveKind[static_cast<int>(kind)];
}
