/*
 * Edits the taper of one path element in a modal dialog whose members hold the working state.
 * OnInitDialog copies the record into them, the click handlers change the side and "same" flags,
 * and the Show methods push those flags to the check boxes. The angles travel through UpdateData
 * instead, and OnOK reads them last. While "same" is set, the end values follow the start values
 * at each of these steps. The record itself is not written here.
 */
#include "plugin/commands/edit/DlgCmdEditOffsetNode.h"

#include "plugin/geometry/offset/OffsetNode.h"

namespace {
const char kArcSame[] = "圆弧首尾的偏移参数必须相同！！";
constexpr double kMaxAngle = 60.0;
}  // namespace

IMPLEMENT_DYNAMIC(CDlgCmdEditOffsetNode, CDialog)

BEGIN_MESSAGE_MAP(CDlgCmdEditOffsetNode, CDialog)
  ON_BN_CLICKED(IDC_ON_SAME, OnSame)
  ON_BN_CLICKED(IDC_ON_NOT_SAME, OnNotSame)
  ON_BN_CLICKED(IDC_ON_START_LEFT, OnStartLeft)
  ON_BN_CLICKED(IDC_ON_START_RIGHT, OnStartRight)
  ON_BN_CLICKED(IDC_ON_END_LEFT, OnEndLeft)
  ON_BN_CLICKED(IDC_ON_END_RIGHT, OnEndRight)
END_MESSAGE_MAP()

CDlgCmdEditOffsetNode::CDlgCmdEditOffsetNode(CWnd* pParent)
    : CDialog(IDD_EDIT_OFFSETNODE, pParent),
      m_pNode(nullptr),
      m_bLine(1),
      m_bSame(1),
      m_bNotSame(0),
      m_doStartAngle(0.0),
      m_doEndAngle(0.0),
      m_bStartLeft(1),
      m_bEndLeft(1),
      m_bBusy(0) {
  // Registered here so that the template is known before the caller can reach DoModal.
  RegisterOffsetNodeTemplate();
}

void CDlgCmdEditOffsetNode::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // Each range check must directly follow the exchange of its own field, because a failed check
  // puts the focus on the control exchanged last. Both limits are allowed: 60 passes, 60.5 makes
  // UpdateData(TRUE) return FALSE.
  DDX_Text(pDX, IDC_ON_START_ANGLE, m_doStartAngle);
  DDV_MinMaxDouble(pDX, m_doStartAngle, 0.0, kMaxAngle);
  DDX_Text(pDX, IDC_ON_END_ANGLE, m_doEndAngle);
  DDV_MinMaxDouble(pDX, m_doEndAngle, 0.0, kMaxAngle);
  DDX_Control(pDX, IDC_ON_SAME, m_chkSame);
  DDX_Control(pDX, IDC_ON_NOT_SAME, m_chkNotSame);
  DDX_Control(pDX, IDC_ON_START_LEFT, m_chkStartLeft);
  DDX_Control(pDX, IDC_ON_START_RIGHT, m_chkStartRight);
  DDX_Control(pDX, IDC_ON_END_LEFT, m_chkEndLeft);
  DDX_Control(pDX, IDC_ON_END_RIGHT, m_chkEndRight);
}

// The base call must come first: its data exchange attaches the check boxes that the Show methods
// then set. The closing UpdateData(FALSE) writes the angles again, now with the record's values.
BOOL CDlgCmdEditOffsetNode::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_pNode != nullptr) {
    m_bLine = m_pNode->m_bIsLine;
    m_bSame = m_pNode->m_bSameAngle;
    m_doStartAngle = m_pNode->m_dStartAngle;
    m_doEndAngle = m_pNode->m_dEndAngle;
    // A side of -1 means left; any other value is shown as right.
    m_bStartLeft = m_pNode->m_nStartSide == -1 ? 1 : 0;
    m_bEndLeft = m_pNode->m_nEndSide == -1 ? 1 : 0;
  }
  // Must run before ShowSame, which then copies the start to the end: an arc record with angles 2
  // and 3 opens as 2 and 2.
  if (m_bLine == 0) m_bSame = 1;  // an arc has one taper
  m_bNotSame = m_bSame != 0 ? 0 : 1;
  ShowSame(m_bSame != 0);
  ShowStartSide();
  ShowEndSide();
  UpdateData(FALSE);
  return TRUE;
}

// Choosing "same" overwrites the end angle and side with those of the start, so going back to "not
// same" does not restore the earlier end values. The three end controls are greyed meanwhile.
void CDlgCmdEditOffsetNode::ShowSame(bool same) {
  m_bSame = same ? 1 : 0;
  m_bNotSame = same ? 0 : 1;
  m_chkSame.SetCheck(same ? BST_CHECKED : BST_UNCHECKED);
  m_chkNotSame.SetCheck(same ? BST_UNCHECKED : BST_CHECKED);
  if (same) {
    m_doEndAngle = m_doStartAngle;
    m_bEndLeft = m_bStartLeft;
    ShowEndSide();
  }
  for (int id : {IDC_ON_END_ANGLE, IDC_ON_END_LEFT, IDC_ON_END_RIGHT})
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(same ? FALSE : TRUE);
}

void CDlgCmdEditOffsetNode::ShowStartSide() {
  m_chkStartLeft.SetCheck(m_bStartLeft ? BST_CHECKED : BST_UNCHECKED);
  m_chkStartRight.SetCheck(m_bStartLeft ? BST_UNCHECKED : BST_CHECKED);
  // Keeps the greyed end boxes in step with the start side while both ends are the same.
  if (m_bSame) {
    m_bEndLeft = m_bStartLeft;
    ShowEndSide();
  }
}

void CDlgCmdEditOffsetNode::ShowEndSide() {
  m_chkEndLeft.SetCheck(m_bEndLeft ? BST_CHECKED : BST_UNCHECKED);
  m_chkEndRight.SetCheck(m_bEndLeft ? BST_UNCHECKED : BST_CHECKED);
}

void CDlgCmdEditOffsetNode::OnSame() { ShowSame(true); }

void CDlgCmdEditOffsetNode::OnNotSame() {
  if (m_bLine == 0) {
    // An arc refuses the choice; ShowSame(true) then puts the two boxes back as they were.
    AfxMessageBox(kArcSame, MB_OK);
    ShowSame(true);
    return;
  }
  ShowSame(false);
}

// Each left/right pair acts like radio buttons: the handler sets the flag without asking the box,
// so a click on a checked box leaves it checked.
void CDlgCmdEditOffsetNode::OnStartLeft() {
  m_bStartLeft = 1;
  ShowStartSide();
}
void CDlgCmdEditOffsetNode::OnStartRight() {
  m_bStartLeft = 0;
  ShowStartSide();
}
void CDlgCmdEditOffsetNode::OnEndLeft() {
  m_bEndLeft = 1;
  ShowEndSide();
}
void CDlgCmdEditOffsetNode::OnEndRight() {
  m_bEndLeft = 0;
  ShowEndSide();
}

bool CDlgCmdEditOffsetNode::ReadFields() {
  m_bBusy = 1;
  const bool ok = UpdateData(TRUE) != FALSE;
  // Must follow the read, which has just loaded the end field's own text: with 3 typed at the
  // start and 5 still in the greyed end field, the result is 3 for both.
  if (ok && m_bSame) m_doEndAngle = m_doStartAngle;
  m_bBusy = 0;
  return ok;
}

void CDlgCmdEditOffsetNode::OnOK() {
  // Enter in one of the angle fields takes the value and keeps the dialog open.
  CWnd* focus = GetFocus();
  // Taken before ReadFields, since a failed check moves the focus. A click on the OK button gives
  // the button's id, so the dialog closes; Enter in a field leaves the focus there and gives 539
  // or 540.
  const int id = focus != nullptr ? focus->GetDlgCtrlID() : 0;
  if (!ReadFields()) return;
  if (id == IDC_ON_START_ANGLE || id == IDC_ON_END_ANGLE) {
    // Writes the accepted values back, so that with "same" the end field shows the start's angle.
    UpdateData(FALSE);
    return;
  }
  if (m_bSame) m_bEndLeft = m_bStartLeft;
  EndDialog(IDOK);
}
