// CDlgCmdEditLeadPath (110): the shape of a path's special lead and its sizes. The angle is the
// lead's whole opening angle in degrees (0..90); the path keeps half of it in radians.
#pragma once
#include "platform/mfc/ui/ui.h"

enum : unsigned { IDD_EDITLEADPATH = 110 };

class CDlgCmdEditLeadPath : public CDialog {
 public:
  explicit CDlgCmdEditLeadPath(CWnd* pParent = nullptr);

  int m_nType = 1;  // 0 none, 1 water drop, 2 ring, 3 pendulum, 4 bullet
  double m_doLength = 5.0;
  double m_doAngle = 60.0;
  double m_doRadius = 5.0;

 protected:
  DECLARE_MESSAGE_MAP()
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnNone() { Choose(0); }
  afx_msg void OnWaterDrop() { Choose(1); }
  afx_msg void OnRing() { Choose(2); }
  afx_msg void OnPendulum() { Choose(3); }
  afx_msg void OnBullet() { Choose(4); }

 private:
  void Choose(int type);
  void ShowType();
};

// Registers the dialog's templates (once).
void RegisterEditLeadPathTemplate();
