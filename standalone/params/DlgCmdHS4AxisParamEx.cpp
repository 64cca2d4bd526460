/*
 * Opens the parameter library for row r as number r + 1; no editor, or a row outside 0 to 6,
 * returns 0.
 */
#include "standalone/params/DlgCmdHS4AxisParamEx.h"

#include "standalone/params/DlgCmdParamLibrary.h"

namespace horvik {

INT_PTR CDlgCmdHS4AxisParamEx::RunRowEditor(const TaperRowChoice& choice, int r) {
  if (choice.editor == TaperRowEditor::None || r < 0 || r > 6) return 0;
  return OpenParamLibrary(m_settings.m_base, m_texts, r + 1, m_oTrackParam[r], this);
}

}  // namespace horvik
