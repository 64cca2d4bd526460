#include "standalone/shell/frame/NcBarCommand.h"

IMPLEMENT_DYNAMIC(CNcBarCommand, CDialogBar)

BEGIN_MESSAGE_MAP(CNcBarCommand, CDialogBar)
  ON_WM_CREATE()
END_MESSAGE_MAP()

int CNcBarCommand::OnCreate(LPCREATESTRUCT) {
  // The window exists before its template's controls: the text lands only on a control 1002
  // that is already there.
  if (CWnd* edit = GetDlgItem(1002)) edit->SetWindowText("fff");
  return 0;
}
