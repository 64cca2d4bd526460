// CNcDlgChamfer: the modeless panel of CHAMFER with the chamfer distances d1 and d2, the chamfer
// line's length L and angle A; each field recomputes the others when the focus leaves it. Placed
// at the lower right corner of the main window; Cancel cancels the running command.
#pragma once
#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/ui.h"
#include "standalone/commands/edit/NcChamferValues.h"

class CNcCommand;

// Templates: the first for language id 1, the second otherwise.
constexpr UINT kNcChamferChinese = 169;
constexpr UINT kNcChamferEnglish = 226;

enum : int {
  kNcChamferD1 = 1031,
  kNcChamferD2 = 1032,
  kNcChamferA = 1033,
  kNcChamferL = 1034,
  kNcChamferByD2 = 1042,  // second pair
  kNcChamferByA = 1043,
  kNcChamferByD1 = 1044,  // first pair
  kNcChamferByL = 1045,
};

class CNcDlgChamfer : public CDialog {
public:
  // pCommand: the running command that Cancel cancels (not owned; may be null).
  explicit CNcDlgChamfer(CNcCommand* pCommand = nullptr, CWnd* pMainWnd = nullptr);
  // Creates the panel from the template of the text table's language and shows it.
  BOOL CreateAndShow(CWnd* pParent);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  NcChamferValues m_values;

protected:
  void OnCancel() override;
  afx_msg void OnEnterD1() { SetFirstPair(0); }
  afx_msg void OnEnterL() { SetFirstPair(1); }
  afx_msg void OnEnterD2() { SetSecondPair(0); }
  afx_msg void OnEnterA() { SetSecondPair(1); }
  afx_msg void OnLeaveD1() { Step(&NcChamferValues::LeaveD1); }
  afx_msg void OnLeaveD2() { Step(&NcChamferValues::LeaveD2); }
  afx_msg void OnLeaveA() { Step(&NcChamferValues::LeaveA); }
  afx_msg void OnLeaveL() { Step(&NcChamferValues::LeaveL); }
  DECLARE_MESSAGE_MAP()

private:
  void SetFirstPair(int byL);
  void SetSecondPair(int byA);
  // Reads the controls (a field that does not parse stops here with the framework's message),
  // recomputes, shows the results.
  void Step(void (NcChamferValues::*leave)());
  CNcCommand* m_pCommand;
  CWnd* m_pMainWnd;
};

// Registers the panel's templates (again on every call: ids are shared with other dialogs).
void NcRegisterChamferPanel();
