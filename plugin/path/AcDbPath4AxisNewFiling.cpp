// The newer taper path's drawing record: a version pair, the 8168-byte parameter block, from data
// version 4 on its curve and record lists, then the node chain and the passes; in DXF only the
// subclass marker. A read takes nothing into the path until all of it was read and checked.
#include <array>
#include <cstring>
#include <memory>

#include "plugin/path/AcDbPath4AxisNew.h"
#include "plugin/path/Path4AxisNewRecord.h"
#include "plugin/path/TaperSettings.h"

namespace {
constexpr const char* kSource = "AcDbPath4AxisNew";
// Least data a node, a pass, a flag and a curve take in a drawing record, for the count checks.
constexpr size_t kNodeBytes = sizeof(CAcDbPath4AxisNode);
// A floor for one pass, not its exact size. If it were larger than the data a pass really takes,
// valid drawings would be refused.
constexpr size_t kPassBytes = 5 * sizeof(double) + sizeof(CTrackParam) + sizeof(INT);
using Path = CAcDbPath4AxisNew;

// The block stores points and vectors as plain arrays of three doubles. Taking the array by
// reference makes the compiler refuse an array of another length.
void SetPoint3(double (&to)[3], const AcGePoint3d& p) { to[0] = p.x, to[1] = p.y, to[2] = p.z; }
void SetVector3(double (&to)[3], const AcGeVector3d& v) { to[0] = v.x, to[1] = v.y, to[2] = v.z; }
AcGePoint3d Point3(const double (&v)[3]) { return AcGePoint3d(v[0], v[1], v[2]); }
AcGeVector3d Vector3(const double (&v)[3]) { return AcGeVector3d(v[0], v[1], v[2]); }

// Calls fn(block byte, path flag) for every flag of the block beyond the taper header.
template <class Block, class P, class Fn>
void ForEachBlockFlag(Block& b, P& p, Fn fn) {
  // BlockOf and TakeBlock both go through this one list, so a flag added here is written and read
  // alike. The block needs a byte for it as well.
  fn(b.m_bArcOffset_SameAngle, p.m_bArcOffset_SameAngle);
  fn(b.m_bArcOffset_SameRadius, p.m_bArcOffset_SameRadius);
  fn(b.m_bArcOffset_Radius_All, p.m_bArcOffset_Radius_All);
  fn(b.m_bArcOffset_Radius_Part, p.m_bArcOffset_Radius_Part);
  fn(b.m_bClosed, p.m_bClosed);
  fn(b.m_bClockWise, p.m_bClockWise);
  fn(b.m_bDifferentContour_MatchByLength, p.m_bDifferentContour_MatchByLength);
  fn(b.m_bDifferentContour_BasePoint_Relative, p.m_bDifferentContour_BasePoint_Relative);
  fn(b.m_bDifferentContour_Btm_ClockWise, p.m_bDifferentContour_Btm_ClockWise);
  fn(b.m_bDifferentContour_Top_ClockWise, p.m_bDifferentContour_Top_ClockWise);
  fn(b.m_bSlantStart, p.m_bSlantStart);
  fn(b.m_bWholeCircle_Top, p.m_bWholeCircle_Top);
  fn(b.m_bWholeCircle_Btm, p.m_bWholeCircle_Btm);
  fn(b.m_bWholeCircle, p.m_bWholeCircle);
  fn(b.m_bSelect_BaseToTop, p.m_bSelect_BaseToTop);
}

// Calls fn(block value, path value) for the plain numbers of the block beyond the taper header.
template <class Block, class P, class Fn>
void ForEachBlockValue(Block& b, P& p, Fn fn) {
  // The same pairing for doubles and integers; the callers pass generic lambdas because the types
  // differ from line to line.
  fn(b.m_doThreshold_Delete, p.m_doThreshold_Delete);
  fn(b.m_doThreshold_SameRadius, p.m_doThreshold_SameRadius);
  fn(b.m_nTaperType, p.m_nTaperType);
  fn(b.m_nBaseLevelType, p.m_nBaseLevelType);
  fn(b.m_doBaseLevel_ToBottom, p.m_doBaseLevel_ToBottom);
  fn(b.m_doDifferentContour_ReleaveTopX, p.m_doDifferentContour_ReleaveTopX);
  fn(b.m_doDifferentContour_ReleaveTopY, p.m_doDifferentContour_ReleaveTopY);
  fn(b.m_nRight_BaseToAnother, p.m_nRight_BaseToAnother);
}

// The 13 travel ranges and wire angles in the order of the block.
template <class P>
auto RangeMembers(P& p) {
  // The position in this array is the position in m_doReserved: index 0 is m_doXTo, index 10 is
  // m_doAngleMax. Reordering the entries would assign the numbers of existing drawings to other
  // members. The element type follows P, so a const path gives pointers to const for writing and a
  // plain path gives writable ones for reading.
  return std::array<decltype(&p.m_doXTo), 13>{&p.m_doXTo, &p.m_doXFrom, &p.m_doYTo, &p.m_doYFrom, &p.m_doUTo,
                                              &p.m_doUFrom, &p.m_doVTo, &p.m_doVFrom, &p.m_doAngleXFrom,
                                              &p.m_doAngleYFrom, &p.m_doAngleMax, &p.m_doAngleXTo, &p.m_doAngleYTo};
}

void BlockOf(const Path& p, tagAcDbPath4AxisNewData& b) {
  // Clearing the block first gives padding and unused bytes a fixed value, so stray memory does
  // not reach the drawing.
  std::memset(static_cast<void*>(&b), 0, sizeof b);
  tagPath4AxisExHeader h;
  std::memset(static_cast<void*>(&h), 0, sizeof h);
  // The version has to stand at the start of the header, because BlockVersionOf reads it from the
  // first bytes.
  h.m_dwVersion = Path::kBlockVersion;
  const auto ranges = RangeMembers(p);
  for (size_t i = 0; i < ranges.size(); ++i) h.m_doReserved[i] = *ranges[i];
  FillTaperHeader(p, h);
  // The block keeps the header as bytes, and the size of that byte array, not of the struct, sets
  // how much is copied.
  std::memcpy(b.m_byTaperHeader, &h, sizeof b.m_byTaperHeader);
  ForEachBlockFlag(b, p, [](BYTE& to, const bool& from) { to = from ? 1 : 0; });
  ForEachBlockValue(b, p, [](auto& to, const auto& from) { to = from; });
  SetPoint3(b.m_ptArrow, p.m_ptArrow);
  SetVector3(b.m_vecArrow, p.m_vecArrow);
  SetPoint3(b.m_ptArrowLower, p.m_ptArrowLower);
  SetVector3(b.m_vecArrowLower, p.m_vecArrowLower);
  SetPoint3(b.m_ptArrowUpper, p.m_ptArrowUpper);
  SetVector3(b.m_vecArrowUpper, p.m_vecArrowUpper);
  // The points and process records of the seven slots are filed whatever m_nAttachCount says,
  // since the block has a fixed size. The count limits just the attached curve lists, which are
  // filed after the block.
  for (int i = 0; i < Path::kMaxAttach; ++i) {
    SetPoint3(b.m_ptAttachLower[i], p.m_ptAttachLower[i]);
    SetPoint3(b.m_ptAttachUpper[i], p.m_ptAttachUpper[i]);
    std::memcpy(b.m_byAttachTrackParam[i], p.m_oAttachTrackParam[i].Bytes(), sizeof(CTrackParam));
  }
}

// Reads the version without unpacking the block, because the layout of the passes depends on it
// before TakeBlock may run. memcpy avoids relying on the alignment of the byte array.
DWORD BlockVersionOf(const tagAcDbPath4AxisNewData& b) {
  DWORD v = 0;
  std::memcpy(&v, b.m_byTaperHeader, sizeof v);
  return v;
}

// The reverse of BlockOf. It overwrites the path's settings directly, so dwgInFields calls it
// after the last read that can fail.
void TakeBlock(Path& p, const tagAcDbPath4AxisNewData& b) {
  tagPath4AxisExHeader h;
  // Any part of the header that the block's bytes do not cover stays zero.
  std::memset(static_cast<void*>(&h), 0, sizeof h);
  std::memcpy(&h, b.m_byTaperHeader, sizeof b.m_byTaperHeader);
  const auto ranges = RangeMembers(p);
  for (size_t i = 0; i < ranges.size(); ++i) *ranges[i] = h.m_doReserved[i];
  TakeTaperHeader(p, h);
  // A filed byte may hold any value; comparing with 0 turns it into a proper bool, where copying
  // the byte 2 into a bool would not.
  ForEachBlockFlag(b, p, [](const BYTE& from, bool& to) { to = from != 0; });
  ForEachBlockValue(b, p, [](const auto& from, auto& to) { to = from; });
  p.m_ptArrow = Point3(b.m_ptArrow);
  p.m_vecArrow = Vector3(b.m_vecArrow);
  p.m_ptArrowLower = Point3(b.m_ptArrowLower);
  p.m_vecArrowLower = Vector3(b.m_vecArrowLower);
  p.m_ptArrowUpper = Point3(b.m_ptArrowUpper);
  p.m_vecArrowUpper = Vector3(b.m_vecArrowUpper);
  for (int i = 0; i < Path::kMaxAttach; ++i) {
    p.m_ptAttachLower[i] = Point3(b.m_ptAttachLower[i]);
    p.m_ptAttachUpper[i] = Point3(b.m_ptAttachUpper[i]);
    std::memcpy(p.m_oAttachTrackParam[i].Bytes(), b.m_byAttachTrackParam[i], sizeof(CTrackParam));
  }
}

// Calls fn(curve list, flag list) for the 33 curve lists with flags, in filing order.
template <class P, class Fn>
void ForEachFlaggedList(P& p, Fn fn) {
  // This order is the file format: the writer, the reader, the deleting and the moving all take it
  // from here. There are 5 pairs before the loop and 4 for each of 7 passes, 33 in total. A
  // further list changes the record layout and the array sizes in MoveItem4Lists.
  fn(p.m_listCurve, p.m_listCurveDir);
  fn(p.m_listCurveLower, p.m_listCurveLowerDir);
  fn(p.m_listCurveUpper, p.m_listCurveUpperDir);
  fn(p.m_listTaiJieOnceLower, p.m_listTaiJieOnceLowerDir);
  fn(p.m_listTaiJieOnceUpper, p.m_listTaiJieOnceUpperDir);
  for (int k = 0; k < Path::kMaxCuts; ++k) {
    fn(p.m_listPassLower[k], p.m_listPassLowerDir[k]);
    fn(p.m_listPassTaiJieLower[k], p.m_listPassTaiJieLowerDir[k]);
    fn(p.m_listPassUpper[k], p.m_listPassUpperDir[k]);
    fn(p.m_listPassTaiJieUpper[k], p.m_listPassTaiJieUpperDir[k]);
  }
}

// A curve list with flags; the count is the curves', and a flag list of another length is cut or
// padded with "as drawn" so that the reader meets a consistent pair.
void WriteFlaggedList(AcDbDwgFiler* filer, const CCurvePtrList& curves, const CBoolPtrList& flags) {
  // The layout is the count, then the flags, then the curves. Three curves with the single flag
  // false are filed as 3, 0, 1, 1 and then the three curves.
  const INT n = static_cast<INT>(curves.GetCount());
  FilePut(filer, n);
  POSITION pos = flags.GetHeadPosition();
  for (INT i = 0; i < n; ++i) {
    const bool* f = pos ? flags.GetNext(pos) : nullptr;
    const INT v = (f == nullptr || *f) ? 1 : 0;
    FilePut(filer, v);
  }
  for (POSITION c = curves.GetHeadPosition(); c != nullptr;) WriteOwnedCurve(filer, curves.GetNext(c));
}

// A counted list of whole fixed-size records.
template <class ListT>
void WriteRecordList(AcDbDwgFiler* filer, const ListT& list) {
  // The records are filed as raw memory, so the member layout of COffsetNode, CSyncLine and
  // CNode_TaperPause is part of the drawing format. Changing a member there makes existing
  // drawings unreadable without a new data version. The list must hold no null pointers.
  const INT n = static_cast<INT>(list.GetCount());
  FilePut(filer, n);
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
    const auto* rec = list.GetNext(pos);
    filer->writeBytes(rec, sizeof *rec);
  }
}

template <class T, class ListT>
Acad::ErrorStatus ReadRecordList(AcDbDwgFiler* filer, ListT& list) {
  INT n = 0;
  // The count is checked against the data left before any record is allocated, using the size of
  // one record.
  Acad::ErrorStatus es = ReadCountWithinData(filer, n, sizeof(T));
  for (INT i = 0; es == Acad::eOk && i < n; ++i) {
    auto rec = std::make_unique<T>();
    filer->readBytes(rec.get(), sizeof(T));
    es = filer->filerStatus();
    // A record joins the list after its bytes were read without error; until then the unique_ptr
    // frees it. Records added before a failure stay in the list and go with the staging path that
    // owns it.
    if (es == Acad::eOk) list.AddTail(rec.release());
  }
  return es;
}

// Deletes every list of item 4 (the lists a read of version 4 replaces).
void DeleteItem4Lists(Path& p) {
  // ClearAll removes generated data, while the picked contour, guide geometry and pause nodes may
  // still be there. They have to be deleted here, because MoveItem4Lists expects empty targets.
  ForEachFlaggedList(p, [](CCurvePtrList& c, CBoolPtrList& f) {
    DeleteCurveList(c);
    DeleteFlagList(f);
  });
  DeleteOwnedItems(p.m_listOffsetNode);
  DeleteCurveList(p.m_listSyncLineEnt);
  DeleteOwnedItems(p.m_listSyncLine);
  for (int i = 0; i < Path::kMaxAttach; ++i) {
    DeleteCurveList(p.m_listAttachLower[i]);
    DeleteCurveList(p.m_listAttachUpper[i]);
  }
  DeleteOwnedItems(p.m_listTaperPause);
  DeleteCurveList(p.m_listPauseCircleLower);
  DeleteCurveList(p.m_listPauseCircleUpper);
}

// Moves every list of item 4 from one path to another whose lists are empty.
void MoveItem4Lists(Path& from, Path& to) {
  // ForEachFlaggedList visits one path at a time, so the first walk notes the target lists and the
  // second moves into them by index. Both walks use the same order, which pairs each list with its
  // counterpart.
  CCurvePtrList* toCurves[33];
  CBoolPtrList* toFlags[33];
  int n = 0;
  ForEachFlaggedList(to, [&](CCurvePtrList& c, CBoolPtrList& f) {
    toCurves[n] = &c;
    toFlags[n++] = &f;
  });
  n = 0;
  ForEachFlaggedList(from, [&](CCurvePtrList& c, CBoolPtrList& f) {
    MoveOwnedItems(c, *toCurves[n]);
    // The index advances here, after the curves have moved, so that curves and flags go to the
    // same pair.
    MoveOwnedItems(f, *toFlags[n++]);
  });
  MoveOwnedItems(from.m_listOffsetNode, to.m_listOffsetNode);
  MoveOwnedItems(from.m_listSyncLineEnt, to.m_listSyncLineEnt);
  MoveOwnedItems(from.m_listSyncLine, to.m_listSyncLine);
  for (int i = 0; i < Path::kMaxAttach; ++i) {
    MoveOwnedItems(from.m_listAttachLower[i], to.m_listAttachLower[i]);
    MoveOwnedItems(from.m_listAttachUpper[i], to.m_listAttachUpper[i]);
  }
  MoveOwnedItems(from.m_listTaperPause, to.m_listTaperPause);
  MoveOwnedItems(from.m_listPauseCircleLower, to.m_listPauseCircleLower);
  MoveOwnedItems(from.m_listPauseCircleUpper, to.m_listPauseCircleUpper);
  // The single values filed among the lists travel with them. For older data this function is not
  // called and they keep the values the path already has.
  to.m_nAttachCount = from.m_nAttachCount;
  to.m_bIsDropHole = from.m_bIsDropHole;
  to.m_nType_DXDB = from.m_nType_DXDB;
  to.m_bIs3Bit = from.m_bIs3Bit;
  to.m_bDisTipInPath = from.m_bDisTipInPath;
  to.m_bDisplayPausePoint = from.m_bDisplayPausePoint;
  to.m_doR_DisplayPause = from.m_doR_DisplayPause;
}

// Item 4 into the staging path `in` (whose lists start empty); the owner lends its properties.
Acad::ErrorStatus ReadItem4(AcDbDwgFiler* filer, const AcDbEntity* owner, Path& in) {
  Acad::ErrorStatus es = Acad::eOk;
  // The walk cannot be left early, so the test of es makes the remaining lists do nothing after
  // the first failure. Reading on would take the bytes at a wrong position for counts and curves.
  ForEachFlaggedList(in, [&](CCurvePtrList& c, CBoolPtrList& f) {
    if (es == Acad::eOk) es = ReadCurveListWithFlags(filer, owner, c, f);
  });
  if (es == Acad::eOk) es = ReadRecordList<COffsetNode>(filer, in.m_listOffsetNode);
  if (es == Acad::eOk) es = ReadCurveList(filer, owner, in.m_listSyncLineEnt);
  if (es == Acad::eOk) es = ReadRecordList<CSyncLine>(filer, in.m_listSyncLine);
  if (es != Acad::eOk) return es;
  // An attached-path count names up to seven slots.
  es = ReadCount(filer, in.m_nAttachCount, Path::kMaxAttach);
  // Reads as many slots as were filed, lower before upper as in the writer; the other slots stay
  // empty.
  for (INT i = 0; es == Acad::eOk && i < in.m_nAttachCount; ++i) {
    es = ReadCurveList(filer, owner, in.m_listAttachLower[i]);
    if (es == Acad::eOk) es = ReadCurveList(filer, owner, in.m_listAttachUpper[i]);
  }
  if (es != Acad::eOk) return es;
  // These values are read without a check in between; the one status test after them comes before
  // the next count is used.
  FileGetFlag(filer, in.m_bIsDropHole);
  FileGet(filer, in.m_nType_DXDB);
  FileGetFlag(filer, in.m_bIs3Bit);
  FileGetFlag(filer, in.m_bDisTipInPath);
  FileGetFlag(filer, in.m_bDisplayPausePoint);
  FileGet(filer, in.m_doR_DisplayPause);
  es = filer->filerStatus();
  if (es == Acad::eOk) es = ReadRecordList<CNode_TaperPause>(filer, in.m_listTaperPause);
  if (es == Acad::eOk) es = ReadCurveList(filer, owner, in.m_listPauseCircleLower);
  if (es == Acad::eOk) es = ReadCurveList(filer, owner, in.m_listPauseCircleUpper);
  return es;
}

// Items 5 and 6: the counted nodes and the counted passes, in the layout the block version gives.
Acad::ErrorStatus ReadNodesAndPasses(AcDbDwgFiler* filer, DWORD blockVersion, Path& in) {
  INT count = 0;
  Acad::ErrorStatus es = ReadCountWithinData(filer, count, kNodeBytes);
  for (INT i = 0; es == Acad::eOk && i < count; ++i) {
    auto node = std::make_unique<CAcDbPath4AxisNode>();
    // Members that the read does not set start at zero.
    std::memset(static_cast<void*>(node.get()), 0, sizeof(CAcDbPath4AxisNode));
    node->dwgInFields(filer);
    es = filer->filerStatus();
    if (es == Acad::eOk) in.m_listNode.AddTail(node.release());
  }
  if (es == Acad::eOk) es = ReadCountWithinData(filer, count, kPassBytes);
  for (INT i = 0; es == Acad::eOk && i < count; ++i) {
    auto pass = std::make_unique<CAcDbTrack4Axis>();
    // Block versions 0 and 1 share the old pass layout. The nodes above are read the same way for
    // every block version.
    if (blockVersion <= 1)
      pass->dwgInFields_V1(filer);
    else
      pass->dwgInFields(filer);
    es = filer->filerStatus();
    if (es == Acad::eOk) in.m_listTrack.AddTail(pass.release());
  }
  return es;
}
}  // namespace

Acad::ErrorStatus CAcDbPath4AxisNew::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  // The base class data has to come first, since dwgInFields reads it first.
  Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
  if (es != Acad::eOk) {
    ReportFilingError(kSource, __LINE__, es);
    return es;
  }
  // 1-3. The version pair and the block.
  FilePut(filer, INT{0});
  // The second number of the pair is the data version that steers the reader; the first is read
  // and ignored, but must be there to keep the position.
  FilePut(filer, kDataVersion);
  tagAcDbPath4AxisNewData block;
  BlockOf(*this, block);
  filer->writeBytes(&block, sizeof block);
  // 4. The lists.
  ForEachFlaggedList(*this, [filer](const CCurvePtrList& c, const CBoolPtrList& f) { WriteFlaggedList(filer, c, f); });
  WriteRecordList(filer, m_listOffsetNode);
  WriteCurveList(filer, m_listSyncLineEnt);
  WriteRecordList(filer, m_listSyncLine);
  // Only the slots in use are filed; a count outside 0 to 7 files none.
  const INT attach = (m_nAttachCount >= 0 && m_nAttachCount <= kMaxAttach) ? m_nAttachCount : 0;
  FilePut(filer, attach);
  for (INT i = 0; i < attach; ++i) {
    WriteCurveList(filer, m_listAttachLower[i]);
    WriteCurveList(filer, m_listAttachUpper[i]);
  }
  // The record carries no tags, so ReadItem4 has to take these values in exactly this order and
  // with the same types.
  FilePutFlag(filer, m_bIsDropHole);
  FilePut(filer, m_nType_DXDB);
  FilePutFlag(filer, m_bIs3Bit);
  FilePutFlag(filer, m_bDisTipInPath);
  FilePutFlag(filer, m_bDisplayPausePoint);
  FilePut(filer, m_doR_DisplayPause);
  WriteRecordList(filer, m_listTaperPause);
  WriteCurveList(filer, m_listPauseCircleLower);
  WriteCurveList(filer, m_listPauseCircleUpper);
  // 5-6. Nodes and passes.
  FilePut(filer, static_cast<INT>(m_listNode.GetCount()));
  for (POSITION pos = m_listNode.GetHeadPosition(); pos != nullptr;) m_listNode.GetNext(pos)->dwgOutFields(filer);
  FilePut(filer, static_cast<INT>(m_listTrack.GetCount()));
  for (POSITION pos = m_listTrack.GetHeadPosition(); pos != nullptr;) m_listTrack.GetNext(pos)->dwgOutFields(filer);
  // The single writes are not checked one by one; the filer's status at the end stands for them.
  return filer->filerStatus();
}

Acad::ErrorStatus CAcDbPath4AxisNew::dwgInFields(AcDbDwgFiler* filer) {
  // This goes by the kind the path holds before the read, so it has to run before TakeBlock
  // replaces m_nTaperType. If the read then fails, the generated data is gone while settings and
  // picked input remain.
  ClearAll();
  assertWriteEnabled();
  Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
  if (es != Acad::eOk) {
    ReportFilingError(kSource, __LINE__, es);
    return es;
  }
  INT ignored = 0, version = 0;
  FileGet(filer, ignored);
  FileGet(filer, version);
  auto block = std::make_unique<tagAcDbPath4AxisNewData>();
  filer->readBytes(block.get(), sizeof *block);
  // Neither version number may be used before this check, since they decide how the rest is read.
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  // Everything is read into a staging path first.
  auto in = std::make_unique<CAcDbPath4AxisNew>();
  // Data of version 3 or below goes straight from the block to the nodes. On a failure the staging
  // path is destroyed together with what it has taken in so far.
  es = version >= 4 ? ReadItem4(filer, this, *in) : Acad::eOk;
  if (es == Acad::eOk) es = ReadNodesAndPasses(filer, BlockVersionOf(*block), *in);
  if (es != Acad::eOk) return FailRead(filer, es);
  // From here on the path itself changes. The steps that could fail are behind, so it does not end
  // up half old and half new.
  TakeBlock(*this, *block);
  // Older data carries no lists, so the ones the path still has after ClearAll are kept.
  if (version >= 4) {
    DeleteItem4Lists(*this);
    MoveItem4Lists(*in, *this);
  }
  // ClearAll at the start emptied both target lists, so they need no deleting here.
  MoveOwnedItems(in->m_listNode, m_listNode);
  MoveOwnedItems(in->m_listTrack, m_listTrack);
  // The label is not filed. It is built last because its text and place come from the kind, the
  // compensation and the points just taken over.
  BuildTipLabel();
  return filer->filerStatus();
}

Acad::ErrorStatus CAcDbPath4AxisNew::dxfInFields(AcDbDxfFiler* filer) {
  ClearAll();
  assertWriteEnabled();
  // The marker name has to match the one dxfOutFields writes. No nodes or passes come from DXF, so
  // after this read the path has none until Calc_Track generates them.
  return DxfInMarkerOnly(*this, filer, _T("CAcDbPath4AxisNew"), kSource);
}

Acad::ErrorStatus CAcDbPath4AxisNew::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  return DxfOutMarkerOnly(*this, filer, _T("CAcDbPath4AxisNew"), kSource);
}
