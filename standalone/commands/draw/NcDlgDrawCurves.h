// The parameter dialogs of the parametric-curve drawing commands: base point, parameter range,
// rotation (typed in degrees or radians; each field converts into the other when it loses the
// focus, the radians are what is stored) and the curve's coefficients. OK writes the values into
// the curve of the entity the dialog was opened on; Cancel leaves it unchanged.
#pragma once
#include "platform/mfc/ui/ui.h"

class CAcDbEntity;
class CAcGeParamRanged;

// What sets the five dialogs apart, one row each (see NcDlgDrawCurveRows.cpp).
enum class NcCurveDialog { Archimedes, Cycloid, Involute, Hyperbola, Parabola, Ellipse };
struct NcCurveDialogRow {
  NcCurveDialog kind;
  UINT templateZh, templateEn;
  int xId, yId, t1Id, t2Id;   // base point and parameter range
  int coefId[2];              // 0: no second coefficient
};
const NcCurveDialogRow& NcCurveDialogRowOf(NcCurveDialog kind);
extern const NcCurveDialogRow kNcCurveDialogRows[];
extern const size_t kNcCurveDialogRowCount;

// The controls of a kind's dialog (the edit dialogs show the same ones); count set to their number.
namespace kes::ui {
struct DlgItemTemplate;
}
const kes::ui::DlgItemTemplate* NcCurveDialogItems(NcCurveDialog kind, bool chinese, size_t& count);

// Control ids shared by the curve dialogs.
constexpr int kNcCurveDegrees = 1021;
constexpr int kNcCurveRadians = 1022;

// Registers the templates of the curve dialogs and the text dialog (once).
void NcRegisterDrawDialogs();

class CNcDlgDrawCurve : public CDialog {
public:
  // Copies base point, range, rotation and coefficients of the curve; degrees start at 0.
  CNcDlgDrawCurve(NcCurveDialog kind, UINT nIDTemplate, CAcGeParamRanged* pCurve, CWnd* pParent);
  BOOL OnInitDialog() override;
  // Reads and checks the fields, writes them into the curve and closes with IDOK.
  void OnOK() override;

  double m_doX = 0, m_doY = 0;
  double m_doT1 = 0, m_doT2 = 0;
  double m_doDegrees = 0, m_doRadians = 0;
  double m_doCoef[2] = {0, 0};

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  // Stores the fields in the curve, in the order of the curve's kind.
  virtual void WriteCurve() = 0;
  // The origin, then the range as entered.
  void WriteOriginAndRange();
  afx_msg void OnKillFocusDegrees();
  afx_msg void OnKillFocusRadians();
  DECLARE_MESSAGE_MAP()

  const NcCurveDialogRow& row;
  CAcGeParamRanged* curve;  // not owned
};

class CNcDlgDrawArchimedes : public CNcDlgDrawCurve {
public:
  CNcDlgDrawArchimedes(UINT nIDTemplate, CAcDbEntity* pEntity, CWnd* pParent = nullptr);
protected:
  void WriteCurve() override;
};

class CNcDlgDrawCycloid : public CNcDlgDrawCurve {
public:
  CNcDlgDrawCycloid(UINT nIDTemplate, CAcDbEntity* pEntity, CWnd* pParent = nullptr);
protected:
  void WriteCurve() override;
};

class CNcDlgDrawInvolute : public CNcDlgDrawCurve {
public:
  CNcDlgDrawInvolute(UINT nIDTemplate, CAcDbEntity* pEntity, CWnd* pParent = nullptr);
protected:
  void WriteCurve() override;
};

class CNcDlgDrawHyperbola : public CNcDlgDrawCurve {
public:
  CNcDlgDrawHyperbola(UINT nIDTemplate, CAcDbEntity* pEntity, CWnd* pParent = nullptr);
protected:
  // The range and the semi-axes through the curve's own setters, which keep them valid.
  void WriteCurve() override;
};

class CNcDlgDrawParabola : public CNcDlgDrawCurve {
public:
  CNcDlgDrawParabola(UINT nIDTemplate, CAcDbEntity* pEntity, CWnd* pParent = nullptr);
protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void WriteCurve() override;
};
