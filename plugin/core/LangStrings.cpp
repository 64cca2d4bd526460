#include "plugin/core/LangStrings.h"

#include <vector>

#include "platform/win/win32.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangTextTable.h"
#include "plugin/core/SettingText.h"

namespace {

CLangStrings s_langStrings;

// The module holding this code: its string table holds the English texts.
HMODULE ThisModule() { return kes::ModuleOfAddress(&ThisModule); }

// The module's string table: the English texts that have a string id.
void RegisterStringTable(HINSTANCE hModule) {
  static std::vector<AFX_STRING_ROW> s_rows;
  if (s_rows.empty()) {
    for (size_t i = 0; i < g_nLangTexts; i++)
      if (g_langTexts[i].nStringId > 0)
        s_rows.push_back({static_cast<UINT>(g_langTexts[i].nStringId), g_langTexts[i].pszEnglish});
  }
  AfxRegisterStringTable(hModule, s_rows.data(), s_rows.size());
}

// Makes the module's resources current while the string set loads, as the host expects of a
// module that reads its own string table.
class ModuleResourceScope {
public:
  ModuleResourceScope() : m_hPrevious(AfxGetResourceHandle()) {
    HINSTANCE hModule = ThisModule();
    RegisterStringTable(hModule);
    AfxSetResourceHandle(hModule);
  }
  ~ModuleResourceScope() { AfxSetResourceHandle(m_hPrevious); }

private:
  HINSTANCE m_hPrevious;
};

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

void TrimSeparators(CString& str) {
  while (!str.IsEmpty() && IsSeparator(str[str.GetLength() - 1])) str.Delete(str.GetLength() - 1);
}

void Fill(CLangStrings& s, const LangTextOne* rows, size_t n) {
  for (size_t i = 0; i < n; i++) rows[i].member.Of(s) = rows[i].pszText;
}

}  // namespace

CLangStrings* const g_pLangStrings = &s_langStrings;

CString& LangMember::Of(CLangStrings& s) const {
  if (pArray8 != nullptr) return (s.*pArray8)[nIndex];
  if (pArray7 != nullptr) return (s.*pArray7)[nIndex];
  return s.*pSingle;
}

const CString& LangMember::Of(const CLangStrings& s) const {
  if (pArray8 != nullptr) return (s.*pArray8)[nIndex];
  if (pArray7 != nullptr) return (s.*pArray7)[nIndex];
  return s.*pSingle;
}

CLangStrings::CLangStrings()
    : m_b3Bit(false),
      m_strArxFileName("Kestrova.arx"),
      m_strPromptOffsetType("\nPlease input offset type[N无补偿/L左补偿/R右补偿]") {}

CLangStrings::~CLangStrings() {}

void CLangStrings::Load() {
  ModuleResourceScope resources;
  GetModuleFolder();
  LoadFromModuleFolder();
}

void CLangStrings::LoadForModule(LPCTSTR lpszModuleFile) {
  ModuleResourceScope resources;
  m_strArxPath = ModuleFolderOf(lpszModuleFile);
  LoadFromModuleFolder();
}

CString CLangStrings::GetModuleFolder() {
  // The module by its file name (the host's loader finds libkestrova.so for it); when the code
  // is linked into another program instead, the module that holds it.
  HMODULE hModule = GetModuleHandle(m_strArxFileName);
  if (hModule == nullptr) hModule = ThisModule();
  char szPath[1024] = "";
  GetModuleFileName(hModule, szPath, sizeof(szPath));
  m_strArxPath = ModuleFolderOf(szPath);
  return m_strArxPath;
}

bool CLangStrings::Is3BitBuild() { return true; }

void CLangStrings::SetVersionText() {
  m_strVersion = "Brennic Ver1.0.20201221";
  if (m_b3Bit) m_strVersion += "-3Bit ";
}

CString CLangStrings::ModuleFolderOf(LPCTSTR lpszModuleFile) {
  CString strFolder(lpszModuleFile);
  strFolder.MakeUpper();
  // The module file is always known here (by name, or as the module holding this code), so
  // its folder is taken whatever the file's extension (.arx on the host, .so here).
  int nSep = kes_max(strFolder.ReverseFind('\\'), strFolder.ReverseFind('/'));
  if (nSep >= 0) strFolder = strFolder.Left(nSep);
  TrimSeparators(strFolder);
  return strFolder;
}

CString CLangStrings::ControllerFolderOf(LPCTSTR lpszModuleFolder) {
  CString strFolder(lpszModuleFolder);
  strFolder.MakeUpper();
  strFolder.TrimRight();
  TrimSeparators(strFolder);
  // Only a whole last component named PLUGIN is removed; "C:\CAM\MYPLUGIN" stays as it is.
  int nSep = kes_max(strFolder.ReverseFind('\\'), strFolder.ReverseFind('/'));
  if (strFolder.Mid(nSep + 1) == "PLUGIN") strFolder = strFolder.Left(nSep + 1);
  TrimSeparators(strFolder);
  return strFolder;
}

CString CLangStrings::DataFolderOf(LPCTSTR lpszControllerFolder) {
  CString strData(lpszControllerFolder);
  CString strPathIni;
  strPathIni.Format("%s\\Path.ini", lpszControllerFolder);
  CString strValue = ReadProfileText("General", "Brennic_Data", "", strPathIni, 1024);
  if (!strValue.IsEmpty()) strData = strValue;
  strData.TrimRight();
  strData.TrimRight(';');
  strData.TrimRight();
  return strData;
}

void CLangStrings::LoadFromModuleFolder() {
  m_b3Bit = Is3BitBuild();
  SetVersionText();

  m_strExePath = ControllerFolderOf(m_strArxPath);
  m_strDataPath = DataFolderOf(m_strExePath);

  m_strHFParamFile = m_strDataPath + "\\HFParam.dat";
  m_strHFParamUpdateFile = m_strDataPath + "\\HFParam.dat.001";
  m_strHFParamMurselFile = m_strDataPath + "\\HFParamMursel.dat";
  m_strHFParamMurselUpdateFile = m_strDataPath + "\\HFParamMursel.dat.001";
  m_strSendTaskBmp = m_strArxPath + "\\SendTask.bmp";
  m_strCreatePathBmp = m_strArxPath + "\\CreatePath.bmp";

  CString strQuorlanIni;
  strQuorlanIni.Format("%s\\Quorlan.INI", (LPCTSTR)m_strDataPath);
  DWORD dwLanguageID = GetPrivateProfileInt("CN_Language", "m_dwLanguageID", 1, strQuorlanIni);
  g_pGlobalParam->m_dwLanguageID = dwLanguageID;
  switch (dwLanguageID) {
    case 2: FillEnglish(); break;
    case 3: FillRussian(); break;
    case 4: FillTurkish(); break;
    default: FillChinese(); break;
  }

  m_strLogFile.Format("%s\\BrennicLog.txt", (LPCTSTR)m_strDataPath);
  FillChineseExtra();
}

void CLangStrings::FillChinese() {
  for (size_t i = 0; i < g_nLangTexts; i++) g_langTexts[i].member.Of(*this) = g_langTexts[i].pszChinese;
}

void CLangStrings::FillEnglish() {
  for (size_t i = 0; i < g_nLangTexts; i++) {
    const LangTextRow& row = g_langTexts[i];
    if (row.nStringId == kLiteral) {
      row.member.Of(*this) = row.pszEnglish;
    } else if (row.nStringId > 0) {
      // An entry missing from the string table leaves the member as it is.
      CString strText;
      if (strText.LoadString(static_cast<UINT>(row.nStringId))) row.member.Of(*this) = strText;
    }
  }
}

void CLangStrings::FillRussian() { Fill(*this, g_langTextsRussian, g_nLangTextsRussian); }

void CLangStrings::FillTurkish() { Fill(*this, g_langTextsTurkish, g_nLangTextsTurkish); }

void CLangStrings::FillChineseExtra() { Fill(*this, g_langTextsChineseExtra, g_nLangTextsChineseExtra); }
