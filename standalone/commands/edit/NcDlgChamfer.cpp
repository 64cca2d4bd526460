/*
 * Fills and runs the chamfer panel, whose controls mirror m_values. Entering an edit field selects
 * its radio button and sets the matching pair flag; leaving the field reads all controls, lets
 * NcChamferValues recompute and writes the results back. The owner can change m_values between
 * construction and CreateAndShow, because the controls are filled only in OnInitDialog.
 */
#include "standalone/commands/edit/NcDlgChamfer.h"

#include <iterator>

#include "standalone/framework/NcCommand.h"
#include "standalone/framework/NcPanelPlacement.h"
#include "standalone/model/NcLangStrings.h"

using kes::ui::DlgItemKind;
using kes::ui::DlgItemTemplate;
using kes::ui::DlgTemplate;

namespace {

// Both languages share this layout and differ only in captions. WS_GROUP on 1044 and 1042 starts
// the two radio groups, and DDX_Radio counts the radio buttons from there, skipping the edit
// fields between them.
#define KES_CHAMFER_ITEMS(byD1, byL, byD2, byA, cancel)                              \
  {170, DlgItemKind::Picture, nullptr, 0, 5, 5, 60, 60, nullptr},                    \
  {1044, DlgItemKind::AutoRadioButton, byD1, WS_GROUP | WS_TABSTOP, 70, 8, 30, 10, nullptr},      \
  {1031, DlgItemKind::Edit, nullptr, 0, 105, 6, 50, 12, nullptr},                    \
  {1045, DlgItemKind::AutoRadioButton, byL, 0, 70, 24, 30, 10, nullptr},             \
  {1034, DlgItemKind::Edit, nullptr, 0, 105, 22, 50, 12, nullptr},                   \
  {1042, DlgItemKind::AutoRadioButton, byD2, WS_GROUP | WS_TABSTOP, 70, 40, 30, 10, nullptr},     \
  {1032, DlgItemKind::Edit, nullptr, 0, 105, 38, 50, 12, nullptr},                   \
  {1043, DlgItemKind::AutoRadioButton, byA, 0, 70, 56, 30, 10, nullptr},             \
  {1033, DlgItemKind::Edit, nullptr, 0, 105, 54, 50, 12, nullptr},                   \
  {2, DlgItemKind::PushButton, cancel, 0, 105, 72, 50, 14, nullptr}

const DlgItemTemplate kChinese[] = {KES_CHAMFER_ITEMS("d1", "L", "d2", "A", "取消")};
const DlgItemTemplate kEnglish[] = {KES_CHAMFER_ITEMS("d1", "L", "d2", "A", "Cancel")};
#undef KES_CHAMFER_ITEMS

const DlgTemplate kTemplates[] = {
    {kNcChamferChinese, "倒角", 160, 92, kChinese, std::size(kChinese)},
    {kNcChamferEnglish, "Chamfer", 160, 92, kEnglish, std::size(kEnglish)},
};

}  // namespace

void NcRegisterChamferPanel() { kes::ui::RegisterDialogTemplates(kTemplates, std::size(kTemplates)); }

BEGIN_MESSAGE_MAP(CNcDlgChamfer, CDialog)
  ON_EN_SETFOCUS(1031, OnEnterD1)
  ON_EN_SETFOCUS(1034, OnEnterL)
  ON_EN_SETFOCUS(1032, OnEnterD2)
  ON_EN_SETFOCUS(1033, OnEnterA)
  ON_BN_CLICKED(1042, OnEnterD2)
  ON_BN_CLICKED(1043, OnEnterA)
  ON_EN_KILLFOCUS(1031, OnLeaveD1)
  ON_EN_KILLFOCUS(1032, OnLeaveD2)
  ON_EN_KILLFOCUS(1033, OnLeaveA)
  ON_EN_KILLFOCUS(1034, OnLeaveL)
END_MESSAGE_MAP()

CNcDlgChamfer::CNcDlgChamfer(CNcCommand* pCommand, CWnd* pMainWnd)
    : CDialog(g_pNcLangStrings->TemplateOf(kNcChamferChinese, kNcChamferEnglish)),
      m_pCommand(pCommand),
      m_pMainWnd(pMainWnd) {
  NcRegisterChamferPanel();
}

BOOL CNcDlgChamfer::CreateAndShow(CWnd* pParent) {
  if (!Create(m_nIDTemplate, pParent)) return FALSE;
  ShowWindow(SW_SHOW);
  return TRUE;
}

void CNcDlgChamfer::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, kNcChamferD1, m_values.d1);
  DDX_Text(pDX, kNcChamferL, m_values.L);
  DDX_Text(pDX, kNcChamferD2, m_values.d2);
  DDX_Text(pDX, kNcChamferA, m_values.A);
  // The id passed must be the first button of its group. The index read back doubles as the flag:
  // 0 for d1, 1 for L, and likewise 0 for d2, 1 for A.
  DDX_Radio(pDX, kNcChamferByD1, m_values.firstByL);
  DDX_Radio(pDX, kNcChamferByD2, m_values.secondByA);
}

BOOL CNcDlgChamfer::OnInitDialog() {
  CDialog::OnInitDialog();
  NcPlacePanelLowerRight(this, m_pMainWnd);
  // The base call has already shown the values as they were before Derive, so a second transfer is
  // needed.
  m_values.Derive();
  UpdateData(FALSE);
  return TRUE;
}

void CNcDlgChamfer::SetFirstPair(int byL) {
  // The flag is set along with the button, so m_values is right even before the next UpdateData.
  m_values.firstByL = byL;
  CheckRadioButton(kNcChamferByD1, kNcChamferByL, byL ? kNcChamferByL : kNcChamferByD1);
}

void CNcDlgChamfer::SetSecondPair(int byA) {
  m_values.secondByA = byA;
  CheckRadioButton(kNcChamferByD2, kNcChamferByA, byA ? kNcChamferByA : kNcChamferByD2);
}

void CNcDlgChamfer::Step(void (NcChamferValues::*leave)()) {
  if (!UpdateData(TRUE)) return;
  (m_values.*leave)();
  UpdateData(FALSE);
}

void CNcDlgChamfer::OnCancel() {
  ShowWindow(SW_HIDE);
  // The base OnCancel is not called, since EndDialog is for modal dialogs. Without a command the
  // panel just stays hidden.
  if (m_pCommand) m_pCommand->OnCancel();  // the command ends and destroys the panel
}
