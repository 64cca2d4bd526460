// CAcDbPath4AxisHelper: construction from the entity, the three entries and the closed-chain test
// before the passes; the entity's regeneration runs on it.
#include "plugin/taper/AcDbPath4AxisHelper.h"

#include <cmath>

#include "platform/cad/AcDbArcCircle.h"
#include "platform/cad/AcDbLine.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/path/AcDbPath4AxisNewCalc.h"
#include "plugin/path/PathLists.h"
#include "plugin/taper/CmdCreatePath4Axis.h"

// Regenerates a taper path: from the entity's curves and settings it works out the lower and upper
// contour, pairs them into nodes and builds the passes. The constructor takes a copy of the
// settings, and one of three entries then runs the whole chain: settings check, conversion to
// elements, offset or matching of the faces, pairing, per-cut lists, passes, pause nodes. The
// steps talk through the member lists, so their order is fixed: Build_Passes reads the cut lists
// that the track polyline step fills. Results go into the entity as they arise, so an entry that
// returns false midway can leave it partly rewritten.
const char* const kTaperBaseLevelInvalid = "\n基准面类型超出范围(0-2), 禁止生成轨迹!";
const char* const kTaperNumDiffer = "CAcDbPath4AxisHelper::Calc_PathNode_NumDiffer(...)段数经过处理仍不相等!";
const char* const kTaperPlineNumDiffer =
    "CAcDbPath4AxisHelper::Calc_TrackPline(...)函数中,上下Ent链表数量不相等!";
const char* const kTaperBreakFewPoints =
    "CAcDbPath4AxisHelper::Calc_BreakEntByPyList(...)函数中，Ent数量大于点戏数量!";
const char* const kTaperCurvePolyline = "CAcDbPath4AxisHelper::Trans_CurveToEnt(...)函数出现AcDbPolyline";

bool CAcDbPath4AxisNew::Calc_Track() { return CalcTaperTrack<CAcDbPath4AxisHelper>(*this); }

// Keeps the entity's pointer, so the entity must outlive the helper. The cut records are copied
// because their offsets are summed below, and the entity's own values must stay as entered. A bad
// setting is only recorded here, since a constructor cannot return false.
CAcDbPath4AxisHelper::CAcDbPath4AxisHelper(CAcDbPath4AxisNew* path)
    : m_pPath(path), m_listEntBtm(10), m_listEntTop(10), m_listEntBtm_OneTime(10), m_listEntBtm_OneTimeRest(10),
      m_listEntTop_OneTime(10), m_listEntTop_OneTimeRest(10), m_nSettingsFault(0),
      m_bFittingSlotsKept{} {
  const CAcDbPath4AxisNew& p = *path;
  m_GY_nTimes = p.m_GY_nTimes;
  for (int i = 0; i < kMaxCuts; ++i) m_oTrackParam[i] = p.m_GY_oTrackParam[i];
  // The seven records hold cuts 0 to 6; any other count is refused by the entries.
  if (m_GY_nTimes < 0 || m_GY_nTimes >= kMaxCuts) {
    // Offsets stay unsummed in this case, because the count could index past the seven records.
    m_nSettingsFault = 1;
  } else {
    // Each cut runs at its own allowance plus those of the cuts after it.
    double sum = 0.0;
    // m_GY_nTimes is the index of the last cut, so 2 means three cuts. The loop runs backwards so
    // that each sum already holds the later cuts: offsets 0.15, 0.1, 0.05 become 0.30, 0.15, 0.05.
    for (int i = m_GY_nTimes; i >= 0; --i) {
      sum += double{m_oTrackParam[i].m_doOffset};
      m_oTrackParam[i].m_doOffset = sum;
    }
  }
  m_GY_bPauseBeforeTaiJie = p.m_GY_bPauseBeforeTaiJie;
  m_GY_bPauseAfterTaiJie = p.m_GY_bPauseAfterTaiJie;
  m_GY_doTaiJie = p.m_GY_doTaiJie;
  m_GY_nOffsetType = p.m_GY_nOffsetType;
  m_GY_doOffset = p.m_GY_doOffset;
  m_GY_bIsNeiKong = p.m_GY_bIsNeiKong ? 1 : 0;
  m_GY_bTaiJieOneTime = p.m_GY_bTaiJieOneTime;
  m_GY_doOffsetOfTaiJie = p.m_GY_doOffsetOfTaiJie;
  m_zd_doH1 = p.m_zd_doH1;
  m_zd_doH2 = p.m_zd_doH2;
  m_zd_doh = p.m_zd_doh;
  m_zd_doR1 = p.m_zd_doR1;
  m_zd_doR2 = p.m_zd_doR2;
  m_zd_doAngle = p.m_zd_doAngle;
  m_zd_n4AxisType = p.m_zd_n4AxisType;
  m_zd_nMachineType = p.m_zd_nMachineType;
  m_bArcOffset_SameAngle = p.m_bArcOffset_SameAngle;
  m_bArcOffset_SameRadius = p.m_bArcOffset_SameRadius;
  m_bArcOffset_Radius_All = p.m_bArcOffset_Radius_All;
  m_bArcOffset_Radius_Part = p.m_bArcOffset_Radius_Part;
  const CGlobalParam* g = g_pGlobalParam;
  // The cross-check settings come from the global parameters, not from the path, so a regeneration
  // follows their current values.
  m_bCrossCheck = g->m_bCrossCheck;
  m_bCrossCheck_All = g->m_bCrossCheck_All;
  m_bCrossCheck_Part = !g->m_bCrossCheck_All;
  m_bCrossCheck_Deal_Delete = g->m_bCrossCheck_Deal_Delete;
  m_bCrossCheck_Deal_ToPoint = g->m_bCrossCheck_Deal_ToPoint;
  m_bCrossCheck_Deal_ByNum = g->m_bCrossCheck_Deal_ByNum;
  m_bCrossCheck_Deal_ByLength = g->m_bCrossCheck_Deal_ByLength;
  m_nCrossCheck_Num = g->m_nCrossCheck_Num;
  m_doThreshold_Delete = p.m_doThreshold_Delete;
  m_doThreshold_SameRadius = p.m_doThreshold_SameRadius;
  m_nPathType = p.m_nTaperType;
  m_nBaseLevelType = p.m_nBaseLevelType;
  // Height of the base plane above the lower face: 0 puts it on the lower face, 1 on the upper
  // face at m_zd_doh, and 2 at the distance stored in the entity.
  switch (m_nBaseLevelType) {
    case 0:
      m_doBaseLevel = 0.0;
      break;
    case 1:
      m_doBaseLevel = m_zd_doh;
      break;
    case 2:
      m_doBaseLevel = p.m_doBaseLevel_ToBottom;
      break;
    default:
      // Refused by the entries; the bottom face keeps the value defined meanwhile.
      m_doBaseLevel = 0.0;
      // A cut-count fault found earlier is kept, so the user gets that message first.
      if (m_nSettingsFault == 0) m_nSettingsFault = 2;
      break;
  }
  m_bClockWise = p.m_bClockWise;
  m_bClosed_Btm = m_bClosed_Top = m_bClosed = p.m_bClosed;
  m_ptStart = m_ptHead_Btm = p.m_ptStartLower;
  m_ptHead_Top = p.m_ptStartUpper;
  m_ptTail_Top = p.m_ptEndUpper;
  m_ptTail_Btm = p.m_ptEndLower;
  // Both start false, so a face counts as offset only once that is recorded; the constant taper
  // entry needs both to be true.
  m_bOffsetOk_Top = m_bOffsetOk_Btm = false;
  m_bSelect_BaseToTop = p.m_bSelect_BaseToTop;
  m_nRight_BaseToAnother = p.m_nRight_BaseToAnother;
}

// The lists hold bare pointers, so the elements have to be deleted here. An element may therefore
// sit in only one of these lists at a time, or it would be deleted twice.
CAcDbPath4AxisHelper::~CAcDbPath4AxisHelper() {
  DeleteList_Ent(m_listEntBtm);
  DeleteList_Ent(m_listEntTop);
  DeleteList_Ent(m_listEntBtm_OneTime);
  DeleteList_Ent(m_listEntBtm_OneTimeRest);
  DeleteList_Ent(m_listEntTop_OneTime);
  DeleteList_Ent(m_listEntTop_OneTimeRest);
  for (int i = 0; i < kMaxCuts; ++i) {
    DeleteList_Ent(m_listEntBtm_Cut[i]);
    DeleteList_Ent(m_listEntBtm_TaiJie[i]);
    DeleteList_Ent(m_listEntTop_Cut[i]);
    DeleteList_Ent(m_listEntTop_TaiJie[i]);
  }
  // The chain slots delete the track nodes they still hold.
}

// Each entry calls this before it touches the entity, so a refused path keeps its previous data.
bool CAcDbPath4AxisHelper::Check_Settings() const {
  if (m_nSettingsFault == 1) {
    AfxMessageBox(kTaperCutCountInvalid);
    return false;
  }
  if (m_nSettingsFault == 2) {
    AfxMessageBox(kTaperBaseLevelInvalid);
    return false;
  }
  return true;
}

namespace {
// Deletes the elements of a local list on every way out of an entry.
struct LocalEnts {
  CGeEnt2dList list{10};
  ~LocalEnts() { DeleteList_Ent(list); }
};
// The same for the copied sync lines, which the different-contour entry shifts and must free on
// its early returns too.
struct LocalSyncLines {
  CSyncLinePtrList list{10};
  ~LocalSyncLines() { DeleteList_SyncLine(list); }
};
}  // namespace

bool CAcDbPath4AxisHelper::Calc_Path_ConstTaper() {
  if (!Check_Settings()) return false;
  CAcDbPath4AxisNew* p = m_pPath;
  // The direction flags of a closed contour are set from the clockwise setting before the
  // conversion below reads them. An open contour keeps the flags it has.
  if (p->m_bClosed) CCurveHelper::SetCurveListDir(p->m_listCurve, p->m_listCurveDir, p->m_bClockWise);
  Set_CurveListZ(p->m_listCurve, p->m_doBaseLevel_ToBottom);
  LocalEnts base;
  if (!Trans_CurveToEnt(base.list, p->m_listCurve, p->m_listCurveDir)) return false;
  // Numbers are given before the offset, so that elements of the two faces can later be paired by
  // the base element they came from, even where one face lost some.
  Number_EntList(base.list);
  Store_PathStartData(base.list, p);
  Calc_TaperOffset_Const(base.list, m_listEntBtm, m_listEntTop);
  Trans_EntListToCurve(p->m_listCurveLower, p->m_listCurveLowerDir, 0.0, m_listEntBtm);
  Trans_EntListToCurve(p->m_listCurveUpper, p->m_listCurveUpperDir, m_zd_doh, m_listEntTop);
  Calc_PathNode_NumDiffer(m_listEntBtm, m_listEntTop, p->m_listNode);
  Calc_TrackPline_Const(base.list, m_listEntBtm, m_listEntTop, m_bOffsetOk_Btm && m_bOffsetOk_Top);
  if (!Build_Passes()) return false;
  Finish_Passes();
  return true;
}

// Unlike the constant taper entry, this one takes the curves' directions and heights as they stand
// and offsets by the records in m_listOffsetNode. The per-cut lists are then made from the two
// faces alone, without the base chain.
bool CAcDbPath4AxisHelper::Calc_Path_VariableTaper() {
  if (!Check_Settings()) return false;
  CAcDbPath4AxisNew* p = m_pPath;
  LocalEnts base;
  if (!Trans_CurveToEnt(base.list, p->m_listCurve, p->m_listCurveDir)) return false;
  Number_EntList(base.list);
  Store_PathStartData(base.list, p);
  Calc_TaperOffset_Variable(base.list, p->m_listOffsetNode, m_listEntBtm, m_listEntTop);
  Trans_EntListToCurve(p->m_listCurveLower, p->m_listCurveLowerDir, 0.0, m_listEntBtm);
  Trans_EntListToCurve(p->m_listCurveUpper, p->m_listCurveUpperDir, m_zd_doh, m_listEntTop);
  Calc_PathNode_NumDiffer(m_listEntBtm, m_listEntTop, p->m_listNode);
  Calc_TrackPline(m_listEntBtm, m_listEntTop);
  if (!Build_Passes()) return false;
  Finish_Passes();
  return true;
}

bool CAcDbPath4AxisHelper::Calc_Path_DifferentContour() {
  if (!Check_Settings()) return false;
  CAcDbPath4AxisNew* p = m_pPath;
  // Both faces share the lower start and end points while computing; MoveResultBy later shifts the
  // upper pair to where the upper contour is drawn.
  p->m_ptStartUpper = p->m_ptStartLower;
  p->m_ptEndUpper = p->m_ptEndLower;
  m_ptHead_Top = p->m_ptStartLower;
  m_ptTail_Top = p->m_ptEndLower;
  LocalSyncLines sync;
  // A copy is worked on because the shift below would otherwise move the entity's own sync lines.
  CCurveHelper::CopyList_SyncLine(p->m_listSyncLine, sync.list);
  CCurveHelper::Trans_CurveListToEnt(m_listEntBtm, p->m_listCurveLower, p->m_listCurveLowerDir);
  CCurveHelper::Trans_CurveListToEnt(m_listEntTop, p->m_listCurveUpper, p->m_listCurveUpperDir);
  if (m_listEntBtm.IsEmpty() || m_listEntTop.IsEmpty()) return false;
  const double rx = p->m_doDifferentContour_ReleaveTopX, ry = p->m_doDifferentContour_ReleaveTopY;
  const bool release = std::fabs(rx) > 0.0001 || std::fabs(ry) > 0.0001;
  // The upper contour is brought over the lower one for matching. With rx = 5, an upper point
  // drawn at x = 25 is handled at 20 and its result is moved back to 25 at the end.
  if (release) {
    CCurveHelper::MoveEntList(m_listEntTop, -rx, -ry, 0.0);
    CCurveHelper::MoveNodePoints(sync.list, -rx, -ry, false);
  }
  Match_BySyncLine(m_listEntBtm, m_listEntTop, sync.list);
  // Numbering waits until matching is done, so that elements at the same place in both chains get
  // the same number.
  Number_EntList(m_listEntBtm);
  Number_EntList(m_listEntTop);
  // Contours that still differ in their element counts give no path: the regeneration fails.
  if (!Calc_PathNode_NumDiffer(m_listEntBtm, m_listEntTop, p->m_listNode)) return false;
  Calc_TrackPline(m_listEntBtm, m_listEntTop);
  // The result is held back instead of returned at once: the start data and the move of the upper
  // face must happen even if the passes fail, or the nodes would stay at the shifted place.
  const bool passes = Build_Passes();
  // Start data of both faces; the upper one where the upper contour is drawn.
  CGeEnt2d* first = m_listEntBtm.GetHead();
  double x, y, tx, ty;
  first->UpdateTangents();
  first->GetStartPoint(x, y);
  first->GetStartTangent(tx, ty);
  p->m_ptArrowLower = AcGePoint3d(x, y, 0.0);
  p->m_vecArrowLower = AcGeVector3d(tx, ty, 0.0);
  first = m_listEntTop.GetHead();
  first->UpdateTangents();
  first->GetStartPoint(x, y);
  first->GetStartTangent(tx, ty);
  // The chain is still in its shifted position, so the shift is added back to the point. The
  // tangent needs no correction, as a translation does not turn it.
  p->m_ptArrowUpper = AcGePoint3d(x + rx, y + ry, m_zd_doh);
  p->m_vecArrowUpper = AcGeVector3d(tx, ty, 0.0);
  // The results of the upper face go back to where it is drawn.
  MoveResultBy(p, rx, ry);
  if (!passes) return false;
  Finish_Passes();
  return true;
}

void CAcDbPath4AxisHelper::MoveCurveBy(AcDbCurve* curve, double dx, double dy) {
  if (curve == nullptr) return;
  // The test is for the exact class, so a curve of a class derived from these stays in place as
  // well.
  if (curve->isA() == AcDbLine::desc() || curve->isA() == AcDbArc::desc()) CCurveHelper::MoveCurve(curve, dx, dy, 0.0);
}

void CAcDbPath4AxisHelper::MoveResultBy(CAcDbPath4AxisNew* p, double dx, double dy) {
  // Rounding residue is cleared before the shift is added: 3e-7 becomes 0 and, moved by 5, gives
  // exactly 5. The shift accumulates, so this must run once per regeneration.
  for (AcGePoint2d* pt : {&p->m_ptStartLower, &p->m_ptStartUpper, &p->m_ptEndLower, &p->m_ptEndUpper}) {
    if (std::fabs(pt->x) < 1e-6) pt->x = 0.0;
    if (std::fabs(pt->y) < 1e-6) pt->y = 0.0;
  }
  p->m_ptStartUpper.x += dx;
  p->m_ptStartUpper.y += dy;
  p->m_ptEndUpper.x += dx;
  p->m_ptEndUpper.y += dy;
  for (POSITION pos = p->m_listNode.GetHeadPosition(); pos != nullptr;) {
    CAcDbPath4AxisNode* n = p->m_listNode.GetNext(pos);
    n->m_ptUpper.x += dx;
    n->m_ptUpper.y += dy;
  }
  for (POSITION pos = p->m_listTrack.GetHeadPosition(); pos != nullptr;) {
    CAcDbTrack4Axis* track = p->m_listTrack.GetNext(pos);
    // The two zeros keep the lower side of the pass where it is.
    if (track != nullptr) track->MoveBy(dx, dy, 0.0, 0.0);
  }
}

bool CAcDbPath4AxisHelper::Build_Passes() {
  CAcDbPath4AxisNew* p = m_pPath;
  if (m_nPathType != kTaperDifferentContour) {
    bool closed = false;
    if (!IsCurveChainClosed(closed, p->m_listCurve, p->m_listCurveDir)) return false;
    m_bClosed = closed;
    m_bClosed_Btm = m_bClosed_Top = m_bClosed;
    // Read again because the constructor took its copies before the entry's steps ran.
    m_ptStart = m_ptHead_Btm = p->m_ptStartLower;
    m_ptHead_Top = p->m_ptStartUpper;
    m_ptTail_Btm = p->m_ptEndLower;
    m_ptTail_Top = p->m_ptEndUpper;
  } else {
    bool closedBtm = false, closedTop = false;
    if (!IsCurveChainClosed(closedBtm, p->m_listCurveLower, p->m_listCurveLowerDir)) return false;
    if (!IsCurveChainClosed(closedTop, p->m_listCurveUpper, p->m_listCurveUpperDir)) return false;
    // A closed contour cannot be paired with an open one, so no passes are made.
    if (closedBtm != closedTop) return false;
    m_bClosed_Btm = m_bClosed_Top = closedBtm;
  }
  // A face whose offset lost elements (the floor of a slot exactly as wide as the wire's path)
  // waits where it lost them while the other face goes along its elements of those numbers: the
  // faces stay paired by element number, of one contour or of two numbered alike. Each part of a
  // run split at the step point meets the other part's elements at the split (and round a closed
  // contour at its start): a fan there stands on their lines.
  const int byAngle = m_bOneAngleFaces ? CompensationSide() : 0;
  // The calls below append to these lists, so points left from an earlier build would be mixed in.
  for (std::vector<AcGePoint2d>& stops : m_fanStops) stops.clear();
  // The last index is included, as m_GY_nTimes names the last cut. Main and step part swap roles
  // between the two calls, each being the other's neighbour at the split, and both add to the same
  // cut's stops.
  for (int i = 0; i <= m_GY_nTimes; ++i) {
    Calc_TrackNodeFromEntList(m_listEntBtm_Cut[i], m_listEntTop_Cut[i], m_zd_doh, m_oCutMain[i].m_listTrackNode, true,
                              byAngle, &m_fanStops[i], &m_listEntBtm_TaiJie[i], &m_listEntTop_TaiJie[i]);
    Calc_TrackNodeFromEntList(m_listEntBtm_TaiJie[i], m_listEntTop_TaiJie[i], m_zd_doh,
                              m_oCutTaiJie[i].m_listTrackNode, true, byAngle, &m_fanStops[i], &m_listEntBtm_Cut[i],
                              &m_listEntTop_Cut[i]);
  }
  // The one-time step uses the extra place after the seven cuts, so its stops do not mix with
  // those of a cut.
  if (m_GY_bTaiJieOneTime)
    Calc_TrackNodeFromEntList(m_listEntBtm_OneTime, m_listEntTop_OneTime, m_zd_doh, m_oTaiJieOneTime.m_listTrackNode,
                              true, byAngle, &m_fanStops[kMaxCuts], &m_listEntBtm_OneTimeRest,
                              &m_listEntTop_OneTimeRest);
  // Needs the nodes of every slot and must come before the pass builders, which take their points
  // from those nodes.
  Bridge_NarrowMouths();
  return m_GY_bIsNeiKong ? Calc_Track4Axis_NeiKong() : Calc_Track4Axis_WaiXing();
}

// Called only after Build_Passes succeeded. The different-contour entry also moves the upper face
// back first, so the attached tracks and pause nodes are derived from passes at their drawn
// position.
void CAcDbPath4AxisHelper::Finish_Passes() {
  Calc_AttachedTracks();
  // The pause nodes are derived anew from the passes of this regeneration.
  Clear_TaperPauseNodes(m_pPath);
  Calc_TaperPauseNodes(&m_pPath->m_listTrack, m_pPath);
}
