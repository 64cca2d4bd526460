// COffsetEx: construction, settings and the driver Offset with its steps.
#include "plugin/geometry/offset/OffsetEx.h"

#include <cmath>
#include <cstdlib>
#include <mutex>
#include <string>

#include "platform/win/win32.h"
#include "plugin/core/LangStrings.h"
#include "plugin/geometry/Contiguity.h"

namespace {
const char kSettingsSection[] = "DefaultOffsetSettings";

// The settings section as last read and the state of the file it came from.
struct OffsetSettings {
  bool valid = false;
  std::string file;
  bool exists = false;
  FILETIME written{};
  DWORD sizeLow = 0, sizeHigh = 0;
  double sharpAngle = 0.0, sharpAngleFactor = 0.0, thresholdDelete = 0.0;
  uint8_t crossCheck = 0, dealByNum = 0;
  int32_t checkNum = 0;
};
std::mutex g_settingsMutex;
OffsetSettings g_settings;
constexpr double kClosedTol = 0.0005;
constexpr double kShortLine = 0.0001;
}  // namespace

COffsetEx::COffsetEx() : COffsetEx(nullptr) {}

// Every field gets a value; m_bAllArcsAsCorner starts at 0 (only an explicit 1 makes every arc
// move as a corner).
COffsetEx::COffsetEx(CGeEnt2dList* list)
    : m_pEntList(list),
      m_bPairMode(0),
      m_pNodeList(nullptr),
      m_doDistance(0.2),
      m_nSide(1),
      m_doSharpAngle(2.792526803190927),
      m_bSmallArcAsCorner(0),
      m_bAllArcsAsCorner(0),
      m_doThreshold_Delete(0.01),
      m_doSmallArcRadius(0.01),
      m_doSharpAngleFactor(2.0),
      m_bArcMoved(0),
      m_bSharpArcAdded(0),
      m_bClosed(0),
      m_bCrossCheck(0),
      m_nCross_CheckNum(5),
      m_bCrossStopAtFirst(0),
      m_bCross_DealByNum(1),
      m_bKeepCutElements(0),
      m_nMergedID(10000),
      m_bMerged(0),
      m_doMergeRatio(0.0),
      m_ptMergeStart(0.0, 0.0),
      m_bArcFlipped(0),
      m_bCrossCut(0),
      m_bArcMovedResult(0),
      m_bLinesReversed(0) {}

// The pair mode keeps the sharp angle 160.0 as a bare number (above pi): no corner is sharp unless
// the caller sets the field. The small-arc radius keeps the list constructor's 0.01.
COffsetEx::COffsetEx(CGeEnt2dList* list, COffsetNodeList* nodes) : COffsetEx(list) {
  m_bPairMode = 1;
  m_pNodeList = nodes;
  m_doSharpAngle = 160.0;
}

COffsetEx::~COffsetEx() {}

void COffsetEx::SetParam(double distance, int side, int smallArcAsCorner, uint8_t keepCutElements) {
  m_doDistance = distance;
  m_nSide = side;
  if (smallArcAsCorner == 0 || smallArcAsCorner == 1) m_bSmallArcAsCorner = smallArcAsCorner == 1 ? 1 : 0;
  m_bKeepCutElements = keepCutElements;
  LoadSettings();
}

// The section is read again only when the file is not the one last read: another path, or the
// file appeared, went or was written since (time and size). Reading it on every SetParam cost
// more than the offset of a small contour.
void COffsetEx::LoadSettings() {
  CString file;
  file.Format("%s\\VoskArx.INI", g_pLangStrings->m_strArxPath.GetString());
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA(file, &found);
  const bool exists = h != INVALID_HANDLE_VALUE;
  if (exists) FindClose(h);
  std::lock_guard<std::mutex> lock(g_settingsMutex);
  OffsetSettings& s = g_settings;
  const bool same = s.valid && s.file == file.GetString() && s.exists == exists &&
                    (!exists || (s.written.dwLowDateTime == found.ftLastWriteTime.dwLowDateTime &&
                                 s.written.dwHighDateTime == found.ftLastWriteTime.dwHighDateTime &&
                                 s.sizeLow == found.nFileSizeLow && s.sizeHigh == found.nFileSizeHigh));
  if (!same) {
    char buf[128];
    GetPrivateProfileStringA(kSettingsSection, "m_doSharpAngle", "160", buf, sizeof(buf), file);
    s.sharpAngle = std::atof(buf) * 3.141592654 / 180;
    GetPrivateProfileStringA(kSettingsSection, "m_doSharpAngleFactor", "2.0", buf, sizeof(buf), file);
    s.sharpAngleFactor = std::atof(buf);
    s.crossCheck = GetPrivateProfileIntA(kSettingsSection, "m_bCrossCheck", 1, file) == 1 ? 1 : 0;
    s.dealByNum = GetPrivateProfileIntA(kSettingsSection, "m_bCross_DealByNum", 1, file) == 1 ? 1 : 0;
    GetPrivateProfileStringA(kSettingsSection, "m_doThreshold_Delete", "0.01", buf, sizeof(buf), file);
    s.thresholdDelete = std::atof(buf);
    s.checkNum = (int32_t)GetPrivateProfileIntA(kSettingsSection, "m_nCross_CheckNum", 5, file);
    s.valid = true;
    s.file = file.GetString();
    s.exists = exists;
    if (exists) {
      s.written = found.ftLastWriteTime;
      s.sizeLow = found.nFileSizeLow;
      s.sizeHigh = found.nFileSizeHigh;
    }
  }
  m_doSharpAngle = s.sharpAngle;
  m_doSharpAngleFactor = s.sharpAngleFactor;
  m_bCrossCheck = s.crossCheck;
  m_bCross_DealByNum = s.dealByNum;
  m_doThreshold_Delete = s.thresholdDelete;
  m_nCross_CheckNum = s.checkNum;
}

void COffsetEx::Offset() {
  // 1. Nothing to offset.
  if (m_pEntList == nullptr || m_pEntList->IsEmpty()) return;
  // 2. Early checks that leave the contour unchanged.
  if (IsOffsetSkipped()) return;
  // 3. Point elements out.
  CGeEnt2dList points;
  SetAsidePoints(points);
  // 4. Closed or open.
  ComputeClosed();
  // 5. A closed contour started mid-edge: one line for the offset.
  if (!m_bPairMode) MergeFirstLast();
  // 6. The geometry before the offset, for the pair-mode corners.
  SaveAllGeometry();
  // 7. The corners before the offset.
  COffsetCornerList corners;
  CollectCornerPoints(corners);
  // 8. Every element moved sideways.
  OffsetAll();
  // 9. Failed, collapsed and inserted elements out.
  CGeEnt2dList failed;
  SetAsideFailed(failed);
  // 10. The corner angles of what remains.
  COffsetAngleList angles;
  CollectCornerAngles(angles);
  // 11. Every corner closed.
  ListTrim_All(angles, corners);
  // 12. Lines the trimming inverted.
  FixInvertedLines();
  // 13. Lines trimmed to nothing.
  DeleteShortLines();
  // 14. Loops cut out.
  if (m_bCrossCheck) CheckIntersection_SelectPart();
  // 15. Corner points freed.
  FreeCornerPoints(corners);
  // 16. The merged line split again.
  if (!m_bPairMode) SplitFirst();
  // 17. Arc angles in order.
  NormaliseArcAngles();
  // 18. Failed and collapsed elements back at their corners.
  RestoreFailed(failed);
  // 19. Point elements back.
  RestorePoints(points);
  // 20. What the taper builders read.
  m_bArcMovedResult = m_bArcMoved ? 1 : 0;
}

// Pair mode: one node per non-point element; single mode: a distance worth moving.
bool COffsetEx::IsOffsetSkipped() {
  if (m_bPairMode) {
    if (m_pNodeList == nullptr) return true;
    int n = 0;
    POSITION pos = m_pEntList->GetHeadPosition();
    while (pos != nullptr) {
      if (m_pEntList->GetNext(pos)->m_bIsPoint == 0) ++n;
    }
    return m_pNodeList->GetCount() != n;
  }
  return std::fabs(m_doDistance) < 0.00001;
}

void COffsetEx::ComputeClosed() {
  m_bClosed = 0;
  if (m_pEntList->IsEmpty()) return;
  double sx, sy, ex, ey;
  m_pEntList->GetHead()->GetStartPoint(sx, sy);
  m_pEntList->GetTail()->GetEndPoint(ex, ey);
  m_bClosed = std::hypot(ex - sx, ey - sy) <= kClosedTol ? 1 : 0;
}

void COffsetEx::SaveAllGeometry() {
  POSITION pos = m_pEntList->GetHeadPosition();
  while (pos != nullptr) m_pEntList->GetNext(pos)->SaveGeometry();
}

// One record per corner, in corner order: the start of every element after the first, then, when
// closed, the start of the first (the corner from the last to the first).
void COffsetEx::CollectCornerPoints(COffsetCornerList& points) {
  POSITION pos = m_pEntList->GetHeadPosition();
  CGeEnt2d* prev = m_pEntList->GetNext(pos);
  CGeEnt2d* first = prev;
  double x, y;
  while (pos != nullptr) {
    CGeEnt2d* e = m_pEntList->GetNext(pos);
    e->GetStartPoint(x, y);
    points.AddTail(new COffsetCorner{prev, e, AcGePoint2d(x, y)});
    prev = e;
  }
  if (m_bClosed) {
    first->GetStartPoint(x, y);
    points.AddTail(new COffsetCorner{prev, first, AcGePoint2d(x, y)});
  }
}

void COffsetEx::CollectCornerAngles(COffsetAngleList& angles) {
  if (m_pEntList->GetCount() < 2) return;
  POSITION pos = m_pEntList->GetHeadPosition();
  CGeEnt2d* prev = m_pEntList->GetNext(pos);
  CGeEnt2d* first = prev;
  while (pos != nullptr) {
    CGeEnt2d* e = m_pEntList->GetNext(pos);
    angles.AddTail(CornerAngle(prev, e));
    prev = e;
  }
  if (m_bClosed) angles.AddTail(CornerAngle(prev, first));
}

void COffsetEx::DeleteShortLines() {
  POSITION pos = m_pEntList->GetHeadPosition();
  while (pos != nullptr) {
    POSITION cur = pos;
    CGeEnt2d* e = m_pEntList->GetNext(pos);
    if (e->m_nType == GE_KIND_LINE && std::fabs(e->GetLength()) <= kShortLine) {
      m_pEntList->RemoveAt(cur);
      delete e;
    }
  }
}

void COffsetEx::FreeCornerPoints(COffsetCornerList& points) {
  while (!points.IsEmpty()) delete points.RemoveHead();
}

POSITION COffsetEx::NextWrap(POSITION pos) const {
  if (pos == nullptr) return nullptr;
  m_pEntList->GetNext(pos);
  if (pos == nullptr && m_bClosed) pos = m_pEntList->GetHeadPosition();
  return pos;
}

POSITION COffsetEx::PrevWrap(POSITION pos) const {
  if (pos == nullptr) return nullptr;
  m_pEntList->GetPrev(pos);
  if (pos == nullptr && m_bClosed) pos = m_pEntList->GetTailPosition();
  return pos;
}
