// The four step dialogs of PATHWIZARD, modeless at the lower right of the main window; exactly
// one is visible at a time. Each keeps its wizard (not owned) and calls it.
#pragma once
#include "platform/mfc/ui/ListCtrl.h"
#include "platform/mfc/ui/ui.h"
#include "standalone/model/AcGePoint2d.h"

class CAcGeCurve2d;
class CNcCmdPathWizard;

// Templates: Chinese 205 to 208, English 221 to 224.
constexpr unsigned kNcWizardTemplateZh[4] = {205, 206, 207, 208};
constexpr unsigned kNcWizardTemplateEn[4] = {221, 222, 223, 224};
// Controls.
constexpr int kNcWizByMouse = 1068;
constexpr int kNcWizX = 1018;      // absolute X, cut point X, compensation value
constexpr int kNcWizY = 1041;      // absolute Y, cut point Y
constexpr int kNcWizRelX = 1019;   // step 1
constexpr int kNcWizRelY = 1042;   // step 1
constexpr int kNcWizNext = 1065;
constexpr int kNcWizBack = 1066;
constexpr int kNcWizList = 1064;
constexpr int kNcWizChain = 1042;  // step 3, with kNcWizSingle the search mode
constexpr int kNcWizSingle = 1043;
constexpr int kNcWizBackStep = 1070;
constexpr int kNcWizSaveDefault = 1017;
constexpr int kNcWizMil = 1019;    // step 4
constexpr int kNcWizNone = 1042;   // step 4, with 1043 left and 1044 right the side
constexpr int kNcWizLeft = 1043;
constexpr int kNcWizRight = 1044;
constexpr int kNcWizClosed = 1054;
constexpr int kNcWizFinish = 1067;
constexpr int kNcWizMultiPass = 1069;  // hidden; writes the NC file
constexpr int kNcWizSaveFile = 1070;   // hidden

// Registers the eight templates (once).
void NcRegisterPathWizardTemplates();

// What the four have in common: the template of the language, the place at the lower right, and
// Cancel (or Esc) cancelling the wizard.
class CDlgPathWizardStep : public CDialog {
public:
  CDlgPathWizardStep(int index, CNcCmdPathWizard* pWizard);
  // Created hidden and placed.
  BOOL Make();
  BOOL OnInitDialog() override;
  // Enter presses the default button; the dialogs have no OK of their own.
  void OnOK() override {}
  // The dialog hides, then the wizard is cancelled, which destroys the dialogs.
  void OnCancel() override;

  CNcCmdPathWizard* wizard;
};

class CDlgPathWizardStep1 : public CDlgPathWizardStep {
public:
  explicit CDlgPathWizardStep1(CNcCmdPathWizard* pWizard);
  BOOL OnInitDialog() override;
  // The absolute fields become the wire hole (a text that is no number counts as 0).
  void ApplyWireHole();
  void RelativeChanged();
  void AbsoluteChanged();
  // A click: the system's last point and the wire hole; the relative fields show 0.
  void SetWireHoleFromClick(const CAcGePoint2d& P);
  void OnNext();

  CString absX, absY, relX, relY;
  int byMouse = 1;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnByMouse() { UpdateData(TRUE); }
  // Writes the members into the fields without the change handlers answering.
  void WriteFields();
  bool m_writing = false;
  DECLARE_MESSAGE_MAP()
};

class CDlgPathWizardStep2 : public CDlgPathWizardStep {
public:
  explicit CDlgPathWizardStep2(CNcCmdPathWizard* pWizard);
  // The cut point and the end of the lead-in line at P, shown in the fields.
  void ShowCutPoint(const CAcGePoint2d& P);
  void OnBack();
  // Step 3 with an empty list.
  void OnNext();

  CString x = "0.0", y = "0.0";
  int byMouse = 1;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnFieldChanged();
  void OnByMouse() { UpdateData(TRUE); }
  bool m_writing = false;
  DECLARE_MESSAGE_MAP()
};

class CDlgPathWizardStep3 : public CDlgPathWizardStep {
public:
  explicit CDlgPathWizardStep3(CNcCmdPathWizard* pWizard);
  BOOL OnInitDialog() override;
  // A row: number, kind name, end point.
  void AddPickedCurve(CAcGeCurve2d* curve);
  void EmptyList();
  void OnBack();
  void OnNext();
  void OnBackStep();

  CListCtrl list;
  int searchMode = 0;  // 0 chain, 1 step by step

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnSearchMode() { UpdateData(TRUE); }
  DECLARE_MESSAGE_MAP()
};

class CDlgPathWizardStep4 : public CDlgPathWizardStep {
public:
  explicit CDlgPathWizardStep4(CNcCmdPathWizard* pWizard);
  BOOL OnInitDialog() override;
  // Value, closed flag and side into the path, then the wizard commits it (and ends).
  void Finish();
  // The path under construction as an NC code file chosen in a save dialog; the wizard stays.
  void WriteNcFile();

  double offsetValue;  // micrometres
  int side = 0;        // 0 none, 1 left, 2 right
  int closedPath = 1;
  int saveAsDefault = 0;
  double milValue;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnClosed();
  void OnSide();
  DECLARE_MESSAGE_MAP()
};
