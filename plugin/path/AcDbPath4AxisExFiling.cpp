// The taper path's drawing record: the 4064-byte header, the node chain and the passes; in DXF
// only the subclass marker.
#include <cstring>
#include <memory>

#include "plugin/path/AcDbPath4AxisEx.h"
#include "plugin/path/Path4AxisExRecord.h"
#include "plugin/path/TaperSettings.h"

namespace {
constexpr const char* kSource = "AcDbPath4AxisEx";
// Least data a node and a pass take in a drawing record (their raw bytes), for the count checks.
constexpr size_t kNodeBytes = sizeof(CAcDbPath4AxisNode);
constexpr size_t kPassBytes = 5 * sizeof(double) + sizeof(CTrackParam) + sizeof(INT);

// The block is zeroed first so that padding and fields nobody fills reach the file as zeros, not
// as leftover stack bytes. The version is always kFileVersion, since the writer knows only the
// current pass layout.
void HeaderOf(const CAcDbPath4AxisEx& p, tagPath4AxisExHeader& h) {
  std::memset(static_cast<void*>(&h), 0, sizeof h);
  h.m_dwVersion = CAcDbPath4AxisEx::kFileVersion;
  std::memcpy(h.m_doReserved, p.m_doReserved, sizeof h.m_doReserved);
  FillTaperHeader(p, h);
}

// The version is not kept in the path. A drawing read with version 1 is therefore saved as version
// 2, with its passes in the new layout.
void TakeHeader(CAcDbPath4AxisEx& p, const tagPath4AxisExHeader& h) {
  std::memcpy(p.m_doReserved, h.m_doReserved, sizeof h.m_doReserved);
  TakeTaperHeader(p, h);
}

// What one read brings in; handed to the entity only when everything was read.
struct ReadState {
  CPath4AxisNodeList nodes;
  CTrack4AxisPtrList tracks;
  ReadState() : nodes(10), tracks(10) {}
  // Frees whatever the lists still hold when the read returns, which after a failure is the part
  // read so far. After a success MoveOwnedItems must have emptied them, or the path would be left
  // with deleted items.
  ~ReadState() {
    DeleteOwnedItems(nodes);
    DeleteOwnedItems(tracks);
  }
};

// Items 2 and 3: the counted nodes and the counted passes, in the layout the version gives.
Acad::ErrorStatus ReadNodesAndPasses(AcDbDwgFiler* filer, DWORD version, ReadState& in) {
  INT count = 0;
  Acad::ErrorStatus es = ReadCountWithinData(filer, count, kNodeBytes);
  if (es != Acad::eOk) return es;
  for (INT i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
    // The unique_ptr owns the node until it is known to be complete; a node whose read failed is
    // deleted here and never enters the list.
    auto node = std::make_unique<CAcDbPath4AxisNode>();
    node->dwgInFields(filer);
    if (filer->filerStatus() == Acad::eOk) in.nodes.AddTail(node.release());
  }
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  // The pass count follows directly after the last node, so it can be found only when every node
  // was read in full.
  es = ReadCountWithinData(filer, count, kPassBytes);
  if (es != Acad::eOk) return es;
  for (INT i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
    auto pass = std::make_unique<CAcDbTrack4Axis>();
    if (version <= 1)
      pass->dwgInFields_V1(filer);
    else
      pass->dwgInFields(filer);
    if (filer->filerStatus() == Acad::eOk) in.tracks.AddTail(pass.release());
  }
  return filer->filerStatus();
}
}  // namespace

Acad::ErrorStatus CAcDbPath4AxisEx::dwgInFields(AcDbDwgFiler* filer) {
  // The old chains go before anything is read, so after a failed read both lists are empty while
  // the header settings keep their former values.
  ClearAll();
  assertWriteEnabled();
  Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
  if (es != Acad::eOk) {
    ReportFilingError(kSource, __LINE__, es);
    return es;
  }
  tagPath4AxisExHeader header;
  filer->readBytes(&header, sizeof header);
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  ReadState in;
  es = ReadNodesAndPasses(filer, header.m_dwVersion, in);
  if (es != Acad::eOk) return es;
  // From here on nothing can fail halfway: the header is taken over and the finished lists change
  // owner.
  TakeHeader(*this, header);
  MoveOwnedItems(in.nodes, m_listNode);
  MoveOwnedItems(in.tracks, m_listTrack);
  return filer->filerStatus();
}

Acad::ErrorStatus CAcDbPath4AxisEx::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
  if (es != Acad::eOk) {
    ReportFilingError(kSource, __LINE__, es);
    return es;
  }
  tagPath4AxisExHeader header;
  HeaderOf(*this, header);
  filer->writeBytes(&header, sizeof header);
  // Each count goes ahead of its items because the reader has no other end mark. The cast to INT
  // keeps it at 4 bytes, while GetCount returns 8 in a 64-bit build.
  const INT nodes = static_cast<INT>(m_listNode.GetCount());
  FilePut(filer, nodes);
  for (POSITION pos = m_listNode.GetHeadPosition(); pos != nullptr;) m_listNode.GetNext(pos)->dwgOutFields(filer);
  const INT passes = static_cast<INT>(m_listTrack.GetCount());
  FilePut(filer, passes);
  for (POSITION pos = m_listTrack.GetHeadPosition(); pos != nullptr;) m_listTrack.GetNext(pos)->dwgOutFields(filer);
  return filer->filerStatus();
}

Acad::ErrorStatus CAcDbPath4AxisEx::dxfInFields(AcDbDxfFiler* filer) {
  // DXF carries no nodes or passes for this entity, so the path is empty after this read.
  ClearAll();
  assertWriteEnabled();
  return DxfInMarkerOnly(*this, filer, _T("CAcDbPath4AxisEx"), kSource);
}

Acad::ErrorStatus CAcDbPath4AxisEx::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  return DxfOutMarkerOnly(*this, filer, _T("CAcDbPath4AxisEx"), kSource);
}
