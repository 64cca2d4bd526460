// CDlgCmdSelvar_EditLeadLine: the tracking value (0..50) and the speed limit (0..2000 steps per
// second) of the lead lines of taper paths, kept in VoskArx.INI [SelvarTskLoop]. One resource.
#pragma once
#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/ui.h"

enum : UINT { IDD_SELVAR_LEADLINE = 616 };
enum : int { IDC_SL_VFSPEED = 306, IDC_SL_LEADSPEED = 582 };

void RegisterSelvarLeadLineTemplate();

class CDlgCmdSelvar_EditLeadLine : public CDialog {
  DECLARE_DYNAMIC(CDlgCmdSelvar_EditLeadLine)

 public:
  explicit CDlgCmdSelvar_EditLeadLine(CWnd* pParent = nullptr);

  int m_nVFSpeed;
  int m_nVFSpeedMin;
  int m_nVFSpeedMax;
  int m_nLeadLineSpeed;
  int m_nLeadLineSpeedMin;
  int m_nLeadLineSpeedMax;

  void LoadIni();
  void SaveIni() const;
  // False, with the range in a message box, when a value is out of its range.
  bool CheckRange() const;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
};
