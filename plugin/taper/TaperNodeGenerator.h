// CTaperNodeGenerator: the older track-node generator of the newer taper command (reached by no
// command). It works on planar elements: every cut offsets the bottom and the top contour (or the
// drawn one and its taper offset), splits each copy at the step point into a main and a step part
// and pairs the top and bottom parts into track nodes, written into the chain slots of the command
// object whose shared members it reads (threading point, cuts, step, taper and recorded node
// parameters).
// Offsets and the step split are in TaperNodeGeneratorCut.cpp, the pairing in
// TaperNodeGeneratorPair.cpp.
#pragma once
#include <vector>

#include "platform/cad/cad.h"
#include "plugin/geometry/GeEntList.h"
#include "plugin/path/AcDbPath.h"
#include "plugin/path/AcDbTrack4Axis.h"

class CCmdCreatePath4Axis;
typedef CList<int*, int*> CIntPtrList;
typedef CList<double*, double*> CDoublePtrList;

// The step point on the unoffset top contour: its element (none: no step), that element's
// identifier, the distance from the element's start and its fraction, along the direction of travel.
struct CTaperStepPoint {
  CGeEnt2d* m_pEnt = nullptr;
  int m_nId = 9999999;
  double m_doDist = 1.0;
  double m_doFraction = 1.0;
};

class CTaperNodeGenerator {
 public:
  // The cross-check settings start from the global settings, the arc and threshold settings from
  // the newer taper path's presets.
  explicit CTaperNodeGenerator(CCmdCreatePath4Axis& cmd);

  // ---- entries: the chain slots of every cut from the bottom and the top path ----
  // By taper kind: 1 and 2 the same-count run, 0 the different-count run; false for other kinds
  // and a missing path (the slots untouched).
  bool Calc_TrackNode(CAcDbPath* btm, CAcDbPath* top);
  bool Calc_TrackNode_SameCount(CAcDbPath* btm, CAcDbPath* top);
  // Contours of different element counts, paired by the parameters taken as positions along the
  // whole contours; equal counts go to the same-count run.
  bool Calc_TrackNode_DiffCount(CAcDbPath* btm, CAcDbPath* top, CIntPtrList& counts, CDoublePtrList& params);
  // Kinds 1 and 2 from lists already placed at the threading point (not changed).
  bool Calc_TrackNode_FromList(CGeEnt2dList& top, CGeEnt2dList& btm);

  // The path's contour offset by |tan angle| x |h| (side by the angle's sign, turned for a
  // negative h) into the command's work copy; slot then points to it.
  void Create_TaperOffsetContour(CAcDbPath* path, CAcDbPath*& slot, double h, double angle);
  // Clones of the path's contour elements numbered 10000, 10100, ...
  static void Clone_PathToEntList(CAcDbPath* path, CGeEnt2dList& out);
  // Deletes the curves of the path shorter than 0.0001 (their direction flags stay).
  static void Remove_ShortCurves(CAcDbPath* path);
  // Line: end distance; arc: radius x sweep; polyline: sum of vertex distances; other kinds 0.
  static double Get_CurveLength(AcDbCurve* curve);

  // ---- offsets and the step split ----
  void Offset_Cut(CGeEnt2dList& list, double distance, int side) const;
  void Offset_Taper(CGeEnt2dList& list, double distance, int side) const;
  // Offset_Cut with sharp corners kept up to pi when sharp is 0.
  void Offset_CutSharp(CGeEnt2dList& list, double distance, int side, uint8_t sharp) const;
  // Clones of the base list offset by the taper; true when the engine really offset them.
  bool Calc_DerivedContour(CGeEnt2dList& base, CGeEnt2dList& out, double angle, double h) const;
  // Taper side of an angle: 0 within 0.0001 degrees, else by its sign, turned with topIsBase.
  static int TaperSide(double angle, int topIsBase);
  // The taper offset (|tan angle| x h) combined with the cut offset c on side s; a side of 0
  // leaves the other offset alone, both 0 leave side and dist as they were.
  static void Combine_TaperOffset(int& side, double& dist, int s, double c, int topIsBase, double angle, double h);
  // The step point on the top list, step length L from its end. With a single count entry the
  // step parameter is recorded as well. False for an empty list or (with a message) a step
  // longer than the list.
  static bool Calc_TaiJieElement(const CGeEnt2dList& top, CIntPtrList& counts, CDoublePtrList& params, double L,
                                 CTaperStepPoint& step);
  // Inserts r after the last entry below it, walking from `from` towards the head; 1 inserted,
  // 0 when an entry within 0.00001 is there or every entry is larger.
  static int Insert_Param(double r, CDoublePtrList& params, POSITION from);
  // Clones of the offset list into main (before the step element) and step (after it); the step
  // element's own offset copy split at the step point (c, s: the cut offset of the copy).
  static bool Split_EntListByTaiJie(CGeEnt2dList& source, CGeEnt2dList& main, CGeEnt2dList& step,
                                    const CTaperStepPoint& sp, double c, int s);
  static void Split_LineByTaiJie(CGeEnt2d*& first, CGeEnt2d*& second, CGeEnt2d* x, const CTaperStepPoint& sp, double c,
                                 int s);
  static void Split_ArcByTaiJie(CGeEnt2d*& first, CGeEnt2d*& second, CGeEnt2d* x, const CTaperStepPoint& sp);
  static void Translate_EntList(CGeEnt2dList& list, double dx, double dy);
  static void Translate_TrackNodes(CTrack4AxisNodeList& nodes, double dx, double dy);
  static void Transfer_TrackNodes(CTrack4AxisNodeList& source, CTrack4AxisNodeList& target);
  static void Reverse_TrackNodes(CTrack4AxisNodeList& nodes);
  static double Calc_EntListLength(const CGeEnt2dList& list);

  // ---- pairing of the top and bottom parts of one cut ----
  // By the recorded parameters: one count per element of the reference list; nodes before the
  // step into n1, from the step on into n2. True.
  bool Calc_TrackNode_ByParam(CGeEnt2dList& ref, CIntPtrList& counts, CDoublePtrList& params, CGeEnt2dList& topMain,
                              CGeEnt2dList& topStep, CGeEnt2dList& btmMain, CGeEnt2dList& btmStep,
                              CTrack4AxisNodeList& n1, CTrack4AxisNodeList& n2, const CTaperStepPoint& sp);
  void Append_StartNode(CGeEnt2dList& top, CGeEnt2dList& btm, CTrack4AxisNodeList& nodes) const;
  // Nodes of the two elements at the next n parameters from pos (pos moves on).
  void Append_NodesAtParams(CGeEnt2d* top, CGeEnt2d* btm, int n, const std::vector<double>& params, size_t& pos,
                            CTrack4AxisNodeList& nodes) const;
  // By global length parameters along both contours (the k-th offset element stands for the k-th
  // reference element); L the step distance from the end of the top contour, 0 for no step.
  // False when the two surfaces got different numbers of points (only the start node is made).
  bool Calc_TrackNode_ByLength(CGeEnt2dList& refTop, CGeEnt2dList& offTop, double lenTop, CGeEnt2dList& refBtm,
                               CGeEnt2dList& offBtm, double lenBtm, double L, CDoublePtrList& params,
                               CTrack4AxisNodeList& n1, CTrack4AxisNodeList& n2) const;
  CAcDbTrack4AxisNode* Set_TrackNode(CAcDbTrack4AxisNode* node, const AcGePoint2d& top, const AcGePoint2d& btm) const;
  // Two runs of elements: pairwise when equally long, else (at most five each) at the merged
  // relative positions of both runs.
  void Pair_EntGroups(CGeEnt2dList& top, CGeEnt2dList& btm, CTrack4AxisNodeList& nodes) const;
  // Pairs a fixed top group (a half circle and a line) with a fixed bottom group (three half
  // circles) and throws the nodes away: a trial run of the group pairing. Answers how many nodes
  // it made.
  int Test_PairEntGroups() const;
  // A run against one fixed point of the other surface (fixedOnTop: the point is the top one).
  void Pair_GroupWithPoint(CGeEnt2dList& group, const AcGePoint2d& fixed, bool fixedOnTop,
                           CTrack4AxisNodeList& nodes) const;
  void Pair_Ents(CGeEnt2d* top, CGeEnt2d* btm, CTrack4AxisNodeList& nodes) const;
  // Two ascending lists merged; values within 0.0001 kept once (the first list's).
  static std::vector<double> Merge_Params(const std::vector<double>& a, const std::vector<double>& b);

  // Offset engine settings of the generator's runs.
  bool m_bArcOffset_SameRadius, m_bArcOffset_Radius_All;
  double m_doThreshold_Delete, m_doThreshold_SameRadius;
  bool m_bCrossCheck, m_bCrossCheck_Deal_ToPoint, m_bCrossCheck_Deal_ByNum;
  int m_nCrossCheck_Num;

 private:
  struct CutParts;
  // Compensation side of the command's offset type: 0 none, 1 side -1, any other +1.
  int CutSide() const;
  // A copy of the face offset by (dist, side) and split at the step point into main and step.
  void MakeCutParts(CGeEnt2dList& face, double dist, int side, const CTaperStepPoint& sp, CGeEnt2dList& main,
                    CGeEnt2dList& step) const;
  // Per cut (and the one-time step cut) the nodes of the four part lists into the chain slots.
  void PairCuts(CGeEnt2dList& ref, CutParts& parts, const CTaperStepPoint& sp);
  // The derived surface of kinds 1 and 2 offset from the base list by the combined offsets.
  void MakeDerivedParts(CGeEnt2dList& base, CGeEnt2dList* derived, CutParts& parts, const CTaperStepPoint& sp);
  // Places a path's clone list at the command's new threading point.
  void Place(CGeEnt2dList& list, CAcDbPath* path) const;
  // Pairs the gathered runs before x (top) and y (bottom) and empties them.
  void PairGathered(CGeEnt2dList& gt, CGeEnt2dList& gb, CGeEnt2d* x, CGeEnt2d* y, CTrack4AxisNodeList& nodes) const;

  CCmdCreatePath4Axis& m_cmd;
};
