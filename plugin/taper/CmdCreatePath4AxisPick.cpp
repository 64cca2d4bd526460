// Contour acquisition of the three taper kinds: picks, threading point, the two contours as
// multi-lines cut at corresponding sync points, and the paired contour nodes.
#include <cmath>
#include <string>
#include <utility>

#include "platform/cad/AcDbArcCircle.h"
#include "platform/cad/AcDbLine.h"
#include "platform/cad/AcDbPolyline.h"
#include "platform/cad/ResBuf.h"
#include "platform/cad/ed/EdInput.h"
#include "platform/cad/ed/EdSelect.h"
#include "platform/cad/ed/EdSysVar.h"
#include "platform/mfc/ui/Dialog.h"
#include "plugin/core/CutTimeParam.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/geometry/GeArc2d.h"
#include "plugin/geometry/GeLine2d.h"
#include "plugin/taper/CmdCreatePath4Axis.h"
#include "plugin/taper/TaperDerived.h"
#include "plugin/taper/TaperNodeGenerator.h"
#include "plugin/taper/TaperVariable.h"
#include "plugin/trackgen/PathHelper3.h"

namespace {

// Turns picked contours into a list of paired upper and lower nodes. For two faces the data runs
// from path to multi-line, is cut at the sync points where their counts allow it, and is then
// paired by Calc_PathNode; the upper or lower face may also be derived from one picked path by an
// offset. The variable and constant tapers work from the lower multi-line alone. The members carry
// all state between the steps, so start and end points must be stored before Calc_PathNode, which
// subtracts the starts and then zeroes them.
AcGePoint2d Xy(const AcGePoint3d& p) { return AcGePoint2d(p.x, p.y); }


// Both arguments must already be known to be arcs, because the casts are unchecked. The order
// counts: the end of a is held against the start of b, and both must turn the same way.
bool Is_SameCircle(CGeEnt2d* a, CGeEnt2d* b) {
  CGeArc2d* x = static_cast<CGeArc2d*>(a);
  CGeArc2d* y = static_cast<CGeArc2d*>(b);
  return std::fabs(x->m_dRadius - y->m_dRadius) <= 0.0005 && x->m_ptCenter.distanceTo(y->m_ptCenter) <= 0.0005 &&
         trackgen::EndPt(a).distanceTo(trackgen::StartPt(b)) <= 0.0005 && x->m_bDir == y->m_bDir;
}

// Once the joint fits, the straight distance from the start of a to the end of b is compared with
// the summed lengths. Pieces of 3 and 4 in line give 7 against 7; at a right angle they give 5
// against 7 and are refused.
bool Is_SameLine(CGeEnt2d* a, CGeEnt2d* b) {
  if (trackgen::EndPt(a).distanceTo(trackgen::StartPt(b)) > 0.0005) return false;
  return std::fabs(trackgen::StartPt(a).distanceTo(trackgen::EndPt(b)) - (a->GetLength() + b->GetLength())) <= 0.0005;
}

// Accepts a chain of at least two arcs in which each continues the one before and the tail meets
// the head. A list with one entity is refused whatever its shape.
bool Is_FullCircle(CGeEnt2dList& list) {
  if (list.GetCount() < 2) return false;
  CGeEnt2d* prev = nullptr;
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    CGeEnt2d* e = list.GetNext(pos);
    if (e->m_nType != GE_KIND_ARC) return false;
    if (prev != nullptr && !Is_SameCircle(prev, e)) return false;
    prev = e;
  }
  return trackgen::StartPt(list.GetHead()).distanceTo(trackgen::EndPt(list.GetTail())) <= 0.0005;
}

// The threading and exit points of a path, in the plane.
AcGePoint2d StartPoint(const CAcDbPath* p) { return Xy(p->m_ptStart); }
AcGePoint2d EndPoint(const CAcDbPath* p) { return Xy(p->m_ptEnd); }

}  // namespace

// Asks until a path is picked and returns nullptr only on cancel. The path comes back highlighted
// and still open for read, so both states last beyond this call.
CAcDbPath* CCmdCreatePath4Axis::Pick_Path(const char* prompt) {
  acutPrintf("\n%s", prompt);
  resbuf* filter = acutBuildList(RTDXF0, "VOSKPATH", 0);
  CAcDbPath* picked = nullptr;
  for (;;) {
    ads_name ss;
    const int rc = acedSSGet(":S", nullptr, nullptr, filter, ss);
    if (rc == RTCAN) break;
    if (rc != RTNORM) continue;
    ads_name ent;
    AcDbObjectId id;
    const bool named = acedSSName(ss, 0, ent) == RTNORM && acdbGetObjectId(id, ent) == Acad::eOk;
    // Freed before the result is tested, so that a failed try does not keep a selection set when
    // the loop asks again.
    acedSSFree(ss);
    AcDbEntity* e = nullptr;
    if (!named || acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk || e == nullptr) continue;
    // Compares the exact class; an object of a derived class is closed below and the question is
    // repeated.
    if (e->isA() == CAcDbPath::desc()) {
      picked = static_cast<CAcDbPath*>(e);
      picked->highlight();
      break;
    }
    e->close();
  }
  acutRelRb(filter);
  return picked;
}

// Adds the world position of the UCS origin: with the origin at (10, 5), the point (2, 3) becomes
// (12, 8). Only the shift is applied, so the result is a world point when the UCS axes run
// parallel to the world axes.
void CCmdCreatePath4Axis::Trans_UcsOffset(double& x, double& y) {
  const ads_point zero = {0.0, 0.0, 0.0};
  ads_point origin = {0.0, 0.0, 0.0};
  // The final 0 transforms a point; as a displacement, the zero vector would stay zero and the
  // origin would be lost.
  acdbUcs2Wcs(zero, origin, 0);
  if (std::fabs(origin[0]) <= 0.001 && std::fabs(origin[1]) <= 0.001) return;
  x += origin[0];
  y += origin[1];
}

// A cancel returns before any member is written, so an earlier threading point and lead-in contour
// stay as they were.
bool CCmdCreatePath4Axis::Ask_NewStartPoint() {
  double x = 0.0, y = 0.0;
  if (!GetUcsPoint(x, y, g_pLangStrings->m_strPromptNewThreadPoint)) return false;
  m_ptNewStart = AcGePoint2d(x, y);
  Keep_LeadInContour();
  return true;
}

// The record is reset first, so that nothing from an earlier path remains when there is no lower
// path.
void CCmdCreatePath4Axis::Keep_LeadInContour() {
  m_leadInContour = LeadInContour{};
  if (m_pPathBtm == nullptr) return;
  m_ptLeadInOrigin = AcGePoint2d(m_pPathBtm->m_ptStart.x, m_pPathBtm->m_ptStart.y);
  CAcDbPathHelper3 helper(m_pPathBtm);
  helper.Get_LeadInContour(m_leadInContour);
}

// Repeats until a point or a cancel arrives. On cancel x and y keep the caller's values.
bool CCmdCreatePath4Axis::GetUcsPoint(double& x, double& y, const char* prompt) {
  // The question comes after the faces' selection, whose last line ("1 found") it must not join.
  const std::string asked = prompt && prompt[0] == '\n' ? std::string(prompt) : std::string("\n") + (prompt ? prompt : "");
  for (;;) {
    ads_point p = {0.0, 0.0, 0.0};
    const int rc = acedGetPoint(nullptr, asked.c_str(), p);
    if (rc == RTCAN) return false;
    if (rc != RTNORM) continue;
    x = p[0];
    y = p[1];
    Trans_UcsOffset(x, y);
    resbuf last{};
    // Reading the variable first fills in the buffer's type and z, so that only x and y have to be
    // replaced before it is written back.
    if (acedGetVar("LASTPOINT", &last) == RTNORM) {
      last.resval.rpoint[0] = x;
      last.resval.rpoint[1] = y;
      acedSetVar("LASTPOINT", &last);
    }
    return true;
  }
}

// Adds a joint only where the geometry changes; pieces of one line or one circle are passed over,
// so faces split differently can still yield equal counts. The outer ends of the list add nothing:
// a square of four lines starting at a corner gives 3 points. A neighbour of kind 0 also
// suppresses the point.
void CCmdCreatePath4Axis::Collect_BreakPts(CGeEnt2dList& list, CArray<AcGePoint3d, const AcGePoint3d&>& out) {
  CGeEnt2d* prev = nullptr;
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    CGeEnt2d* e = list.GetNext(pos);
    if (prev != nullptr && prev->m_nType != 0 && e->m_nType != 0) {
      const bool lines = prev->m_nType == GE_KIND_LINE && e->m_nType == GE_KIND_LINE && Is_SameLine(prev, e);
      const bool arcs = prev->m_nType == GE_KIND_ARC && e->m_nType == GE_KIND_ARC && Is_SameCircle(prev, e);
      if (!lines && !arcs) {
        const AcGePoint2d p = trackgen::EndPt(prev);
        out.Add(AcGePoint3d(p.x, p.y, 0.0));
      }
    }
    prev = e;
  }
}

void CCmdCreatePath4Axis::Collect_CurveEndPts() {
  CAcDbPath* paths[2] = {m_pPathTop, m_pPathBtm};
  CArray<AcGePoint3d, const AcGePoint3d&>* arrays[2] = {&m_arrSyncTop, &m_arrSyncBtm};
  for (int s = 0; s < 2; ++s) {
    if (paths[s] == nullptr) continue;
    int k = 0;
    for (POSITION pos = paths[s]->m_listCurve.GetHeadPosition(); pos; ++k) {
      AcDbCurve* c = paths[s]->m_listCurve.GetNext(pos);
      // A curve without an entry in the direction array counts as running forward.
      const bool forward = k < paths[s]->m_arDirection.GetSize() ? paths[s]->m_arDirection[k] : true;
      Append_CurveVertices(c, *arrays[s], forward);
    }
    // Drops the last point of the whole array, so 5 points become 4; a single point is kept.
    if (arrays[s]->GetSize() > 1) arrays[s]->RemoveAt(arrays[s]->GetSize() - 1);
  }
}

// Fills the sync arrays in one of three ways: full circles on both faces, curve ends for splines
// with unequal entity counts, or geometric breaks otherwise. It returns false only when the user
// declines the warning about opposite circle directions.
bool CCmdCreatePath4Axis::Match_DifferentContour() {
  CAcDbPathHelper3 top(m_pPathTop), btm(m_pPathBtm);
  const bool splineTop = top.Trans_PathToEntList() == 1;
  const bool splineBtm = btm.Trans_PathToEntList() == 1;
  CGeEnt2dList lt, lb;
  top.CopyEntList(lt);
  btm.CopyEntList(lb);
  bool ok = true;
  if (Is_FullCircle(lt) && Is_FullCircle(lb)) {
    if (m_pPathTop->Check_Contour() != m_pPathBtm->Check_Contour() &&
        AfxMessageBox("上下两圆的轨迹方向不一致，加工出来的不是正常圆锥，是否要继续?", MB_YESNO | MB_ICONINFORMATION) != IDYES)
      ok = false;
    if (ok && m_arrSyncTop.GetSize() == m_arrSyncBtm.GetSize()) {
      // With m_bCircleSyncTopOnly set, sizes 0 and 0 become 1 and 0. Cut_AtMatchedSyncPoints
      // refuses such a pair, while Cut_AtAutoSyncPoints leaves it uncut under m_bCutSyncEqualOnly.
      if (!m_pPolicy->m_bCircleSyncTopOnly) m_arrSyncBtm.Add(AcGePoint3d(0.0, 0.0, 0.0));
      m_arrSyncTop.Add(AcGePoint3d(0.0, 0.0, 0.0));
    }
  } else if (m_pPolicy->m_bSplineCurveEnds && (splineTop || splineBtm) && lt.GetCount() != lb.GetCount()) {
    Collect_CurveEndPts();
  } else {
    Collect_BreakPts(lt, m_arrSyncTop);
    Collect_BreakPts(lb, m_arrSyncBtm);
  }
  // The refusal is carried in ok instead of returning early, so that both entity lists are cleared
  // in that case too.
  DeleteList_Ent(lt);
  DeleteList_Ent(lb);
  return ok;
}

void CCmdCreatePath4Axis::CutListsAtSyncPoints(bool ownVertices) {
  // The two lists are cut independently of each other, each at its points in turn.
  Split_MLineListInOrder(m_listMLineTop, m_arrSyncTop, ownVertices);
  Split_MLineListInOrder(m_listMLineBtm, m_arrSyncBtm, ownVertices);
}

// The counts are compared before either list is touched, so a refusal leaves both multi-lines
// uncut.
bool CCmdCreatePath4Axis::Cut_AtMatchedSyncPoints() {
  if (m_arrSyncTop.GetSize() != m_arrSyncBtm.GetSize()) {
    AfxMessageBox("段数不相等, 禁止生成轨迹!", MB_OK);
    return false;
  }
  CutListsAtSyncPoints();
  return true;
}

// Under m_bCutSyncEqualOnly unequal counts are no error: 3 points against 4 leave the lists uncut
// and the result is true. Without it, a nonzero match type skips the cut, and zero makes unequal
// counts a failure.
bool CCmdCreatePath4Axis::Cut_AtAutoSyncPoints() {
  if (!m_pPolicy->m_bCutSyncEqualOnly) return m_nDifferentCounter_MatchType != 0 || Cut_AtMatchedSyncPoints();
  if (m_arrSyncTop.GetSize() == m_arrSyncBtm.GetSize()) CutListsAtSyncPoints();
  return true;
}

// Pairs the two lists, then makes each face relative to its own threading point: an upper node at
// (12, 7) with the start at (10, 5) becomes (2, 2). If pairing fails, the start and end points
// stay unshifted.
bool CCmdCreatePath4Axis::Calc_PathNode() {
  const bool record = m_pPolicy->m_bRecordParams;
  m_fans.clear();
  // The taper angle's faces are moved copies of each other: their arcs are concentric.
  if (!Calc_PathNodeLists(m_listNode, m_listMLineTop, m_listMLineBtm, record ? &m_listParam : nullptr,
                          record ? &m_listParamCount : nullptr, m_n4AxisType == 1 ? m_nOffsetType : 0, &m_fans))
    return false;
  for (POSITION pos = m_listNode.GetHeadPosition(); pos;) {
    CAcDbPath4AxisNode* n = m_listNode.GetNext(pos);
    const AcGePoint2d up = n->m_ptUpper, low = n->m_ptLower;
    n->m_ptUpper = AcGePoint2d(up.x - m_ptStartTop.x, up.y - m_ptStartTop.y);
    n->m_ptLower = AcGePoint2d(low.x - m_ptStartBtm.x, low.y - m_ptStartBtm.y);
  }
  // The ends must be shifted before the starts are zeroed below, or they would keep their absolute
  // position.
  m_ptEndTop = AcGePoint2d(m_ptEndTop.x - m_ptStartTop.x, m_ptEndTop.y - m_ptStartTop.y);
  m_ptEndBtm = AcGePoint2d(m_ptEndBtm.x - m_ptStartBtm.x, m_ptEndBtm.y - m_ptStartBtm.y);
  m_ptStartTop = m_ptStartBtm = AcGePoint2d(0.0, 0.0);
  return true;
}

bool CCmdCreatePath4Axis::Create_DifferentContour() {
  m_pPathTop = Pick_Path(g_pLangStrings->m_strPromptSelectTopPath);
  if (m_pPathTop == nullptr) return false;
  m_pPathBtm = Pick_Path(g_pLangStrings->m_strPromptSelectBottomPath2);
  if (m_pPathBtm == nullptr) return false;
  m_bIsClosed = m_pPathBtm->IsContourClosed() != FALSE;
  m_bIsClockwise = m_pPathBtm->Check_Contour();
  if (!Ask_NewStartPoint()) return false;
  m_ptStartTop = StartPoint(m_pPathTop);
  m_ptEndTop = EndPoint(m_pPathTop);
  m_ptStartBtm = StartPoint(m_pPathBtm);
  m_ptEndBtm = EndPoint(m_pPathBtm);
  if (!Trans_PathToMLine(m_listMLineTop, m_pPathTop) || !Trans_PathToMLine(m_listMLineBtm, m_pPathBtm)) return false;
  // Sync points are derived only when the top path brings none of its own. A nonzero
  // m_zd_is4AxisErr still lets them be collected but skips the cut and its count check.
  if (m_pPathTop->m_arSynPoint.GetSize() == 0) {
    if (!Match_DifferentContour()) return false;
    if (g_pVFParam->m_zd_is4AxisErr == 0 && !Cut_AtAutoSyncPoints()) return false;
  }
  return Calc_PathNode();
}

bool CCmdCreatePath4Axis::Create_ByTaperAngle() {
  if (m_pPolicy->m_bTaperAngleFromWorkPath) {
    // No pick and no new threading point: the work copy as it stands.
    m_pPathTop = nullptr;
    m_pPathBtm = m_pWorkPath;
    if (m_pWorkPath == nullptr) return false;
    m_ptNewStart = StartPoint(m_pWorkPath);
    const bool ok = Calc_ByTaperAngleContours(m_pWorkPath, true);
    m_pWorkPath->unhighlight();
    m_pWorkPath->close();
    // The work path has just been closed, so neither member may go on pointing at it.
    m_pPathTop = m_pPathBtm = nullptr;
    return ok;
  }
  m_pPathTop = nullptr;
  m_pPathBtm = Pick_Path(g_pGlobalParam->m_dwOemSkin == 2 ? "" : (LPCTSTR)g_pLangStrings->m_strPromptSelectBottomPath);
  if (m_pPathBtm == nullptr) return false;
  CAcDbPath* picked = m_pPathBtm;
  // Shared by the cancelled and the normal way out, so that the picked path is unhighlighted and
  // closed in both.
  auto release = [picked]() {
    picked->unhighlight();
    picked->close();
  };
  if (!Ask_NewStartPoint()) {
    release();
    return false;
  }
  const bool ok = Calc_ByTaperAngleContours(picked);
  release();
  return ok;
}

// Settles the signs of angle and height before the offset is built. With m_bTaperRunFlag 1 and a
// nonzero contour direction an angle of -3 becomes 3; with flag 2 it becomes -3. Flag 0 leaves
// both values as entered.
bool CCmdCreatePath4Axis::Calc_ByTaperAngleContours(CAcDbPath* picked, bool byTaperOffset) {
  m_ptStartTop = m_ptStartBtm = StartPoint(picked);
  m_ptEndTop = m_ptEndBtm = EndPoint(picked);
  const int cw = picked->Check_Contour();
  // A negative height makes the picked contour the top face. This must be decided before the
  // height's sign is rebuilt from the flag below.
  if (g_pGlobalParam->m_dwOemSkin != 2) m_nTopIsBaseLevel = m_doh < 0.0 ? 1 : 0;
  const int cone = g_pVFParam->m_bTaperRunFlag;
  if (cone == 1) m_doAngle = cw ? std::fabs(m_doAngle) : -std::fabs(m_doAngle);
  if (cone == 2) m_doAngle = cw ? -std::fabs(m_doAngle) : std::fabs(m_doAngle);
  if (cone != 0) m_doh = m_nTopIsBaseLevel == 1 ? -std::fabs(m_doh) : std::fabs(m_doh);
  return Calc_ByTaperAngleDerived(picked, cw, byTaperOffset);
}

bool CCmdCreatePath4Axis::Calc_ByTaperAngleDerived(CAcDbPath* picked, int cw, bool byTaperOffset) {
  m_bIsClosed = picked->IsContourClosed() != FALSE;
  m_bIsClockwise = cw;
  CTaperOffsetSettings s;
  s.m_doh = m_doh;
  s.m_doAngle = m_doAngle;
  s.m_nAngleOrRadius = m_nAngleOrRadius;
  s.m_bIsClosed = m_bIsClosed;
  if (byTaperOffset) {
    CAcDbPath* slot = nullptr;
    CTaperNodeGenerator(*this).Create_TaperOffsetContour(picked, slot, m_doh, m_doAngle);
  } else {
    Calc_TaperOffsetPath(picked, m_oPathWork, s);
  }
  CAcDbPath* top = &m_oPathWork;
  CAcDbPath* btm = picked;
  // The picked contour is the lower face and the derived one the upper, unless the base level is
  // the top.
  if (m_nTopIsBaseLevel == 1) std::swap(top, btm);
  // The offset above needs the signed height; from here on only its size is used, so this must not
  // move up.
  m_doh = std::fabs(m_doh);
  if (!Trans_PathToMLine(m_listMLineTop, top) || !Trans_PathToMLine(m_listMLineBtm, btm)) return false;
  if (top->m_arSynPoint.GetSize() == 0) {
    // Collect_CurveEndPts reads its two paths from the members, so they are lent the ordered faces
    // for that call and restored afterwards.
    CAcDbPath* savedTop = m_pPathTop;
    CAcDbPath* savedBtm = m_pPathBtm;
    m_pPathTop = top;
    m_pPathBtm = btm;
    Collect_CurveEndPts();
    m_pPathTop = savedTop;
    m_pPathBtm = savedBtm;
    // The points are each contour's own vertices in order: a derived contour whose walls passed
    // each other runs back over itself, and a vertex cuts the part that follows the last cut.
    if (m_arrSyncTop.GetSize() == m_arrSyncBtm.GetSize() && m_arrSyncTop.GetSize() > 1) CutListsAtSyncPoints(true);
  }
  return Calc_PathNode();
}

bool CCmdCreatePath4Axis::Create_VariableTaper() {
  m_pPathTop = nullptr;
  m_pPathBtm = Pick_Path(g_pLangStrings->m_strPromptSelectBottomPath);
  if (m_pPathBtm == nullptr) return false;
  if (!Ask_NewStartPoint()) return false;
  return Calc_VariableTaperContour(m_pPathBtm);
}

// Only the lower contour exists here, so both faces start from the same points and the nodes are
// computed from the first multi-line alone. An empty list is refused before its head is read.
bool CCmdCreatePath4Axis::Calc_VariableTaperContour(CAcDbPath* path) {
  m_ptStartTop = m_ptStartBtm = StartPoint(path);
  m_ptEndTop = m_ptEndBtm = EndPoint(path);
  m_bIsClosed = path->IsContourClosed() != FALSE;
  m_bIsClockwise = path->Check_Contour();
  if (!Trans_PathToMLine(m_listMLineBtm, path, false)) return false;
  if (m_listMLineBtm.IsEmpty()) return false;
  return Calc_NodeVariableTaper(m_listNode, *m_listMLineBtm.GetHead(), *path, m_doh);
}

// Relies on the lower multi-line having been filled beforehand and reads only its first entry; an
// empty list returns false.
bool CCmdCreatePath4Axis::Calc_PathNode_ConstTaper() {
  if (m_listMLineBtm.IsEmpty()) return false;
  return Calc_NodeConstTaper(m_listNode, *m_listMLineBtm.GetHead(), m_doAngle, m_doh);
}
