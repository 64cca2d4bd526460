// The per-edge taper command's older edge picking: the path's elements are drawn as red helper
// curves, the user picks those curves with the host's entity selection and sets or deletes the
// angle of each picked edge in the command's own node list. No command runs it.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/cad/ed/ed.h"
#include "plugin/commands/create/CmdAddSynPointKV.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr Adesk::UInt16 kRed = 1;
// Negative, so it can never equal an index that FindCurveIndex counts up from 0.
constexpr int kNoCurve = -999;

// The path of the id opened for reading; null when the id names none.
CAcDbPath* OpenPathForRead(const AcDbObjectId& id) {
  // On success the object stays open for reading and the caller must close it. isA() demands the
  // exact class, so an object of a derived class is closed again and gives null, like any other
  // wrong type.
  AcDbObject* obj = nullptr;
  if (id.isNull() || acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk || obj == nullptr) return nullptr;
  if (obj->isA() == CAcDbPath::desc()) return static_cast<CAcDbPath*>(obj);
  obj->close();
  return nullptr;
}

enum class EdgeWord { kAdd, kDelete, kOther };

EdgeWord ReadEdgeWord(const char* typed) {
  // Whole-string, case-sensitive matches: "a" and "Add" switch to adding, while "ADD" falls
  // through to kOther.
  for (const char* w : {"Add", "add", "A", "a"})
    if (std::strcmp(typed, w) == 0) return EdgeWord::kAdd;
  for (const char* w : {"Delete", "delete", "D", "d"})
    if (std::strcmp(typed, w) == 0) return EdgeWord::kDelete;
  return EdgeWord::kOther;
}

}  // namespace

void CCmdAddSynPoint_KV::DrawElements(const CGeEnt2dList& elements, CCurveHelper::IdList& ids) {
  for (POSITION pos = elements.GetHeadPosition(); pos != nullptr;) {
    AcDbObjectId id;
    if (!CCurveHelper::AppendEntAsCurve(elements.GetNext(pos), &id, kRed)) continue;
    // The id is recorded before the curve is opened, so the final erase still covers a curve whose
    // opening fails.
    ids.AddTail(id);
    AcDbCurve* curve = nullptr;
    if (acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk || curve == nullptr) continue;
    m_listCurve.AddTail(curve);  // the drawing owns it; kept to find picks by
    curve->close();
  }
}

int CCmdAddSynPoint_KV::FindCurveIndex(const AcDbObjectId& id) const {
  int index = 0;
  for (POSITION pos = m_listCurve.GetHeadPosition(); pos != nullptr; ++index)
    if (m_listCurve.GetNext(pos)->objectId() == id) return index;
  return kNoCurve;
}

bool CCmdAddSynPoint_KV::FillNodeFromCurve(COffsetNode_Angle* node, const AcDbCurve* curve) {
  if (curve->isA() == AcDbLine::desc()) {
    const auto* line = static_cast<const AcDbLine*>(curve);
    node->m_dPosX = (line->startPoint().x + line->endPoint().x) / 2.0;
    node->m_dPosY = (line->startPoint().y + line->endPoint().y) / 2.0;
    return true;
  }
  if (curve->isA() == AcDbArc::desc()) {
    const auto* arc = static_cast<const AcDbArc*>(curve);
    const double start = arc->startAngle();
    double end = arc->endAngle();
    // An arc running through angle 0 has its end below its start. From 5.5 to 0.5 the end becomes
    // about 6.783 and the mean about 6.142, on the arc; the plain mean 3.0 would lie on the
    // opposite side of the circle.
    if (end < start) end += kTwoPi;
    const double mid = (start + end) / 2.0;
    node->m_dPosX = arc->center().x + arc->radius() * std::cos(mid);
    node->m_dPosY = arc->center().y + arc->radius() * std::sin(mid);
    return true;
  }
  // For other curve classes the node's position is left as it was.
  return false;
}

bool CCmdAddSynPoint_KV::PickHelperEdges() {
  CAcDbPath* path = OpenPathForRead(m_idPath);
  if (path == nullptr) return false;
  bool closed = false;
  DeleteEntListAll(m_listElement);
  BuildElementList(path, m_listElement, closed);
  // A negative value means no length has been seen yet, so the first element always sets it.
  double shortest = -1.0;
  for (POSITION pos = m_listElement.GetHeadPosition(); pos != nullptr;) {
    const double len = m_listElement.GetNext(pos)->GetLength();
    if (shortest < 0.0 || len < shortest) shortest = len;
  }
  // A tenth of the shortest element, but at least 0.1: a shortest length of 5 gives 0.5, while 0.5
  // gives 0.1. An empty list leaves -1 and also ends at 0.1.
  const double step = std::max(0.1, shortest / 10.0);
  CCurveHelper::IdList drawn;
  DrawElements(m_listElement, drawn);

  bool result = true;
  for (;;) {
    // acedInitGet holds only for the next input call, so the keywords are set again on each pass.
    // RSG_OTHER lets other typed text through as RTKWORD, which is why kOther has to be handled.
    acedInitGet(RSG_OTHER, "Add Delete");
    ads_name name;
    ads_point pt;
    const int rc = acedEntSel(m_bAddMode ? "\n请选择需要设置锥度的边 [增加(A)/删除(D)]<鼠标右键或Enter键结束>: "
                                         : "\n请选择需要删除锥度的边 <增加(A)/删除(D), 鼠标右键或Enter键结束>: ",
                              name, pt);
    if (rc == RTCAN) {
      // Cancel only changes the return value; nodes set or deleted by earlier picks stay changed,
      // and the cleanup after the loop still runs.
      result = false;
      break;
    }
    if (rc == RTKWORD) {
      char typed[64] = {};
      acedGetInput(typed);
      const EdgeWord word = ReadEdgeWord(typed);
      if (word == EdgeWord::kOther) acutPrintf("非法字符，请重新输入");
      else m_bAddMode = word == EdgeWord::kAdd;
      continue;
    }
    if (rc != RTNORM) break;  // Enter or the right button
    AcDbObjectId id;
    if (acdbGetObjectId(id, name) != Acad::eOk) continue;
    const int index = FindCurveIndex(id);
    // A pick of anything but a helper curve is ignored and the prompt comes again.
    if (index == kNoCurve) continue;
    COffsetNode_Angle* node = nullptr;
    POSITION at = nullptr;
    for (POSITION pos = m_listNode.GetHeadPosition(); pos != nullptr && node == nullptr;) {
      // GetNext advances pos, so the position is saved first. The loop stops at the match, leaving
      // "at" on the node that RemoveAt needs.
      at = pos;
      COffsetNode_Angle* n = m_listNode.GetNext(pos);
      if (n->m_nID == index) node = n;
    }
    if (m_bAddMode) {
      // Asked before any node is created, so a cancel here adds nothing to the list.
      if (!AskEdgeAngle(m_doAngle)) {
        result = false;
        break;
      }
      // An edge that already has a node gets it overwritten, which keeps one node per index.
      if (node == nullptr) {
        node = new COffsetNode_Angle;
        m_listNode.AddTail(node);
      }
      node->m_nID = index;
      node->m_nSameAngle = 1;
      node->m_dStartAngle = node->m_dEndAngle = m_doAngle;
      node->m_dSize = step;
      AcDbCurve* curve = nullptr;
      if (acdbOpenObject(curve, id, AcDb::kForRead) == Acad::eOk && curve != nullptr) {
        FillNodeFromCurve(node, curve);
        curve->close();
      }
    } else if (node != nullptr) {
      m_listNode.RemoveAt(at);
      delete node;
    }
    // The path is closed and opened again so that the drawing shows the change.
    path->close();
    path = OpenPathForRead(m_idPath);
    acedPostCommand("_regenall ");
    // The path could not be reopened, so there is nothing left to close; the helper curves are
    // still erased below.
    if (path == nullptr) break;
  }
  CCurveHelper::EraseIdList(drawn);
  // Drops only the pointers, which must not outlast the erased curves; a later run fills the list
  // again from index 0.
  m_listCurve.RemoveAll();
  if (path != nullptr) path->close();
  return result;
}
