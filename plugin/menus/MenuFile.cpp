#include "plugin/menus/MenuFile.h"

#include <string>

#include "platform/cad/ed/AcApDocManager.h"
#include "platform/cad/ed/AcadAutomation.h"
#include "platform/cad/ed/HostSession.h"
#include "common/core/FileReplacement.h"
#include "platform/cad/ed/HostWindows.h"
#include "platform/win/codec.h"
#include "platform/win/win32.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/menus/MenuTables.h"

using namespace kes::menus;

namespace {

// Each part of a menu file is held in memory as at most this many lines.
const int kMaxPartLines = 128;

void AddLine(CStringArray& part, const CString& line) {
  if (part.GetSize() < kMaxPartLines) part.Add(line);
}

bool CondHolds(MenuCond cond) {
  const DWORD type = g_pGlobalParam->m_dwOemSkin;
  switch (cond) {
    case kAlways: return true;
    case kType2: return type == 2;
    case kNotType2: return type != 2;
    case kType3: return type == 3;
    case kType7: return type == 7;
    case kType8: return type == 8;
    case kSelvar: return g_pGlobalParam->m_bSelvar;
  }
  return false;
}

// One pop-up item line: tag, spacer, the bracketed label and the macro; a submenu's opening
// line is its label alone.
void AddItem(CStringArray& part, int item, MenuLang lang) {
  const MenuItemRow& row = g_menuItems[item];
  const char* label = row.label[lang];
  if (label == nullptr) return;
  if (row.tag == nullptr) {
    AddLine(part, label);
    return;
  }
  const char* macro = (lang != kLangChinese && row.macroOther != nullptr) ? row.macroOther : row.macro;
  CString line;
  line.Format("%s%s[%s]%s", row.tag, row.spacer, label, macro);
  AddLine(part, line);
}

void AddSubmenu(CStringArray& part, const int* items, size_t count, MenuLang lang) {
  for (size_t i = 0; i < count; i++) AddItem(part, items[i], lang);
}

// A button line; both "%s" become the module folder as the string set holds it.
CString ButtonLine(const ButtonRow& row, MenuLang lang) {
  CString line = row.tag;
  const int nPad = line.GetLength() < 24 ? 24 - line.GetLength() : 1;
  line += CString(' ', nPad);
  CString def = CString("[_Button(\"") + row.tooltip[lang] + "\",        \"%s/" + row.bitmap + "\",      \"%s/" +
                row.bitmap + "\")]" + row.macro;
  def.Replace("%s", g_pLangStrings->m_strArxPath);
  return line + def;
}

void BuildMainMenu(const MenuWriterDef& def, CStringArray& menu, CStringArray& toolbar) {
  AddLine(menu, "***MENUGROUP=Brennic");
  AddLine(menu, "***POP13");
  AddLine(menu, "**Brennic ");
  AddLine(menu, "ID_mnuBrennic  [Brennic]");
  for (size_t i = 0; i < def.stepCount; i++) {
    const MenuStep& step = def.steps[i];
    if (!CondHolds(step.cond)) continue;
    if (step.item == kStepSeparator) AddLine(menu, "[--]");
    else if (step.item == kStepCurves) AddSubmenu(menu, g_curvesSubmenu, g_curvesSubmenuCount, def.lang);
    else if (step.item == kStepImport) AddSubmenu(menu, g_importSubmenu, g_importSubmenuCount, def.lang);
    else AddItem(menu, step.item, def.lang);
  }

  AddLine(toolbar, " ");
  AddLine(toolbar, "***TOOLBARS");
  AddLine(toolbar, def.toolbarAlias);
  CString bar;
  bar.Format("ID_Brennic_0   \t\t\t\t\t[_Toolbar(\"%s\", _Floating, _Show, 96, 428, 1)]", def.toolbarTitle);
  AddLine(toolbar, bar);
  for (size_t i = 0; i < def.buttonCount; i++)
    if (CondHolds(def.buttons[i].cond)) AddLine(toolbar, ButtonLine(g_menuButtons[def.buttons[i].button], def.lang));
}

// Writes the two parts, each line followed by a line break as a text file has it (CR LF, GBK on
// disk), through a temporary file put in place whole: the previous file is kept as P.bak, and a
// file that cannot be written whole (a full disk) leaves the previous one as it was and is told.
bool WriteMenuParts(const CString& strPath, const CStringArray& menu, const CStringArray& toolbar) {
  std::string disk;
  for (const CStringArray* part : {&menu, &toolbar})
    for (INT_PTR i = 0; i < part->GetSize(); i++) {
      for (char c : kes::Utf8ToGbk((LPCTSTR)(*part)[i] + std::string("\n"))) {
        if (c == '\n') disk += '\r';
        disk += c;
      }
    }
  return WriteReplacingFile(strPath, true, [&](CFile& file) {
           file.Write(disk.data(), static_cast<UINT>(disk.size()));
           return 1;
         }) != FALSE;
}

bool WriteMainMenu(const CString& strPath, const MenuWriterDef& def) {
  CStringArray menu, toolbar;
  BuildMainMenu(def, menu, toolbar);
  return WriteMenuParts(strPath, menu, toolbar);
}

enum class GroupState { kLoaded, kNotLoaded, kUnknown };

// Looks for a loaded menu group by name, ignoring case.
GroupState FindMenuGroup(const char* pszGroup) {
  LPDISPATCH pDisp = nullptr;
  if (!GetAcadDispatch(pDisp)) return GroupState::kUnknown;
  IAcadApplication* pApp = nullptr;
  HRESULT hr = pDisp->QueryInterface(IID_IAcadApplication, reinterpret_cast<void**>(&pApp));
  pDisp->Release();
  if (FAILED(hr) || pApp == nullptr) return GroupState::kUnknown;
  IAcadMenuGroups* pGroups = nullptr;
  hr = pApp->get_MenuGroups(&pGroups);
  pApp->Release();
  if (FAILED(hr) || pGroups == nullptr) return GroupState::kUnknown;

  LONG nCount = 0;
  GroupState state = SUCCEEDED(pGroups->get_Count(&nCount)) ? GroupState::kNotLoaded : GroupState::kUnknown;
  for (LONG i = 0; i < nCount; i++) {
    VARIANT index;
    VariantInit(&index);
    index.vt = VT_I4;
    index.lVal = i;
    IAcadMenuGroup* pGroup = nullptr;
    if (FAILED(pGroups->Item(index, &pGroup)) || pGroup == nullptr) {
      state = GroupState::kUnknown;
      break;
    }
    BSTR bstrName = nullptr;
    HRESULT hrName = pGroup->get_Name(&bstrName);
    pGroup->Release();
    std::string name = SUCCEEDED(hrName) ? kes::ed::WideToUtf8(bstrName) : std::string();
    SysFreeString(bstrName);
    if (_stricmp(name.c_str(), pszGroup) == 0) {
      state = GroupState::kLoaded;
      break;
    }
  }
  pGroups->Release();
  return state;
}

// The steps shared by both groups: look the group up, replace its files, write the source file
// and have the host load it and place its pop-up.
void InstallMenuGroup(const char* pszGroup, bool (*pfnWrite)(CString), const char* pszMenuCmd) {
  if (FindMenuGroup(pszGroup) != GroupState::kNotLoaded) return;

  // The host's files made from the source go; the source itself is replaced by its writer.
  const char* const exts[] = {"mnc", "mns", "mnr"};
  CString strSource;
  strSource.Format("%s\\%s.mnu", (LPCTSTR)g_pLangStrings->m_strArxPath, pszGroup);
  strSource.Replace('\\', '/');
  for (const char* ext : exts) {
    CString strFile;
    strFile.Format("%s\\%s.%s", (LPCTSTR)g_pLangStrings->m_strArxPath, pszGroup, ext);
    strFile.Replace('\\', '/');
    DeleteFileA(strFile);
  }

  pfnWrite(strSource);  // posted even when the file could not be written

  CString strLoad;
  strLoad.Format("(COMMAND \"_MENULOAD\" \"%s\") ", (LPCTSTR)strSource);
  if (acDocManagerPtr()->curDocument() == nullptr) return;
  acedPostCommand("(setq CMDECHO 0) ");
  acedPostCommand(strLoad);
  acedMenuCmd(pszMenuCmd);
}

}  // namespace

bool GetAcadDispatch(LPDISPATCH& pDisp) {
  CAcadHostApp* pApp = acedGetAcadWinApp();
  if (pApp == nullptr) return false;
  LPDISPATCH p = pApp->GetIDispatch(TRUE);
  if (p == nullptr) return false;
  pDisp = p;
  return true;
}

void InstallMenu_Brennic() {
  // The outcome of the writer is not examined: the load is posted all the same.
  auto write = [](CString strPath) {
    WriteMenuFile_Brennic(strPath);
    return true;
  };
  InstallMenuGroup("Brennic", write, "P20=+Brennic.Brennic");
}

void InstallMenu_BrennicNew() { InstallMenuGroup("BrennicNew", WriteMenuFile_BrennicNew, "P20=+BrennicNew.BrennicNew"); }

void WriteMenuFile_Brennic(CString strPath) {
  CString strIni;
  strIni.Format("%s\\Quorlan.INI", (LPCTSTR)g_pLangStrings->m_strDataPath);
  g_pGlobalParam->m_dwLanguageID = GetPrivateProfileIntA("CN_Language", "m_dwLanguageID", 1, strIni);
  switch (g_pGlobalParam->m_dwLanguageID) {
    case 2:
    case 4: WriteMenuFile_English(strPath); break;
    case 3: WriteMenuFile_Russian(strPath); break;
    default: WriteMenuFile_Chinese(strPath); break;
  }
}

bool WriteMenuFile_Chinese(CString strPath) { return WriteMainMenu(strPath, g_menuWriterChinese); }
bool WriteMenuFile_English(CString strPath) { return WriteMainMenu(strPath, g_menuWriterEnglish); }
bool WriteMenuFile_Russian(CString strPath) { return WriteMainMenu(strPath, g_menuWriterRussian); }

bool WriteMenuFile_BrennicNew(CString strPath) {
  CStringArray menu, toolbar;
  for (size_t i = 0; i < g_brennicNewLineCount; i++) AddLine(menu, g_brennicNewLines[i]);
  return WriteMenuParts(strPath, menu, toolbar);
}
