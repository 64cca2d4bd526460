// CDlgMotor5Point: the rotary step before the next path of a five-motor task: its length (mm) and
// speed (kHz per second). The dialog has no cancel: it closes only through OK.
#pragma once
#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/ui.h"

enum : UINT { IDD_MOTOR5_POINT = 298 };
enum : int { IDC_MOTOR5_LENGTH = 391, IDC_MOTOR5_SPEED = 392 };

class CDlgMotor5Point : public CDialog {
 public:
  explicit CDlgMotor5Point(CWnd* pParent = nullptr);

  // The largest step length and speed (and the most negative length): thousandths that a 32-bit
  // field holds.
  static constexpr double kMaxValue = 2147483.647;

  double m_doLength;
  double m_doSpeed;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnCancel() override {}
};

// Registers the dialog's templates (once).
void RegisterMotor5PointTemplate();
