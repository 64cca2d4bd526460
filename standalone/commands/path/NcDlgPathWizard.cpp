/*
 * Walks the user through building a wire path: the wire hole, the cut point, the curves, then
 * offset, side and closed flag. The dialogs hold field values and list rows, while the path itself
 * belongs to the wizard they call. The hole and cut point are passed on as they are typed; step 4
 * hands over the offset in Finish. Going back sets the wizard's step before the path is changed
 * and the dialog switched. The last point in the settings is shared state: step 1 measures its
 * relative fields from it, and a mouse click moves it.
 */
#include "standalone/commands/path/NcDlgPathWizard.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "standalone/framework/NcPanelPlacement.h"
#include "standalone/framework/NcParse.h"
#include "standalone/framework/NcSaveFailure.h"
#include "platform/win/file_failures.h"
#include "standalone/commands/path/NcCmdPathWizard.h"
#include "standalone/model/NcAppIcon.h"
#include "standalone/model/AcGeCurve2d.h"
#include "standalone/model/AcGePath2d.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcProgramFolder.h"
#include "standalone/model/NcSettings.h"
#include "standalone/path/AcDbPath.h"
#include "standalone/path/NcIsoTemplate.h"
#include "standalone/path/NcNcWriter.h"
#include "standalone/path/NcPathClearance.h"

namespace {
// Step numbers as ShowStep and the wizard's step take them, counted from 1. The constructors pass
// the template index, counted from 0, so kHole (1) goes with index 0.
enum : int { kHole = 1, kCut = 2, kCurves = 3, kValue = 4 };
// Finish asks for confirmation below this value; exactly 5 passes without a question.
constexpr double kSmallOffset = 5.0;  // micrometres
// 25.4 micrometres make one mil, so an offset of 100 shows as about 3.937.
constexpr double kMilPerMicrometre = 1.0 / 25.4;

// Gives six decimals, so a coordinate that goes through a field comes back rounded: 1/3 returns as
// 0.333333.
CString Fixed(double v) {
  CString s;
  s.Format("%f", v);
  return s;
}

// Read from the settings at each use, because a click in step 1 changes the point while the dialog
// is open.
CAcGePoint2d LastPoint() { return CAcGePoint2d(g_pNcSettings->m_doLastPointX, g_pNcSettings->m_doLastPointY); }
}  // namespace

// ---- common ----

CDlgPathWizardStep::CDlgPathWizardStep(int index, CNcCmdPathWizard* pWizard)
    : CDialog(g_pNcLangStrings->TemplateOf(kNcWizardTemplateZh[index], kNcWizardTemplateEn[index]), AfxGetMainWnd()),
      wizard(pWizard) {
  NcRegisterPathWizardTemplates();
}

// OnInitDialog runs inside Create, and the handlers of steps 1 and 4 already call the wizard
// there. Its gePath and view must therefore be set before step 4 is made.
BOOL CDlgPathWizardStep::Make() { return Create(GetTemplateID(), AfxGetMainWnd()); }

BOOL CDlgPathWizardStep::OnInitDialog() {
  CDialog::OnInitDialog();
  NcSetAppIcon(this);
  NcPlacePanelLowerRight(this, AfxGetMainWnd());
  return TRUE;
}

// The base OnCancel is not called: it would end the dialog as a modal one, while this one is
// modeless and lives as long as the wizard.
void CDlgPathWizardStep::OnCancel() {
  ShowWindow(SW_HIDE);
  wizard->OnCancel();  // ends the wizard, which deletes this dialog
}

// ---- step 1: the wire hole ----

BEGIN_MESSAGE_MAP(CDlgPathWizardStep1, CDialog)
  ON_BN_CLICKED(kNcWizNext, OnNext)
  ON_EN_CHANGE(kNcWizRelX, RelativeChanged)
  ON_EN_CHANGE(kNcWizRelY, RelativeChanged)
  ON_EN_CHANGE(kNcWizX, AbsoluteChanged)
  ON_EN_CHANGE(kNcWizY, AbsoluteChanged)
  ON_BN_CLICKED(kNcWizByMouse, OnByMouse)
END_MESSAGE_MAP()

CDlgPathWizardStep1::CDlgPathWizardStep1(CNcCmdPathWizard* pWizard) : CDlgPathWizardStep(0, pWizard) {}

void CDlgPathWizardStep1::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, kNcWizX, absX);
  DDX_Text(pDX, kNcWizY, absY);
  DDX_Text(pDX, kNcWizRelX, relX);
  DDX_Text(pDX, kNcWizRelY, relY);
  DDX_Check(pDX, kNcWizByMouse, byMouse);
}

BOOL CDlgPathWizardStep1::OnInitDialog() {
  CDlgPathWizardStep::OnInitDialog();
  const CAcGePoint2d last = LastPoint();
  absX = Fixed(last.x);
  absY = Fixed(last.y);
  relX = Fixed(0);
  relY = Fixed(0);
  WriteFields();
  // The wizard gets a wire hole at once, so pressing Next without typing uses the last point.
  ApplyWireHole();
  return TRUE;
}

// UpdateData(FALSE) makes the edits send EN_CHANGE, and without the flag the absolute and relative
// handlers would set each other off. The members are texts, so a field still being typed gets back
// what it holds: "1." stays "1." and is not reformatted.
void CDlgPathWizardStep1::WriteFields() {
  m_writing = true;
  UpdateData(FALSE);
  m_writing = false;
}

void CDlgPathWizardStep1::ApplyWireHole() {
  wizard->SetWireHole(CAcGePoint2d(DecimalOrZero(absX), DecimalOrZero(absY)));
}

// With the last point at X 10, a relative X of 2.5 gives an absolute X of 12.500000. The hole is
// then taken from the absolute fields, so both ways of typing end in ApplyWireHole.
void CDlgPathWizardStep1::RelativeChanged() {
  if (m_writing || !m_hWnd) return;
  UpdateData(TRUE);
  const CAcGePoint2d last = LastPoint();
  absX = Fixed(last.x + DecimalOrZero(relX));
  absY = Fixed(last.y + DecimalOrZero(relY));
  WriteFields();
  ApplyWireHole();
}

void CDlgPathWizardStep1::AbsoluteChanged() {
  if (m_writing || !m_hWnd) return;
  UpdateData(TRUE);
  const CAcGePoint2d last = LastPoint();
  relX = Fixed(DecimalOrZero(absX) - last.x);
  relY = Fixed(DecimalOrZero(absY) - last.y);
  WriteFields();
  ApplyWireHole();
}

// The last point moves to P before the differences are formed, which is why they come out as 0;
// relative values typed later count from the click. The wizard gets P itself, not the rounded
// field text.
void CDlgPathWizardStep1::SetWireHoleFromClick(const CAcGePoint2d& P) {
  g_pNcSettings->m_doLastPointX = P.x;
  g_pNcSettings->m_doLastPointY = P.y;
  wizard->SetWireHole(P);
  absX = Fixed(P.x);
  absY = Fixed(P.y);
  relX = Fixed(P.x - g_pNcSettings->m_doLastPointX);
  relY = Fixed(P.y - g_pNcSettings->m_doLastPointY);
  WriteFields();
}

void CDlgPathWizardStep1::OnNext() { wizard->ShowStep(kCut); }

// ---- step 2: the cut point ----

BEGIN_MESSAGE_MAP(CDlgPathWizardStep2, CDialog)
  ON_BN_CLICKED(kNcWizBack, OnBack)
  ON_BN_CLICKED(kNcWizNext, OnNext)
  ON_EN_CHANGE(kNcWizX, OnFieldChanged)
  ON_EN_CHANGE(kNcWizY, OnFieldChanged)
  ON_BN_CLICKED(kNcWizByMouse, OnByMouse)
END_MESSAGE_MAP()

CDlgPathWizardStep2::CDlgPathWizardStep2(CNcCmdPathWizard* pWizard) : CDlgPathWizardStep(1, pWizard) {}

void CDlgPathWizardStep2::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, kNcWizX, x);
  DDX_Text(pDX, kNcWizY, y);
  DDX_Check(pDX, kNcWizByMouse, byMouse);
}

// The flag keeps OnFieldChanged from answering the update; it would replace the exact P by a point
// read back from six-decimal text.
void CDlgPathWizardStep2::ShowCutPoint(const CAcGePoint2d& P) {
  wizard->SetCutPoint(P);
  x = Fixed(P.x);
  y = Fixed(P.y);
  m_writing = true;
  UpdateData(FALSE);
  m_writing = false;
}

void CDlgPathWizardStep2::OnFieldChanged() {
  if (m_writing || !m_hWnd) return;
  UpdateData(TRUE);
  wizard->SetCutPoint(CAcGePoint2d(DecimalOrZero(x), DecimalOrZero(y)));
}

void CDlgPathWizardStep2::OnBack() {
  wizard->step = kHole;
  // SetWireHole, reached from here, runs with the wizard's step already at kHole.
  wizard->step1->ApplyWireHole();
  wizard->ShowStep(kHole);
}

void CDlgPathWizardStep2::OnNext() {
  wizard->ShowStep(kCurves);
  // Rows left from an earlier visit go here, since step 3's OnBack resets the path but leaves its
  // list filled. Numbering then starts at 1 again.
  wizard->step3->EmptyList();
}

// ---- step 3: the curves ----

BEGIN_MESSAGE_MAP(CDlgPathWizardStep3, CDialog)
  ON_BN_CLICKED(kNcWizBack, OnBack)
  ON_BN_CLICKED(kNcWizNext, OnNext)
  ON_BN_CLICKED(kNcWizChain, OnSearchMode)
  ON_BN_CLICKED(kNcWizSingle, OnSearchMode)
  ON_BN_CLICKED(kNcWizBackStep, OnBackStep)
END_MESSAGE_MAP()

CDlgPathWizardStep3::CDlgPathWizardStep3(CNcCmdPathWizard* pWizard) : CDlgPathWizardStep(2, pWizard) {}

void CDlgPathWizardStep3::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kNcWizList, list);
  DDX_Radio(pDX, kNcWizChain, searchMode);
}

BOOL CDlgPathWizardStep3::OnInitDialog() {
  CDlgPathWizardStep::OnInitDialog();
  // The columns can be added only after the base call, whose data exchange attaches the list
  // member to its control.
  list.InsertColumn(0, g_pNcLangStrings->Text(NcText::WizardNum), LVCFMT_LEFT, 40);
  list.InsertColumn(1, g_pNcLangStrings->Text(NcText::WizardName), LVCFMT_LEFT, 60);
  list.InsertColumn(2, g_pNcLangStrings->Text(NcText::WizardEndPoint), LVCFMT_LEFT, 150);
  return TRUE;
}

// The row number is the old count plus one, so with three rows present the new one shows 4.
// OnBackStep relies on rows being appended in the order the curves join the path.
void CDlgPathWizardStep3::AddPickedCurve(CAcGeCurve2d* curve) {
  const int row = list.GetItemCount();
  CString text;
  text.Format("%d", row + 1);
  list.InsertItem(row, text);
  list.SetItemText(row, 1, curve->GetKindName());
  CAcGePoint2d end;
  curve->GetEndPoint(end);
  text.Format("X%.3f,Y%.3f", end.x, end.y);
  list.SetItemText(row, 2, text);
}

void CDlgPathWizardStep3::EmptyList() {
  // Deleting from the end leaves the indexes of the remaining rows unchanged.
  for (int i = list.GetItemCount() - 1; i >= 0; --i) list.DeleteItem(i);
}

void CDlgPathWizardStep3::OnBack() {
  wizard->step = kCut;
  wizard->KeepLeadInOnly();
  wizard->ShowStep(kCut);
}

void CDlgPathWizardStep3::OnNext() { wizard->ShowStep(kValue); }

void CDlgPathWizardStep3::OnBackStep() {
  const int rows = list.GetItemCount();
  // With no row there is no picked curve to take back, so the wizard is not asked to remove a
  // member.
  if (rows == 0) return;
  list.DeleteItem(rows - 1);
  wizard->RemoveLastMember();
}

// ---- step 4: value, side and closed flag ----

BEGIN_MESSAGE_MAP(CDlgPathWizardStep4, CDialog)
  ON_BN_CLICKED(kNcWizFinish, Finish)
  ON_BN_CLICKED(kNcWizClosed, OnClosed)
  ON_BN_CLICKED(kNcWizNone, OnSide)
  ON_BN_CLICKED(kNcWizLeft, OnSide)
  ON_BN_CLICKED(kNcWizRight, OnSide)
  ON_BN_CLICKED(kNcWizMultiPass, WriteNcFile)
END_MESSAGE_MAP()

CDlgPathWizardStep4::CDlgPathWizardStep4(CNcCmdPathWizard* pWizard)
    : CDlgPathWizardStep(3, pWizard), offsetValue(0), milValue(0) {}

void CDlgPathWizardStep4::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, kNcWizX, offsetValue);
  DDX_Check(pDX, kNcWizSaveDefault, saveAsDefault);
  DDX_Text(pDX, kNcWizMil, milValue);
  DDX_Radio(pDX, kNcWizNone, side);
  DDX_Check(pDX, kNcWizClosed, closedPath);
}

// The default offset, no side and a closed path are the starting values. The closed flag goes to
// the path right here, as its handler answers clicks only.
BOOL CDlgPathWizardStep4::OnInitDialog() {
  CDlgPathWizardStep::OnInitDialog();
  offsetValue = g_pNcSettings->m_doWireOffset;
  side = 0;
  closedPath = 1;
  saveAsDefault = 0;
  milValue = offsetValue * kMilPerMicrometre;
  UpdateData(FALSE);
  for (int id : {kNcWizMultiPass, kNcWizSaveFile})
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_HIDE);
  wizard->gePath->SetClosed(closedPath);
  wizard->view->InvalidateView();
  return TRUE;
}

void CDlgPathWizardStep4::OnClosed() {
  if (!UpdateData(TRUE)) return;
  wizard->gePath->SetClosed(closedPath);
  wizard->view->InvalidateView();
}

void CDlgPathWizardStep4::OnSide() {
  if (!UpdateData(TRUE)) return;
  // The radio index is the side: 0 none, 1 left, 2 right. Anything else, such as -1 when no button
  // is set, counts as none.
  wizard->gePath->SetSide(side == 1 || side == 2 ? side : 0);
  wizard->view->InvalidateView();
}

void CDlgPathWizardStep4::Finish() {
  if (!UpdateData(TRUE)) return;  // the field exchange has told the user
  // The signed value is compared, so a negative entry is questioned too: -100 asks first and, on
  // Yes, is stored as 100.
  if (offsetValue < kSmallOffset) {
    CString msg;
    msg.Format(g_pNcLangStrings->Text(NcText::CompensationTooSmall), offsetValue);
    if (AfxMessageBox(msg, MB_ICONQUESTION | MB_YESNO) != IDYES) return;
  }
  // A compensation is a distance: a negative one is taken by its size, as the path commands do.
  const double value = std::fabs(offsetValue);
  if (saveAsDefault) {
    g_pNcSettings->m_doWireOffset = value;
    g_pNcSettings->Save();
  }
  // Side and closed flag are set again although their handlers pass them on, because a control
  // nobody clicked has sent nothing. All three values must be in the path before Commit.
  wizard->gePath->SetOffset(value);
  wizard->gePath->SetClosed(closedPath);
  wizard->gePath->SetSide(side == 1 || side == 2 ? side : 0);
  wizard->Commit();  // ends the wizard, which deletes this dialog
}

void CDlgPathWizardStep4::WriteNcFile() {
  OnClosed();
  // The writer is given the template's address, so the template is declared first and outlives it.
  CNcIsoTemplate iso;
  CNcNcWriter writer;
  writer.SetTemplate(&iso);
  writer.Toggle(wizard->Path());
  // A path whose wire would cut into its part is named, and no program is written.
  if (!NcCheckListedClearance(writer)) return;
  SetCurrentDirectory(GetProgramFolder() + "\\ISO");
  CFileDialog dlg(FALSE, "NCG", "Brennic", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                  "Nc Code Files (*.NCG)|*.NCG|All Files (*.*)|*.*||", AfxGetMainWnd());
  // Taken before the dialog and the write, so that failures counted earlier can be told from those
  // of this save. Cancelling the dialog neither writes nor reports anything.
  const int failuresBefore = kes::FileFailureCount();
  if (dlg.DoModal() == IDOK && !writer.WriteFile(dlg.GetPathName())) NcTellFailedSave(NcText::CreateFileFailed, failuresBefore);
}
