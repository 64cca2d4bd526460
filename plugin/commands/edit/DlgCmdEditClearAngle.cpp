/*
 * Runs the settings dialog of a corner clearing and keeps its choices in an INI section between
 * uses. The caller sets the pass count and index; OnInitDialog then loads the stored shape, sizes
 * and options, shows the controls that fit them and fills the pass list. Clicks change the type,
 * track and direction members at once and redraw the boxes, while the number fields reach their
 * members only when OnOK exchanges them. OnOK writes the settings and closes with IDOK, so
 * cancelling leaves the INI section as it was.
 */
#include "plugin/commands/edit/DlgCmdEditClearAngle.h"

#include <cstdlib>

#include "plugin/commands/edit/PassCombo.h"
#include "plugin/path/AcDbPath.h"

namespace {
constexpr const char* kSection = "ClearAngle";

// Goes through text because the profile API has no call for a floating-point value. A missing key
// yields def, but stored text that atof cannot parse yields 0.0.
double ReadDouble(LPCTSTR key, LPCTSTR def, LPCTSTR ini) {
  char text[128] = {};
  GetPrivateProfileString(kSection, key, def, text, sizeof text, ini);
  return std::atof(text);
}

void WriteText(LPCTSTR key, const CString& text, LPCTSTR ini) { WritePrivateProfileString(kSection, key, text, ini); }

CString Format(LPCTSTR format, double value) {
  CString text;
  text.Format(format, value);
  return text;
}

CString FormatInt(int value) {
  CString text;
  text.Format("%d", value);
  return text;
}
}  // namespace

IMPLEMENT_DYNAMIC(CDlgCmdEditClearAngle, CDialog)

BEGIN_MESSAGE_MAP(CDlgCmdEditClearAngle, CDialog)
  ON_BN_CLICKED(163, OnType1)
  ON_BN_CLICKED(164, OnType2)
  ON_BN_CLICKED(165, OnType3)
  ON_BN_CLICKED(166, OnType4)
  ON_BN_CLICKED(151, OnType5)
  ON_BN_CLICKED(159, OnType6)
  ON_BN_CLICKED(160, OnType7)
  ON_BN_CLICKED(IDC_CA_IN_TRACK, OnInTrack)
  ON_BN_CLICKED(IDC_CA_OWN_TRACK, OnOwnTrack)
  ON_BN_CLICKED(IDC_CA_PICK_DIR, OnPickDirection)
  ON_BN_CLICKED(IDC_CA_AUTO_DIR, OnAutoDirection)
END_MESSAGE_MAP()

CDlgCmdEditClearAngle::CDlgCmdEditClearAngle(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent),
      m_doLength1(5.0),
      m_doLength2(5.0),
      m_doRadius(5.0),
      m_doRangeAngle(180.0),
      m_nClearAngleType(1),
      m_nPassCount(1),
      m_nPassIndex(0),
      m_bPickDirection(1),
      m_bTrackOrigin(1) {
  RegisterClearAngleTemplate();
}

// Overwrites what the caller put in these members. The range angle is not stored, so it keeps the
// caller's value or the constructor's 180.
void CDlgCmdEditClearAngle::LoadSettings() {
  const CString ini = GetVoskArxIniPath();
  m_nClearAngleType = static_cast<int>(GetPrivateProfileInt(kSection, "m_nClearAngleType", 1, ini));
  m_doLength1 = ReadDouble("m_doLength1", "5.0", ini);
  m_doLength2 = ReadDouble("m_doLength2", "5.0", ini);
  m_doRadius = ReadDouble("m_doRadius", "5.0", ini);
  // Any stored number other than 1 becomes 0, so a stored 2 reads as 0 and the Show methods meet
  // just two values.
  m_bPickDirection = GetPrivateProfileInt(kSection, "m_bPickDirection", 1, ini) == 1 ? 1 : 0;
  m_bTrackOrigin = GetPrivateProfileInt(kSection, "m_bTrackOrigin", 1, ini) == 1 ? 1 : 0;
}

void CDlgCmdEditClearAngle::SaveSettings() const {
  const CString ini = GetVoskArxIniPath();
  WriteText("m_nClearAngleType", FormatInt(m_nClearAngleType), ini);
  // Six decimals are kept: 2.5 is stored as 2.500000.
  WriteText("m_doLength1", Format("%f", m_doLength1), ini);
  WriteText("m_doLength2", Format("%f", m_doLength2), ini);
  WriteText("m_doRadius", Format("%f", m_doRadius), ini);
  WriteText("m_bPickDirection", FormatInt(m_bPickDirection), ini);
  WriteText("m_bTrackOrigin", FormatInt(m_bTrackOrigin), ini);
}

void CDlgCmdEditClearAngle::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_CA_PASS, m_cbPass);
  DDX_Text(pDX, IDC_CA_LENGTH1, m_doLength1);
  // Each range check directly follows the exchange of its own field, since MFC returns the focus
  // to the field exchanged last when a check fails.
  DDV_MinMaxDouble(pDX, m_doLength1, 0.0, 20.0);
  DDX_Text(pDX, IDC_CA_LENGTH2, m_doLength2);
  DDV_MinMaxDouble(pDX, m_doLength2, 0.0, 20.0);
  DDX_Text(pDX, IDC_CA_RADIUS, m_doRadius);
  DDV_MinMaxDouble(pDX, m_doRadius, 0.0, 20.0);
  DDX_Text(pDX, IDC_CA_RANGE, m_doRangeAngle);
  DDV_MinMaxDouble(pDX, m_doRangeAngle, 0.0, 180.0);
}

BOOL CDlgCmdEditClearAngle::OnInitDialog() {
  // The base call runs the first data exchange, which attaches m_cbPass; the pass list can be
  // filled only after it.
  CDialog::OnInitDialog();
  LoadSettings();
  ShowClearAngleType(m_nClearAngleType);
  ShowTrackOption();
  ShowDirectionOption();
  // One entry per pass: the first, then the second ... up to the pass count.
  FillPassCombo(m_cbPass, m_nPassCount, m_nPassIndex);
  // The settings were loaded after the first exchange, so a second one is needed to put them in
  // the fields.
  UpdateData(FALSE);
  return TRUE;
}

void CDlgCmdEditClearAngle::OnOK() {
  // A failed check leaves the dialog open with nothing saved.
  if (!UpdateData(TRUE)) return;
  // The chosen pass record goes back to the caller.
  const int sel = m_cbPass.GetCurSel();
  // With no entry selected GetCurSel gives -1, and the caller's index stays.
  if (sel >= 0) m_nPassIndex = sel;
  SaveSettings();
  EndDialog(IDOK);
}

void CDlgCmdEditClearAngle::ShowClearAngleType(int type) {
  for (int i = 0; i < 7; ++i) {
    CheckDlgButton(kClearAngleTypeBoxes[i], BST_UNCHECKED);
    if (CWnd* w = GetDlgItem(kClearAnglePictures[i])) w->ShowWindow(SW_HIDE);
  }
  // The rows have the column order of kShown, so one f picks both a label and edit pair and its
  // flag.
  const int fields[3][2] = {{IDC_CA_LABEL_L1, IDC_CA_LENGTH1}, {IDC_CA_LABEL_L2, IDC_CA_LENGTH2},
                            {IDC_CA_LABEL_R, IDC_CA_RADIUS}};
  // L1, L2, R shown by type 1..7.
  static const bool kShown[7][3] = {{true, false, false}, {false, false, true}, {true, false, false},
                                    {true, true, false},  {false, false, true}, {true, true, false},
                                    {true, true, false}};
  // The type may come straight from the INI file, so it can lie outside 1 to 7; then no box is
  // checked and no picture shown.
  const bool known = type >= 1 && type <= 7;
  if (known) {
    CheckDlgButton(kClearAngleTypeBoxes[type - 1], BST_CHECKED);
    if (CWnd* w = GetDlgItem(kClearAnglePictures[type - 1])) w->ShowWindow(SW_SHOW);
  }
  for (int f = 0; f < 3; ++f) {
    // For an unknown type the test stops before kShown is indexed, and all three pairs are shown.
    // Type 4 reads row 3, which shows L1 and L2 and hides R.
    const int show = !known || kShown[type - 1][f] ? SW_SHOW : SW_HIDE;
    for (int id : fields[f])
      if (CWnd* w = GetDlgItem(id)) w->ShowWindow(show);
  }
}

void CDlgCmdEditClearAngle::ShowTrackOption() {
  CheckDlgButton(IDC_CA_IN_TRACK, m_bTrackOrigin == 1 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_CA_OWN_TRACK, m_bTrackOrigin == 1 ? BST_UNCHECKED : BST_CHECKED);
  // The pass list can be used only when the clearing gets a track of its own.
  if (CWnd* w = GetDlgItem(IDC_CA_PASS)) w->EnableWindow(m_bTrackOrigin != 1);
}

void CDlgCmdEditClearAngle::ShowDirectionOption() {
  CheckDlgButton(IDC_CA_PICK_DIR, m_bPickDirection == 1 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_CA_AUTO_DIR, m_bPickDirection == 1 ? BST_UNCHECKED : BST_CHECKED);
}

// Redrawing from the member makes the seven boxes act as one choice: a click on the current type
// leaves it checked.
void CDlgCmdEditClearAngle::ChooseType(int type) {
  m_nClearAngleType = type;
  ShowClearAngleType(type);
}
void CDlgCmdEditClearAngle::OnType1() { ChooseType(1); }
void CDlgCmdEditClearAngle::OnType2() { ChooseType(2); }
void CDlgCmdEditClearAngle::OnType3() { ChooseType(3); }
void CDlgCmdEditClearAngle::OnType4() { ChooseType(4); }
void CDlgCmdEditClearAngle::OnType5() { ChooseType(5); }
void CDlgCmdEditClearAngle::OnType6() { ChooseType(6); }
void CDlgCmdEditClearAngle::OnType7() { ChooseType(7); }
void CDlgCmdEditClearAngle::OnInTrack() {
  m_bTrackOrigin = 1;
  ShowTrackOption();
}
void CDlgCmdEditClearAngle::OnOwnTrack() {
  m_bTrackOrigin = 0;
  ShowTrackOption();
}
void CDlgCmdEditClearAngle::OnPickDirection() {
  m_bPickDirection = 1;
  ShowDirectionOption();
}
void CDlgCmdEditClearAngle::OnAutoDirection() {
  m_bPickDirection = 0;
  ShowDirectionOption();
}
