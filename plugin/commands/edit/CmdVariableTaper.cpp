/*
 * Edits the taper angles and sides of variable-taper paths edge by edge. A pick is matched to a
 * contour element, and the index of that element selects the offset record to change. Touch
 * registers a path under a slot number that m_listTouched, m_listEnt, m_listSaved and m_before
 * share, so these have to stay in the same order. EditLoop handles picks and keywords until Enter
 * or Esc: Esc puts the saved records back, and after Enter the tracks are calculated anew. Paths
 * touched by RunCommand stay open for writing until the destructor closes them.
 */
#include "plugin/commands/edit/CmdVariableTaper.h"

#include "platform/cad/AcutPrint.h"
#include "platform/cad/ed/HostSession.h"
#include "platform/cad/ed/HostTransients.h"
#include "platform/cad/ed/HostWindows.h"
#include "platform/mfc/ui/ui.h"
#include "plugin/commands/edit/CmdEditNodeJig.h"
#include "plugin/commands/edit/DlgCmdEditOffsetNode.h"
#include "plugin/commands/edit/SyncLineCore.h"
#include "plugin/core/ListRelease.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/geometry/GeArc2d.h"
#include "plugin/geometry/offset/OffsetNode.h"
#include "plugin/core/UsageLog.h"
#include "plugin/path/PathLists.h"

namespace {
const char kNoPath[] = "\n系统未检测到可用的锥度轨迹，已退出！";
const char kNotVariable[] = "\n当前轨迹不是新版变锥轨迹, 请重新选择！";
const char kMissSingle[] = "\n当前图元不是新版变锥轨迹, 请重新选择！";
const char kMissContinue[] = "\n当前图元非法, 请重新选择";
const char kMissTest4[] = "\n当前图元非法, 请重新选择！";
const char kOtherPath[] = "\n锥度延续: 2条边必须在同一条轨迹上, 请重新选择";
const char kSameEdge[] = "\n锥度延续: 不能是同一条边, 请重新选择";
const char kEditRange[] = "\n正在设置当前图元的锥度值:";
const char kEditSingle[] = "\n正在设置当前图元的单边锥度值:";
const char kPromptSingle[] = "\n请选择需要修改单边锥度的图元< 锥度延续(Y/N), 鼠标右键或Enter键结束 >: ";
const char kPromptFirst[] = "\n锥度延续第 1 条边: < 锥度延续(Y/N), 鼠标右键或Enter键结束 >: ";
const char kPromptSecond[] = "\n锥度延续第 2 条边: < 锥度延续(Y/N), 鼠标右键或Enter键结束 >:  ";
const char kRegenAll[] = "_regenall ";
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

enum Outcome { kExit = 1, kSuccess = 2 };

// The class test comes first because the cast behind it is valid only for that exact class.
bool IsVariablePath(const AcDbEntity* e) {
  return e->isA() == CAcDbPath4AxisNew::desc() &&
         static_cast<const CAcDbPath4AxisNew*>(e)->m_nTaperType == kTaperVariable;
}

// Gives null for a negative index or one past the end, so callers can pass an index on without
// checking it.
COffsetNode* NodeAt(CAcDbPath4AxisNew* path, int k) {
  POSITION pos = k >= 0 ? path->m_listOffsetNode.FindIndex(k) : nullptr;
  return pos != nullptr ? path->m_listOffsetNode.GetAt(pos) : nullptr;
}

// The first element of the list within tol of the point, with its index.
bool FindInList(const AcGePoint3d& pt, const CGeEnt2dList& list, double tol, CGeEnt2d*& ent, int& index) {
  // Takes the first element within tolerance, not the nearest: at a corner where elements 2 and 3
  // meet, 2 wins. On a miss, ent and index keep their old values.
  int i = 0;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr; ++i) {
    CGeEnt2d* e = list.GetNext(pos);
    double along = 0.0;
    if (kessync::LocatePt_OnEnt(pt.x, pt.y, e, tol, along) == kessync::EntHit::kNone) continue;
    ent = e;
    index = i;
    return true;
  }
  return false;
}

CPoint Pixel(double x, double y) {
  const ads_point world = {x, y, 0.0};
  CPoint p(0, 0);
  acedCoordFromWorldToPixel(0, world, p);
  return p;
}
}  // namespace

// m_pCircle is owned for the whole life of the command because m_pCurEnt may point to it after a
// whole circle was edited.
CCmdVariableTaper_New::CCmdVariableTaper_New()
    : m_ptPick(0, 0, 0),
      m_pCurPath(nullptr),
      m_pView(acedGetAcadDwgView()),
      m_nDragStatus(kNormal),
      m_nCurPath(0),
      m_nPathCount(0),
      m_nCurEnt(0),
      m_nPenWidth(5),
      m_pCurEnt(nullptr),
      m_pCircle(new CGeCircle2d()),
      m_bContinue(0),
      m_bMarkRed(0) {}

// The touched paths are still open here, so their snap flags and highlight are reset before close.
// SetSnap_All then turns snapping back on for the other paths, which were switched off at the
// start.
CCmdVariableTaper_New::~CCmdVariableTaper_New() {
  for (int k = 0; k < kMaxPaths; ++k) {
    DeleteList(m_listEnt[k]);
    DeleteList_OffsetNode(m_listSaved[k]);
  }
  for (POSITION pos = m_listTouched.GetHeadPosition(); pos != nullptr;) {
    CAcDbPath4AxisNew* path = m_listTouched.GetNext(pos);
    SetSnap(path, true);
    path->unhighlight();
    path->close();
  }
  m_listTouched.RemoveAll();
  SetSnap_All(true);
  delete m_pCircle;
}

AcEdJig::DragStatus CCmdVariableTaper_New::sampler() {
  setUserInputControls(static_cast<UserInputControls>(kAccept3dCoordinates | kNullResponseAccepted |
                                                      kAcceptOtherInputString));
  setSpecialCursorType(kEntitySelectNoPersp);
  // The result is kept in a member because EditLoop reads it after drag() instead of using what
  // drag() returns.
  m_nDragStatus = acquirePoint(m_ptPick);
  DrawMarkers();
  return kNoChange;
}

bool CCmdVariableTaper_New::update() { return true; }

AcDbEntity* CCmdVariableTaper_New::entity() const { return m_pCurPath; }

// Measures a distance of three pen widths in the current view, 15 pixels at the width of 5. If a
// pixel covers 0.1 drawing units, the tolerance is 1.5, so picking feels the same at each zoom
// level.
double CCmdVariableTaper_New::Get_PickTol() const {
  ads_point a = {0, 0, 0}, b = {0, 0, 0};
  acedCoordFromPixelToWorld(0, CPoint(0, 0), a);
  acedCoordFromPixelToWorld(0, CPoint(3 * m_nPenWidth, 0), b);
  return AcGePoint3d(a[0], a[1], 0).distanceTo(AcGePoint3d(b[0], b[1], 0));
}

void CCmdVariableTaper_New::SetSnap(CAcDbPath4AxisNew* path, bool on) {
  // The flags belong to the object, so a path open only for reading is upgraded before they are
  // set.
  if (!path->isWriteEnabled()) path->upgradeOpen();
  path->m_bOsnapPass = on;
  path->m_bOsnapContourUpper = on;
  path->m_bOsnapContourLower = on;
}

void CCmdVariableTaper_New::SetSnap_All(bool on) {
  CCmdEditPath_NodeJig::WalkModelSpace([on](AcDbEntity* e) {
    if (e->isA() == CAcDbPath4AxisNew::desc()) SetSnap(static_cast<CAcDbPath4AxisNew*>(e), on);
    // False leaves the path to the walk and goes on to the next; FindEnt returns true where it
    // wants to keep one open.
    return false;
  });
}

// ---------------------------------------------------------------- the commands

void CCmdVariableTaper_New::RunCommand() {
  // Snapping to the paths' own passes and contours is off while edges are picked. The destructor
  // turns it on again, also on the early returns below.
  SetSnap_All(false);
  bool found = false;
  CCmdEditPath_NodeJig::WalkModelSpace([&found](AcDbEntity* e) {
    found = found || IsVariablePath(e);
    return false;
  });
  if (!found) {
    LogUsage_TaperVariableAngle(kExit);
    acutPrintf("%s", kNoPath);
    return;
  }
  // After Esc the records are already back to their saved state, so nothing is recalculated.
  if (!EditLoop(false)) {
    LogUsage_TaperVariableAngle(kExit);
    return;
  }
  // A path whose passes could not be rebuilt, or were not to be kept, makes the run a failure
  // in the log, as a new path refused is.
  bool allKept = true;
  // Counts along with the list, because m_before[k] holds the state of the k-th touched path.
  int k = 0;
  for (POSITION pos = m_listTouched.GetHeadPosition(); pos != nullptr; ++k) {
    CAcDbPath4AxisNew* path = m_listTouched.GetNext(pos);
    // KeepEditedTaperPath is asked only when the calculation succeeded. The result goes into
    // allKept on a line of its own, so one failed path does not keep the rest from being
    // calculated.
    const bool kept = path->Calc_Track() && KeepEditedTaperPath(*path, m_before[k]);
    allKept = allKept && kept;
    path->m_bOsnapPass = true;
  }
  if (m_pCurPath != nullptr) {
    m_pCurPath->m_bOsnapContourUpper = true;
    m_pCurPath->m_bOsnapContourLower = true;
  }
  LogUsage_TaperVariableAngle(allKept ? kSuccess : kExit);
  acedPostCommand(kRegenAll);
  if (m_pView != nullptr) m_pView->InvalidateRect(nullptr, TRUE);
}

void CCmdVariableTaper_New::RunCommand_Test4(CAcDbPath4AxisNew* path) {
  if (path == nullptr || path->m_nTaperType != kTaperVariable) {
    acutPrintf("%s", kNotVariable);
    return;
  }
  SetSnap_All(false);
  CGeEnt2dList ents;
  // The elements are made from the contour here because the search in this mode looks only at slot
  // 0 and does not walk the drawing.
  kessync::Trans_ContourToEnt(path->m_listCurve, path->m_listCurveDir, ents);
  if (!Touch(path, ents)) return;
  const bool entered = EditLoop(true);
  // The path is the caller's: it leaves the touched list before the destructor closes those.
  m_listTouched.RemoveAll();
  path->unhighlight();
  // Index 0 is the slot Touch gave this path as the first one registered. After Esc the records
  // have been restored and the calculation is skipped.
  if (entered && path->Calc_Track()) KeepEditedTaperPath(*path, m_before[0]);
  SetSnap(path, true);
  if (!entered) return;
  acedPostCommand(kRegenAll);
  if (m_pView != nullptr) m_pView->InvalidateRect(nullptr, TRUE);
}

// Returns true on Enter and false on Esc. In continuation mode, edges, firstPath and firstIndex
// remember the first edge until a valid second one is picked.
bool CCmdVariableTaper_New::EditLoop(bool test4) {
  int edges = 0, firstIndex = -1;
  CAcDbPath4AxisNew* firstPath = nullptr;
  for (;;) {
    const char* prompt = !m_bContinue ? kPromptSingle : (edges == 0 ? kPromptFirst : kPromptSecond);
    // The text is passed as an argument, so a percent sign in it is not read as a format. A
    // message takes the place of the prompt for one input only.
    setDispPrompt("%s", m_message.empty() ? prompt : m_message.c_str());
    m_message.clear();
    // As long as no path is touched, entity() has nothing to return, so the point is asked for
    // directly instead of through drag().
    if (!test4 && m_nPathCount == 0) {
      setUserInputControls(static_cast<UserInputControls>(kAccept3dCoordinates | kNullResponseAccepted |
                                                          kAcceptOtherInputString));
      m_nDragStatus = acquirePoint(m_ptPick);
    } else {
      drag();
    }
    if (m_nDragStatus == kCancel) {
      RestoreTouched();
      return false;
    }
    if (m_nDragStatus == kNull) return true;
    // Cancel and Enter are handled above, so what remains besides a normal point is treated as
    // typed text.
    if (m_nDragStatus != kNormal) {
      ParseKeyword();
      continue;
    }
    const bool hit = FindEnt(m_ptPick, test4);
    if (!hit && !m_message.empty()) continue;  // refused by the limit of touched paths
    if (m_bContinue) {
      if (!hit) {
        m_message = kMissContinue;
        continue;
      }
      if (edges == 0) {
        firstPath = m_pCurPath;
        firstIndex = m_nCurEnt;
        edges = 1;
      } else if (m_pCurPath != firstPath) {
        m_message = kOtherPath;
      } else if (m_nCurEnt == firstIndex) {
        m_message = kSameEdge;
      } else {
        acutPrintf("%s", kEditRange);
        // The dialog works on the record of the edge picked first, and its values are then copied
        // over the range up to the second edge.
        EditOffsetNode(firstIndex, m_nCurEnt, true, firstPath);
        edges = 0;
        firstPath = nullptr;
        firstIndex = -1;
      }
    } else if (!hit) {
      m_message = test4 ? kMissTest4 : kMissSingle;
    } else {
      acutPrintf("%s", kEditSingle);
      EditOffsetNode(m_nCurEnt, m_nCurEnt, false, m_pCurPath);
      // Done after the edit, because this swaps m_pCurEnt for the full circle that the painter
      // draws.
      if (m_pCurPath->m_bWholeCircle) MarkWholeCircle();
    }
    if (m_pView != nullptr) m_pView->InvalidateRect(nullptr, TRUE);
  }
}

// Y and N only switch the mode. Other text leaves the mode alone and makes the next prompt show
// the invalid-input message.
void CCmdVariableTaper_New::ParseKeyword() {
  char text[256] = {0};
  acquireString(text, sizeof text);
  const std::string typed = NodeJig_NormaliseKeyword(text);
  if (typed == "Y" || typed == "YES")
    m_bContinue = 1;
  else if (typed == "N" || typed == "NO")
    m_bContinue = 0;
  else
    m_message = NodeJig_InvalidInputText();
}

bool CCmdVariableTaper_New::ParseKeyword_AddDel(const char* text) {
  const std::string typed = NodeJig_NormaliseKeyword(text);
  if (typed == "A" || typed == "ADD") {
    m_bMarkRed = 0;
    return true;
  }
  if (typed == "D" || typed == "DEL") {
    m_bMarkRed = 1;
    return true;
  }
  return false;
}

// Enter without a number counts as accepting the shown angle: the result is true and angle stays
// as it was. Cancel also leaves angle alone but returns false.
bool CCmdVariableTaper_New::GetEdgeTaperAngle(double& angle) {
  CString prompt;
  prompt.Format("\n请输入所选择边的锥度角< %.4f >: ", angle);
  // Text that is no number is asked again by the input itself.
  ads_real value = angle;
  const int rc = acedGetReal(prompt, &value);
  if (rc == RTNORM) angle = value;
  return rc == RTNORM || rc == RTNONE;
}

// ---------------------------------------------------------------- elements and paths

bool CCmdVariableTaper_New::FindEnt(const AcGePoint3d& pt, bool onlySlot0) {
  const double tol = Get_PickTol();
  const int slots = onlySlot0 ? std::min(m_nPathCount, 1) : m_nPathCount;
  for (int pass = 0; pass < 2; ++pass) {
    for (int k = 0; k < slots; ++k) {
      // The first pass looks only at the current path, the second at the others. With slot 2
      // current out of 4, the order is 2, 0, 1, 3, so the current path wins where contours
      // overlap.
      if ((pass == 0) != (k == m_nCurPath)) continue;
      CGeEnt2d* ent = nullptr;
      int index = 0;
      if (!FindInList(pt, m_listEnt[k], tol, ent, index)) continue;
      POSITION pos = m_listTouched.FindIndex(k);
      if (pos == nullptr) continue;
      m_nCurPath = k;
      m_pCurPath = m_listTouched.GetAt(pos);
      m_pCurEnt = ent;
      m_nCurEnt = index;
      return true;
    }
  }
  if (onlySlot0) return false;
  CAcDbPath4AxisNew* hitPath = nullptr;
  CGeEnt2dList ents;
  CGeEnt2d* hitEnt = nullptr;
  int hitIndex = 0;
  CCmdEditPath_NodeJig::WalkModelSpace([&](AcDbEntity* e) {
    if (hitPath != nullptr || !IsVariablePath(e)) return false;
    CAcDbPath4AxisNew* path = static_cast<CAcDbPath4AxisNew*>(e);
    kessync::Trans_ContourToEnt(path->m_listCurve, path->m_listCurveDir, ents);
    if (FindInList(pt, ents, tol, hitEnt, hitIndex)) {
      hitPath = path;
      return true;  // stays open
    }
    // Emptied after each miss, so the list holds the elements of one path only and the indexes
    // count from that path's first element.
    DeleteList(ents);
    return false;
  });
  if (hitPath == nullptr) return false;
  // On success the elements have moved to the path's slot, so hitEnt stays valid. When the path is
  // refused they are still owned here, and the path left open by the walk has to be closed.
  if (!Touch(hitPath, ents)) {
    DeleteList(ents);
    hitPath->close();
    return false;
  }
  m_pCurEnt = hitEnt;
  m_nCurEnt = hitIndex;
  return true;
}

// Registers a path and takes over its elements, leaving ents empty. The limit is checked before
// anything changes, so after false the caller still owns the elements and the open path.
bool CCmdVariableTaper_New::Touch(CAcDbPath4AxisNew* path, CGeEnt2dList& ents) {
  if (m_nPathCount >= kMaxPaths) {
    m_message = NodeJig_TooManyPathsText();
    return false;
  }
  const int k = m_nPathCount;
  // The records change from now on: open for writing, and what Esc gives back kept.
  if (!path->isWriteEnabled()) path->upgradeOpen();
  // Both copies have to be taken before the first edit: m_listSaved serves Esc, and m_before is
  // what KeepEditedTaperPath is given after the calculation.
  CCurveHelper::CopyList_OffsetNode(path->m_listOffsetNode, m_listSaved[k]);
  m_before[k].Take(*path);
  // Appends the pointers only; the RemoveAll that follows drops them from ents without deleting
  // the elements, so they have one owner.
  m_listEnt[k].AddTail(&ents);
  ents.RemoveAll();
  path->m_bOsnapPass = false;
  path->m_bOsnapContourUpper = false;
  path->m_bOsnapContourLower = false;
  m_listTouched.AddTail(path);
  m_listTouchedId.append(path->objectId());
  ++m_nPathCount;
  m_nCurPath = k;
  m_pCurPath = path;
  path->highlight();
  return true;
}

void CCmdVariableTaper_New::EditOffsetNode(int k1, int k2, bool continuation, CAcDbPath4AxisNew* path) {
  COffsetNode* node = path != nullptr ? NodeAt(path, k1) : nullptr;
  if (node == nullptr) return;
  CDlgCmdEditOffsetNode dlg;
  dlg.m_pNode = node;
  // The record is written only after OK, so cancelling the dialog changes nothing.
  if (dlg.DoModal() != IDOK) return;
  node->m_bSameAngle = dlg.m_bSame;
  node->m_dStartAngle = dlg.m_doStartAngle;
  node->m_dEndAngle = dlg.m_doEndAngle;
  // Sides are stored as signs: -1 for left, 1 for right.
  node->m_nStartSide = dlg.m_bStartLeft ? -1 : 1;
  node->m_nEndSide = dlg.m_bEndLeft ? -1 : 1;
  // On a whole circle the records all share one set of values, whichever was picked, so the range
  // copy below is not needed.
  if (path->m_bWholeCircle) {
    for (POSITION pos = path->m_listOffsetNode.GetHeadPosition(); pos != nullptr;) {
      COffsetNode* other = path->m_listOffsetNode.GetNext(pos);
      if (other != node) other->CopyParams(node);
    }
    return;
  }
  if (continuation) CopyToRange(path->m_listOffsetNode, k1, k2, node);
}

// Accepts the two edges in either order. With edges 5 and 2 the walk covers records 2 to 5, and
// record 5, the source, is skipped. A negative start is raised to 0, and the end of the list stops
// the walk early.
void CCmdVariableTaper_New::CopyToRange(COffsetNodePtrList& nodes, int k1, int k2, const COffsetNode* node) {
  // One walk from the range's first record.
  const int from = std::max(std::min(k1, k2), 0), to = std::max(k1, k2);
  POSITION pos = from <= to ? nodes.FindIndex(from) : nullptr;
  for (int k = from; k <= to && pos != nullptr; ++k) {
    COffsetNode* other = nodes.GetNext(pos);
    if (other != nullptr && other != node) other->CopyParams(node);
  }
}

// Copies centre and radius of the picked arc into m_pCircle and makes that the current element.
// m_nCurEnt keeps the index of the arc; an element that is no arc is left as it is.
void CCmdVariableTaper_New::MarkWholeCircle() {
  if (m_pCurEnt == nullptr || m_pCurEnt->m_nType != GE_KIND_ARC) return;
  const CGeArc2d* arc = static_cast<const CGeArc2d*>(m_pCurEnt);
  m_pCircle->m_ptCenter = arc->m_ptCenter;
  m_pCircle->m_dRadius = arc->m_dRadius;
  m_pCurEnt = m_pCircle;
}

void CCmdVariableTaper_New::RestoreTouched() {
  int k = 0;
  for (POSITION pos = m_listTouched.GetHeadPosition(); pos != nullptr; ++k) {
    CAcDbPath4AxisNew* path = m_listTouched.GetNext(pos);
    DeleteList_OffsetNode(path->m_listOffsetNode);
    // The saved records pass to the path, and the slot is emptied without deleting them; otherwise
    // the destructor would free records the path still uses.
    path->m_listOffsetNode.AddTail(&m_listSaved[k]);
    m_listSaved[k].RemoveAll();
  }
}

// ---------------------------------------------------------------- drawing

void CCmdVariableTaper_New::DrawMarkers() {
  // Called by the sampler: on the view's transient layer in place of what the last cursor
  // position showed, painted again by every repaint until the prompt ends.
  kes::ed::ClearTransient();
  // The painter keeps a pointer to this object, so it must not be called after the command has
  // been destroyed.
  kes::ed::ShowTransientPainter([this](CDC& dc) { PaintMarkers(dc); });
}

void CCmdVariableTaper_New::PaintMarkers(CDC& dc) {
  if (m_listTouched.GetCount() != m_nPathCount) return;
  dc.SetTextColor(kGreen);
  for (POSITION pos = m_listTouched.GetHeadPosition(); pos != nullptr;) {
    CAcDbPath4AxisNew* path = m_listTouched.GetNext(pos);
    for (POSITION n = path->m_listOffsetNode.GetHeadPosition(); n != nullptr;) {
      const COffsetNode* node = path->m_listOffsetNode.GetNext(n);
      CString text;
      // One angle is shown where start and end agree, otherwise both: 3 gives 3.00 with a leading
      // space that sets it off from the point.
      if (node->m_bSameAngle)
        text.Format(" %.2f", node->m_dStartAngle);
      else
        text.Format(" %.2f — %.2f", node->m_dStartAngle, node->m_dEndAngle);
      // Converted on each paint, so the labels follow when the view is moved or zoomed.
      const CPoint at = Pixel(node->m_dPosX, node->m_dPosY);
      dc.TextOut(at.x, at.y, text);
    }
  }
  if (m_pCurEnt == nullptr) return;
  CPen pen(PS_SOLID, m_nPenWidth, m_bMarkRed ? kRed : kGreen);
  CPen* old = dc.SelectObject(&pen);
  double sx = 0, sy = 0, ex = 0, ey = 0;
  if (m_pCurEnt->m_nType == GE_KIND_LINE) {
    m_pCurEnt->GetStartPoint(sx, sy);
    m_pCurEnt->GetEndPoint(ex, ey);
    dc.MoveTo(Pixel(sx, sy));
    dc.LineTo(Pixel(ex, ey));
  } else {
    AcGePoint2d c;
    double r = 0;
    // Compares the pointer, not the type: only the command's own circle is drawn closed, and it
    // needs no end points.
    if (m_pCurEnt == m_pCircle) {
      c = m_pCircle->m_ptCenter;
      r = m_pCircle->m_dRadius;
    } else if (m_pCurEnt->m_nType == GE_KIND_ARC) {
      const CGeArc2d* arc = static_cast<const CGeArc2d*>(m_pCurEnt);
      c = arc->m_ptCenter;
      r = arc->m_dRadius;
      // Drawn anticlockwise: a clockwise arc from its end to its start.
      m_pCurEnt->GetStartPoint(sx, sy);
      m_pCurEnt->GetEndPoint(ex, ey);
      if (!arc->m_bDir) {
        std::swap(sx, ex);
        std::swap(sy, ey);
      }
    }
    // Opposite corners of the square around the circle: centre (10, 10) and radius 5 give (5, 15)
    // and (15, 5). The box is normalized afterwards in case the conversion to pixels swaps its
    // sides.
    const CPoint a = Pixel(c.x - r, c.y + r), b = Pixel(c.x + r, c.y - r);
    CRect box(a, b);
    box.NormalizeRect();
    if (m_pCurEnt == m_pCircle)
      dc.Ellipse(&box);
    else
      dc.Arc(&box, Pixel(sx, sy), Pixel(ex, ey));
  }
  // The old pen has to be selected again before pen goes out of scope, since GDI does not delete a
  // pen that is still selected.
  dc.SelectObject(old);
}
