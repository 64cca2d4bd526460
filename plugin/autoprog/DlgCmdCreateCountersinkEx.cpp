/*
 * Edits the settings of a drop hole, made of a straight and a taper part, in two path templates
 * owned by the caller, and keeps them in the INI file. On opening, the stored sections fill
 * members and templates, and the kind is then applied to both. Radio handlers change the flags,
 * and where needed the templates, at once; typed numbers arrive only through UpdateData in
 * EditPart and OnOK. OnOK checks the values, applies the kind again and then writes the sections.
 * Both template pointers and m_bAuto must be set before opening, since without the templates
 * nothing is read or stored.
 */
#include "plugin/autoprog/DlgCmdCreateCountersinkEx.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>

#include "platform/win/win32.h"
#include "plugin/autoprog/SpecialTask.h"
#include "plugin/autoprog/TaperTemplateIni.h"
#include "plugin/params/dialogs/DlgCmdAutoPath_LeadType.h"
#include "plugin/params/dialogs/DlgCmdHS4AxisParamExNew.h"
#include "plugin/path/AcDbPath.h"

namespace {
// These ids repeat the numbers in the template table, so a change has to be made in both places.
enum : int {
  IDC_CS_HEIGHT_STRAIGHT = 477,
  IDC_CS_HEIGHT = 478,
  IDC_CS_ANGLE = 479,
  IDC_CS_POSITIVE = 224,
  IDC_CS_INVERTED = 225,
  IDC_CS_NO_PAUSE = 226,
  IDC_CS_PAUSE = 227,
  IDC_CS_CW = 228,
  IDC_CS_CCW = 229,
  IDC_CS_TAPER_FIRST = 232,
  IDC_CS_STRAIGHT_FIRST = 233,
  IDC_CS_STRAIGHT_PARAM = 488,
  IDC_CS_TAPER_PARAM = 489,
  IDC_CS_SAME_PARAM = 492,
  IDC_CS_ENTRY_POINT = 182,
  IDC_CS_PICTURE_INVERTED = 507,
  IDC_CS_PICTURE_POSITIVE = 508,
};

using D = CDlgCmdCreateCountersinkEx;

// One key of the dialog's own section; exactly one member pointer is set. A stored number is held
// to its field's range [lo, hi] (both 0: any).
struct CountersinkExKey {
  const char* key;
  // Kept as text for all kinds of key: real values hand it to ReadIniDouble as it is, numbers and
  // flags pass it through atoi first.
  const char* def;
  // The reading and writing loops test real, then number, and take flag for granted when both are
  // null, so a row without any pointer would go through a null flag.
  double D::*real;
  int D::*number;
  BYTE D::*flag;  // reads as 1 for any stored value but 0
  double lo = 0.0, hi = 0.0;
};

// In reading and writing order.
const CountersinkExKey kDialogKeys[] = {
    {"m_Countersink_doHeight", "20", &D::m_doHeight, nullptr, nullptr, 0.0, D::kMaxHeight},
    {"m_Countersink_doHeightStraight", "10", &D::m_doHeightStraight, nullptr, nullptr, 0.0, D::kMaxHeight},
    {"m_Countersink_doAngleTaper", "10", &D::m_doAngleTaper, nullptr, nullptr, 0.0, D::kMaxAngle},
    {"m_Countersink_nPosCountersink", "0", nullptr, &D::m_nPosCountersink, nullptr, 0, 1},  // two kinds
    {"m_Countersink_blPause", "1", nullptr, nullptr, &D::m_blPause},
    {"m_Countersink_bSameParam", "0", nullptr, nullptr, &D::m_bSameParam},
    {"m_Countersink_StraightFirst", "0", nullptr, nullptr, &D::m_bStraightFirst},
    {"m_Countersink_bClockWise", "0", nullptr, nullptr, &D::m_bClockWise},
    {"m_Countersink_m_doR_StartHole", "0.5", &D::m_doR_StartHole, nullptr, nullptr},
    {"m_Countersink_LeadType", "0", nullptr, &D::m_nLeadType, nullptr, 0, 7},  // eight lead codes
};

// A stored value within the key's range (the nearest end; no number gives the lower end).
double Held(const CountersinkExKey& k, double v) {
  // A key without a range, such as the start hole radius, is taken as it was stored.
  if (k.lo == 0.0 && k.hi == 0.0) return v;
  // A stored angle of 75 becomes 60 and one of -5 becomes 0; a lead code of 9 becomes 7. The test
  // is written with >= so that a NaN fails it and also ends at the lower end.
  return v >= k.lo ? std::min(v, k.hi) : k.lo;
}

// What a part button puts back when the parameter dialog is cancelled.
struct PartSnapshot {
  // All kMaxCuts records are kept, not just those within the current pass count, because the
  // parameter dialog works on the template itself and may touch any of them.
  CTrackParam records[CAcDbPath4AxisNew::kMaxCuts];
  double doTaiJie, doOffsetOfTaiJie, thresholdDelete, thresholdSameRadius;
  bool taiJieOneTime, pauseBefore, pauseAfter, sameAngle, sameRadius, radiusAll, radiusPart;
  INT machineType;
  double h1, h2, r1, r2;
  // True for the taper part only. Restore then also puts back the machine type and the H and R
  // values; for the straight part it leaves them alone.
  bool machine;

  PartSnapshot(const CAcDbPath4AxisNew& p, bool withMachine) : machine(withMachine) {
    // The records are copied byte by byte here and in Restore. A member of CTrackParam that owned
    // memory would end up shared between two records.
    for (int k = 0; k < CAcDbPath4AxisNew::kMaxCuts; ++k)
      std::memcpy(records[k].Bytes(), p.m_GY_oTrackParam[k].Bytes(), sizeof(CTrackParam));
    doTaiJie = p.m_GY_doTaiJie;
    taiJieOneTime = p.m_GY_bTaiJieOneTime;
    doOffsetOfTaiJie = p.m_GY_doOffsetOfTaiJie;
    pauseBefore = p.m_GY_bPauseBeforeTaiJie;
    pauseAfter = p.m_GY_bPauseAfterTaiJie;
    sameAngle = p.m_bArcOffset_SameAngle;
    sameRadius = p.m_bArcOffset_SameRadius;
    radiusAll = p.m_bArcOffset_Radius_All;
    radiusPart = p.m_bArcOffset_Radius_Part;
    thresholdDelete = p.m_doThreshold_Delete;
    thresholdSameRadius = p.m_doThreshold_SameRadius;
    machineType = p.m_zd_nMachineType;
    h1 = p.m_zd_doH1;
    h2 = p.m_zd_doH2;
    r1 = p.m_zd_doR1;
    r2 = p.m_zd_doR2;
  }
  // Has to mirror the constructor: a field added to one and not to the other is either lost or
  // never put back on Cancel.
  void Restore(CAcDbPath4AxisNew& p) const {
    for (int k = 0; k < CAcDbPath4AxisNew::kMaxCuts; ++k)
      std::memcpy(p.m_GY_oTrackParam[k].Bytes(), records[k].Bytes(), sizeof(CTrackParam));
    p.m_GY_doTaiJie = doTaiJie;
    p.m_GY_bTaiJieOneTime = taiJieOneTime;
    p.m_GY_doOffsetOfTaiJie = doOffsetOfTaiJie;
    p.m_GY_bPauseBeforeTaiJie = pauseBefore;
    p.m_GY_bPauseAfterTaiJie = pauseAfter;
    p.m_bArcOffset_SameAngle = sameAngle;
    p.m_bArcOffset_SameRadius = sameRadius;
    p.m_bArcOffset_Radius_All = radiusAll;
    p.m_bArcOffset_Radius_Part = radiusPart;
    p.m_doThreshold_Delete = thresholdDelete;
    p.m_doThreshold_SameRadius = thresholdSameRadius;
    if (!machine) return;
    p.m_zd_nMachineType = machineType;
    p.m_zd_doH1 = h1;
    p.m_zd_doH2 = h2;
    p.m_zd_doR1 = r1;
    p.m_zd_doR2 = r2;
  }
};

// Thickness, angle, base level and taper type of the kind into one template.
void ApplyKind(CAcDbPath4AxisNew& p, int kind, double h, double hs, double angle) {
  p.m_zd_doh = h;
  p.m_zd_doAngle = angle;
  p.m_nBaseLevelType = 2;
  p.m_nTaperType = kind == 0 ? 1 : 2;
  // With a thickness of 20 and a straight height of 8, kind 0 gives a base level of 20 - 8 = 12
  // above the bottom and kind 1 gives 8. OnOK refuses a straight height above the thickness, which
  // would make the first value negative.
  p.m_doBaseLevel_ToBottom = kind == 0 ? h - hs : hs;
}
}  // namespace

BEGIN_MESSAGE_MAP(CDlgCmdCreateCountersinkEx, CDialog)
  ON_BN_CLICKED(IDC_CS_STRAIGHT_PARAM, OnStraightParam)
  ON_BN_CLICKED(IDC_CS_TAPER_PARAM, OnTaperParam)
  ON_BN_CLICKED(IDC_CS_SAME_PARAM, OnSameParam)
  ON_BN_CLICKED(IDC_CS_ENTRY_POINT, OnEntryPoint)
  ON_BN_CLICKED(IDC_CS_POSITIVE, OnPositive)
  ON_BN_CLICKED(IDC_CS_INVERTED, OnInverted)
  ON_BN_CLICKED(IDC_CS_NO_PAUSE, OnNoPause)
  ON_BN_CLICKED(IDC_CS_PAUSE, OnPause)
  ON_BN_CLICKED(IDC_CS_CW, OnClockwise)
  ON_BN_CLICKED(IDC_CS_CCW, OnCounterClockwise)
  ON_BN_CLICKED(IDC_CS_TAPER_FIRST, OnTaperFirst)
  ON_BN_CLICKED(IDC_CS_STRAIGHT_FIRST, OnStraightFirst)
END_MESSAGE_MAP()

CDlgCmdCreateCountersinkEx::CDlgCmdCreateCountersinkEx(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {
  RegisterCountersinkExTemplates();
}

// The three section names depend on m_bAuto, so it must keep its value from OnInitDialog to OnOK;
// otherwise the values would be read from one set of sections and written to the other.
CString CDlgCmdCreateCountersinkEx::DialogSection() const {
  return m_bAuto ? _T("DefaultCountersinkParam_Auto") : _T("DefaultCountersinkParam");
}
CString CDlgCmdCreateCountersinkEx::StraightSection() const {
  return m_bAuto ? _T("DefaultHFParam4AxisNew_Straight_Auto") : _T("DefaultHFParam4AxisNew_Straight");
}
CString CDlgCmdCreateCountersinkEx::TaperSection() const {
  return m_bAuto ? _T("DefaultHFParam4AxisNew_Taper_Auto") : _T("DefaultHFParam4AxisNew_Taper");
}

void CDlgCmdCreateCountersinkEx::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // Each range check follows its own DDX_Text directly, because a failing check returns the focus
  // to the edit exchanged last.
  DDX_Text(pDX, IDC_CS_HEIGHT_STRAIGHT, m_doHeightStraight);
  // A negative straight part is refused here; one above the thickness by OK's own message.
  DDV_MinMaxDouble(pDX, m_doHeightStraight, 0.0, kMaxHeight);
  DDX_Text(pDX, IDC_CS_HEIGHT, m_doHeight);
  DDV_MinMaxDouble(pDX, m_doHeight, 0.0, kMaxHeight);
  DDX_Text(pDX, IDC_CS_ANGLE, m_doAngleTaper);
  DDV_MinMaxDouble(pDX, m_doAngleTaper, 0.0, kMaxAngle);
  // The kind is an int and is exchanged directly. The other three choices are BYTE flags, which
  // DDX_Radio cannot take, so each has an int twin that its click handlers keep in step.
  DDX_Radio(pDX, IDC_CS_POSITIVE, m_nPosCountersink);
  DDX_Radio(pDX, IDC_CS_NO_PAUSE, m_nPauseRadio);
  // Names the counter-clockwise button because it is the first of its group: index 0 is
  // counter-clockwise, index 1 clockwise.
  DDX_Radio(pDX, IDC_CS_CCW, m_nClockWiseRadio);
  DDX_Radio(pDX, IDC_CS_TAPER_FIRST, m_nOrderRadio);
}

void CDlgCmdCreateCountersinkEx::ReadSections() {
  if (!HasTemplates()) return;
  const CString file = GetVoskArxIniPath();
  const CString section = DialogSection();
  for (const CountersinkExKey& k : kDialogKeys) {
    if (k.real != nullptr)
      this->*k.real = Held(k, ReadIniDouble(section, k.key, k.def, file));
    else if (k.number != nullptr)
      this->*k.number = static_cast<int>(
          Held(k, static_cast<INT>(GetPrivateProfileInt(section, k.key, std::atoi(k.def), file))));
    else
      this->*k.flag = GetPrivateProfileInt(section, k.key, std::atoi(k.def), file) != 0 ? 1 : 0;
  }
  // Each part has its own section and style, so the two templates can hold different parameters
  // under one dialog section.
  ReadTaperTemplate(*m_pPathStraight, TaperSectionStyle::Straight, StraightSection(), file);
  ReadTaperTemplate(*m_pPathTaper, TaperSectionStyle::Taper, TaperSection(), file);
}

void CDlgCmdCreateCountersinkEx::WriteSections() {
  if (!HasTemplates()) return;
  const CString file = GetVoskArxIniPath();
  const CString section = DialogSection();
  for (const CountersinkExKey& k : kDialogKeys) {
    // The thickness is the one value written from the taper template instead of the member, so
    // SetKind must have run before this.
    if (k.real == &D::m_doHeight)
      WriteIniDouble(section, k.key, m_pPathTaper->m_zd_doh, file);  // equals the thickness after SetKind
    else if (k.real != nullptr)
      WriteIniDouble(section, k.key, this->*k.real, file);
    else if (k.number != nullptr)
      WriteIniInt(section, k.key, this->*k.number, file);
    else
      WriteIniInt(section, k.key, this->*k.flag ? 1 : 0, file);
  }
  WriteTaperTemplate(*m_pPathStraight, TaperSectionStyle::Straight, StraightSection(), file);
  WriteTaperTemplate(*m_pPathTaper, TaperSectionStyle::Taper, TaperSection(), file);
}

// Works with the heights and angle last read from the controls. Numbers typed since then are
// picked up by EditPart or OnOK, which apply the kind again. The straight template always gets
// angle 0.
void CDlgCmdCreateCountersinkEx::SetKind() {
  if (HasTemplates()) {
    ApplyKind(*m_pPathStraight, m_nPosCountersink, m_doHeight, m_doHeightStraight, 0.0);
    ApplyKind(*m_pPathTaper, m_nPosCountersink, m_doHeight, m_doHeightStraight, m_doAngleTaper);
  }
  ShowKindPicture();
}

void CDlgCmdCreateCountersinkEx::ShowKindPicture() {
  const bool inverted = m_nPosCountersink != 0;
  if (CWnd* w = GetDlgItem(IDC_CS_PICTURE_POSITIVE)) w->ShowWindow(inverted ? SW_HIDE : SW_SHOW);
  if (CWnd* w = GetDlgItem(IDC_CS_PICTURE_INVERTED)) w->ShowWindow(inverted ? SW_SHOW : SW_HIDE);
}

void CDlgCmdCreateCountersinkEx::SetClockWise(bool clockwise) {
  if (!HasTemplates()) return;
  for (CAcDbPath4AxisNew* p : {m_pPathStraight, m_pPathTaper}) {
    p->m_bClockWise = clockwise;
    // The compensation side goes with the direction: 2 for clockwise, 1 for counter-clockwise.
    // Changing one without the other would put the compensation on the other side of the path.
    p->m_GY_nOffsetType = clockwise ? 2 : 1;
  }
}

// The wire offset m_GY_doOffset is not copied, so the comparison in OnOK can still find a
// difference after this.
void CDlgCmdCreateCountersinkEx::CopyStraightToTaper() {
  if (!HasTemplates()) return;
  m_pPathTaper->m_GY_nTimes = m_pPathStraight->m_GY_nTimes;
  for (int k = 0; k < CAcDbPath4AxisNew::kMaxCuts; ++k)
    std::memcpy(m_pPathTaper->m_GY_oTrackParam[k].Bytes(), m_pPathStraight->m_GY_oTrackParam[k].Bytes(),
                sizeof(CTrackParam));
}

BOOL CDlgCmdCreateCountersinkEx::OnInitDialog() {
  CDialog::OnInitDialog();
  // The order counts: the sections give the values, SetKind puts them into the templates, the
  // radio indexes are derived from the flags, and UpdateData(FALSE) shows the result last.
  ReadSections();
  SetKind();
  m_nPauseRadio = m_blPause ? 1 : 0;
  m_nClockWiseRadio = m_bClockWise ? 1 : 0;
  m_nOrderRadio = m_bStraightFirst ? 1 : 0;
  CheckDlgButton(IDC_CS_SAME_PARAM, m_bSameParam ? BST_CHECKED : BST_UNCHECKED);
  // Has to come after ReadSections, which would otherwise overwrite the copied records with those
  // stored for the taper part.
  if (m_bSameParam) CopyStraightToTaper();
  // The entry point button is of use in the automatic run only and is hidden in the other one.
  if (m_bAuto) SetWindowText(_T("批量落料孔加工"));
  else if (CWnd* w = GetDlgItem(IDC_CS_ENTRY_POINT)) w->ShowWindow(SW_HIDE);
  UpdateData(FALSE);
  return TRUE;
}

void CDlgCmdCreateCountersinkEx::OnPositive() {
  m_nPosCountersink = 0;
  SetKind();
}

void CDlgCmdCreateCountersinkEx::OnInverted() {
  m_nPosCountersink = 1;
  SetKind();
}

// Three places change together: the flag that is stored, the index used by the next exchange, and
// both templates.
void CDlgCmdCreateCountersinkEx::OnClockwise() {
  m_bClockWise = 1;
  m_nClockWiseRadio = 1;
  SetClockWise(true);
}

void CDlgCmdCreateCountersinkEx::OnCounterClockwise() {
  m_bClockWise = 0;
  m_nClockWiseRadio = 0;
  SetClockWise(false);
}

void CDlgCmdCreateCountersinkEx::OnSameParam() {
  if (m_bSameParam) {
    // Switching the option off leaves the copied records in the taper template; the earlier ones
    // do not come back.
    m_bSameParam = 0;
    CheckDlgButton(IDC_CS_SAME_PARAM, BST_UNCHECKED);
    return;
  }
  m_bSameParam = 1;
  CheckDlgButton(IDC_CS_SAME_PARAM, BST_CHECKED);
  CopyStraightToTaper();
}

void CDlgCmdCreateCountersinkEx::EditPart(bool straight) {
  // A failed exchange has already reported the bad field, so no parameter dialog is opened on
  // values that were refused.
  if (!HasTemplates() || !UpdateData(TRUE)) return;
  CAcDbPath4AxisNew& p = straight ? *m_pPathStraight : *m_pPathTaper;
  ApplyKind(p, m_nPosCountersink, m_doHeight, m_doHeightStraight, straight ? 0.0 : m_doAngleTaper);
  p.m_GY_bIsNeiKong = true;
  // Taken before the dialog gets the pointer, since the dialog edits the template in place and
  // Cancel alone would undo nothing.
  const PartSnapshot saved(p, !straight);
  std::unique_ptr<CDlgTaperParamNew> dlg = CreateTaperParamDialog();
  dlg->m_pPath = &p;
  dlg->m_nTaperKind = p.m_nTaperType;
  dlg->m_bClockWise = p.m_bClockWise;
  dlg->m_bPartMode = true;
  dlg->m_bStraightPart = straight;
  dlg->m_bTaperPart = true;
  if (dlg->DoModal() != IDOK) {
    saved.Restore(p);
    return;
  }
  // The guide-wheel form sets the machine of both parts from the taper part.
  if (!straight && dlg->Twin().guideWheels) {
    m_pPathStraight->m_zd_nMachineType = p.m_zd_nMachineType;
    m_pPathStraight->m_zd_doH1 = p.m_zd_doH1;
    m_pPathStraight->m_zd_doH2 = p.m_zd_doH2;
    m_pPathStraight->m_zd_doR1 = p.m_zd_doR1;
    m_pPathStraight->m_zd_doR2 = p.m_zd_doR2;
  }
}

void CDlgCmdCreateCountersinkEx::OnEntryPoint() {
  CDlgCmdAutoPath_LeadType dlg(this);
  dlg.m_doR_StartHole = m_doR_StartHole;
  dlg.m_nLeadType = m_nLeadType;
  dlg.m_bDropHole = 1;
  // The dialog works on copies, so Cancel needs no restoring here. Accepted values reach the INI
  // file only with OK of the main dialog.
  if (dlg.DoModal() != IDOK) return;
  m_doR_StartHole = dlg.m_doR_StartHole;
  m_nLeadType = dlg.m_nLeadType;
}

void CDlgCmdCreateCountersinkEx::OnOK() {
  // A value out of range has been named by the exchange; the dialog stays open at that field.
  if (!UpdateData(TRUE)) return;
  // The exchange checks each height only against its own range. A straight height of 20 in a
  // thickness of 20 passes, 20.5 is refused.
  if (m_doHeight < m_doHeightStraight) {
    AfxMessageBox(_T("工件厚度小于直伸长度，请调整参数并重新输入！"));
    return;
  }
  // OK in this question means going back to change the offsets; Cancel accepts the difference and
  // goes on. Offsets of 0.1 and 0.1005 count as equal, and a taper part without passes is not
  // asked about. The message box stands last so that it appears only when the other conditions
  // hold.
  if (HasTemplates() && std::fabs(m_pPathTaper->m_GY_doOffset - m_pPathStraight->m_GY_doOffset) >= 0.001 &&
      m_pPathTaper->m_GY_nTimes > 0 &&
      AfxMessageBox(_T("系统检测到锥度段钼丝补偿与直伸段的不一样，是否需要修改 ?"), MB_OKCANCEL) == IDOK)
    return;
  // Comes before WriteSections because it brings the final thickness, kind and angle into the
  // templates that are about to be stored.
  SetKind();
  WriteSections();
  CDialog::OnOK();
}

// ---------------------------------------------------------------- the cut-point dialog

CDlgCmdCreateCountersink_CutPoint::CDlgCmdCreateCountersink_CutPoint(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent) {
  RegisterCountersinkExTemplates();
}

void CDlgCmdCreateCountersink_CutPoint::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // Button 161 opens the only radio group, so the index is the direction code itself: 0 for right,
  // then round to 7 for lower right. It is -1 if no button is chosen.
  DDX_Radio(pDX, 161, m_nLeadType);
}
