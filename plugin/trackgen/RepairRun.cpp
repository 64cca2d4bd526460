// The repair run: a path with repair sections is cut into normal segments and repair sections,
// each pass of the contour over its normal segments, each repair section with the passes of its
// own node; the tracks then follow the contour segment by segment.
#include <cmath>

#include "plugin/curvetools/CurveHelper.h"
#include "plugin/trackgen/EntListUtils.h"
#include "plugin/trackgen/PathHelper3.h"

using namespace trackgen;

bool CAcDbPathHelper3::Calc_TrackWithRepaire() {
  CAcDbPath* path = m_pPath;
  // A repaired path keeps no other kind of node.
  if (path->m_nWireChangeCount > 0) path->DeleteWireChangeNodes();
  if (path->m_nClearAngleCount > 0) path->DeleteClearAngleNodes();
  if (path->m_nTimeWaitCount > 0) {
    path->DeleteTimeWaitNodes();
    path->m_nTimeWaitCount = 0;
  }
  if (path->m_nGraftCount > 0) path->DeleteGraftNodes();
  if (!path->m_listPause.IsEmpty()) path->DeletePauseNodes();
  FreeEntLists();
  Free_RepaireLists();
  // Closure and winding of the path's own curves.
  m_bClosed = CCurveHelper::CurveListIsClosed(path->m_listCurve, path->m_arDirection);
  path->m_bHeadFlag = m_bClosed;
  if (m_bClosed && path->m_nNewPathType != 0)
    CCurveHelper::SetCurveListDir_Array(path->m_listCurve, path->m_arDirection, path->m_bClockWise);
  // The numbered contour.
  Trans_PathToEntList();
  NumberEntList(m_listEnt);
  if (std::fabs(m_doZoomOffset) > 0.005) Calc_ZoomOffset();
  // The tab position.
  CGeEnt2d* splitEnt = nullptr;
  int splitId = 10000;
  double lengthBefore = 1.0, fraction = 1.0;
  if (!Split_TaiJieAtPos(splitEnt, splitId, lengthBefore, fraction)) return false;
  // Segments and sections; a table that does not fit leaves no tracks behind.
  if (!Calc_RepaireSegments(splitEnt, splitId, lengthBefore, fraction)) {
    path->DeleteTracks();
    return false;
  }
  Calc_RepaireTracks();
  // No segment was found on the contour: nothing was cut.
  if (path->m_listTrack.IsEmpty()) return false;
  Mark_TrackBeforeDryRun(path->m_listTrack);
  Collect_PauseNodes(path->m_listTrack, path);
  if (m_nRepaire0 >= 0)
    Set_PathArrow(m_arrRepaireFlag[0] ? m_listRepaireCut[0] : m_listRepaireNormal[0], path->m_ptArrow,
                  path->m_vecArrow);
  return true;
}

bool CAcDbPathHelper3::Calc_ValidPasses(bool absolute, int& side) {
  m_nTimesValid = -1;
  if (m_nTimes < 0 || m_nTimes > 6) return false;
  auto offset = [&](int i) {
    const double v = m_oTrackParam[i].m_doOffset;
    return absolute ? std::fabs(v) : v;
  };
  // Offsets fall strictly from pass to pass; one of almost nothing ends the passes.
  for (int i = 0; i <= m_nTimes; ++i) {
    if (std::fabs(offset(i)) < 0.002) m_nTimes = i;
    if (i > 0 && offset(i) >= offset(i - 1)) {
      m_nTimes = i - 1;
      break;
    }
  }
  for (int i = 1; i <= m_nTimes; ++i) {
    if (offset(i - 1) - offset(i) < 0.002) {
      m_nTimes = i - 1;
      break;
    }
  }
  m_nTimesValid = m_nTimes;
  switch (m_nOffsetType) {
    case 0: side = 0; return true;
    case 1: side = -1; return true;
    case 2: side = 1; return true;
    default: return false;
  }
}

bool CAcDbPathHelper3::Calc_RepaireSegments(CGeEnt2d* splitEnt, int splitId, double lengthBefore, double fraction) {
  int side = 0;
  if (!Calc_ValidPasses(false, side)) return false;
  // Each pass: the offset contour without its tab, cut at every repair node.
  for (int p = 0; p <= m_nTimesValid; ++p) {
    const double d = m_oTrackParam[p].m_doOffset;
    CGeEnt2dList work;
    CloneEntList(m_listEnt, work);
    OffsetEntList(work, d, side);
    Split_PassAtPos(work, m_listPass[p], m_listPassTaiJie[p], splitEnt, splitId, lengthBefore, fraction, d, side);
    FreeList_Ent(work);
    MoveEntList(m_listPass[p], m_listRepaireNormal[p][0]);
    if (!Split_RepairePass(p, true)) return false;
  }
  // The one-pass tab.
  if (m_bTaiJieOneTime) {
    const double d = m_doOffsetOfTaiJie + m_doOffset;
    CGeEnt2dList work, mainPart;
    CloneEntList(m_listEnt, work);
    OffsetEntList(work, d, side);
    Split_PassAtPos(work, mainPart, m_listTaiJieOnce, splitEnt, splitId, lengthBefore, fraction, d, side);
    FreeList_Ent(mainPart);
    FreeList_Ent(work);
  }
  // The repair sections again, at the offsets of each node's own passes.
  int n = 0;
  for (POSITION pos = m_pPath->m_listRepaire.GetHeadPosition(); pos; ++n) {
    const CNode_Repaire* node = m_pPath->m_listRepaire.GetNext(pos);
    if (node == nullptr) continue;
    if (n >= kRepaireCuts || node->m_nLastPass < 0 || node->m_nLastPass >= kPasses) return false;
    double offsets[kPasses] = {0};
    Calc_RepaireOffsets(node, offsets);
    for (int i = 0; i <= node->m_nLastPass; ++i) {
      CGeEnt2dList work;
      CloneEntList(m_listEnt, work);
      OffsetEntList(work, offsets[i], side);
      if (!CCurveHelper::GetPartByPos(work, node->m_nStartEntId, node->m_doStartParam, node->m_nEndEntId,
                                      node->m_doEndParam, m_listRepaireCut[i][n]))
        FreeList_Ent(work);
    }
  }
  return true;
}

void CAcDbPathHelper3::Calc_RepaireOffsets(const CNode_Repaire* node, double offsets[kPasses]) const {
  const int last = node->m_nLastPass < kPasses ? node->m_nLastPass : kPasses - 1;
  for (int i = 0; i <= last; ++i) {
    double sum = m_doOffset;
    for (int j = i; j <= last; ++j) sum += node->m_oTrackParam[j].m_doOffset;
    offsets[i] = sum;
  }
}

bool CAcDbPathHelper3::Split_RepairePass(int pass, bool freeCuts) {
  m_nRepaire0 = m_nRepaire1 = m_nRepaire2 = -1;
  if (pass < 0 || pass >= kPasses) return false;
  auto entry = [&](CGeEnt2dList* list, int flag) {
    if (m_nRepaire0 + 1 >= kRepaireEntries) return false;
    ++m_nRepaire0;
    m_arrRepaire[m_nRepaire0] = list;
    m_arrRepaireFlag[m_nRepaire0] = flag;
    return true;
  };
  bool ok = true;
  int k = 0;
  CRepaireNodeList& nodes = m_pPath->m_listRepaire;
  for (POSITION pos = nodes.GetHeadPosition(); pos && ok;) {
    const CNode_Repaire* node = nodes.GetNext(pos);
    if (node == nullptr) continue;
    const bool last = pos == nullptr;
    // The fixed room: a section more (and the normal segment after it) must fit.
    if (m_nRepaire2 + 1 >= kRepaireCuts || k + 1 >= kRepaireNormals) {
      ok = false;
      break;
    }
    CGeEnt2dList& cur = m_listRepaireNormal[pass][k];
    CGeEnt2dList before, section, after;
    const int code = CCurveHelper::SplitByPos(cur, node->m_nStartEntId, node->m_doStartParam, node->m_nEndEntId,
                                              node->m_doEndParam, before, section, after);
    if (code == 0) break;
    CGeEnt2dList& cut = m_listRepaireCut[pass][++m_nRepaire2];
    MoveEntList(section, cut);
    bool stop = false;
    switch (code) {
      case 1:
        MoveEntList(before, cur);
        MoveEntList(after, cur);
        ok = entry(&cut, 1) && (!last || entry(&cur, 0));
        break;
      case 2: {
        CGeEnt2dList& next = m_listRepaireNormal[pass][k + 1];
        MoveEntList(before, cur);
        MoveEntList(after, next);
        ok = entry(&cur, 0) && entry(&cut, 1) && (!last || entry(&next, 0));
        ++k;
        break;
      }
      case 3:
        MoveEntList(before, cur);
        ok = entry(&cur, 0) && entry(&cut, 1);
        stop = true;
        break;
      default:
        ok = entry(&cut, 1);
        stop = true;
        break;
    }
    FreeList_Ent(before);
    FreeList_Ent(after);
    if (stop) break;
  }
  if (freeCuts)
    for (CGeEnt2dList& list : m_listRepaireCut[pass]) FreeList_Ent(list);
  return ok;
}

void CAcDbPathHelper3::Free_RepaireLists() {
  for (int p = 0; p < kPasses; ++p) {
    for (CGeEnt2dList& list : m_listRepaireNormal[p]) FreeList_Ent(list);
    for (CGeEnt2dList& list : m_listRepaireCut[p]) FreeList_Ent(list);
  }
}
