/*
 * Holds, files and lists one cutting pass: a polyline with its process record, element ids and
 * marks. Geometry requests go straight to the embedded polyline and leave the other fields as they
 * are. Writing and reading share one raw byte sequence of record, polyline, optional ids and
 * marks, so a change to a field's order or size on one side must be made on the other. The version
 * number inside the record tells the reader which marks follow, which keeps older records
 * readable.
 */
#include "plugin/path/AcDbTrack.h"

#include "plugin/path/CustomEntity.h"

CAcDbTrack::CAcDbTrack()
    : m_nParamIndex(0),
      m_bEndMark(0),
      m_byMark1(0),
      m_byMark2(0),
      m_nMarkWord1(0),
      m_byMark3(0),
      m_byMark4(0),
      m_byMark5(0),
      m_bClearAngleTrack(0),
      m_bWireChange(0),
      m_nMarkWord2(0),
      m_byMark6(0),
      m_nMarkWord3(0),
      m_byMark7(0),
      m_byMark8(0),
      m_byMark9(0),
      m_byMark10(0) {
  // Ids are filed only with a record whose m_dwVersion is 1, so a pass that keeps this 3 is
  // written without them.
  m_oParam.m_dwVersion = 3;
}

CAcDbTrack::~CAcDbTrack() {
  m_arrWaitPoint.RemoveAll();
  m_arrEntId.RemoveAll();
}

void CAcDbTrack::Dump() {
  const int ids = static_cast<int>(m_arrEntId.GetSize());
  const int verts = static_cast<int>(m_oPolyline.numVerts());
  // Ids and vertices are matched by index, so unequal counts make the listing meaningless: 5 ids
  // against 4 vertices print the mismatch line and nothing else.
  if (ids != verts) {
    acutPrintf(_T("\nID 不匹配: id=%d, lines=%d"), ids, verts);
    return;
  }
  acutPrintf(_T("\n---------------------CAcDbTrack-----------------------------"));
  for (int i = 0; i < ids; ++i) acutPrintf(_T("\nLine %06d: %d"), i, m_arrEntId[i]);
}

void CAcDbTrack::dwgOutFields(AcDbDwgFiler* filer) {
  // Must be set before the record is written, since the reader decides by it which marks to
  // expect. All three groups are written below, which is what 3 announces.
  m_oParam.m_dwVersion_KV = 3;
  filer->writeBytes(m_oParam.Bytes(), sizeof(CTrackParam));
  m_oPolyline.dwgOutFields(filer);
  if (m_oParam.m_dwVersion == 1) {
    const INT n = static_cast<INT>(m_arrEntId.GetSize());
    FilePut(filer, n);
    for (INT i = 0; i < n; ++i) FilePut(filer, m_arrEntId[i]);
  }
  FilePut(filer, m_byMark1);
  FilePut(filer, m_byMark2);
  FilePut(filer, m_nMarkWord1);
  FilePut(filer, m_byMark3);
  FilePut(filer, m_byMark4);
  FilePut(filer, m_byMark5);
  FilePut(filer, m_bClearAngleTrack);
  FilePut(filer, m_bWireChange);
  FilePut(filer, m_nMarkWord2);
  FilePut(filer, m_byMark6);
  FilePut(filer, m_nMarkWord3);
  FilePut(filer, m_byMark7);
  FilePut(filer, m_byMark8);
  FilePut(filer, m_byMark9);
  FilePut(filer, m_byMark10);
}

void CAcDbTrack::dwgInFields(AcDbDwgFiler* filer) {
  filer->readBytes(m_oParam.Bytes(), sizeof(CTrackParam));
  // Taken before the next line raises the record to 3, because the tests below need the filed
  // number. With 2, the first two groups are read and the last four marks keep their present
  // values; with 0, no mark is read.
  const DWORD version = m_oParam.m_dwVersion_KV;
  m_oParam.m_dwVersion_KV = 3;
  m_oPolyline.dwgInFields(filer);
  // Ids from earlier use must not mix with the filed ones; if the record carries none, the array
  // stays empty.
  m_arrEntId.RemoveAll();
  if (m_oParam.m_dwVersion == 1) {
    INT n = 0;
    FileGet(filer, n);
    // A count the data cannot hold stops here; the filer's status carries the failure.
    for (INT i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i) {
      INT id = 0;
      FileGet(filer, id);
      m_arrEntId.Add(id);
    }
  }
  if (version != 0) {
    FileGet(filer, m_byMark1);
    FileGet(filer, m_byMark2);
    FileGet(filer, m_nMarkWord1);
    FileGet(filer, m_byMark3);
    FileGet(filer, m_byMark4);
    FileGet(filer, m_byMark5);
    FileGet(filer, m_bClearAngleTrack);
    FileGet(filer, m_bWireChange);
  }
  if (version > 1) {
    FileGet(filer, m_nMarkWord2);
    FileGet(filer, m_byMark6);
    FileGet(filer, m_nMarkWord3);
  }
  if (version >= 3) {
    FileGet(filer, m_byMark7);
    FileGet(filer, m_byMark8);
    FileGet(filer, m_byMark9);
    FileGet(filer, m_byMark10);
  }
}

int CAcDbTrack::GetStartEndPoint(AcGePoint3dArray& points) const {
  AcGePoint3d pt;
  m_oPolyline.getStartPoint(pt);
  points.append(pt);
  m_oPolyline.getEndPoint(pt);
  points.append(pt);
  return 0;
}

Acad::ErrorStatus CAcDbTrack::transformBy(const AcGeMatrix3d& xform) { return m_oPolyline.transformBy(xform); }

Acad::ErrorStatus CAcDbTrack::getGeomExtents(AcDbExtents& extents) const { return m_oPolyline.getGeomExtents(extents); }

Acad::ErrorStatus CAcDbTrack::getOsnapPoints(AcDb::OsnapMode osnapMode, int gsSelectionMark,
                                             const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                             const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                             AcDbIntArray& geomIds, const AcGeMatrix3d& insertionMat) const {
  return m_oPolyline.getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds,
                                    insertionMat);
}

Acad::ErrorStatus CAcDbTrack::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  return m_oPolyline.moveGripPointsAt(indices, offset);
}

void DumpTrackListParams(CList<CAcDbTrack*, CAcDbTrack*>& tracks) {
  POSITION pos = tracks.GetHeadPosition();
  while (pos) {
    CAcDbTrack* track = tracks.GetNext(pos);
    // Null entries in the list are skipped.
    if (track) CTrackParam::Dump(track->m_oParam);
  }
}
