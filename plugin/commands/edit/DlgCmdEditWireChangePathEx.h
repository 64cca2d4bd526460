// CDlgCmdEditWireChangePathEx: the lead length L, hole radius Rc and ring gap of a wire change and
// the pass whose process record its tracks use; the sizes are kept in VoskArx.INI
// [WireChangePath]. One Chinese resource serves every language.
#pragma once
#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/ui.h"

enum : UINT { IDD_EDIT_WIRECHANGE = 342 };
enum : int { IDC_WC_LENGTH = 156, IDC_WC_RADIUS = 142, IDC_WC_GAP = 152, IDC_WC_PASS = 143 };

class CDlgCmdEditWireChangePathEx : public CDialog {
  DECLARE_DYNAMIC(CDlgCmdEditWireChangePathEx)

 public:
  explicit CDlgCmdEditWireChangePathEx(CWnd* pParent = nullptr);

  double m_doLength;
  double m_doRadius_WireChange;
  double m_doGap_NoScrap;
  CComboBox m_comboCut;
  int m_nCutCount;  // entries of the pass list, set by the caller
  int m_nCutIndex;  // the selected entry: set by the caller, read back after OK

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnSelChangeCut();
  DECLARE_MESSAGE_MAP()
};

// Registers the dialog's templates (once).
void RegisterWireChangeTemplate();
