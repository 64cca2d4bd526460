// The taper path's drawing record: the 4064-byte header, the node chain and the passes; in DXF
// only the subclass marker.
#include <cstring>
#include <memory>

#include "plugin/path/AcDbPath4AxisEx.h"
#include "plugin/path/Path4AxisExRecord.h"

namespace {
constexpr const char* kSource = "AcDbPath4AxisEx";
// Least data a node and a pass take in a drawing record (their raw bytes), for the count checks.
constexpr size_t kNodeBytes = sizeof(CAcDbPath4AxisNode);
constexpr size_t kPassBytes = 5 * sizeof(double) + sizeof(CTrackParam) + sizeof(INT);

void HeaderOf(const CAcDbPath4AxisEx& p, tagPath4AxisExHeader& h) {
  std::memset(static_cast<void*>(&h), 0, sizeof h);
  h.m_dwVersion = CAcDbPath4AxisEx::kFileVersion;
  std::memcpy(h.m_doReserved, p.m_doReserved, sizeof h.m_doReserved);
  h.m_zd_doH1 = p.m_zd_doH1;
  h.m_zd_doH2 = p.m_zd_doH2;
  h.m_zd_doh = p.m_zd_doh;
  h.m_zd_doR1 = p.m_zd_doR1;
  h.m_zd_doR2 = p.m_zd_doR2;
  h.m_zd_doAngle = p.m_zd_doAngle;
  h.m_zd_n4AxisType = p.m_zd_n4AxisType;
  h.m_GY_nTimes = p.m_GY_nTimes;
  h.m_GY_bPauseBeforeTaiJie = p.m_GY_bPauseBeforeTaiJie ? 1 : 0;
  h.m_GY_bPauseAfterTaiJie = p.m_GY_bPauseAfterTaiJie ? 1 : 0;
  h.m_GY_doTaiJie = p.m_GY_doTaiJie;
  h.m_GY_nOffsetType = p.m_GY_nOffsetType;
  h.m_GY_doOffset = p.m_GY_doOffset;
  const AcGePoint2d pts[4] = {p.m_ptStartLower, p.m_ptStartUpper, p.m_ptEndLower, p.m_ptEndUpper};
  for (int i = 0; i < 4; ++i) {
    h.m_doPoints[2 * i] = pts[i].x;
    h.m_doPoints[2 * i + 1] = pts[i].y;
  }
  h.m_GY_bIsNeiKong = p.m_GY_bIsNeiKong ? 1 : 0;
  h.m_zd_nMachineType = p.m_zd_nMachineType;
  h.m_zd_nAngleOrRadius = p.m_zd_nAngleOrRadius;
  h.m_zd_nTopIsBaseLevel = p.m_zd_nTopIsBaseLevel;
  for (int k = 0; k < CAcDbPath4AxisEx::kMaxCuts; ++k)
    std::memcpy(h.m_byTrackParam[k], p.m_GY_oTrackParam[k].Bytes(), sizeof(CTrackParam));
}

void TakeHeader(CAcDbPath4AxisEx& p, const tagPath4AxisExHeader& h) {
  std::memcpy(p.m_doReserved, h.m_doReserved, sizeof h.m_doReserved);
  p.m_zd_doH1 = h.m_zd_doH1;
  p.m_zd_doH2 = h.m_zd_doH2;
  p.m_zd_doh = h.m_zd_doh;
  p.m_zd_doR1 = h.m_zd_doR1;
  p.m_zd_doR2 = h.m_zd_doR2;
  p.m_zd_doAngle = h.m_zd_doAngle;
  p.m_zd_n4AxisType = h.m_zd_n4AxisType;
  p.m_GY_nTimes = h.m_GY_nTimes;
  p.m_GY_bPauseBeforeTaiJie = h.m_GY_bPauseBeforeTaiJie != 0;
  p.m_GY_bPauseAfterTaiJie = h.m_GY_bPauseAfterTaiJie != 0;
  p.m_GY_doTaiJie = h.m_GY_doTaiJie;
  p.m_GY_nOffsetType = h.m_GY_nOffsetType;
  p.m_GY_doOffset = h.m_GY_doOffset;
  AcGePoint2d* const pts[4] = {&p.m_ptStartLower, &p.m_ptStartUpper, &p.m_ptEndLower, &p.m_ptEndUpper};
  for (int i = 0; i < 4; ++i) *pts[i] = AcGePoint2d(h.m_doPoints[2 * i], h.m_doPoints[2 * i + 1]);
  p.m_GY_bIsNeiKong = h.m_GY_bIsNeiKong != 0;
  p.m_zd_nMachineType = h.m_zd_nMachineType;
  p.m_zd_nAngleOrRadius = h.m_zd_nAngleOrRadius;
  p.m_zd_nTopIsBaseLevel = h.m_zd_nTopIsBaseLevel;
  for (int k = 0; k < CAcDbPath4AxisEx::kMaxCuts; ++k)
    std::memcpy(p.m_GY_oTrackParam[k].Bytes(), h.m_byTrackParam[k], sizeof(CTrackParam));
}

// What one read brings in; handed to the entity only when everything was read.
struct ReadState {
  CPath4AxisNodeList nodes;
  CTrack4AxisPtrList tracks;
  ReadState() : nodes(10), tracks(10) {}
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
    auto node = std::make_unique<CAcDbPath4AxisNode>();
    node->dwgInFields(filer);
    if (filer->filerStatus() == Acad::eOk) in.nodes.AddTail(node.release());
  }
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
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
  const INT nodes = static_cast<INT>(m_listNode.GetCount());
  FilePut(filer, nodes);
  for (POSITION pos = m_listNode.GetHeadPosition(); pos != nullptr;) m_listNode.GetNext(pos)->dwgOutFields(filer);
  const INT passes = static_cast<INT>(m_listTrack.GetCount());
  FilePut(filer, passes);
  for (POSITION pos = m_listTrack.GetHeadPosition(); pos != nullptr;) m_listTrack.GetNext(pos)->dwgOutFields(filer);
  return filer->filerStatus();
}

Acad::ErrorStatus CAcDbPath4AxisEx::dxfInFields(AcDbDxfFiler* filer) {
  ClearAll();
  assertWriteEnabled();
  Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer);
  if (es != Acad::eOk) {
    ReportFilingError(kSource, __LINE__, es);
    return es;
  }
  if (!filer->atSubclassData(_T("CAcDbPath4AxisEx"))) return kDxfRefused;
  return filer->filerStatus();
}

Acad::ErrorStatus CAcDbPath4AxisEx::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
  if (es == Acad::eOk) es = filer->writeItem(AcDb::kDxfSubclass, _T("CAcDbPath4AxisEx"));
  if (es != Acad::eOk) {
    ReportFilingError(kSource, __LINE__, es);
    return es;
  }
  return filer->filerStatus();
}
