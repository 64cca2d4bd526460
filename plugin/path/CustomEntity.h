// What the custom entities share: class lookup and registration, raw filing of their fields,
// owned curve lists and their filing, the filing-error report and the UCS origin helper.
#pragma once
#include "platform/cad/cad.h"
#include "platform/mfc/mfc.h"

typedef CList<AcDbCurve*, AcDbCurve*> CCurvePtrList;
typedef CList<bool*, bool*> CBoolPtrList;
typedef CList<AcGePoint3d*, AcGePoint3d*> CPoint3dPtrList;

// Drawing version and maintenance release the classes register with.
constexpr int kKesDwgVersion = 25;
constexpr int kKesMaintenanceRelease = 39;

// Class descriptor registered under the name, or null.
AcRxClass* KesLookupClass(const ACHAR* className);
// desc()/isA(): the kept descriptor, looked up by name on first use.
AcRxClass* KesClassDesc(AcRxClass*& cache, const ACHAR* className);
// rxInit(): registers the class once; a different class already under the name stops the host.
void KesRegisterClass(AcRxClass*& cache, const ACHAR* className, const ACHAR* dxfName,
                      AcRxObject* (*pseudoConstructor)(), const ACHAR* appText);
// The proxy banner of the path classes and of the taper classes.
const ACHAR* KesAppBanner();
const ACHAR* KesTaperAppBanner();

// Adds the origin of the current user coordinate system to a world point when it is off by more
// than 0.001 in x or y.
void AddUcsOriginToPoint(double& x, double& y);

// "!%s@%d: %s" on the command line: source, line and the host's text for the status.
void ReportFilingError(const char* sourceFile, int line, Acad::ErrorStatus es);

// Raw filing of one field as it lies in memory.
template <typename T>
inline void FilePut(AcDbDwgFiler* filer, const T& value) {
  filer->writeBytes(&value, sizeof(T));
}
template <typename T>
inline void FileGet(AcDbDwgFiler* filer, T& value) {
  filer->readBytes(&value, sizeof(T));
}
inline void FilePutFlag(AcDbDwgFiler* filer, bool value) {
  const BYTE b = value ? 1 : 0;
  filer->writeBytes(&b, 1);
}
inline void FileGetFlag(AcDbDwgFiler* filer, bool& value) {
  BYTE b = 0;
  filer->readBytes(&b, 1);
  value = b != 0;
}

// Reads a count and checks it: a negative count or one above `maxCount` is bad data, reported
// as an error status (and set on the filer) so the read stops before anything overruns.
Acad::ErrorStatus ReadCount(AcDbDwgFiler* filer, INT& count, INT maxCount);
// Reads a count of items that take at least `minItemBytes` each in the filer's data: a negative
// count or one the data left cannot hold is bad data, reported as an error status (and set on
// the filer) before anything is allocated for it.
Acad::ErrorStatus ReadCountWithinData(AcDbDwgFiler* filer, INT& count, size_t minItemBytes);
// Marks the filer as failed with the status and returns it.
Acad::ErrorStatus FailRead(AcDbDwgFiler* filer, Acad::ErrorStatus es);

// Largest list a drawing record may announce (a sanity bound; real lists are far smaller).
constexpr INT kMaxFiledListCount = 1000000;

// One owned curve: its class name, then its own fields.
void WriteOwnedCurve(AcDbDwgFiler* filer, const AcDbCurve* curve);
// Reads one owned curve. Only classes that are kinds of AcDbCurve are accepted: an unknown or
// wrong class name is an error that stops the read. The curve takes the owner's properties.
Acad::ErrorStatus ReadOwnedCurve(AcDbDwgFiler* filer, const AcDbEntity* owner, AcDbCurve*& curve);

// An owned curve list: a 4-byte count, then every curve.
void WriteCurveList(AcDbDwgFiler* filer, const CCurvePtrList& curves);
// Appends the curves read to the list.
Acad::ErrorStatus ReadCurveList(AcDbDwgFiler* filer, const AcDbEntity* owner, CCurvePtrList& curves);
// A curve list with a flag per curve: a 4-byte count, the flags as int32 (1 is true), then the
// curves. Appends what it reads to both lists; stops at the first failure.
Acad::ErrorStatus ReadCurveListWithFlags(AcDbDwgFiler* filer, const AcDbEntity* owner, CCurvePtrList& curves,
                                         CBoolPtrList& flags);

// Deletes the items of owned lists and empties them.
void DeleteCurveList(CCurvePtrList& curves);
void DeleteFlagList(CBoolPtrList& flags);
void DeletePointList(CPoint3dPtrList& points);

// The host's status with which refused DXF filing and a missing subclass marker answer.
constexpr Acad::ErrorStatus kDxfRefused = Acad::eMakeMeProxy;  // status 52
// The host's status for DXF data of a newer version than the reader knows.
constexpr Acad::ErrorStatus kDxfNewerVersion = Acad::eNewerDxfVersion;  // status 301

// DXF filing of the entities that carry only their subclass marker: the host's curve data, then
// the marker. The reader answers kDxfRefused when the marker is missing; a failure of the host's
// part is reported with the source name.
Acad::ErrorStatus DxfOutMarkerOnly(const AcDbCurve& entity, AcDbDxfFiler* filer, const ACHAR* marker,
                                   const char* source);
Acad::ErrorStatus DxfInMarkerOnly(AcDbCurve& entity, AcDbDxfFiler* filer, const ACHAR* marker, const char* source);

// Class identity members every custom entity declares.
#define KES_DECLARE_ENTITY_CLASS()        \
 public:                                  \
  static AcRxClass* desc();               \
  AcRxClass* isA() const override;        \
  static void rxInit();                   \
  static AcRxObject* pseudoConstructor(); \
                                          \
 private:                                 \
  static AcRxClass* s_pDesc;              \
                                          \
 public:

#define KES_DEFINE_ENTITY_CLASS(Cls, dxfName, banner)                                    \
  AcRxClass* Cls::s_pDesc = nullptr;                                                     \
  AcRxClass* Cls::desc() { return KesClassDesc(s_pDesc, _T(#Cls)); }                    \
  AcRxClass* Cls::isA() const { return desc(); }                                         \
  AcRxObject* Cls::pseudoConstructor() { return new Cls; }                               \
  void Cls::rxInit() { KesRegisterClass(s_pDesc, _T(#Cls), _T(dxfName), &Cls::pseudoConstructor, banner); }

// The host operations the custom entities override.
#define KES_DECLARE_ENTITY_OVERRIDES()                                                                   \
  Adesk::Boolean worldDraw(AcGiWorldDraw* mode) override;                                                \
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;                                           \
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;                                    \
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;                                           \
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;                                    \
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;                                 \
  Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode osnapMode, int gsSelectionMark,           \
                                   const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,           \
                                   const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,          \
                                   AcDbIntArray& geomIds, const AcGeMatrix3d& insertionMat) const override; \
  Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,                \
                                  AcDbIntArray& geomIds) const override;                                 \
  Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;  \
  void list() const override;                                                                            \
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;                                     \
  Acad::ErrorStatus getTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& ent) const override;      \
  Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;                                 \
  Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;                                      \
  Adesk::Boolean isPlanar() const override { return Adesk::kFalse; }                                    \
  Acad::ErrorStatus getPlane(AcGePlane&, AcDb::Planarity&) const override { return Acad::eNotApplicable; }

// Deletes every item of an owned pointer list and empties it.
template <typename ListT>
inline void DeleteOwnedItems(ListT& list) {
  POSITION pos = list.GetHeadPosition();
  while (pos) delete list.GetNext(pos);
  list.RemoveAll();
}

// Appends every item pointer of src to dst and empties src; nothing is copied or freed.
template <typename ListT>
inline void MoveOwnedItems(ListT& src, ListT& dst) {
  POSITION pos = src.GetHeadPosition();
  while (pos) dst.AddTail(src.GetNext(pos));
  src.RemoveAll();
}
