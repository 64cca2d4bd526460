// Copies and partial moves of taper node lists.
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/path/AcDbTrack4Axis.h"

// The caller owns the result, which is never null: a null source gives a default node.
CAcDbTrack4AxisNode* CCurveHelper::CloneTrack4AxisNode(const CAcDbTrack4AxisNode* node) {
  CAcDbTrack4AxisNode* n = new CAcDbTrack4AxisNode;
  if (node != nullptr) *n = *node;
  return n;
}

// Appends deep copies without clearing dst; null entries become default nodes.
void CCurveHelper::CopyList_Track4AxisNode(const CList<CAcDbTrack4AxisNode*, CAcDbTrack4AxisNode*>& src,
                                           CList<CAcDbTrack4AxisNode*, CAcDbTrack4AxisNode*>& dst) {
  for (POSITION pos = src.GetHeadPosition(); pos != nullptr;) dst.AddTail(CloneTrack4AxisNode(src.GetNext(pos)));
}

// Moves the pointers themselves, so ownership passes to dst. A null `stop` moves the whole list.
void CCurveHelper::MoveTrack4AxisNodesBefore(CList<CAcDbTrack4AxisNode*, CAcDbTrack4AxisNode*>& src,
                                             CList<CAcDbTrack4AxisNode*, CAcDbTrack4AxisNode*>& dst, POSITION stop) {
  while (!src.IsEmpty() && src.GetHeadPosition() != stop) dst.AddTail(src.RemoveHead());
}
