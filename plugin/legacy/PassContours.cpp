// The pass contour builders: copy the chained contour, offset it for the last pass with corner
// treatment, add the leads and hand the finished chain to m_lstPath.
#include "platform/mfc/ui/Dialog.h"
#include "plugin/legacy/CmdKVCreatePath.h"
#include "plugin/legacy/EntContourOffset.h"
#include "plugin/legacy/EntPline2d.h"

namespace {
constexpr double kSharpCornerDeg = 160.0;

CPoint2d Xy(const AcGePoint3d& p) { return {p.x, p.y}; }
void SetXy(AcGePoint3d& p, const CPoint2d& q) {
  p.x = q.x;
  p.y = q.y;
}
CPoint2d StartOf(CEntity* e) {
  CPoint2d p;
  e->GetStartPoint(p);
  return p;
}
CPoint2d EndOf(CEntity* e) {
  CPoint2d p;
  e->GetEndPoint(p);
  return p;
}
// Puts the elements of `lead` in front of `work`, keeping their order.
void Prepend(CEntList& lead, CEntList& work) {
  while (!lead.IsEmpty()) work.AddHead(lead.RemoveTail());
}
}  // namespace

bool CCmdKVCreatePath::MakeWorkingCopy(int passes, int side, double offset, uint8_t closed, CEntList& work) {
  if (passes < 1 || passes > 7) return false;
  // No compensation: the contour is copied unchanged apart from the corner repair.
  if (side == 0) {
    side = 1;
    offset = 0.0;
  }
  // Passes 0, 2, 4, 6 run on the given side, passes 1, 3, 5 on the other; the copy is the last.
  const int last = passes - 1;
  const int passSide = last % 2 == 0 ? side : -side;
  CEntPline2d copy;
  copy.CopyFrom(m_lstChain);
  CEntContourOffset offsetter;
  offsetter.Init(offset, passSide, kSharpCornerDeg, closed != 0);
  offsetter.Process(&copy);
  legacy::MoveEntList(*copy.GetList(), work);
  return !work.IsEmpty();
}

void CCmdKVCreatePath::DiscardAll(CEntList& work) {
  legacy::DeleteEntList(work);
  Delete_EntList(m_lstChain);
  Delete_EntList(m_lstPath);
}

bool CCmdKVCreatePath::BuildClosed(int passes, int side, double offset, uint8_t closed) {
  CEntList work;
  if (!MakeWorkingCopy(passes, side, offset, closed, work)) return false;
  SetXy(m_ptEntry, StartOf(work.GetHead()));
  m_ptCutOut = m_ptEntry;
  const CVector2d dir = legacy::StartDirectionOf(work.GetHead());
  CEntList leadIn, leadOut;
  if (!CreateLead(leadIn, leadOut, m_nLeadType, Xy(m_ptThread), Xy(m_ptEntry), dir, closed)) {
    AfxMessageBox("请重新选择特殊引线的参数");
    DiscardAll(work);
    return false;
  }
  Prepend(leadIn, work);
  legacy::MoveEntList(leadOut, work);
  if (m_nLeadType != 0) SetXy(m_ptThread, StartOf(work.GetHead()));
  legacy::MoveEntList(work, m_lstPath);
  return true;
}

bool CCmdKVCreatePath::Build_InnerHoleContour(int passes, int side, double offset, uint8_t closed) {
  return BuildClosed(passes, side, offset, closed);
}

bool CCmdKVCreatePath::Build_OuterContour(int passes, uint8_t, int, int side, double offset, uint8_t closed) {
  return BuildClosed(passes, side, offset, closed);
}

// An open contour gets semicircle leads at both ends; only the lead-in of the entry end and the
// lead-out of the exit end are kept.
bool CCmdKVCreatePath::Build_OpenContour(int passes, int side, double offset, uint8_t closed) {
  CEntList work;
  if (!MakeWorkingCopy(passes, side, offset, closed, work)) return false;
  SetXy(m_ptEntry, StartOf(work.GetHead()));
  SetXy(m_ptCutOut, EndOf(work.GetTail()));
  const CVector2d dirIn = legacy::StartDirectionOf(work.GetHead());
  const CVector2d dirOut = legacy::EndDirectionOf(work.GetTail());
  m_nLeadType = 2;
  CEntList a, b;
  bool ok = CreateLead(a, b, m_nLeadType, Xy(m_ptThread), Xy(m_ptEntry), dirIn, 1);
  if (ok) {
    Prepend(a, work);
    legacy::DeleteEntList(b);
    if (m_nLeadType != 0) SetXy(m_ptThread, StartOf(work.GetHead()));
    ok = CreateLead(a, b, m_nLeadType, Xy(m_ptRetreat), Xy(m_ptCutOut), dirOut, 1);
    if (ok) {
      legacy::DeleteEntList(a);
      legacy::MoveEntList(b, work);
      if (m_nLeadType != 0) SetXy(m_ptRetreat, EndOf(work.GetTail()));
    }
  }
  if (!ok) {
    DiscardAll(work);
    return false;
  }
  legacy::MoveEntList(work, m_lstPath);
  return true;
}
