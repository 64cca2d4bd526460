// Plain curve-chain picking: the user picks one curve and the curves joined to it end to end in
// model space are collected in chain order, each with the direction the chain runs through it.
#include "plugin/curvetools/CurveHelper.h"
#include "platform/cad/ed/EdSelect.h"

namespace {
// Two curve ends touch within this 3-D distance.
constexpr double kTouch = 0.0005;

// The first entity of a single-pick selection set, freeing the set.
bool TakeFirst(ads_name ss, AcDbObjectId& id) {
  Adesk::Int32 n = 0;
  bool ok = false;
  if (acedSSLength(ss, &n) == RTNORM && n > 0) {
    ads_name ent;
    ok = acedSSName(ss, 0, ent) == RTNORM && acdbGetObjectId(id, ent) == Acad::eOk;
  }
  acedSSFree(ss);
  return ok;
}
}  // namespace

bool CCurveHelper::PickCurveChain_Default(IdList& ids, BoolPtrList& dirs) {
  return PickCurveChain(ids, dirs, "\n请选择所需要的图元:", "\n*结束*", "\n*取消*", "\n不支持此类图元，请重新选择");
}

bool CCurveHelper::PickCurveChain(IdList& ids, BoolPtrList& dirs, const CString& prompt, const CString& endText,
                                  const CString& cancelText, const CString& unsupportedText) {
  // 1. Selection loop: one supported curve, or the user ends or cancels.
  AcDbObjectId first;
  for (;;) {
    acutPrintf("%s", static_cast<LPCTSTR>(prompt));
    ads_name ss = {0, 0};
    const int status = acedSSGet(":S", nullptr, nullptr, nullptr, ss);
    if (status == RTCAN) {
      acedSSFree(ss);
      acutPrintf("%s", static_cast<LPCTSTR>(cancelText));
      return false;
    }
    if (status == RTERROR) {
      acedSSFree(ss);
      acutPrintf("%s", static_cast<LPCTSTR>(endText));
      return false;
    }
    if (status != RTNORM) continue;
    AcDbObjectId id;
    if (!TakeFirst(ss, id)) continue;
    if (IsSupportedCurve(id)) {
      first = id;
      break;
    }
    acutPrintf("%s", static_cast<LPCTSTR>(unsupportedText));
  }
  // 2. to 4. A circle or a closed curve is the chain by itself.
  AcDbCurve* curve = nullptr;
  if (!OpenCurve(first, curve)) return false;
  if (curve->isKindOf(AcDbCircle::desc()) || curve->isClosed()) {
    curve->close();
    ids.AddTail(first);
    dirs.AddTail(new bool(true));
    return true;
  }
  // 5. An open curve: the chain through it, closed or not.
  curve->close();
  FollowChain(first, ids, dirs);
  return true;
}

bool CCurveHelper::FollowChain(const AcDbObjectId& first, IdList& ids, BoolPtrList& dirs) {
  AcDbCurve* curve = nullptr;
  if (!OpenCurve(first, curve)) return false;
  AcGePoint3d s, e;
  curve->getStartPoint(s);
  curve->getEndPoint(e);
  curve->close();
  ids.AddTail(first);
  dirs.AddTail(new bool(true));
  // Forward from the end, then backward from the start, until the two chain ends meet.
  while (SearchNextCurve(e, ids, dirs, true) && s.distanceTo(e) > kTouch) {
  }
  if (s.distanceTo(e) <= kTouch) return true;
  while (SearchNextCurve(s, ids, dirs, false) && s.distanceTo(e) > kTouch) {
  }
  return s.distanceTo(e) <= kTouch;
}

bool CCurveHelper::SearchNextCurve(AcGePoint3d& point, IdList& ids, BoolPtrList& dirs, bool forward) {
  AcDbBlockTable* table = nullptr;
  if (acdbHostApplicationServices()->workingDatabase()->getSymbolTable(table, AcDb::kForRead) != Acad::eOk ||
      table == nullptr)
    return false;
  AcDbBlockTableRecord* space = nullptr;
  if (table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForRead) != Acad::eOk || space == nullptr) {
    table->close();
    return false;
  }
  AcDbBlockTableRecordIterator* it = nullptr;
  bool found = false;
  if (space->newIterator(it) == Acad::eOk && it != nullptr) {
    for (it->start(); !it->done() && !found; it->step()) {
      AcDbEntity* ent = nullptr;
      if (it->getEntity(ent, AcDb::kForRead) != Acad::eOk || ent == nullptr) continue;
      const AcDbObjectId id = ent->objectId();
      if (ent->isKindOf(AcDbCurve::desc()) && !IdInList(id, ids)) {
        AcDbCurve* c = static_cast<AcDbCurve*>(ent);
        AcGePoint3d sc, ec;
        c->getStartPoint(sc);
        c->getEndPoint(ec);
        const bool atEnd = point.distanceTo(ec) <= kTouch;
        const bool atStart = point.distanceTo(sc) <= kTouch;
        if (atEnd || atStart) {
          // Forward: drawn from the touching end means traversed as drawn; backward the reverse.
          const bool asDrawn = atEnd ? !forward : forward;
          if (forward) {
            ids.AddTail(id);
            dirs.AddTail(new bool(asDrawn));
          } else {
            ids.AddHead(id);
            dirs.AddHead(new bool(asDrawn));
          }
          point = atEnd ? sc : ec;
          ent->highlight();
          found = true;
        }
      }
      ent->close();
    }
    delete it;
  }
  space->close();
  table->close();
  return found;
}

bool CCurveHelper::IdInList(const AcDbObjectId& id, const IdList& ids) {
  for (POSITION pos = ids.GetHeadPosition(); pos != nullptr;)
    if (ids.GetNext(pos) == id) return true;
  return false;
}

bool CCurveHelper::IsSupportedCurve(const AcDbObjectId& id) {
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk || ent == nullptr) return false;
  const AcRxClass* cls = ent->isA();
  const bool supported = ent->isKindOf(AcDbCurve::desc()) &&
                         (cls == AcDbLine::desc() || cls == AcDbArc::desc() || cls == AcDbPolyline::desc() ||
                          cls == AcDbCircle::desc());
  ent->close();
  return supported;
}

void CCurveHelper::HighlightIdList(const IdList& ids, bool on) {
  for (POSITION pos = ids.GetHeadPosition(); pos != nullptr;) HighlightId(ids.GetNext(pos), on);
}

void CCurveHelper::HighlightId(const AcDbObjectId& id, bool on) {
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk || ent == nullptr) return;
  if (on)
    ent->highlight();
  else
    ent->unhighlight();
  ent->close();
}
