// The text table: every text the program shows, in the language chosen at start-up (Chinese for
// language id 1, English for any other), the version text and the parameter-library paths.
#pragma once
#include "platform/mfc/mfc.h"
#include "standalone/model/NcText.h"

enum class NcCurveKind { Line, Arc, Circle, Archimedes, Cycloid, Ellipse, Hyperbola, Involute, Parabola };
constexpr int kNcCurveKindCount = 9;
constexpr int kNcPassNameCount = 8;
constexpr int kNcPassRowNameCount = 7;

class CNcLangStrings {
public:
  CNcLangStrings();
  virtual ~CNcLangStrings();

  // Reads the language id ([CN_Language] m_dwLanguageID of Quorlan.INI in the program folder,
  // 1 when missing), forms the library paths and fills the texts of that language.
  void Load();
  // The same for a given program folder.
  void LoadFrom(const CString& programFolder);
  void FillChinese();
  void FillEnglish();

  const CString& Text(NcText id) const { return m_strText[static_cast<int>(id)]; }
  const CString& GetCurveKindName(NcCurveKind kind) const;
  // A dialog's template: the Chinese one when the language is Chinese, else the English one.
  UINT TemplateOf(UINT chinese, UINT english) const { return m_dwLanguageID == 1 ? chinese : english; }

  DWORD m_dwLanguageID;             // 1 Chinese; anything else English
  CString m_strVersion;             // "Horvik V1.0 20170605" in both languages
  CString m_strHFParamFile;         // <program folder>\HFParam.dat
  CString m_strHFParamNewFile;      // <program folder>\HFParam.dat.001
  CString m_strText[kNcTextCount];  // every text, by NcText
  CString m_strPassName[kNcPassNameCount];         // "First" ... "Eighth"
  CString m_strStepPassName[kNcPassNameCount];     // "First(T)" ... "Eighth(T)"
  CString m_strPassRowName[kNcPassRowNameCount];   // the seven row names of the pass tables
  CString m_strCurveKind[kNcCurveKindCount];       // line, arc, circle, then the parametric kinds
  // Messages of the rack construction.
  CString m_strGearTeethRange;                     // no teeth
  CString m_strAddendumGuideTooBig;                // tip lead-arc radius too big, "%.2f" limit
  CString m_strDedendumGuideTooBig;                // root lead-arc radius too big, "%.2f" limit

private:
  void Fill(bool chinese);
};

// The one text table of the program.
extern CNcLangStrings* const g_pNcLangStrings;
