/*
 * Lets the user choose between inserting and deleting sync points in a small modeless panel. The
 * choice lives in the button states alone: OnBox keeps at most one box ticked, and IsTicked reads
 * them. Finish and Cancel go on to the command, which decides when the panel is deleted.
 */
#include "standalone/commands/path/NcDlgSyncPoint.h"

#include <iterator>

#include "platform/mfc/ui/DialogTemplate.h"
#include "standalone/framework/NcCommand.h"
#include "standalone/framework/NcPanelPlacement.h"
#include "standalone/model/NcLangStrings.h"

namespace {
using K = kes::ui::DlgItemKind;
// One layout serves both languages; the arguments are the five captions.
#define KES_SYNC_ITEMS(insert, edit, del, finish, cancel)                                                  \
  {kNcSyncInsert, K::AutoCheckBox, insert, BS_PUSHLIKE | WS_TABSTOP, 7, 7, 80, 14, nullptr},               \
      {kNcSyncEdit, K::AutoCheckBox, edit, BS_PUSHLIKE | WS_TABSTOP, 7, 25, 80, 14, nullptr}, \
      {kNcSyncDelete, K::AutoCheckBox, del, BS_PUSHLIKE | WS_TABSTOP, 7, 43, 80, 14, nullptr},             \
      {IDOK, K::DefPushButton, finish, WS_TABSTOP, 95, 7, 50, 14, nullptr},                                \
      {IDCANCEL, K::PushButton, cancel, WS_TABSTOP, 95, 25, 50, 14, nullptr}
const kes::ui::DlgItemTemplate kEn[] = {
    KES_SYNC_ITEMS("Insert Syn Point", "Edit Syn Point", "Delete Syn Point", "Finish", "Cancel")};
const kes::ui::DlgItemTemplate kZh[] = {KES_SYNC_ITEMS("插入同步点", "编辑同步点", "删除同步点", "完成", "取消")};
#undef KES_SYNC_ITEMS
// The English row leaves font and size to the structure's defaults.
const kes::ui::DlgTemplate kTemplates[] = {
    {kNcSyncPointTemplateZh, "同步点编辑", 152, 64, kZh, std::size(kZh), "宋体", 9},
    {kNcSyncPointTemplateEn, "Syn Point Editor", 152, 64, kEn, std::size(kEn)},
};
const int kBoxes[] = {kNcSyncInsert, kNcSyncEdit, kNcSyncDelete};
}  // namespace

// The range works because the three box ids are consecutive, 1042 to 1044.
BEGIN_MESSAGE_MAP(CNcDlgSyncPoint, CDialog)
  ON_CONTROL_RANGE(BN_CLICKED, kNcSyncInsert, kNcSyncDelete, OnBox)
END_MESSAGE_MAP()

UINT CNcDlgSyncPoint::TemplateId() {
  // The comma expression registers the templates on the first call only. The constructor gets its
  // id from here, so they are known before the panel is created.
  static const bool registered = (kes::ui::RegisterDialogTemplates(kTemplates, std::size(kTemplates)), true);
  (void)registered;
  return g_pNcLangStrings->TemplateOf(kNcSyncPointTemplateZh, kNcSyncPointTemplateEn);
}

CNcDlgSyncPoint::CNcDlgSyncPoint(CNcCommand* pCommand, CWnd* pParent)
    : CDialog(TemplateId(), pParent), command(pCommand) {}

BOOL CNcDlgSyncPoint::OnInitDialog() {
  CDialog::OnInitDialog();
  if (CWnd* edit = GetDlgItem(kNcSyncEdit)) edit->ShowWindow(SW_HIDE);
  NcPlacePanelLowerRight(this, AfxGetMainWnd());
  // The panel itself takes the focus; returning FALSE keeps the dialog manager from moving it to
  // the first control.
  SetFocus();
  return FALSE;
}

void CNcDlgSyncPoint::OnBox(UINT id) {
  // Clicking a ticked box releases it, which leaves none ticked.
  if (!IsTicked((int)id)) return;
  for (int other : kBoxes)
    if (other != (int)id) CheckDlgButton(other, BST_UNCHECKED);
}

void CNcDlgSyncPoint::OnOK() {
  if (command) command->OnDone();  // may end the command, which deletes this panel
}

void CNcDlgSyncPoint::OnCancel() {
  if (command) command->OnCancel();  // ends the command, which deletes this panel
}
