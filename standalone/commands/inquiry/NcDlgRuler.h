// The floating readout of RULE: distance of the cursor from the last point, total length of the
// measured polyline, and the distance in X and Y.
#pragma once
#include "platform/mfc/ui/ui.h"

constexpr unsigned kNcRulerTemplateZh = 111;
constexpr unsigned kNcRulerTemplateEn = 255;
constexpr int kNcRulerDistance = 1338;
constexpr int kNcRulerTotal = 1086;
constexpr int kNcRulerDx = 1087;
constexpr int kNcRulerDy = 1088;

// Registers the ruler panel's templates (done by the panel when it is made).
void NcRegisterRulerDialogs();

class CNcDlgRuler : public CDialog {
public:
  // The template of the current language.
  explicit CNcDlgRuler(CWnd* pParent = nullptr);

  // Each line as "<name>:<value with 3 decimals>", then the controls.
  void ShowValues(double distance, double total, double dx, double dy);

  CString distanceText, totalText, dxText, dyText;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
