/*
 * Lets the user change the parameters of one path and recalculates its track. Run holds m_pPath
 * open for writing from SelectPath until its last steps, chooses an editor by settings and path
 * kind, and the dialog works on the path through that pointer. A dialog left without OK skips the
 * recalculation, but the path is unhighlighted and closed and the drawing regenerated either way.
 */
#include "plugin/commands/create/CmdSettingPath.h"

#include <cmath>

#include "plugin/curvetools/PickPath.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/core/LangTemplate.h"
#include "plugin/params/dialogs/DlgCmdEditPath.h"
#include "plugin/params/generator/DlgCmdEditPath3Bit.h"
#include "plugin/params/generator/DlgCmdEditPath3BitMursel.h"

CCmdSettingPath::Editor CCmdSettingPath::ChooseEditor(int murselHf, DWORD oemSkin, bool path3Bit) {
  // The tests are in order of precedence: the murselHf setting wins over the skin, and the skin
  // over the path's own three-bit flag.
  if (murselHf != 0) return Editor::Mursel;
  if (oemSkin == 2) return Editor::ThreeBitSkin2;
  if (path3Bit) return Editor::ThreeBit;
  return Editor::PerCut;
}

UINT CCmdSettingPath::TemplateOf(Editor editor) {
  switch (editor) {
    // RunDialog builds this dialog without a template id, so the 0 goes unused.
    case Editor::Mursel: return 0;
    case Editor::ThreeBitSkin2: return ChooseTemplate(316, 318, 318);
    case Editor::ThreeBit: return ChooseTemplate(295, 296, 296);
    default: return ChooseTemplate(202, 244, 277);
  }
}

bool CCmdSettingPath::TakePath(const AcDbObjectId& id) { return TakePathForWrite(id, m_pPath); }

bool CCmdSettingPath::SelectPath() {
  m_pPath = PickPathForWrite(g_pLangStrings->m_strPromptSelectPathToModify);
  return m_pPath != nullptr;
}

bool CCmdSettingPath::RunDialog(Editor editor, bool& openShape) {
  openShape = false;
  const UINT id = TemplateOf(editor);
  switch (editor) {
    case Editor::Mursel: {
      CDlgCmdEditPath3BitMursel dlg;
      dlg.m_pPath = m_pPath;
      return dlg.DoModal() == IDOK;
    }
    case Editor::ThreeBitSkin2:
    case Editor::ThreeBit: {
      CDlgCmdEditPath3Bit dlg(id);
      dlg.m_pPath = m_pPath;
      if (editor == Editor::ThreeBitSkin2) dlg.m_bEditPath = 1;
      if (dlg.DoModal() != IDOK) return false;
      openShape = dlg.m_bIsOpenShape != 0;
      return true;
    }
    default: {
      CDlgCmdEditPath dlg(id);
      dlg.m_pPath = m_pPath;
      return dlg.DoModal() == IDOK;
    }
  }
}

void CCmdSettingPath::Run() {
  if (!SelectPath() || m_pPath == nullptr) return;
  const CString quorlan = g_pLangStrings->m_strDataPath + "\\Quorlan.INI";
  const int murselHf = int(GetPrivateProfileInt("General", "IsMurselHf", 0, quorlan));
  const Editor editor = ChooseEditor(murselHf, g_pGlobalParam->m_dwOemSkin, m_pPath->m_bIs3Bit);
  bool openShape = false;
  if (RunDialog(editor, openShape)) {
    CAcDbPath& p = *m_pPath;
    if (editor == Editor::ThreeBitSkin2) {
      // Type 0 lasts for an open shape only, since the block below sets a side again for a closed
      // one.
      if (std::fabs(double{p.m_GY_oTrackParam0.m_doOffset} + p.m_GY_doOffset) < 0.001) p.m_GY_nOffsetType = 0;
      if (!openShape) {
        const bool clockwise = p.Check_Contour() != 0;
        // A clockwise inner hole gives 2 and a clockwise outer contour 1; counterclockwise swaps
        // them.
        p.m_GY_nOffsetType = p.m_GY_bIsNeiKong ? (clockwise ? 2 : 1) : (clockwise ? 1 : 2);
      }
    }
    p.Calc_Track();
  }
  m_pPath->unhighlight();
  m_pPath->close();
  m_pPath = nullptr;
  acedPostCommand("_regenall ");
}
