// Pass building: the per-cut passes of an inner hole (each cut all the way round) or an outer
// shape (cuts alternately forwards and backwards, the step part afterwards), the lead from the
// threading point, the pauses, the labels and the exit track, moved to the new threading point.
#include <cmath>
#include <cstring>

#include "platform/mfc/ui/Dialog.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/taper/CmdCreatePath4Axis.h"
#include "plugin/taper/TaperWirePos.h"
#include "plugin/trackgen/TrackNames.h"

namespace {

using taperwire::Differs;
using taperwire::NewNode;
using taperwire::PosOf;
using taperwire::WirePos;

// Selects which naming routine SetUp calls. Times and TaiJie labels carry a cut number; Back has
// none.
enum class Label { Times, TaiJie, Back };

// The state of one build: shifts, the running end point E and the first point F.
class CPassBuilder {
 public:
  // Each face gets its own shift, because the two threading points may differ while both must land
  // on m_ptNewStart. With a new start of (10,0) and an upper start of (4,0), the upper shift is
  // (6,0). m_end and m_first stay in unshifted coordinates throughout.
  explicit CPassBuilder(CCmdCreatePath4Axis& cmd)
      : m_cmd(cmd),
        m_topShift(cmd.m_ptNewStart - cmd.m_ptStartTop),
        m_btmShift(cmd.m_ptNewStart - cmd.m_ptStartBtm),
        m_end{cmd.m_ptStartTop, cmd.m_ptStartBtm} {}

  // Moves the contour nodes to the path in their order, shifting each face. m_listNode is empty
  // afterwards, so steps that count or walk it must run earlier.
  void HandOverNodes() {
    CAcDbPath4AxisEx* path = m_cmd.m_pPath;
    while (!m_cmd.m_listNode.IsEmpty()) {
      CAcDbPath4AxisNode* n = m_cmd.m_listNode.RemoveHead();
      const AcGePoint2d up = n->m_ptUpper, low = n->m_ptLower;
      n->m_ptUpper = up + m_topShift;
      n->m_ptLower = low + m_btmShift;
      path->m_listNode.AddTail(n);
    }
  }

  // The record of cut `cut`; the label of cut `labelCut` (the same cut unless given).
  void SetUp(CAcDbTrack4Axis* pass, int cut, Label label, int labelCut = -1) const {
    // Copies the whole record first; the label and codes below then overwrite parts of it. Callers
    // set m_byPauseAtEnd after SetUp for the same reason.
    pass->m_oParam = m_cmd.m_oTrackParam[cut];
    if (labelCut < 0) labelCut = cut;
    char name[32] = {};
    if (label == Label::Times) GetTrackName_Times(name, labelCut);
    if (label == Label::TaiJie) GetTrackName_TaiJie(name, labelCut);
    if (label == Label::Back) GetTrackName_Back(name);
    std::memcpy(pass->m_oParam.m_szName, name, sizeof name);
    // The code follows the record's cut, not labelCut, which affects the label alone.
    if (m_cmd.m_pPolicy->m_bCutIndexCode) CCmdCreatePath4Axis::Set_CutIndexCode(pass->m_oParam, cut);
    if (g_pGlobalParam->m_dwOemSkin == 2) pass->m_oParam.m_dwVFSpeed = 256;
  }

  // The move from the previous end in front, E at the last node, the shifts, the geometry.
  void Finish(CAcDbTrack4Axis* pass, bool withHead = true) {
    if (withHead) pass->m_listTrackPoint.AddHead(NewNode(m_end));
    // Read before Place moves the nodes: the next pass puts this point at its head and is then
    // shifted itself, so a position taken after Place would be shifted twice. The pass must hold
    // at least one node.
    m_end = PosOf(pass->m_listTrackPoint.GetTail());
    Place(pass);
  }

  void Place(CAcDbTrack4Axis* pass) {
    pass->MoveBy(m_topShift.x, m_topShift.y, m_btmShift.x, m_btmShift.y);
    CAcDbPath4AxisEx* path = m_cmd.m_pPath;
    pass->m_doH1 = path->m_zd_doH1;
    pass->m_doH2 = path->m_zd_doH2;
    // The path's height may carry a sign for the base face; the pass stores the magnitude.
    pass->m_doh = std::fabs(path->m_zd_doh);
    pass->m_doR1 = path->m_zd_doR1;
    pass->m_doR2 = path->m_zd_doR2;
    pass->m_nMachineType = path->m_zd_nMachineType;
    pass->Calc_NodeTaper();
    // From here on the pass belongs to the path's list, and its nodes are in shifted coordinates.
    path->m_listTrack.AddTail(pass);
  }

  // Call before Finish, which puts the lead's start at the head and shifts the nodes; the point
  // wanted here is the first one of the cut itself.
  void NoteFirst(CAcDbTrack4Axis* pass) { m_first = PosOf(pass->m_listTrackPoint.GetHead()); }

  // The exit track with the record of cut `cut`; false when the skin-2 lead check fails.
  bool Exit(int cut, bool inner) {
    CAcDbPath4AxisEx* path = m_cmd.m_pPath;
    const DWORD skin = g_pGlobalParam->m_dwOemSkin;
    CAcDbTrack4Axis* x = new CAcDbTrack4Axis;
    SetUp(x, cut, Label::Back);
    if (skin == 2 && !path->m_listTrack.IsEmpty())
      x->m_oParam.m_dwVFSpeed = DWORD{path->m_listTrack.GetHead()->m_oParam.m_dwVFSpeed};
    WirePos o = m_end;
    // When either face is closed but the last pass ended away from the first point, the exit runs
    // through that point before leaving.
    const bool keepC = (m_cmd.m_bClosed_Top || m_cmd.m_bClosed_Btm) && Differs(m_first, m_end);
    const WirePos c = m_first;
    const WirePos w{m_cmd.m_ptEndTop, m_cmd.m_ptEndBtm};
    bool withC = keepC;
    if (skin == 2) {
      x->m_oParam.m_dwSwitchCode = inner ? DWORD{m_cmd.m_oTrackParam[0].m_dwSwitchCode} : 0u;
      const WirePos q = keepC ? c : o;
      const double lt = w.top.distanceTo(q.top), lb = w.btm.distanceTo(q.btm);
      // The face with the longer lead decides, so the check fails only when both faces are shorter
      // than the minimum.
      const double lead = lt > lb ? lt : lb;
      const CTaperMethodPolicy& policy = *m_cmd.m_pPolicy;
      const double minLead = inner ? 0.2 : policy.m_doOuterLeadMin;
      if (lead < minLead) {
        // The track has not been placed yet, so it is released here; the passes built earlier stay
        // in the path.
        delete x;
        const char* fixed = inner ? policy.m_pszInnerLeadShort : policy.m_pszOuterLeadShort;
        CString text;
        if (fixed != nullptr)
          text = fixed;
        else
          text.Format("\n引线长度不足 %.4f mm，生成轨迹失败！", minLead);
        AfxMessageBox(text);
        return false;
      }
      // Same fraction of each surface's lead: from its start on, or from the exit point back.
      const double f = minLead / lead;
      // With a minimum of 0.2 and leads of 5 and 4, f is 0.04, so h stands 0.2 and 0.16 along
      // them, measured from the exit point or from the start of the lead.
      const bool fromExit = inner && policy.m_bInnerLeadFromExit;
      const WirePos h = fromExit ? WirePos{w.top + (q.top - w.top) * f, w.btm + (q.btm - w.btm) * f}
                                 : WirePos{q.top + (w.top - q.top) * f, q.btm + (w.btm - q.btm) * f};
      if (!path->m_listTrack.IsEmpty()) {
        CAcDbTrack4Axis* last = path->m_listTrack.GetTail();
        CTrack4AxisNodeList added;
        added.AddTail(NewNode(o));
        if (keepC) added.AddTail(NewNode(c));
        added.AddTail(NewNode(h));
        // The last pass was already shifted by Place, so nodes joining it need the shift applied
        // here.
        taperwire::ShiftNodes(added, m_topShift, m_btmShift);
        MoveTrack4AxisNodeList(added, last->m_listTrackPoint);
      }
      // The last pass now reaches h, by way of the first point if needed, so the exit track covers
      // just the rest. h is still unshifted, as Place expects.
      o = h;
      withC = false;
    }
    x->m_listTrackPoint.AddTail(NewNode(o));
    if (withC) x->m_listTrackPoint.AddTail(NewNode(c));
    x->m_listTrackPoint.AddTail(NewNode(w));
    Place(x);
    path->m_ptStartLower = path->m_ptStartUpper = m_cmd.m_ptNewStart;
    if (m_cmd.m_pPolicy->m_bSetEndPoints && !path->m_listTrack.IsEmpty() && !path->m_listTrack.GetTail()->m_listTrackPoint.IsEmpty()) {
      // The tail is the exit track just placed, so the end points are the shifted exit positions.
      const CAcDbTrack4AxisNode* n = path->m_listTrack.GetTail()->m_listTrackPoint.GetTail();
      path->m_ptEndLower = AcGePoint2d(n->m_ptLower.x, n->m_ptLower.y);
      path->m_ptEndUpper = AcGePoint2d(n->m_ptUpper.x, n->m_ptUpper.y);
    }
    return true;
  }

 private:
  CCmdCreatePath4Axis& m_cmd;
  AcGeVector2d m_topShift, m_btmShift;
  WirePos m_end;
  WirePos m_first{};
};

}  // namespace

void CCmdCreatePath4Axis::Set_CutIndexCode(CTrackParam& record, int cut) {
  if (g_pGlobalParam->m_dwOemSkin != 17 || cut < 0 || cut > 6) return;
  // Puts cut + 1 into the top four bits and keeps the lower 28: cut 2 gives 0x30000000. The limit
  // of 6 keeps the value at 7 or below.
  record.m_dwBM1 = (DWORD{record.m_dwBM1} & 0x0FFFFFFFu) | (static_cast<DWORD>(cut + 1) << 28);
}

void CCmdCreatePath4Axis::Append_ReverseTrackNodes(CAcDbTrack4Axis* pass) {
  // Copies are gathered in a separate list so the walk does not meet its own additions. Nodes A B
  // C become A B C C B A.
  CTrack4AxisNodeList copies;
  for (POSITION pos = pass->m_listTrackPoint.GetTailPosition(); pos;)
    copies.AddTail(pass->m_listTrackPoint.GetPrev(pos)->Clone());
  MoveTrack4AxisNodeList(copies, pass->m_listTrackPoint);
}

bool CCmdCreatePath4Axis::Calc_Track4Axis() {
  CPassBuilder b(*this);
  b.HandOverNodes();
  for (int k = 0; k <= m_nTimes; ++k) {
    CAcDbTrack4Axis* p = m_oCutMain[k].Make_Track4Axis(true);
    if (p == nullptr) {
      if (k == 0 && m_pPolicy->m_bInnerNeedsFirstPass) return false;
      continue;
    }
    if (k == 0) b.NoteFirst(p);
    b.SetUp(p, k, Label::Times);
    const bool pauseBefore = k == 0 && m_bPauseBeforeTaiJie;
    p->m_oParam.m_byPauseAtEnd = pauseBefore ? 1 : 0;
    // Normally the step part continues in the same pass. With a pause before it, cut 0 ends after
    // the main part and the step part becomes a pass of its own below; later cuts stay joined.
    if (!pauseBefore) m_oCutTaiJie[k].Append_TrackNodesTo(p);
    b.Finish(p);
    if (pauseBefore) {
      CAcDbTrack4Axis* s = m_oCutTaiJie[0].Make_Track4Axis(true);
      if (s != nullptr) {
        b.SetUp(s, 0, Label::TaiJie);
        s->m_oParam.m_byPauseAtEnd = m_bPauseAfterTaiJie ? 1 : 0;
        b.Finish(s);
      }
    }
  }
  return b.Exit(m_nTimes, true);
}

bool CCmdCreatePath4Axis::Calc_Track4Axis_WaiXing() {
  m_pOneTimeTrack = nullptr;
  CPassBuilder b(*this);
  b.HandOverNodes();
  bool forward = true;
  for (int k = 0; k <= m_nTimes; ++k) {
    CAcDbTrack4Axis* p = m_oCutMain[k].Make_Track4Axis(forward);
    // Flips even when a cut yields no pass, so direction depends on the cut number alone: even
    // cuts run forwards, odd ones backwards.
    forward = !forward;
    if (p == nullptr) continue;
    if (k == 0) b.NoteFirst(p);
    b.SetUp(p, k, Label::Times);
    p->m_oParam.m_byPauseAtEnd = (k == m_nTimes && m_bPauseBeforeTaiJie) ? 1 : 0;
    b.Finish(p);
  }
  // The step part starts in the direction of the last main cut.
  forward = !forward;
  int exitCut = m_nTimes;
  if (!m_oTaiJieOneTime.m_listPoint.IsEmpty() && m_bTaiJieOneTime) {
    CAcDbTrack4Axis* s = m_oTaiJieOneTime.Make_Track4Axis(forward);
    if (s != nullptr) {
      // For these values the last main cut ran backwards; the single step pass is then followed
      // there and back, ending where it began.
      if (m_nTimes == 1 || m_nTimes == 3 || m_nTimes == 5) Append_ReverseTrackNodes(s);
      b.SetUp(s, 0, Label::TaiJie, m_pPolicy->m_bOneTimeLabelAfterLast ? m_nTimes + 1 : 0);
      s->m_oParam.m_byPauseAtEnd = m_bPauseAfterTaiJie ? 1 : 0;
      b.Finish(s);
      // The path's list holds the track; this pointer only refers to it.
      m_pOneTimeTrack = s;
    }
    // The single step pass uses the record of cut 0, and the exit track follows suit.
    exitCut = 0;
  } else {
    for (int k = 0; k <= m_nTimes; ++k) {
      CAcDbTrack4Axis* s = m_oCutTaiJie[k].Make_Track4Axis(forward);
      forward = !forward;
      if (s == nullptr) continue;
      b.SetUp(s, k, Label::TaiJie);
      s->m_oParam.m_byPauseAtEnd = (k == m_nTimes && m_bPauseAfterTaiJie) ? 1 : 0;
      b.Finish(s);
    }
  }
  return b.Exit(exitCut, false);
}
