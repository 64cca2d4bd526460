// The entity edit dialogs that a double click opens when no command runs: each shows the defining
// values of one entity and, on OK, writes the changed values into a copy of the entity that keeps
// its id and replaces the entity as one undoable step. Cancel changes nothing.
#pragma once
#include <memory>

#include "platform/mfc/ui/ui.h"
#include "standalone/commands/draw/NcDlgDrawCurves.h"

class CAcDbEntity;
class CNcCommandView;
class CNcDoc;

// Control ids of the line, arc, circle, point and path dialogs.
enum : int {
  kNcEditX = 1018,          // start X, centre X, point X, threading point X
  kNcEditY = 1041,
  kNcEditEndX = 1019,
  kNcEditEndY = 1034,
  kNcEditPolarX = 1035,     // line: polar group; arc: start angle
  kNcEditPolarY = 1036,     // line: polar group; arc: end angle
  kNcEditRadius = 1028,     // line: polar length; arc and circle: radius
  kNcEditAngle = 1029,      // line: polar angle in degrees
  kNcEditRadio0 = 1042,     // arc "Clockwise", path "None"
  kNcEditRadio1 = 1043,     // arc "Anti-clockwise", path "Left(um)"
  kNcEditRadio2 = 1052,     // path "Right(um)"
  kNcEditLeftValue = 1031,
  kNcEditRightValue = 1032,
};

// The entity being edited and its working copy, which keeps the entity's id. Commit hands the
// change to the document's undo manager as one record (before: the entity, after: the copy) and
// applies it; the entity object itself is gone afterwards (the drawing holds a new one).
class NcEditTarget {
public:
  NcEditTarget(CAcDbEntity* pEntity, CNcDoc* pDoc, CNcCommandView* pView);
  ~NcEditTarget();
  NcEditTarget(const NcEditTarget&) = delete;
  NcEditTarget& operator=(const NcEditTarget&) = delete;
  void Commit();

  CAcDbEntity* entity;  // not owned
  std::unique_ptr<CAcDbEntity> copy;
  CNcDoc* document;
  CNcCommandView* view;
};

// Base of the line, arc, circle, point and path dialogs: OK reads the fields (a parse error or a
// range check keeps the dialog open), lets the dialog write them into the copy and commits.
class CNcDlgEditEntity : public CDialog, protected NcEditTarget {
public:
  CNcDlgEditEntity(UINT nIDTemplate, CAcDbEntity* pEntity, CNcDoc* pDoc, CNcCommandView* pView, CWnd* pParent);
  void OnOK() override;

protected:
  virtual void WriteCopy() = 0;
};

class CNcDlgEditLine : public CNcDlgEditEntity {
public:
  CNcDlgEditLine(UINT nIDTemplate, CAcDbEntity* pEntity, CNcDoc* pDoc, CNcCommandView* pView, CWnd* pParent = nullptr);
  BOOL OnInitDialog() override;

  double m_doStartX = 0, m_doStartY = 0, m_doEndX = 0, m_doEndY = 0;
  double m_doPolarX = 0, m_doPolarY = 0, m_doLength = 0, m_doAngle = 0;  // the angle in degrees

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void WriteCopy() override;
  // The polar group from the rectangular one, or the other way round; each reads its own group
  // quietly (nothing happens while one of its fields does not parse).
  void PolarFromRectangular();
  void RectangularFromPolar();
  afx_msg void OnKillFocusRectangular();
  afx_msg void OnKillFocusPolar();
  DECLARE_MESSAGE_MAP()
};

class CNcDlgEditArc : public CNcDlgEditEntity {
public:
  CNcDlgEditArc(UINT nIDTemplate, CAcDbEntity* pEntity, CNcDoc* pDoc, CNcCommandView* pView, CWnd* pParent = nullptr);

  double m_doX = 0, m_doY = 0, m_doRadius = 0, m_doStart = 0, m_doEnd = 0;  // angles in degrees
  int m_nDirection = 0;  // 0 "Clockwise", 1 "Anti-clockwise"

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void WriteCopy() override;
};

class CNcDlgEditCircle : public CNcDlgEditEntity {
public:
  CNcDlgEditCircle(UINT nIDTemplate, CAcDbEntity* pEntity, CNcDoc* pDoc, CNcCommandView* pView, CWnd* pParent = nullptr);

  double m_doX = 0, m_doY = 0, m_doRadius = 0;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void WriteCopy() override;
};

class CNcDlgEditPoint : public CNcDlgEditEntity {
public:
  CNcDlgEditPoint(UINT nIDTemplate, CAcDbEntity* pEntity, CNcDoc* pDoc, CNcCommandView* pView, CWnd* pParent = nullptr);

  double m_doX = 0, m_doY = 0;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void WriteCopy() override;
};

// A wire path (a taper process track too): its threading point shown, its compensation side and
// value edited.
class CNcDlgEditPath : public CNcDlgEditEntity {
public:
  CNcDlgEditPath(UINT nIDTemplate, CAcDbEntity* pEntity, CNcDoc* pDoc, CNcCommandView* pView, CWnd* pParent = nullptr);

  double m_doX = 0, m_doY = 0;
  int m_nSide = 0;  // 0 none, 1 left, 2 right
  double m_doLeft = 0, m_doRight = 0;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void WriteCopy() override;
};

// The parametric curves: the fields and conversions of the drawing dialogs of the same kind, on
// the working copy's curve; OK then commits.
template <class DrawDialog>
class CNcDlgEditCurveOf : protected NcEditTarget, public DrawDialog {
public:
  CNcDlgEditCurveOf(UINT nIDTemplate, CAcDbEntity* pEntity, CNcDoc* pDoc, CNcCommandView* pView, CWnd* pParent = nullptr)
      : NcEditTarget(pEntity, pDoc, pView), DrawDialog(nIDTemplate, copy.get(), pParent) {}
  void OnOK() override {
    DrawDialog::OnOK();
    if (this->IsEnded() && this->GetModalResult() == IDOK) Commit();
  }
};

using CNcDlgEditArchimedes = CNcDlgEditCurveOf<CNcDlgDrawArchimedes>;
using CNcDlgEditCycloid = CNcDlgEditCurveOf<CNcDlgDrawCycloid>;
using CNcDlgEditHyperbola = CNcDlgEditCurveOf<CNcDlgDrawHyperbola>;
using CNcDlgEditInvolute = CNcDlgEditCurveOf<CNcDlgDrawInvolute>;
using CNcDlgEditParabola = CNcDlgEditCurveOf<CNcDlgDrawParabola>;

// The ellipse has no drawing dialog: its fields are the common ones with a and b.
class CNcDlgEllipseFields : public CNcDlgDrawCurve {
public:
  CNcDlgEllipseFields(UINT nIDTemplate, CAcDbEntity* pEntity, CWnd* pParent = nullptr);

protected:
  void WriteCurve() override;
};
using CNcDlgEditEllipse = CNcDlgEditCurveOf<CNcDlgEllipseFields>;

// Opens the edit dialog of the entity's class (the first of line, arc, circle, point, Archimedes
// spiral, cycloid, ellipse, hyperbola, involute, parabola, path that the entity is a kind of) with
// the template of the text table's language, modally. Returns the dialog's result (IDOK when the
// entity was replaced), or 0 when the class has no edit dialog.
INT_PTR NcRunEditDialog(CAcDbEntity* pEntity, CNcDoc* pDoc, CNcCommandView* pView, CWnd* pParent = nullptr);

// Registers the edit dialogs' templates (once).
void NcRegisterEditDialogs();
