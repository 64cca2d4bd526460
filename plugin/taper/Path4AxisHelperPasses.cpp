// CAcDbPath4AxisHelper: the passes of a newer taper path from the per-cut chain slots, in cutting
// order: the lead from the threading point, the step parts, the pauses, the labels and records,
// and the retract pass to the exit point. Under OEM skin 2 the last cut runs a short way along the
// exit lead and leads that are too short refuse the path.
#include <cmath>
#include <cstring>

#include "platform/mfc/ui/Dialog.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/taper/AcDbPath4AxisHelper.h"
#include "plugin/taper/TaperWirePos.h"
#include "plugin/trackgen/TrackNames.h"

const char* const kTaperLeadShortInner = "引线长度不足0.2mm，生成轨迹失败！";
const char* const kTaperLeadShortOuter = "引线长度不足0.5mm，生成轨迹失败！";

namespace {

using taperwire::Differs;
using taperwire::NewNode;
using taperwire::PosOf;
using taperwire::WirePos;

bool Skin2() { return g_pGlobalParam != nullptr && g_pGlobalParam->m_dwOemSkin == 2; }

// One build: the two shifts, the running end R and the first point F.
class CNewPassBuilder {
 public:
  explicit CNewPassBuilder(CAcDbPath4AxisHelper& h)
      : m_h(h),
        m_topShift(h.m_ptStart - h.m_ptHead_Top),
        m_btmShift(h.m_ptStart - h.m_ptHead_Btm),
        m_end{h.m_ptHead_Top, h.m_ptHead_Btm} {}

  // Record of cut `cut` with its label.
  void SetUp(CAcDbTrack4Axis* pass, int cut, TrackLabelKind kind, int labelIndex) const {
    pass->m_oParam = m_h.m_oTrackParam[cut];
    char name[32] = {};
    if (kind == kLabelTimes) GetTrackName_Times(name, labelIndex);
    if (kind == kLabelTaiJie) GetTrackName_TaiJie(name, labelIndex);
    if (kind == kLabelBack) GetTrackName_Back(name);
    std::memcpy(pass->m_oParam.m_szName, name, sizeof name);
    if (Skin2()) pass->m_oParam.m_dwVFSpeed = 256;
  }

  void NoteFirst(CAcDbTrack4Axis* pass) { m_first = PosOf(pass->m_listTrackPoint.GetHead()); }

  // The move from the previous end in front, R at the last node, the shifts, the geometry.
  void Finish(CAcDbTrack4Axis* pass) {
    pass->m_listTrackPoint.AddHead(NewNode(m_end, m_h.m_zd_doh));
    m_end = PosOf(pass->m_listTrackPoint.GetTail());
    Place(pass);
  }

  void Place(CAcDbTrack4Axis* pass) {
    pass->MoveBy(m_topShift.x, m_topShift.y, m_btmShift.x, m_btmShift.y);
    m_h.Set_PassGeometry(pass);
    pass->Calc_NodeTaper();
    m_h.m_pPath->m_listTrack.AddTail(pass);
  }

  // The retract pass with the record of cut `cut`; false when the skin-2 lead check fails.
  bool Retract(int cut, bool inner) {
    CAcDbPath4AxisNew* path = m_h.m_pPath;
    if (!path->m_listTrack.IsEmpty() && !Retract_Pass(cut, inner)) return false;
    path->m_ptStartLower = path->m_ptStartUpper = m_h.m_ptStart;
    return true;
  }

 private:
  bool Retract_Pass(int cut, bool inner) {
    CAcDbPath4AxisNew* path = m_h.m_pPath;
    const double h = m_h.m_zd_doh;
    CAcDbTrack4Axis* x = new CAcDbTrack4Axis;
    SetUp(x, cut, kLabelBack, 0);
    const WirePos w{m_h.m_ptTail_Top, m_h.m_ptTail_Btm};
    WirePos o = m_end;
    bool withK = (m_h.m_bClosed_Btm || m_h.m_bClosed_Top) && Differs(m_first, m_end);
    const WirePos k = m_first;
    if (Skin2()) {
      x->m_oParam.m_dwVFSpeed = DWORD{path->m_listTrack.GetHead()->m_oParam.m_dwVFSpeed};
      x->m_oParam.m_dwSwitchCode = inner ? DWORD{m_h.m_oTrackParam[0].m_dwSwitchCode} : 0u;
      const WirePos q = withK ? k : o;
      const double lu = q.top.distanceTo(w.top), ll = q.btm.distanceTo(w.btm);
      const double lead = lu > ll ? lu : ll;
      const double limit = inner ? 0.2 : 0.5;
      if (lead < limit) {
        delete x;
        AfxMessageBox(inner ? kTaperLeadShortInner : kTaperLeadShortOuter);
        return false;
      }
      // Same fraction of each surface's own lead: from the exit point back (inner hole) or
      // from the lead's start on (outer shape).
      const double f = limit / lead;
      const WirePos m = inner ? WirePos{w.top + (q.top - w.top) * f, w.btm + (q.btm - w.btm) * f}
                              : WirePos{q.top + (w.top - q.top) * f, q.btm + (w.btm - q.btm) * f};
      CAcDbTrack4Axis* last = path->m_listTrack.GetTail();
      CTrack4AxisNodeList added(10);
      added.AddTail(NewNode(o, h));
      if (withK) added.AddTail(NewNode(k, h));
      added.AddTail(NewNode(m, h));
      taperwire::ShiftNodes(added, m_topShift, m_btmShift);
      MoveTrack4AxisNodeList(added, last->m_listTrackPoint);
      o = m;
      withK = false;
    }
    x->m_listTrackPoint.AddTail(NewNode(o, h));
    if (withK) x->m_listTrackPoint.AddTail(NewNode(k, h));
    x->m_listTrackPoint.AddTail(NewNode(w, h));
    Place(x);
    return true;
  }

  CAcDbPath4AxisHelper& m_h;
  AcGeVector2d m_topShift, m_btmShift;
  WirePos m_end;
  WirePos m_first{};
};

}  // namespace

void CAcDbPath4AxisHelper::Set_PassGeometry(CAcDbTrack4Axis* pass) const {
  pass->m_doH1 = m_zd_doH1;
  pass->m_doH2 = m_zd_doH2;
  pass->m_doh = std::fabs(m_zd_doh);
  pass->m_doR1 = m_zd_doR1;
  pass->m_doR2 = m_zd_doR2;
  pass->m_nMachineType = m_zd_nMachineType;
}

bool CAcDbPath4AxisHelper::Calc_Track4Axis_NeiKong_Old() { return Calc_Track4Axis_NeiKong(false); }

bool CAcDbPath4AxisHelper::Calc_Track4Axis_WaiXing_Old() { return Calc_Track4Axis_WaiXing(false); }

bool CAcDbPath4AxisHelper::Calc_Track4Axis_NeiKong(bool pauseMarks) {
  CNewPassBuilder b(*this);
  for (int k = 0; k <= m_GY_nTimes; ++k) {
    CAcDbTrack4Axis* p = m_oCutMain[k].Make_Track4Axis(true);
    if (p == nullptr) {
      if (k == 0) return false;
      continue;
    }
    if (k == 0) b.NoteFirst(p);
    b.SetUp(p, k, kLabelTimes, k);
    const bool pauseBefore = k == 0 && m_GY_bPauseBeforeTaiJie;
    p->m_oParam.m_byPauseAtEnd = pauseBefore ? 1 : 0;
    if (pauseBefore && pauseMarks) p->m_bTaiJiePause_Before = 1;
    if (!pauseBefore) m_oCutTaiJie[k].Append_TrackNodesTo(p);
    b.Finish(p);
    if (!pauseBefore) continue;
    CAcDbTrack4Axis* s = m_oCutTaiJie[0].Make_Track4Axis(true);
    if (s == nullptr) continue;
    b.SetUp(s, 0, kLabelTaiJie, 0);
    s->m_oParam.m_byPauseAtEnd = m_GY_bPauseAfterTaiJie ? 1 : 0;
    if (pauseMarks) s->m_bTaiJiePause_After = 1;
    b.Finish(s);
  }
  return b.Retract(m_GY_nTimes, true);
}

bool CAcDbPath4AxisHelper::Calc_Track4Axis_WaiXing(bool pauseMarks) {
  CNewPassBuilder b(*this);
  bool forward = true;
  for (int k = 0; k <= m_GY_nTimes; ++k) {
    CAcDbTrack4Axis* p = m_oCutMain[k].Make_Track4Axis(forward);
    forward = !forward;
    if (p == nullptr) {
      if (k == 0) return false;
      continue;
    }
    b.SetUp(p, k, kLabelTimes, k);
    const bool pause = k == m_GY_nTimes && m_GY_bPauseBeforeTaiJie;
    p->m_oParam.m_byPauseAtEnd = pause ? 1 : 0;
    if (pause && pauseMarks) p->m_bTaiJiePause_Before = 1;
    if (k == 0) b.NoteFirst(p);
    b.Finish(p);
  }
  int retractCut = m_GY_nTimes;
  if (m_GY_bTaiJieOneTime) {
    // The step part runs in the direction of the last main cut.
    forward = !forward;
    CAcDbTrack4Axis* s = m_oTaiJieOneTime.Make_Track4Axis(forward);
    if (s != nullptr) {
      // An even number of cuts runs the step part back along itself.
      if (m_GY_nTimes == 1 || m_GY_nTimes == 3 || m_GY_nTimes == 5) AppendReversedNodes(s);
      b.SetUp(s, 0, kLabelTaiJie, m_GY_nTimes + 1);
      s->m_oParam.m_byPauseAtEnd = m_GY_bPauseAfterTaiJie ? 1 : 0;
      if (m_GY_bPauseAfterTaiJie && pauseMarks) s->m_bTaiJiePause_After = 1;
      b.Finish(s);
    }
    retractCut = 0;
  } else {
    for (int k = 0; k <= m_GY_nTimes; ++k) {
      forward = !forward;
      CAcDbTrack4Axis* s = m_oCutTaiJie[k].Make_Track4Axis(forward);
      if (s == nullptr) continue;
      b.SetUp(s, k, kLabelTaiJie, k);
      const bool pause = k == m_GY_nTimes && m_GY_bPauseAfterTaiJie;
      s->m_oParam.m_byPauseAtEnd = pause ? 1 : 0;
      if (pause && pauseMarks) s->m_bTaiJiePause_After = 1;
      b.Finish(s);
    }
  }
  return b.Retract(retractCut, false);
}
