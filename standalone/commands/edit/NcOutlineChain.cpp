/*
 * Builds the chain of curves joined through a picked curve, from an index filled once in the
 * constructor, so curves added to the drawing later are not found. Search clears the old result,
 * walks forward from the picked curve's end and, unless that came back to it, backward from its
 * start. Both walks share seen_, so no curve enters the chain twice.
 */
#include "standalone/commands/edit/NcOutlineChain.h"

#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcDbLine.h"

namespace {
constexpr double kJointTol = 0.001;
}

CNcOutlineChain::CNcOutlineChain(CAcDbDatabase* pDb) {
  const CAcDbEntityList& list = pDb->GetEntityList();
  grid_.Reserve(list.GetCount());
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    auto* e = static_cast<CAcDbEntity*>(list.GetNext(pos));
    if (e->IsKindOf(RUNTIME_CLASS(CAcDbCurve)) && !AcDbIsPath(e)) grid_.Insert(e);
  }
}

CAcDbCurve* CNcOutlineChain::NextThrough(const CAcGePoint2d& joint, const CAcDbCurve* previous) {
  grid_.QueryPoint(joint, candidates_);
  for (CAcDbEntity* e : candidates_) {
    double d = 0;
    if (e != previous && e->GetDistanceTo(joint.x, joint.y, d) && d <= kJointTol) return static_cast<CAcDbCurve*>(e);
  }
  return nullptr;
}

void CNcOutlineChain::Walk(CAcDbCurve* picked, bool forward, std::vector<std::pair<CAcDbCurve*, bool>>& found) {
  CAcGePoint2d joint;
  if (forward ? !picked->GetEndPoint(joint) : !picked->GetStartPoint(joint)) return;
  CAcDbCurve* previous = picked;
  for (;;) {
    CAcDbCurve* next = NextThrough(joint, previous);
    if (next == nullptr) return;
    // Tested before seen_, which holds the picked curve from the start; the other way round a
    // closed chain would end as a mere repeat.
    if (next == picked) {
      if (forward) closed = 1;
      return;
    }
    if (seen_.count(next)) return;
    CAcGePoint2d s, e;
    if (!next->GetStartPoint(s) || !next->GetEndPoint(e)) return;
    // Forward a curve that starts at the joint runs on unchanged; backward one that ends there.
    const CAcGePoint2d& keep = forward ? s : e;
    const CAcGePoint2d& turn = forward ? e : s;
    bool reverse;
    // Forward at joint (10,0), a curve from (20,0) to (10,0) fails this test and passes the next:
    // it is marked reversed and the joint moves to (20,0).
    if (keep.DistanceTo(joint) <= kJointTol) {
      reverse = false;
      joint = forward ? e : s;
    } else if (turn.DistanceTo(joint) <= kJointTol) {
      reverse = true;
      joint = forward ? s : e;
    } else {
      return;
    }
    found.emplace_back(next, reverse);
    seen_.insert(next);
    previous = next;
  }
}

int CNcOutlineChain::Search(CAcDbCurve* picked) {
  members.clear();
  copies.clear();
  closed = 0;
  seen_ = {picked};
  std::vector<std::pair<CAcDbCurve*, bool>> ahead, behind;
  Walk(picked, true, ahead);
  if (!closed) Walk(picked, false, behind);
  auto add = [&](CAcDbCurve* c, bool reverse) {
    members.push_back(c);
    copies.emplace_back(static_cast<CAcDbCurve*>(c->Clone()));
    if (reverse) {
      copies.back()->GetGeCurve()->Reverse();
      copies.back()->GetGeCurve()->UpdateExtents();
    }
  };
  // behind was collected going away from the picked curve, so it is added last to first.
  for (auto it = behind.rbegin(); it != behind.rend(); ++it) add(it->first, it->second);
  add(picked, false);
  for (const auto& f : ahead) add(f.first, f.second);
  return closed;
}
