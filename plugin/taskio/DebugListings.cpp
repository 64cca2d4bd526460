/*
 * Formats lists and records as text for the debugger and changes none of them. Every formatted
 * text goes through Out, which picks its format from the shared table by row number, so the
 * arguments of each call must match that row in number, order and type. List functions generally
 * write a line break, a header with the count and then the elements. They differ in what an empty
 * list prints and in whether a closing line break follows.
 */
#include "plugin/taskio/DebugListings.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "plugin/taskio/DebugListingFormats.h"

namespace {
// Formats one row of the table into a local text and writes it. The row comes as a plain int:
// va_start on an enum parameter is undefined.
void Out(int row, ...) {
  // vsnprintf uses up the argument list it is given, and the text is formatted in two passes, so a
  // second copy is taken first.
  va_list args, again;
  va_start(args, row);
  va_copy(again, args);
  const char* fmt = kDebugListingFormats[row];
  // With a null buffer and size 0 this pass writes nothing and only returns the length, without
  // the terminator.
  const int n = std::vsnprintf(nullptr, 0, fmt, args);
  va_end(args);
  // A negative length means formatting failed; nothing is written, but the copy below still has to
  // be ended.
  if (n >= 0) {
    // One byte more for the terminator: a text of 12 characters needs 13.
    std::vector<char> text(static_cast<size_t>(n) + 1);
    std::vsnprintf(text.data(), text.size(), fmt, again);
    OutputDebugString(text.data());
  }
  va_end(again);
}

// Reads the node without a null test, so lists passed to the callers must hold no null nodes.
void NodeText(const CAcDbTrack4AxisNode* n) {
  Out(kDlTrack4AxisNode, n->m_ptUpper.x, n->m_ptUpper.y, n->m_ptLower.x, n->m_ptLower.y);
}

void TracksWithHeader(const CTrack4AxisList& list, DebugListingText header) {
  Out(kDlLineBreak);
  // GetCount returns a pointer-sized integer; the cast makes it a plain int before it goes through
  // the variable arguments.
  Out(header, static_cast<int>(list.GetCount()));
  for (POSITION p = list.GetHeadPosition(); p != nullptr;) DumpTrack4Axis(list.GetNext(p));
}
}  // namespace

void DumpEnt(CGeEnt2d* element) {
  if (element != nullptr) element->DumpToDebugger();
}

void DumpEntList(const CGeEnt2dList& list) {
  Out(kDlLineBreak);
  Out(kDlEntListHeader, static_cast<int>(list.GetCount()));
  for (POSITION p = list.GetHeadPosition(); p != nullptr;) DumpEnt(list.GetNext(p));
}

void DumpTrack4AxisList(const CTrack4AxisList& list) { TracksWithHeader(list, kDlTrack4AxisListHeader); }

void DumpPathTrack4AxisList(const CTrack4AxisList& list) { TracksWithHeader(list, kDlPathTrack4AxisListHeader); }

// A null pass gets a text of its own, so a list of passes may contain nulls and still shows an
// entry for each.
void DumpTrack4Axis(const CAcDbTrack4Axis* track) {
  Out(kDlLineBreak);
  if (track == nullptr) {
    Out(kDlTrack4AxisNull);
    return;
  }
  Out(kDlTrack4AxisHeader, static_cast<int>(track->m_listTrackPoint.GetCount()));
  for (POSITION p = track->m_listTrackPoint.GetHeadPosition(); p != nullptr;)
    NodeText(track->m_listTrackPoint.GetNext(p));
}

void DumpTrack4AxisNodeList(const CTrack4AxisNodeList& list) {
  Out(kDlLineBreak);
  Out(kDlTrack4AxisNodeListHeader, static_cast<int>(list.GetCount()));
  // An empty list ends after its header, without the closing line break.
  if (list.IsEmpty()) return;
  for (POSITION p = list.GetHeadPosition(); p != nullptr;) NodeText(list.GetNext(p));
  Out(kDlLineBreak);
}

// Unlike the listing of pass nodes, this one writes the closing line break for an empty list too.
void DumpPath4AxisNodeList(const CPath4AxisNodeList& list) {
  Out(kDlLineBreak);
  Out(kDlPath4AxisNodeListHeader, static_cast<int>(list.GetCount()));
  for (POSITION p = list.GetHeadPosition(); p != nullptr;) {
    const CAcDbPath4AxisNode* n = list.GetNext(p);
    Out(kDlPath4AxisNode, n->m_ptUpper.x, n->m_ptUpper.y, n->m_ptLower.x, n->m_ptLower.y);
  }
  Out(kDlLineBreak);
}

void DumpPoint2dList(const CList<AcGePoint2d*, AcGePoint2d*>& list) {
  Out(kDlLineBreak);
  Out(kDlPoint2dListHeader, static_cast<int>(list.GetCount()));
  if (list.IsEmpty()) return;
  for (POSITION p = list.GetHeadPosition(); p != nullptr;) {
    const AcGePoint2d* pt = list.GetNext(p);
    // Points in a list use a different row from the single point in DumpPoint2d, so changing one
    // format leaves the other as it is.
    Out(kDlPoint2dInList, pt->x, pt->y);
  }
  Out(kDlLineBreak);
}

void DumpPoint2d(const AcGePoint2d& pt) {
  Out(kDlLineBreak);
  Out(kDlPoint2d, pt.x, pt.y);
}

// Shares its point row with DumpPoint3d, so a change to that format shows in both.
void DumpPoint3dList(const CList<AcGePoint3d*, AcGePoint3d*>& list) {
  Out(kDlLineBreak);
  Out(kDlPoint3dListHeader, static_cast<int>(list.GetCount()));
  if (list.IsEmpty()) return;
  for (POSITION p = list.GetHeadPosition(); p != nullptr;) {
    const AcGePoint3d* pt = list.GetNext(p);
    Out(kDlPoint3d, pt->x, pt->y, pt->z);
  }
  Out(kDlLineBreak);
}

void DumpPoint3d(const AcGePoint3d& pt) {
  Out(kDlLineBreak);
  Out(kDlPoint3d, pt.x, pt.y, pt.z);
}

void DumpDoubleList(const CList<double, double>& list) {
  Out(kDlLineBreak);
  Out(kDlDoubleListHeader, static_cast<int>(list.GetCount()));
  for (POSITION p = list.GetHeadPosition(); p != nullptr;) Out(kDlDouble, list.GetNext(p));
  Out(kDlLineBreak);
}

void DumpIntList(const CList<int, int>& list) {
  Out(kDlLineBreak);
  Out(kDlIntListHeader, static_cast<int>(list.GetCount()));
  for (POSITION p = list.GetHeadPosition(); p != nullptr;) Out(kDlInt, list.GetNext(p));
  Out(kDlLineBreak);
}

// Writes the values alone, without header, count or line breaks. A null pointer prints the same
// text as false.
void DumpBoolList(const CList<bool*, bool*>& list) {
  for (POSITION p = list.GetHeadPosition(); p != nullptr;) {
    const bool* b = list.GetNext(p);
    Out(b != nullptr && *b ? kDlTrue : kDlFalse);
  }
}

void DumpVector3dList(const CList<AcGeVector3d*, AcGeVector3d*>& list) {
  // An empty list leaves no trace in the output, not even a count of zero.
  if (list.IsEmpty()) return;
  Out(kDlLineBreak);
  Out(kDlVector3dListHeader, static_cast<int>(list.GetCount()));
  for (POSITION p = list.GetHeadPosition(); p != nullptr;) {
    const AcGeVector3d* v = list.GetNext(p);
    Out(kDlVector3d, v->x, v->y, v->z);
  }
}

void DumpTimeWaitList(const CList<CNode_TimeWait*, CNode_TimeWait*>& list) {
  if (list.IsEmpty()) return;
  Out(kDlLineBreak);
  Out(kDlTimeWaitListHeader, static_cast<int>(list.GetCount()));
  for (POSITION p = list.GetHeadPosition(); p != nullptr;) {
    const CNode_TimeWait* n = list.GetNext(p);
    // The call mixes doubles and integers, and nothing checks them against the row; a changed
    // field type needs a changed format.
    Out(kDlTimeWait, n->m_ptNode.x, n->m_ptNode.y, n->m_nPass, n->m_nEntIndex, n->m_doParam, n->m_nWaitValue);
  }
}

// The line breaks at both ends are written in any case, so an empty list shows as two line breaks.
void DumpSyncLineList(const CList<CSyncLine*, CSyncLine*>& list) {
  Out(kDlLineBreak);
  if (!list.IsEmpty()) {
    Out(kDlSyncLineListHeader, static_cast<int>(list.GetCount()));
    for (POSITION p = list.GetHeadPosition(); p != nullptr;) {
      const CSyncLine* s = list.GetNext(p);
      // Null entries are skipped but included in the count above: three entries with one null
      // print a count of 3 and two lines.
      if (!s) continue;
      Out(kDlSyncLine, s->m_ptLower[0], s->m_ptLower[1], s->m_ptUpper[0], s->m_ptUpper[1], s->m_doUpperZ,
          s->m_doParam1, s->m_doParam2);
    }
  }
  Out(kDlLineBreak);
}

void DumpSortNodes(const SortNodeList& list) {
  if (list.IsEmpty()) return;
  Out(kDlLineBreak);
  Out(kDlSortNodeListHeader, static_cast<int>(list.GetCount()));
  int i = 0;
  // The position starts at 0, so the third node is listed as 2.
  for (POSITION p = list.GetHeadPosition(); p != nullptr; ++i) {
    const CSortNode* n = list.GetNext(p);
    Out(kDlSortNode, i, n->m_doX, n->m_doY);
  }
}
