// The sync-point panel of the taper process track command: "Insert Syn Point", "Edit Syn Point"
// (hidden) and "Delete Syn Point" as push-like boxes that exclude each other, "Finish" and Cancel.
#pragma once
#include "platform/mfc/ui/ui.h"

class CNcCommand;

constexpr unsigned kNcSyncPointTemplateZh = 183;
constexpr unsigned kNcSyncPointTemplateEn = 250;
constexpr int kNcSyncInsert = 1042;
constexpr int kNcSyncEdit = 1043;
constexpr int kNcSyncDelete = 1044;

class CNcDlgSyncPoint : public CDialog {
public:
  // The template of the current language; the command is not owned.
  explicit CNcDlgSyncPoint(CNcCommand* pCommand, CWnd* pParent = nullptr);
  static UINT TemplateId();

  BOOL OnInitDialog() override;
  // "Finish": the command's OnDone. The panel stays until the command deletes it.
  void OnOK() override;
  // The command's OnCancel.
  void OnCancel() override;
  int IsTicked(int id) const { return IsDlgButtonChecked(id) == BST_CHECKED ? 1 : 0; }

  CNcCommand* command;

protected:
  void OnBox(UINT id);
  DECLARE_MESSAGE_MAP()
};
