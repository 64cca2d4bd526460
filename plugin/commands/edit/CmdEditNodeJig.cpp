/*
 * Drives the prompt loop that the member commands plug into through virtual hooks. Each drag
 * leaves its result in m_nDragStatus, and RunCommand turns that into cancel, finish, keyword or
 * point. A path starts in m_listUntouched and moves to m_listTouched at its first hit; the touched
 * list, the snapshot list and the pass slots share one order, so an index in one is valid in the
 * others. The exits of RunCommand only restore or regenerate, while closing the paths and freeing
 * the snapshots is left to the destructor.
 */
#include "plugin/commands/edit/CmdEditNodeJig.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/cad/AcutPrint.h"
#include "platform/cad/ed/HostSession.h"
#include "platform/cad/ed/HostTransients.h"
#include "platform/cad/ed/HostWindows.h"
#include "platform/mfc/ui/ui.h"
#include "plugin/core/LangStrings.h"
#include "plugin/core/ListRelease.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/core/UsageLog.h"
#include "plugin/trackgen/EntListUtils.h"

namespace {
const char kNoPath[] = "\n系统未检测到可用的平面轨迹，已退出！";
const char kTooManyPaths[] = "\n同时操作的轨迹数量已经达到了数量上限!";
const char kRegenAll[] = "_regenall ";

enum Outcome { kExit = 1, kSuccess = 2 };

}  // namespace

std::string NodeJig_NormaliseKeyword(const char* text) {
  std::string s = text ? text : "";
  // The cast to unsigned char matters for bytes above 127, such as Chinese text, which toupper
  // must not receive as negative values. An input like " ad " comes out as "AD", and null or blank
  // text as an empty string.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return std::string();
  const size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

namespace {

// The path with its contour snap set or cleared, opened for writing for the change.
void SetContourSnap(CAcDbPath* path, bool on) {
  if (path == nullptr) return;
  if (!path->isWriteEnabled()) path->upgradeOpen();
  path->m_bOsnapContour = on;
}
}  // namespace

const char* NodeJig_InvalidInputText() {
  // Static so that the returned pointer outlives the call; the next call overwrites the text.
  static CString text;
  text = g_pLangStrings != nullptr ? g_pLangStrings->m_strInvalidInput : CString("\n*无效的输入*");
  return text;
}

const char* NodeJig_TooManyPathsText() { return kTooManyPaths; }

CCmdEditPath_NodeJig::CCmdEditPath_NodeJig(bool passSlots)
    : m_pView(acedGetAcadDwgView()),
      m_nDragStatus(kNormal),
      m_ptPick(0, 0, 0),
      m_pDragEntity(nullptr),
      m_pCurPath(nullptr),
      m_nMode(1),
      m_nPathCount(0),
      m_nCurPath(0),
      m_bPassSlots(passSlots),
      m_pPlaceholder(nullptr) {}

CCmdEditPath_NodeJig::~CCmdEditPath_NodeJig() {
  // Touched paths: unhighlighted; every collected path gets its contour snap back and is closed.
  for (POSITION pos = m_listTouched.GetHeadPosition(); pos;) {
    CAcDbPath* path = m_listTouched.GetNext(pos);
    path->unhighlight();
    SetContourSnap(path, true);
    path->close();
  }
  for (POSITION pos = m_listUntouched.GetHeadPosition(); pos;) {
    CAcDbPath* path = m_listUntouched.GetNext(pos);
    SetContourSnap(path, true);
    path->close();
  }
  m_listTouched.RemoveAll();
  m_listUntouched.RemoveAll();
  ErasePlaceholder();
  // Snapshots are clones outside the database, so they are deleted where the real paths are
  // closed.
  DeleteList(m_listSnapshot);
  FreePassLists();
}

AcEdJig::DragStatus CCmdEditPath_NodeJig::sampler() {
  setUserInputControls(static_cast<UserInputControls>(kAccept3dCoordinates | kNullResponseAccepted |
                                                      kAcceptOtherInputString));
  setSpecialCursorType(kEntitySelectNoPersp);
  m_nDragStatus = acquirePoint(m_ptPick);
  DrawNodeMarkers();
  // The real status goes to RunCommand through m_nDragStatus. Reporting no change keeps the jig
  // from updating the dragged entity, which is only there because a drag needs one.
  return kNoChange;
}

bool CCmdEditPath_NodeJig::update() { return true; }

AcDbEntity* CCmdEditPath_NodeJig::entity() const { return m_pDragEntity; }

// ---------------------------------------------------------------- the command

void CCmdEditPath_NodeJig::RunCommand() {
  if (!CollectPaths()) {
    if (LogName() != nullptr) UsageLog_Count(LogName(), kExit);
    acutPrintf("%s", kNoPath);
    return;
  }
  if (AcDbEntity* own = CreateDragEntity())
    m_pDragEntity = own;
  else
    AddPlaceholder();
  setDispPrompt(nullptr);
  for (;;) {
    acutPrintf("%s", BuildPrompt());
    if (const char* extra = ExtraPrompt()) acutPrintf("%s", extra);
    drag();
    if (m_nDragStatus == kCancel) {
      if (LogName() != nullptr) UsageLog_Count(LogName(), kExit);
      RestoreTouched();
      ErasePlaceholder();
      return;
    }
    // Enter without a point finishes the command. With no path touched there is nothing to
    // recalculate, yet the run still counts as a success and the regeneration is still posted.
    if (m_nDragStatus == kNull) {
      RegenerateTouched();
      ErasePlaceholder();
      if (LogName() != nullptr) UsageLog_Count(LogName(), kSuccess);
      acedPostCommand(kRegenAll);
      if (m_pView != nullptr) m_pView->InvalidateRect(nullptr, TRUE);
      return;
    }
    // Whatever is left is typed text. It can only change the mode or the message, and the loop
    // then prompts again.
    if (m_nDragStatus != kNormal) {
      ParseKeyword();
      continue;
    }
    if (!HandlePoint()) {
      RestoreTouched();
      ErasePlaceholder();
      return;
    }
  }
}

int CCmdEditPath_NodeJig::DragForPoint() {
  drag();
  return m_nDragStatus;
}

bool CCmdEditPath_NodeJig::WalkModelSpace(const std::function<bool(AcDbEntity*)>& keep) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbBlockTable* table = nullptr;
  if (db == nullptr || db->getSymbolTable(table, AcDb::kForRead) != Acad::eOk) return false;
  AcDbBlockTableRecord* space = nullptr;
  const Acad::ErrorStatus es = table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForRead);
  // Closed before the result is tested, so a failed lookup does not leave the block table open.
  table->close();
  if (es != Acad::eOk) return false;
  AcDbBlockTableRecordIterator* it = nullptr;
  space->newIterator(it);
  for (; it != nullptr && !it->done(); it->step()) {
    AcDbEntity* entity = nullptr;
    // An entity that cannot be opened for reading is skipped, and the walk goes on.
    if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk || entity == nullptr) continue;
    // When keep returns true the open entity passes to the callback's owner, who must close it
    // later.
    if (!keep(entity)) entity->close();
  }
  delete it;
  space->close();
  return true;
}

bool CCmdEditPath_NodeJig::CollectPaths() {
  // Exactly the 2-axis path class. Collected paths stay open until the command ends; they are
  // opened for writing before anything of theirs changes.
  WalkModelSpace([this](AcDbEntity* entity) {
    if (entity->isA() != CAcDbPath::desc()) {
      // The walk closes this entity as soon as false is returned, so a member that wants to keep
      // it has to copy it here.
      CollectOther(entity);
      return false;
    }
    CAcDbPath* path = static_cast<CAcDbPath*>(entity);
    SetContourSnap(path, false);
    m_listUntouched.AddTail(path);
    return true;
  });
  // The walk's own result is not needed: if model space could not be opened the list is empty, and
  // the command ends with the no-path message.
  return !m_listUntouched.IsEmpty();
}

void CCmdEditPath_NodeJig::AddPlaceholder() {
  AcDbLine* line = CCurveHelper::NewDbLine(AcGePoint3d(1000, 1000, 0), AcGePoint3d(1001, 1001, 0));
  m_pPlaceholder = nullptr;
  if (line != nullptr && CCurveHelper::AddToModelSpace_Helper(line, &m_idPlaceholder)) {
    // Open for reading while it is dragged.
    AcDbEntity* entity = nullptr;
    // If reopening fails, the pointer stays null but the id is kept, so ErasePlaceholder can still
    // remove the line from the drawing.
    if (acdbOpenObject(entity, m_idPlaceholder, AcDb::kForRead) == Acad::eOk) m_pPlaceholder = entity;
  } else {
    // The line never reached the database here, so it still belongs to this method.
    delete line;
  }
  m_pDragEntity = m_pPlaceholder;
}

void CCmdEditPath_NodeJig::ErasePlaceholder() {
  m_pDragEntity = nullptr;
  // The line is closed before it is erased, because an object still open for reading cannot be
  // opened for writing. Pointer and id are both cleared afterwards, which makes the destructor's
  // second call do nothing.
  if (m_pPlaceholder != nullptr) m_pPlaceholder->close();
  m_pPlaceholder = nullptr;
  if (!m_idPlaceholder.isNull()) CCurveHelper::EraseEntity(m_idPlaceholder);
  m_idPlaceholder = AcDbObjectId();
}

void CCmdEditPath_NodeJig::ParseKeyword() {
  char text[256] = {0};
  acquireString(text, sizeof text);
  const std::string typed = NodeJig_NormaliseKeyword(text);
  int count = 0;
  const Keyword* words = Keywords(count);
  for (int i = 0; i < count; ++i) {
    // The comparison is exact and the typed text is already upper case, so the words in a member's
    // table must be upper case too. Without a match the mode stays as it was.
    if (typed == words[i].shortWord || typed == words[i].longWord) {
      m_nMode = words[i].mode;
      return;
    }
  }
  SetMessage(NodeJig_InvalidInputText());
}

// ---------------------------------------------------------------- paths

CAcDbPath* CCmdEditPath_NodeJig::TouchedAt(int index) const {
  // Negative indexes are caught before FindIndex, and one past the end gives null as well.
  POSITION pos = index >= 0 ? m_listTouched.FindIndex(index) : nullptr;
  return pos ? m_listTouched.GetAt(pos) : nullptr;
}

int CCmdEditPath_NodeJig::IndexOfTouched(const CAcDbPath* path) const {
  int i = 0;
  for (POSITION pos = m_listTouched.GetHeadPosition(); pos; ++i)
    if (m_listTouched.GetNext(pos) == path) return i;
  return -1;
}

void CCmdEditPath_NodeJig::MakeCurrent(int index) {
  CAcDbPath* path = TouchedAt(index);
  // An index without a path leaves the current path and the dragged entity unchanged.
  if (path == nullptr) return;
  m_nCurPath = index;
  m_pCurPath = path;
  m_pDragEntity = path;
}

CCmdEditPath_NodeJig::Hit CCmdEditPath_NodeJig::LocatePath(const std::function<bool(CAcDbPath*)>& hits) {
  // Trying the current path first keeps the work on it where several paths lie under the same
  // point.
  if (m_nPathCount > 0 && m_pCurPath != nullptr && hits(m_pCurPath)) {
    m_pDragEntity = m_pCurPath;
    return Hit::kHit;
  }
  int i = 0;
  for (POSITION pos = m_listTouched.GetHeadPosition(); pos; ++i) {
    CAcDbPath* path = m_listTouched.GetNext(pos);
    if (path == m_pCurPath || !hits(path)) continue;
    MakeCurrent(i);
    return Hit::kHit;
  }
  for (POSITION pos = m_listUntouched.GetHeadPosition(); pos;) {
    CAcDbPath* path = m_listUntouched.GetNext(pos);
    if (!hits(path)) continue;
    // TouchPath takes the path out of the list being walked. That does no harm to the loop only
    // because both outcomes return at once and the position is not used again.
    if (!TouchPath(path)) return Hit::kFull;
    return Hit::kHit;
  }
  return Hit::kMiss;
}

bool CCmdEditPath_NodeJig::TouchPath(CAcDbPath* path) {
  // The limit applies only to members with pass slots, whose arrays hold kMaxPaths entries. With
  // 20 paths touched, the next is refused here before anything about it has changed.
  if (m_bPassSlots && m_nPathCount >= kMaxPaths) {
    SetMessage(kTooManyPaths);
    return false;
  }
  POSITION at = m_listUntouched.Find(path);
  if (at) m_listUntouched.RemoveAt(at);
  if (!path->isWriteEnabled()) path->upgradeOpen();
  // The count before the increment is the new path's index and slot, so the first path gets 0.
  m_nCurPath = m_nPathCount;
  ++m_nPathCount;
  // Cloned before OnTouched and the member's handlers can change the path, so Esc has the earlier
  // state to return to. Appending here and to m_listTouched in the same call keeps the two lists
  // paired.
  m_listSnapshot.AddTail(static_cast<CAcDbPath*>(path->clone()));
  path->highlight();
  m_listTouched.AddTail(path);
  if (m_bPassSlots) BuildPassLists(m_nCurPath, path);
  m_pCurPath = path;
  m_pDragEntity = path;
  OnTouched(path);
  return true;
}

// The last pass lies at the base offset plus its own offset, every earlier pass further out by
// the offsets of the passes after it.
double CCmdEditPath_NodeJig::PassOffset(const CAcDbPath* path, int i) {
  // With m_GY_nTimes 2, base offset 1 and pass offsets 0.5, 0.3 and 0.2, pass 0 lies at 2.0, pass
  // 1 at 1.5 and pass 2 at 1.2. The clamp keeps the last index within 0 to 6.
  const int n = std::clamp(static_cast<int>(path->m_GY_nTimes), 0, kPasses - 1);
  double sum = 0;
  for (int j = std::max(i, 0); j <= n; ++j) sum += path->TrackParam(j).m_doOffset;
  return path->m_GY_doOffset + sum;
}

int CCmdEditPath_NodeJig::PassSide(const CAcDbPath* path) {
  return path->m_GY_nOffsetType == 1 ? -1 : (path->m_GY_nOffsetType == 2 ? 1 : 0);
}


void CCmdEditPath_NodeJig::BuildPassListsInto(const CAcDbPath* path, CGeEnt2dList& contour, CGeEnt2dList* passes,
                                              CGeEnt2dList& tab) {
  // This is the index of the last pass, not the number of passes: 0 still builds one list.
  const int n = std::clamp(static_cast<int>(path->m_GY_nTimes), 0, kPasses - 1);
  const int side = PassSide(path);
  CCurveHelper::Trans_CurveListToEnt_Array(contour, path->m_listCurve, path->m_arDirection);
  // Numbered before the copies are made, so that the elements of each pass carry the contour's
  // ids. PlaceOnPasses relies on this to tell them from elements the offset inserted.
  NumberEntList(contour);
  for (int i = 0; i <= n; ++i) {
    CCurveHelper::CopyList_Ent(contour, passes[i]);
    OffsetEntList_Ex(passes[i], PassOffset(path, i), side);
  }
  // Otherwise the tab list is left empty, and PlaceOnPasses then finds no tab place on this path.
  if (path->m_GY_bTaiJieOneTime != 0 && path->m_GY_doTaiJie >= 0.0001) {
    CCurveHelper::CopyList_Ent(contour, tab);
    // The tab pass takes the base offset plus its own offset; the offsets of the other passes do
    // not enter.
    OffsetEntList_Ex(tab, path->m_GY_doOffset + path->m_GY_doOffsetOfTaiJie, side);
  }
}

void CCmdEditPath_NodeJig::BuildPassLists(int slot, CAcDbPath* path) {
  if (slot < 0 || slot >= kMaxPaths) return;
  BuildPassListsInto(path, m_listContour[slot], m_listPass[slot], m_listTaiJie[slot]);
}

void CCmdEditPath_NodeJig::FreePassLists() {
  // All slots are walked whatever the number of touched paths; the lists of unused slots are
  // simply empty.
  for (int a = 0; a < kMaxPaths; ++a) {
    DeleteList(m_listContour[a]);
    for (int i = 0; i < kPasses; ++i) DeleteList(m_listPass[a][i]);
    DeleteList(m_listTaiJie[a]);
  }
}

// ---------------------------------------------------------------- markers

void CCmdEditPath_NodeJig::DrawDot(CDC& dc, const AcGePoint3d& p, DWORD colour) {
  const ads_point world = {p.x, p.y, 0.0};
  CPoint pixel(0, 0);
  acedCoordFromWorldToPixel(0, world, pixel);
  CPen pen(PS_SOLID, 10, colour);
  // The stroke is one pixel long, and the pen's width of 10 makes it a dot. The old pen must go
  // back before this one is destroyed, since a pen still selected in a device context cannot be
  // deleted.
  CPen* old = dc.SelectObject(&pen);
  dc.MoveTo(pixel);
  dc.LineTo(CPoint(pixel.x + 1, pixel.y + 1));
  dc.SelectObject(old);
}

void CCmdEditPath_NodeJig::ShowDots(std::vector<Dot> dots) {
  kes::ed::ClearTransient();
  // The painter owns the dots, because it is called for repaints after this method has returned.
  kes::ed::ShowTransientPainter([dots = std::move(dots)](CDC& dc) {
    for (const Dot& d : dots) DrawDot(dc, d.at, d.colour);
  });
}

void CCmdEditPath_NodeJig::DrawNodeMarkers() {
  std::vector<AcGePoint3d> points;
  DWORD colour = kGreen;
  MarkerPoints(points, colour);
  // Called by the sampler: on the view's transient layer in place of what the last cursor
  // position showed, painted again by every repaint until the prompt ends.
  kes::ed::ClearTransient();
  // Points and colour are captured by value and stay as they were at this cursor position, while
  // DrawOverlay reads the member's state at each repaint. The captured this means the painter must
  // not run once the command object is gone.
  kes::ed::ShowTransientPainter([this, points, colour](CDC& dc) {
    DrawDots(dc, points, colour);
    DrawOverlay(dc);
  });
}

void CCmdEditPath_NodeJig::DrawDots(CDC& dc, const std::vector<AcGePoint3d>& points, DWORD colour) const {
  for (const AcGePoint3d& p : points) DrawDot(dc, p, colour);
}

// ---------------------------------------------------------------- node places

bool CCmdEditPath_NodeJig::PlaceOnPasses(const AcGePoint3d& pt, int slot, PassPlace& place) const {
  // Reset first, so a caller that reuses the record does not see values from an earlier point.
  place = PassPlace();
  if (slot < 0 || slot >= kMaxPaths) return false;
  double x = 0, y = 0, t = 0;
  int index = 0;
  CGeEnt2d* element = nullptr;
  // Tested before the passes, so a point lying on both the tab pass and an ordinary pass counts as
  // on the tab.
  if (CCurveHelper::LocatePtOnEntList(pt.x, pt.y, x, y, element, index, t, &m_listTaiJie[slot])) {
    place.onTab = true;
    place.pass = 0;
  } else {
    // The search stops at the lowest pass that holds the point; passes the path does not use have
    // empty lists.
    for (int i = 0; i < kPasses && place.pass < 0; ++i)
      if (CCurveHelper::LocatePtOnEntList(pt.x, pt.y, x, y, element, index, t, &m_listPass[slot][i])) place.pass = i;
  }
  if (place.pass < 0 || element == nullptr) return false;
  place.element = element;
  place.index = index;
  place.param = t;
  place.foot.set(x, y);
  // Contour elements have ids in whole hundreds: 10100 leaves remainder 0, while 10101 would leave
  // 1 and count as inserted. An inserted element has no contour counterpart, so the place is
  // returned without a contour point.
  place.inserted = element->m_nID % 100 != 0;
  if (place.inserted) return true;
  CGeEnt2d* ref = nullptr;
  if (!CCurveHelper::GetEntAt(m_listContour[slot], index, ref) || ref == nullptr) return true;
  double cx = 0, cy = 0;
  ref->GetPtAtParam(cx, cy, t);
  place.hasContour = true;
  place.contour.set(cx, cy);
  return true;
}

bool CCmdEditPath_NodeJig::LocateOnPathTracks(CAcDbPath* path, const AcGePoint3d& pt, AcGePoint3d& foot) {
  for (POSITION pos = path->m_listTrack.GetHeadPosition(); pos;) {
    CAcDbTrack* track = path->m_listTrack.GetNext(pos);
    int index = 0, where = 0;
    double b1 = 0, b2 = 0;
    if (CCurveHelper::LocatePtOnEntity(pt, foot, index, where, b1, b2, &track->m_oPolyline)) return true;
  }
  return false;
}

bool CCmdEditPath_NodeJig::PtIsOnPathTracks(CAcDbPath* path, const AcGePoint3d& pt) {
  for (POSITION pos = path->m_listTrack.GetHeadPosition(); pos;)
    if (CCurveHelper::PtIsOnEntity(pt, &path->m_listTrack.GetNext(pos)->m_oPolyline)) return true;
  return false;
}

// ---------------------------------------------------------------- Enter and Esc

void CCmdEditPath_NodeJig::RegeneratePath(CAcDbPath* path) { path->Calc_TrackWithNodes(); }

void CCmdEditPath_NodeJig::RegenerateTouched() {
  // Only touched paths are recalculated; the others keep the tracks they had.
  for (POSITION pos = m_listTouched.GetHeadPosition(); pos;) RegeneratePath(m_listTouched.GetNext(pos));
}

void CCmdEditPath_NodeJig::RestoreTouched() {
  POSITION s = m_listSnapshot.GetHeadPosition();
  for (POSITION pos = m_listTouched.GetHeadPosition(); pos && s;) {
    CAcDbPath* path = m_listTouched.GetNext(pos);
    CAcDbPath* snapshot = m_listSnapshot.GetNext(s);
    RestoreNodes(path, snapshot);
    // The path's current tracks are freed and the snapshot's are moved over, not copied, so
    // deleting the snapshot later does not free them again. It follows that this works once per
    // snapshot: a second call would leave the path without tracks.
    DeleteList(path->m_listTrack);
    CCurveHelper::MoveList_Track(snapshot->m_listTrack, path->m_listTrack);
  }
}
