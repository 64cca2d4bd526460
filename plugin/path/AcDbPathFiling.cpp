// Drawing-file filing of CAcDbPath: the current layout (version 19) and every older version.
#include "plugin/path/AcDbPath.h"

namespace {

// A node list: a 4-byte count, then the raw image of every node.
template <typename NodeT, typename ListT>
void WriteNodeList(AcDbDwgFiler* filer, const ListT& nodes) {
  // The nodes go out as bytes of their memory layout, so adding, resizing or reordering a member
  // of NodeT changes the file format. ReadNodeList must be called with the same type at the same
  // place in the sequence.
  const INT n = static_cast<INT>(nodes.GetCount());
  FilePut(filer, n);
  POSITION pos = nodes.GetHeadPosition();
  while (pos) filer->writeBytes(nodes.GetNext(pos), sizeof(NodeT));
}

// Appends the nodes read; each starts from its constructor's values. Returns the count read.
template <typename NodeT, typename ListT>
Acad::ErrorStatus ReadNodeList(AcDbDwgFiler* filer, ListT& nodes, INT maxCount, INT* countOut = nullptr) {
  INT n = 0;
  Acad::ErrorStatus es = ReadCount(filer, n, maxCount);
  for (INT i = 0; es == Acad::eOk && i < n; ++i) {
    NodeT* node = new NodeT;
    filer->readBytes(node, sizeof(NodeT));
    es = filer->filerStatus();
    // The status is tested before the node joins the list, so a half-read node is freed here.
    // Nodes appended earlier stay in the list.
    if (es == Acad::eOk)
      nodes.AddTail(node);
    else
      delete node;
  }
  // A failure reports 0 even though some nodes were kept: if the third of five fails, the list has
  // gained two nodes and countOut receives 0.
  if (countOut) *countOut = es == Acad::eOk ? n : 0;
  return es;
}

// A sub-path block: count, the direction values as int32 1/0, then the curves.
void WriteSubPath(AcDbDwgFiler* filer, const CCurvePtrList& curves, const CBoolPtrList& flags) {
  // The curve count governs both parts, so flags beyond it are dropped. Three curves with the
  // flags false, true are filed as 3, 0, 1, 1 and then the three curves.
  const INT n = static_cast<INT>(curves.GetCount());
  FilePut(filer, n);
  POSITION fpos = flags.GetHeadPosition();
  for (INT i = 0; i < n; ++i) {
    // A slot whose flag list is shorter than its curve list files the missing flags as forward.
    const INT v = fpos ? (*flags.GetNext(fpos) ? 1 : 0) : 1;
    FilePut(filer, v);
  }
  POSITION cpos = curves.GetHeadPosition();
  while (cpos) WriteOwnedCurve(filer, curves.GetNext(cpos));
}

template <typename T>
void WriteArray(AcDbDwgFiler* filer, const CArray<T, T>& values) {
  const INT n = static_cast<INT>(values.GetSize());
  FilePut(filer, n);
  for (INT i = 0; i < n; ++i) FilePut(filer, values[i]);
}

// Appends to whatever the array holds, so the caller empties it first. A value is added only after
// the filer reports success, which leaves the values before a failure in place.
template <typename T>
Acad::ErrorStatus ReadArray(AcDbDwgFiler* filer, CArray<T, T>& values) {
  INT n = 0;
  Acad::ErrorStatus es = ReadCount(filer, n, kMaxFiledListCount);
  for (INT i = 0; es == Acad::eOk && i < n; ++i) {
    T v{};
    FileGet(filer, v);
    es = filer->filerStatus();
    if (es == Acad::eOk) values.Add(v);
  }
  return es;
}

}  // namespace

// The order of these calls is the file format, and ReadFields must take the values back in exactly
// this order. Output is always in the current layout, so a path read from an older drawing is
// saved with the fields that newer layouts added. A new field needs a higher kFileVersion and a
// matching version test in ReadFields.
Acad::ErrorStatus CAcDbPath::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  AcDbCurve::dwgOutFields(filer);
  const INT zero = 0;
  const INT version = kFileVersion;
  FilePut(filer, zero);
  FilePut(filer, version);
  FilePutFlag(filer, m_bHeadFlag);
  FilePut(filer, m_ptStart);
  FilePut(filer, m_ptCutIn);
  FilePut(filer, m_ptEnd);
  FilePutFlag(filer, m_bTrackOK);
  FilePut(filer, m_GY_nTimes);
  FilePutFlag(filer, m_GY_bPauseBeforeTaiJie);
  FilePutFlag(filer, m_GY_bPauseAfterTaiJie);
  FilePut(filer, m_GY_doTaiJie);
  FilePut(filer, m_GY_nOffsetType);
  // All kMaxCuts parameter blocks are filed, whatever m_GY_nTimes holds, so the reader needs no
  // count here. The blocks are raw images, which makes the size of CTrackParam part of the format.
  for (int k = 0; k < kMaxCuts; ++k) filer->writeBytes(TrackParam(k).Bytes(), sizeof(CTrackParam));
  FilePutFlag(filer, m_GY_bIsNeiKong);
  FilePut(filer, m_GY_doOverCut);
  FilePut(filer, m_GY_doExtra);
  FilePut(filer, m_GY_bTaiJieOneTime);
  FilePut(filer, m_GY_doOffsetOfTaiJie);
  const INT syncCount = static_cast<INT>(m_arSynPoint.GetSize());
  FilePut(filer, syncCount);
  for (INT i = 0; i < syncCount; ++i) filer->writeBytes(&m_arSynPoint[i], sizeof(tagAcDbPathSynPoint));
  FilePut(filer, m_doSynAngleStart);
  FilePut(filer, m_doSynAngleEnd);
  FilePut(filer, m_GY_nClearAngle);
  FilePut(filer, m_GY_doTaiJiePause);
  WriteArray(filer, m_arTimeWaitX);
  WriteArray(filer, m_arTimeWaitY);
  WriteArray(filer, m_arTimeWaitValue);
  FilePut(filer, m_GY_doOffset);
  FilePut(filer, m_GY_doZoomOffset);
  FilePut(filer, m_bIsOpenShape);
  WriteNodeList<COffsetNode_Angle>(filer, m_listOffsetNodeAngle);
  FilePut(filer, m_ptArrow);
  FilePut(filer, m_vecArrow);
  FilePut(filer, m_nTechnicType);
  FilePut(filer, m_nLeadPathType);
  FilePut(filer, m_nLeadPath_Right);
  FilePut(filer, m_doLeadPath_Length);
  FilePut(filer, m_doLeadPath_Angle);
  FilePut(filer, m_doLeadPath_Radius);
  // The slot count comes before the node list and the sub-paths after it, so the reader must keep
  // the count while it reads the nodes. An empty slot below the count still files a sub-path with
  // count 0, which keeps the later slots at their index.
  const INT clearSlots = UsedClearAngleSlots();
  FilePut(filer, clearSlots);
  WriteNodeList<CNode_ClearAngle>(filer, m_listClearAngle);
  for (int i = 0; i < clearSlots; ++i) WriteSubPath(filer, m_listClearAngleCurve[i], m_listClearAngleDir[i]);
  WriteNodeList<CNode_Pause>(filer, m_listPause);
  WriteNodeList<CNode_WireChange>(filer, m_listWireChange);
  WriteNodeList<CNode_TimeWait>(filer, m_listTimeWait);
  FilePut(filer, m_nNewPathType);
  FilePutFlag(filer, m_bClockWise);
  FilePutFlag(filer, m_bAddPath_ChangeTimes);
  FilePut(filer, m_doLength_AddPath_ChangeTimes);
  const INT graftSlots = UsedGraftSlots();
  FilePut(filer, graftSlots);
  WriteNodeList<CNode_Graft>(filer, m_listGraft);
  for (int i = 0; i < graftSlots; ++i) WriteSubPath(filer, m_listGraftCurve[i], m_listGraftDir[i]);
  FilePut(filer, m_nType_DXDB);
  FilePutFlag(filer, m_bIs3Bit);
  FilePutFlag(filer, m_bDisTipInPath);
  const INT curveCount = static_cast<INT>(m_listCurve.GetCount());
  FilePut(filer, curveCount);
  // All directions are filed before the first curve, one for each curve. With four curves and
  // three directions the fourth is filed as true.
  for (INT i = 0; i < curveCount; ++i) FilePutFlag(filer, i < m_arDirection.GetSize() ? m_arDirection[i] : true);
  POSITION pos = m_listCurve.GetHeadPosition();
  while (pos) WriteOwnedCurve(filer, m_listCurve.GetNext(pos));
  const INT trackCount = static_cast<INT>(m_listTrack.GetCount());
  FilePut(filer, trackCount);
  pos = m_listTrack.GetHeadPosition();
  while (pos) m_listTrack.GetNext(pos)->dwgOutFields(filer);
  return filer->filerStatus();
}

Acad::ErrorStatus CAcDbPath::dwgInFields(AcDbDwgFiler* filer) {
  ClearAll();
  // Reading replaces the node lists too, so reading into an existing path does not duplicate.
  DeleteOwnedItems(m_listOffsetNodeAngle);
  DeleteClearAngleNodes();
  DeletePauseNodes();
  DeleteWireChangeNodes();
  DeleteTimeWaitNodes();
  DeleteGraftNodes();
  // ReadFields sets this count only from layout 15 on, so it is zeroed here for older drawings.
  m_nTimeWaitCount = 0;
  assertWriteEnabled();
  AcDbCurve::dwgInFields(filer);
  INT zero = 0, version = 0;
  FileGet(filer, zero);
  FileGet(filer, version);
  // A failed read could leave version at 0, which the next test would accept as the oldest layout,
  // so the status is checked first.
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  // A layout newer than this build knows cannot be read safely.
  if (version > kFileVersion || version < 0) return FailRead(filer, Acad::eMakeMeProxy);
  Acad::ErrorStatus es = ReadFields(filer, version);
  if (es != Acad::eOk) return es;
  BuildTipLabel();
  return filer->filerStatus();
}

// Each version test names the first layout that contains the field, and the tests follow the order
// of dwgOutFields. A version 9 drawing, for example, supplies m_GY_doTaiJiePause and then goes
// straight on to the curve count. A field without an else branch keeps the value it had on entry
// when the drawing is too old to contain it. An early return leaves the path partly filled.
Acad::ErrorStatus CAcDbPath::ReadFields(AcDbDwgFiler* filer, INT version) {
  FileGetFlag(filer, m_bHeadFlag);
  FileGet(filer, m_ptStart);
  FileGet(filer, m_ptCutIn);
  FileGet(filer, m_ptEnd);
  FileGetFlag(filer, m_bTrackOK);
  Acad::ErrorStatus es = ReadCount(filer, m_GY_nTimes, kMaxCuts - 1);  // last cut index 0..6
  if (es != Acad::eOk) return es;
  FileGetFlag(filer, m_GY_bPauseBeforeTaiJie);
  FileGetFlag(filer, m_GY_bPauseAfterTaiJie);
  FileGet(filer, m_GY_doTaiJie);
  FileGet(filer, m_GY_nOffsetType);
  for (int k = 0; k < kMaxCuts; ++k) filer->readBytes(TrackParam(k).Bytes(), sizeof(CTrackParam));
  if (version >= 1) FileGetFlag(filer, m_GY_bIsNeiKong);
  if (version >= 2) FileGet(filer, m_GY_doOverCut);
  if (version >= 3) FileGet(filer, m_GY_doExtra);
  if (version >= 4) {
    FileGet(filer, m_GY_bTaiJieOneTime);
    FileGet(filer, m_GY_doOffsetOfTaiJie);
  } else {
    m_GY_bTaiJieOneTime = 0;
    m_GY_doOffsetOfTaiJie = 0.06;
  }
  INT syncCount = 0;
  es = ReadCount(filer, syncCount, kMaxFiledListCount);
  for (INT i = 0; es == Acad::eOk && i < syncCount; ++i) {
    tagAcDbPathSynPoint rec;
    // Before layout 5 a record consisted of its point alone. Reading a whole record there would
    // consume bytes of the fields that follow and shift everything after it.
    if (version >= 5) {
      filer->readBytes(&rec, sizeof rec);
    } else {
      filer->readPoint3d(&rec.m_pt);
    }
    es = filer->filerStatus();
    if (es == Acad::eOk) m_arSynPoint.Add(rec);
  }
  if (es != Acad::eOk) return es;
  if (version >= 6) {
    FileGet(filer, m_doSynAngleStart);
    FileGet(filer, m_doSynAngleEnd);
  } else {
    m_doSynAngleStart = 0.0;
    m_doSynAngleEnd = 0.0;
  }
  if (version >= 8)
    FileGet(filer, m_GY_nClearAngle);
  else
    m_GY_nClearAngle = 0;
  if (version >= 9)
    FileGet(filer, m_GY_doTaiJiePause);
  else
    m_GY_doTaiJiePause = 0.0;
  // ReadArray appends, so the arrays are emptied first; for a layout below 10 they simply stay
  // empty.
  m_arTimeWaitX.RemoveAll();
  m_arTimeWaitY.RemoveAll();
  m_arTimeWaitValue.RemoveAll();
  if (version >= 10) {
    if ((es = ReadArray(filer, m_arTimeWaitX)) != Acad::eOk) return es;
    if ((es = ReadArray(filer, m_arTimeWaitY)) != Acad::eOk) return es;
    if ((es = ReadArray(filer, m_arTimeWaitValue)) != Acad::eOk) return es;
    // The three mark arrays describe the same marks: differing lengths are bad data.
    if (m_arTimeWaitX.GetSize() != m_arTimeWaitY.GetSize() || m_arTimeWaitX.GetSize() != m_arTimeWaitValue.GetSize())
      return FailRead(filer, Acad::eDwgObjectImproperlyRead);
  }
  if (version >= 11) FileGet(filer, m_GY_doOffset);
  if (version >= 12) FileGet(filer, m_GY_doZoomOffset);
  if (version >= 13) FileGet(filer, m_bIsOpenShape);
  if (version >= 14 &&
      (es = ReadNodeList<COffsetNode_Angle>(filer, m_listOffsetNodeAngle, kMaxFiledListCount)) != Acad::eOk)
    return es;
  if (version >= 15) {
    FileGet(filer, m_ptArrow);
    FileGet(filer, m_vecArrow);
    FileGet(filer, m_nTechnicType);
    FileGet(filer, m_nLeadPathType);
    FileGet(filer, m_nLeadPath_Right);
    FileGet(filer, m_doLeadPath_Length);
    FileGet(filer, m_doLeadPath_Angle);
    FileGet(filer, m_doLeadPath_Radius);
    INT clearSlots = 0;
    // The count is bounded by kClearAngleSlots because it goes on to index m_listClearAngleCurve
    // and m_listClearAngleDir.
    if ((es = ReadCount(filer, clearSlots, kClearAngleSlots)) != Acad::eOk) return es;
    m_nClearAngleCount = clearSlots;
    if ((es = ReadNodeList<CNode_ClearAngle>(filer, m_listClearAngle, kMaxFiledListCount)) != Acad::eOk) return es;
    for (int i = 0; i < clearSlots; ++i)
      if ((es = ReadCurveListWithFlags(filer, this, m_listClearAngleCurve[i], m_listClearAngleDir[i])) != Acad::eOk) return es;
    if ((es = ReadNodeList<CNode_Pause>(filer, m_listPause, kMaxFiledListCount)) != Acad::eOk) return es;
    INT wireChanges = 0;
    // The limit here is kWireChangeSlots, not the general list limit. The count goes through a
    // local variable and reaches m_nWireChangeCount only after a successful read.
    if ((es = ReadNodeList<CNode_WireChange>(filer, m_listWireChange, kWireChangeSlots, &wireChanges)) != Acad::eOk)
      return es;
    m_nWireChangeCount = wireChanges;
    INT timeWaits = 0;
    if ((es = ReadNodeList<CNode_TimeWait>(filer, m_listTimeWait, kMaxFiledListCount, &timeWaits)) != Acad::eOk)
      return es;
    m_nTimeWaitCount = timeWaits;
    FileGet(filer, m_nNewPathType);
    FileGetFlag(filer, m_bClockWise);
    FileGetFlag(filer, m_bAddPath_ChangeTimes);
    FileGet(filer, m_doLength_AddPath_ChangeTimes);
    INT graftSlots = 0;
    if ((es = ReadCount(filer, graftSlots, kGraftSlots)) != Acad::eOk) return es;
    m_nGraftCount = graftSlots;
    if ((es = ReadNodeList<CNode_Graft>(filer, m_listGraft, kMaxFiledListCount)) != Acad::eOk) return es;
    for (int i = 0; i < graftSlots; ++i)
      if ((es = ReadCurveListWithFlags(filer, this, m_listGraftCurve[i], m_listGraftDir[i])) != Acad::eOk) return es;
  }
  if (version >= 16) {
    FileGet(filer, m_nType_DXDB);
    FileGetFlag(filer, m_bIs3Bit);
  }
  if (version >= 17) FileGetFlag(filer, m_bDisTipInPath);
  INT curveCount = 0;
  if ((es = ReadCount(filer, curveCount, kMaxFiledListCount)) != Acad::eOk) return es;
  for (INT i = 0; i < curveCount; ++i) {
    bool forward = true;
    // Layout 18 changed how a direction is stored: newer files use the form written by
    // FilePutFlag, older ones the filer's own bool. Each must be read by its own call to keep the
    // later reads in step.
    if (version >= 18) {
      FileGetFlag(filer, forward);
    } else {
      Adesk::Boolean b = Adesk::kTrue;
      filer->readBool(&b);
      forward = b;
    }
    m_arDirection.Add(forward);
  }
  // Curves are appended in file order, so the curve at position i belongs to m_arDirection[i]. If
  // the second of three curves fails, three directions and one curve remain.
  for (INT i = 0; i < curveCount; ++i) {
    AcDbCurve* curve = nullptr;
    if ((es = ReadOwnedCurve(filer, this, curve)) != Acad::eOk) return es;
    m_listCurve.AddTail(curve);
  }
  INT trackCount = 0;
  if ((es = ReadCount(filer, trackCount, kMaxFiledListCount)) != Acad::eOk) return es;
  for (INT i = 0; i < trackCount; ++i) {
    CAcDbTrack* track = new CAcDbTrack;
    track->dwgInFields(filer);
    // The track belongs to this function until AddTail hands it to m_listTrack, so a failed read
    // has to delete it here.
    if ((es = filer->filerStatus()) != Acad::eOk) {
      delete track;
      return es;
    }
    m_listTrack.AddTail(track);
  }
  return filer->filerStatus();
}

// Reading and writing both refuse DXF, so a path is filed only through the DWG calls above.
Acad::ErrorStatus CAcDbPath::dxfInFields(AcDbDxfFiler*) { return kDxfRefused; }
Acad::ErrorStatus CAcDbPath::dxfOutFields(AcDbDxfFiler*) const { return kDxfRefused; }
