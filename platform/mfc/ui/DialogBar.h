// CDialogBar: a control bar whose client area holds the controls of a dialog template; its size
// along the frame's edge is the template's.
#pragma once
#include "platform/mfc/ui/ControlBar.h"

class CDialogBar : public CControlBar {
  DECLARE_DYNAMIC(CDialogBar)
 public:
  // FALSE when the template is not registered or the window cannot be made. As with a dialog,
  // the bar's window exists (WM_CREATE) before the template's controls are created.
  BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID);
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

  CSize m_sizeDefault;
};
