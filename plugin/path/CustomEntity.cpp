/*
 * Provides what the custom curve entities have in common: finding and registering their runtime
 * classes, and filing the curves they own. An owned curve is written as class name plus fields,
 * and reading looks the name up, creates the object and lets it read itself. Reading helpers
 * return a status and also set it on the filer, so a failure stops the steps that follow. Lists
 * own their items, and after a failed read the items already appended remain for the caller to
 * delete.
 */
#include "plugin/path/CustomEntity.h"

#include <cmath>

AcRxClass* KesLookupClass(const ACHAR* className) {
  AcRxDictionary* classes = AcRxDictionary::cast(acrxSysRegistry()->at(ACRX_CLASS_DICTIONARY));
  if (!classes) return nullptr;
  AcRxObject* entry = classes->at(className);
  // The dictionary hands out a general object, so its kind is checked before the static cast
  // below.
  if (!entry || !entry->isKindOf(AcRxClass::desc())) return nullptr;
  return static_cast<AcRxClass*>(entry);
}

AcRxClass* KesClassDesc(AcRxClass*& cache, const ACHAR* className) {
  // A failed lookup leaves the cache null, so a call made before registration does no lasting harm
  // and the next one searches again.
  if (!cache) cache = KesLookupClass(className);
  return cache;
}

void KesRegisterClass(AcRxClass*& cache, const ACHAR* className, const ACHAR* dxfName,
                      AcRxObject* (*pseudoConstructor)(), const ACHAR* appText) {
  // A kept descriptor may be out of date. If the name still leads to it, nothing is left to do; if
  // it leads to another class, the host is stopped; if the name is gone, the class is registered
  // again.
  if (cache) {
    AcRxClass* known = KesLookupClass(className);
    if (known) {
      if (known == cache) return;
      acrx_abort(_T("Class mismatch"));
      return;
    }
  }
  cache = newAcRxClass(className, _T("AcDbCurve"), kKesDwgVersion, kKesMaintenanceRelease, 0, pseudoConstructor,
                       dxfName, appText);
  // The host refuses a name that another class already holds.
  if (!cache) acrx_abort(_T("Class mismatch"));
}

const ACHAR* KesAppBanner() {
  return _T("\"Kestrova\t\t\t\t\t\t|Product Desc:     Wire EDM path entities")
         _T("\t\t\t\t\t\t|Company:          Kestrova")
         _T("\t\t\t\t\t\t|WEB Address:      kestrova.invalid\"");
}

const ACHAR* KesTaperAppBanner() {
  return _T("\"Kestrova\t\t\t\t\t\t|Product Desc:     Wire EDM path entities")
         _T("\t\t\t\t\t\t|Company:          Kestrova")
         _T("\t\t\t\t\t\t|WEB Address:      taper.kestrova.invalid\"");
}

void AddUcsOriginToPoint(double& x, double& y) {
  ads_point from = {0.0, 0.0, 0.0};
  ads_point to = {0.0, 0.0, 0.0};
  // The last argument 0 converts a point and not a direction, so the zero point yields the origin
  // of the user system. With the origin at (100, 50), the point (3, 4) becomes (103, 54); a
  // rotation of the system is not applied.
  if (acdbUcs2Wcs(from, to, 0) != RTNORM) return;
  const double dx = to[0] - 0.0;
  const double dy = to[1] - 0.0;
  if (std::fabs(dx) > 0.001 || std::fabs(dy) > 0.001) {
    x += dx;
    y += dy;
  }
}

void ReportFilingError(const char* sourceFile, int line, Acad::ErrorStatus es) {
  acutPrintf(_T("!%s@%d: %s"), sourceFile, line, acadErrorStatusText(es));
}

Acad::ErrorStatus FailRead(AcDbDwgFiler* filer, Acad::ErrorStatus es) {
  // An earlier failure stays on the filer, since it is the cause; the caller still gets es back.
  if (filer->filerStatus() == Acad::eOk) filer->setFilerStatus(es);
  return es;
}

Acad::ErrorStatus ReadCount(AcDbDwgFiler* filer, INT& count, INT maxCount) {
  count = 0;
  FileGet(filer, count);
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  if (count < 0 || count > maxCount) {
    // A refused count is reset, so a loop over it does not run even if the caller overlooks the
    // status. A count equal to maxCount is accepted.
    count = 0;
    return FailRead(filer, Acad::eDwgObjectImproperlyRead);
  }
  return Acad::eOk;
}

Acad::ErrorStatus ReadCountWithinData(AcDbDwgFiler* filer, INT& count, size_t minItemBytes) {
  count = 0;
  FileGet(filer, count);
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  // The data left: from here to the end of the filer's data.
  const int64_t here = filer->tell();
  int64_t left = 0;
  // The size is found by jumping to the end, and the filer must return to its old position for the
  // next read. If the jump fails, left stays 0 and a positive count is refused when an item size
  // is given.
  if (filer->seek(0, 2) == Acad::eOk) {
    left = filer->tell() - here;
    filer->seek(here, 0);
  }
  // Dividing the bytes left avoids the overflow that multiplying the count could cause: with 100
  // bytes left and 5 per item, 20 passes and 21 is refused. An item size of 0 skips this test.
  if (count < 0 || (minItemBytes > 0 && static_cast<uint64_t>(count) > static_cast<uint64_t>(left) / minItemBytes)) {
    count = 0;
    return FailRead(filer, Acad::eDwgObjectImproperlyRead);
  }
  return Acad::eOk;
}

void WriteOwnedCurve(AcDbDwgFiler* filer, const AcDbCurve* curve) {
  // The name goes first because the reader needs it to create the object that then reads the
  // remaining fields.
  filer->writeString(curve->isA()->name());
  curve->dwgOutFields(filer);
}

Acad::ErrorStatus ReadOwnedCurve(AcDbDwgFiler* filer, const AcDbEntity* owner, AcDbCurve*& curve) {
  curve = nullptr;
  ACHAR* name = nullptr;
  Acad::ErrorStatus es = filer->readString(&name);
  if (es != Acad::eOk || !name) {
    if (name) acdbFree(name);
    return FailRead(filer, es != Acad::eOk ? es : Acad::eInvalidInput);
  }
  AcRxClass* cls = KesLookupClass(name);
  acdbFree(name);
  // Only curves may live in a curve list: anything else (or a class nobody registered) is bad data.
  if (!cls) return FailRead(filer, Acad::eUnknownClass);
  // Tested before create, so that no object of an unsuitable class is built from drawing data.
  if (!cls->isDerivedFrom(AcDbCurve::desc())) return FailRead(filer, Acad::eNotThatKindOfClass);
  AcRxObject* obj = cls->create();
  curve = AcDbCurve::cast(obj);
  if (!curve) {
    delete obj;
    return FailRead(filer, Acad::eNotThatKindOfClass);
  }
  es = curve->dwgInFields(filer);
  // The curve may report success although the filer has failed, so both are asked before the curve
  // is accepted.
  if (es == Acad::eOk) es = filer->filerStatus();
  if (es != Acad::eOk) {
    delete curve;
    curve = nullptr;
    return FailRead(filer, es);
  }
  // Done last, so that the owner's properties replace those the curve has just read.
  if (owner) curve->setPropertiesFrom(owner, true);
  return Acad::eOk;
}

void WriteCurveList(AcDbDwgFiler* filer, const CCurvePtrList& curves) {
  const INT n = static_cast<INT>(curves.GetCount());
  FilePut(filer, n);
  POSITION pos = curves.GetHeadPosition();
  while (pos) WriteOwnedCurve(filer, curves.GetNext(pos));
}

Acad::ErrorStatus ReadCurveList(AcDbDwgFiler* filer, const AcDbEntity* owner, CCurvePtrList& curves) {
  INT n = 0;
  // Every curve takes at least its class name's byte.
  Acad::ErrorStatus es = ReadCountWithinData(filer, n, 1);
  if (es != Acad::eOk) return es;
  for (INT i = 0; i < n; ++i) {
    AcDbCurve* curve = nullptr;
    es = ReadOwnedCurve(filer, owner, curve);
    // Curves read so far stay in the list, and the caller frees them with DeleteCurveList.
    if (es != Acad::eOk) return es;
    curves.AddTail(curve);
  }
  return Acad::eOk;
}

Acad::ErrorStatus ReadCurveListWithFlags(AcDbDwgFiler* filer, const AcDbEntity* owner, CCurvePtrList& curves,
                                         CBoolPtrList& flags) {
  INT n = 0;
  // Every curve takes its 4-byte flag and at least its class name's byte.
  Acad::ErrorStatus es = ReadCountWithinData(filer, n, 5);
  // Flags come as one block before the curves and are paired with them by position. If the second
  // of three curves fails, the lists hold three flags and one curve, so they match only after eOk.
  for (INT i = 0; es == Acad::eOk && i < n; ++i) {
    INT v = 0;
    FileGet(filer, v);
    es = filer->filerStatus();
    if (es == Acad::eOk) flags.AddTail(new bool(v == 1));
  }
  for (INT i = 0; es == Acad::eOk && i < n; ++i) {
    AcDbCurve* curve = nullptr;
    es = ReadOwnedCurve(filer, owner, curve);
    if (es == Acad::eOk) curves.AddTail(curve);
  }
  return es;
}

// Only for curves the list owns; a curve that belongs to a drawing database must not be deleted
// this way.
void DeleteCurveList(CCurvePtrList& curves) {
  POSITION pos = curves.GetHeadPosition();
  while (pos) delete curves.GetNext(pos);
  curves.RemoveAll();
}

void DeleteFlagList(CBoolPtrList& flags) {
  POSITION pos = flags.GetHeadPosition();
  while (pos) delete flags.GetNext(pos);
  flags.RemoveAll();
}

void DeletePointList(CPoint3dPtrList& points) {
  POSITION pos = points.GetHeadPosition();
  while (pos) delete points.GetNext(pos);
  points.RemoveAll();
}

Acad::ErrorStatus DxfOutMarkerOnly(const AcDbCurve& entity, AcDbDxfFiler* filer, const ACHAR* marker,
                                   const char* source) {
  // The qualified name calls the host's version directly. A virtual call would reach the entity's
  // own override and recurse without end if that override uses this helper.
  Acad::ErrorStatus es = entity.AcDbCurve::dxfOutFields(filer);
  if (es == Acad::eOk) es = filer->writeItem(AcDb::kDxfSubclass, marker);
  if (es != Acad::eOk) {
    ReportFilingError(source, __LINE__, es);
    return es;
  }
  return filer->filerStatus();
}

Acad::ErrorStatus DxfInMarkerOnly(AcDbCurve& entity, AcDbDxfFiler* filer, const ACHAR* marker, const char* source) {
  Acad::ErrorStatus es = entity.AcDbCurve::dxfInFields(filer);
  if (es != Acad::eOk) {
    ReportFilingError(source, __LINE__, es);
    return es;
  }
  // The host's part has to be read first, as the marker comes after it. A missing marker is
  // answered by status alone, without a message.
  if (!filer->atSubclassData(marker)) return kDxfRefused;
  return filer->filerStatus();
}

