// The gear and gear-rack parameter dialogs. The gear dialog checks its values and builds a preview
// gear (button 3) that it paints scaled into its frame; OK takes the gear of the last successful
// preview. The rack dialog checks its values and builds the rack on OK.
#pragma once
#include "platform/mfc/mfc.h"
#include "standalone/model/AcGeGear2d.h"

class CAcDbGear;
class CNcViewport;

// Templates: Chinese, English.
constexpr UINT kNcGearDialogChinese = 211;
constexpr UINT kNcGearDialogEnglish = 218;
constexpr UINT kNcGearRackDialogChinese = 212;
constexpr UINT kNcGearRackDialogEnglish = 219;

// Controls of both dialogs.
enum : int {
  kNcGearPreviewButton = 3,
  kNcGearTeeth = 1002,
  kNcGearValidTeeth = 1003,
  kNcGearModification = 1004,
  kNcGearModule = 1005,
  kNcGearPressureAngle = 1006,
  kNcGearAddendumCoef = 1007,
  kNcGearClearanceCoef = 1008,
  kNcGearX = 1009,
  kNcGearY = 1010,
  kNcGearBaseRadiusText = 1011,
  kNcGearAddendumRadiusText = 1012,
  kNcGearDedendumRadiusText = 1013,
  kNcGearPreviewFrame = 1014,
  kNcGearRootLeadArc = 1015,
  kNcGearRackRootLabel = 1016,
  kNcGearRackTipLabel = 1017,
  kNcGearTipLeadArc = 1018,
  kNcGearDegrees = 1033,
  kNcGearRadians = 1034,
  kNcGearInternal = 1042,
  kNcGearExternal = 1043,
};

// The preview's timer: id and period.
constexpr UINT_PTR kNcGearTimer = 1;
constexpr UINT kNcGearTimerMs = 100;

// Registers the four templates (again, harmlessly, on every call).
void NcRegisterGearDialogs();

// What the two dialogs share: the tooth parameters, the lead-arc radii, the placing, and the two
// angle fields (degrees, radians) of which each follows the other when it loses the focus.
class CNcDlgGearParams : public CDialog {
public:
  CNcDlgGearParams(UINT nIDTemplate, CWnd* pParent);
  void DoDataExchange(CDataExchange* pDX) override;

  CString m_strModule;
  UINT m_nTeeth;
  CString m_strPressureAngle;
  CString m_strAddendumCoef;
  CString m_strClearanceCoef;
  CString m_strRootLeadArc;  // dedendum lead-arc radius
  CString m_strTipLeadArc;   // addendum lead-arc radius
  double m_doX;
  double m_doY;
  double m_doDegrees;
  double m_doRadians;

  afx_msg void OnKillFocusDegrees();
  afx_msg void OnKillFocusRadians();

protected:
  DECLARE_MESSAGE_MAP()
  // Turns a built outline about the origin by the radians value, then moves it by (X, Y).
  void Place(CAcGeToothOutline2d& outline) const;
};

class CNcDlgGear : public CNcDlgGearParams {
public:
  // The template of the text table's language (registered here). The viewport converts the
  // preview outline into screen points (null: a default one).
  explicit CNcDlgGear(CNcViewport* pViewport, CWnd* pParent = nullptr);
  ~CNcDlgGear() override;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  // The gear of the last successful preview, owned by the dialog; null before the first one.
  CAcDbGear* GetGearEntity() const { return m_pGear; }

  double m_doModification;
  UINT m_nValidTeeth;
  int m_nKind;  // 0 internal, 1 external
  CString m_strBaseRadius;
  CString m_strAddendumRadius;
  CString m_strDedendumRadius;
  BOOL m_bNewPreview;                          // the outline is to be converted at the next paint
  CArray<POINT, const POINT&> m_previewPoints;  // the outline in screen points

  afx_msg void OnPreview();
  afx_msg void OnPaint();
  afx_msg void OnEditChangeModule();
  afx_msg void OnTimer(UINT_PTR nIDEvent);

protected:
  DECLARE_MESSAGE_MAP()
  // The checks in order; the first that fails shows its message and answers 0.
  int CheckValues();
  // Rb, Ra and Rf of the values (Ra and Rf exchanged for an internal gear).
  void SetRadiiTexts();
  // The gear's parameters, the lead-arc check of its kind, the build and its placing; 0 when the
  // check refused the addendum radius (the gear is then discarded).
  int BuildGear();
  // The dedendum lead-arc field from the module box: 0.38 x module.
  void UpdateRootLeadArcField();
  // Paints the frame: the outline scaled to fit when OK is enabled, else the frame's colour alone.
  void PaintPreview();

  CNcViewport* m_pViewport;
  CAcDbGear* m_pGear;
};

class CNcDlgGearRack : public CNcDlgGearParams {
public:
  // The template of the text table's language (registered here).
  explicit CNcDlgGearRack(CWnd* pParent = nullptr);
  ~CNcDlgGearRack() override;

  BOOL OnInitDialog() override;
  // The checks, the build, the placing; closes only when all of them succeed.
  void OnOK() override;
  // The rack built by OK, owned by the dialog; null before.
  CAcGeGearBar2d* GetRack() const { return m_pRack; }

protected:
  int CheckValues();

  CAcGeGearBar2d* m_pRack;
};
