// CNcWndConic3D: the conic preview, a child window of the main view that shows the upper and the
// lower contour of a conic taper path one above the other, with lines joining their matching
// nodes, each contour drawn relative to its own path's start.
#pragma once
#include "standalone/model/AcGePoint2dArray.h"
#include "standalone/path/NcWnd3D.h"

class CAcDbPath;
class CNcDlgView3DBar;

constexpr double kNcConicDefaultHeight = 50.0;

class CNcWndConic3D : public CNcWnd3D {
public:
  CNcWndConic3D();
  ~CNcWndConic3D() override;

  // Made once per view: the window (hidden, child of the view, empty rectangle) and its button
  // bar as a modeless child of the view bound to it. A second call returns the window made by
  // the first; nullptr (after the message) when the window cannot be made.
  static CNcWndConic3D* CreatePreview(CWnd* pView);
  // The preview of CreatePreview, or nullptr.
  static CNcWndConic3D* Preview();
  // Destroys the preview and its bar (the view's end).
  static void DestroyPreview();

  // Height 50, both paths cleared, every point array emptied, repaint.
  void ClearContours();
  // The contour of the path as the upper (lower) one: 0 for none, for a path already set as
  // either contour, and (after the message) for a curve count other than the other contour's.
  int SetUpperContour(CAcDbPath* pPath);
  int SetLowerContour(CAcDbPath* pPath);
  // The height of the upper contour above the lower, with a repaint.
  void SetWorkpieceHeight(double height);
  double GetWorkpieceHeight() const { return m_doHeight; }
  CNcDlgView3DBar* GetBar() const { return m_pBar; }

  double m_doHeight;
  CAcDbPath* m_pUpper;  // not owned
  CAcDbPath* m_pLower;  // not owned
  CAcGePoint2dArray m_upperPoints;
  CAcGePoint2dArray m_lowerPoints;
  CAcGePoint2dArray m_upperNodes;
  CAcGePoint2dArray m_lowerNodes;

protected:
  // Both sides of Set*Contour: the path, its points and nodes.
  int SetContour(CAcDbPath* pPath, CAcDbPath*& pThis, const CAcDbPath* pOther, CAcGePoint2dArray& points, CAcGePoint2dArray& nodes);
  // Moves the picture by the model distance between the two pixels.
  void PanBy(int dx, int dy) override;
  // The system's application icon.
  HCURSOR WindowCursor() const override;
  void Repaint();

  CNcDlgView3DBar* m_pBar;  // owned while the preview exists

  DECLARE_MESSAGE_MAP()
  afx_msg void OnPaint();
};

// The points of a path's contour relative to its start: a line's end point; 21 points from
// start to end parameter for any other curve, the last of them its node; (0, 0) at the end of a
// closed path.
void NcConicContourPoints(CAcDbPath& path, CAcGePoint2dArray& points, CAcGePoint2dArray& nodes);
