// CCmdAddSynPoint_KV: _Test (test). Edges of one or more paths get taper angles: a click on a
// path's lead-in sets the whole path's start and end angle, a click on a contour edge that edge's
// angle; each setting is an angle node in the path's own list. Enter rebuilds every picked path's
// end tapers and its sync points (one per joint between contour edges) from its nodes.
#pragma once
#include "platform/cad/cad.h"
#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/ui.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/geometry/GeEntList.h"
#include "plugin/path/AcDbPath.h"

class CCmdAddSynPoint_KV : public AcEdJig {
 public:
  static constexpr int kMaxPaths = 20;

  CCmdAddSynPoint_KV();
  ~CCmdAddSynPoint_KV() override;
  CCmdAddSynPoint_KV(const CCmdAddSynPoint_KV&) = delete;
  CCmdAddSynPoint_KV& operator=(const CCmdAddSynPoint_KV&) = delete;

  void Run();

  // The path's contour as planar elements, with the lead-in line (id 1000, threading point to
  // entry point) at the head; closed tells whether the contour's ends meet.
  static void BuildElementList(CAcDbPath* path, CGeEnt2dList& elements, bool& closed);
  // Whether a point lies on an element within tol (lines and arcs; other kinds never).
  static bool HitElement(CGeEnt2d* element, const AcGePoint3d& pt, double tol);
  // The end tapers and sync points of a path from its nodes sorted by element index, over its
  // element list (lead-in first).
  static void GenerateSyncPoints(const COffsetNodeAnglePtrList& nodes, const CGeEnt2dList& elements, CAcDbPath* path,
                                 bool closed);
  // Sorts a node list by element index; nodes of one index keep their order.
  static void SortNodes(COffsetNodeAnglePtrList& nodes);

  // Paints the node labels of every picked path and the current element (green while adding,
  // red while deleting) at their pixels in the view now.
  void DrawFeedback(CDC& dc) const;

  // ---- The older edge picking (no caller) ----
  // On the path of m_idPath: its elements drawn as red curves on "Brennic-Helper", then picks of
  // those curves (keywords Add/Delete) set or delete edge angles in the own node list; the path
  // is closed and reopened after each pick and the drawing regenerated; the curves are erased at
  // the end. False on cancel (or without the path).
  bool PickHelperEdges();
  // The elements as red host lines and arcs on "Brennic-Helper", their ids appended to ids and
  // the curves to m_listCurve.
  void DrawElements(const CGeEnt2dList& elements, CCurveHelper::IdList& ids);
  // Index of the picked curve in m_listCurve; -999 when it is none of them.
  int FindCurveIndex(const AcDbObjectId& id) const;
  // The node's anchor from a host line (its mid point) or arc (the point at the mean of its
  // start and end angle, the end brought above the start); false for other curves.
  static bool FillNodeFromCurve(COffsetNode_Angle* node, const AcDbCurve* curve);
  // The edge angle prompt; false on cancel.
  bool AskEdgeAngle(double& angle) { return AskAngle(angle, "\n请输入当前边的锥度角< %.4f >: "); }

  AcDbObjectId m_idPath;
  CCurveHelper::CurveList m_listCurve;
  CGeEnt2dList m_listElement;
  COffsetNodeAnglePtrList m_listNode;

  DragStatus sampler() override;
  bool update() override { return true; }
  AcDbEntity* entity() const override { return m_pCurPath; }

  int m_nPathCount = 0;
  CAcDbPath* m_pPaths[kMaxPaths] = {};
  AcDbObjectId m_idPaths[kMaxPaths];
  CGeEnt2dList m_listEnt[kMaxPaths];
  bool m_bClosed[kMaxPaths] = {};
  double m_doStep[kMaxPaths] = {};
  int m_nCurPath = 0;
  CAcDbPath* m_pCurPath = nullptr;
  int m_nCurEnt = 0;
  CGeEnt2d* m_pCurEnt = nullptr;
  double m_doAngle = 0.0;
  bool m_bAddMode = true;
  int m_nPixelSize = 5;
  AcGePoint3d m_ptCur;
  DragStatus m_status = kNormal;

 private:
  // An unpicked path with an element under the point, picked (held open for writing and
  // highlighted) with its element list: kPicked; kNone when none lies there; kRefused (said)
  // when every slot is taken.
  enum FindResult { kNone, kPicked, kRefused };
  FindResult FindPathAtPoint(const AcGePoint3d& pt);
  // A picked path with an element under the point (the current one first), made current.
  bool HitKnownPath(const AcGePoint3d& pt);
  // Asks the angle of the current element and sets (or fills) its node; false on cancel.
  bool SetCurrentNode(bool modify);
  bool AskAngle(double& angle, const char* format);
  void ReadModeKeyword(const CString& typed);
  void DeleteCurrentNode();
  void Finish();
  void Say(const char* text) const;
};
