/*
 * Lets the user pick a contour out of the model-space curves and gathers it in a path object as an
 * ordered chain of curves with directions. PickContour leads through the prompts: threading point,
 * entry point, a direction at forks, and an exit point if the contour stays open. A prompt sets
 * m_nMode and calls drag(), and the host calls back into sampler(), which reads the cursor and
 * redraws for that mode. Candidates are clones kept in two parallel lists, curve and direction,
 * and their owner id is reused to hold the id of the drawing curve they came from. That id is how
 * the walk recognises the curve it has just taken.
 */
#include "plugin/curvetools/PickJigContour.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/cad/AcGi.h"
#include "platform/cad/ed/HostTransients.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/path/DrawingLayers.h"

namespace {

// The code picks these by position, so the order is fixed. Entries 8, 9 and 10 are also reached as
// 8 + offset type (0 none, 1 left, 2 right), and entry 12 is a format string that needs its single
// %d for the current value.
const char* const kDefaultPrompts[CCurveSearch::kPromptCount] = {
    "\n请输入穿丝点坐标:",
    "\n请输入切入点坐标:",
    "*无效切入点*",
    "\n请输入退出点坐标<Enter同穿丝点>:",
    "*无效的命令*",
    "\n请选择加工方向<Enter完成>:",
    "*无效的加工方向*",
    "\n请输入钼丝补偿方向[N无补偿/L左补偿/R右补偿]",
    "*无补偿*",
    "*左补偿*",
    "*右补偿*",
    "*无效的补偿类型*",
    "\n补偿值<%d>:",
    "曲线长度小于0.5个微米 将忽略该段曲线!\n",
    "封闭图形不做处理！",
    "*无效的补偿值*",
    "*补偿值必须在10和200之间*",
};

constexpr double kClosePoint = 0.005;   // contour closed at the entry point, entry on a curve
constexpr double kMinChainLength = 0.001;
constexpr double kMinDirLength = 0.002;
// Used in three places: as the radius in which the entry point jumps to a spline joint, as the
// second piece's tolerance in ForCommand, and as the test for an entry sitting at a curve's end in
// GetCutInDirection. A change here moves them together.
constexpr double kAtEntryEnd = 0.0005;
constexpr double kEntryEndStep = 0.0001;
// Reported coordinates this close to zero become plain 0.0, so -0.000004 is given out as 0.0 while
// 0.00002 is left alone.
constexpr double kSnapZero = 1e-5;
// An entry point this close to a curve is on it (far inside the host's own tolerance).
constexpr double kOnCurve = 1e-9;

// Only these host classes are contour curves.
bool IsContourClass(const AcDbEntity* ent) {
  // isA() gives the exact class, so an object of a class derived from one of these is turned away,
  // which a cast would let through.
  const AcRxClass* c = ent->isA();
  return c == AcDbLine::desc() || c == AcDbArc::desc() || c == AcDbPolyline::desc() || c == AcDbEllipse::desc() ||
         c == AcDbCircle::desc() || c == AcDbSpline::desc();
}

// The length is the distance at the end parameter. On failure ok is false and the result is 0.0,
// which a caller that ignores ok will read as a very short curve.
double CurveLength(const AcDbCurve* c, bool& ok) {
  double endParam = 0.0, len = 0.0;
  ok = c->getEndParam(endParam) == Acad::eOk && c->getDistAtParam(endParam, len) == Acad::eOk;
  return ok ? len : 0.0;
}

// The caller owns the clone, or gets null when cloning fails. The owner id does not name a
// container here: it carries the id of the source curve, which later steps compare with the path's
// last curve.
AcDbCurve* CloneCurve(const AcDbCurve* c, const AcDbObjectId& id) {
  AcRxObject* obj = c->clone();
  AcDbCurve* copy = AcDbCurve::cast(obj);
  if (copy == nullptr) {
    delete obj;
    return nullptr;
  }
  copy->setOwnerId(id);
  return copy;
}

bool PointAtDist(const AcDbCurve* c, double d, AcGePoint3d& p) { return c->getPointAtDist(d, p) == Acad::eOk; }

double SnapZero(double v) { return std::fabs(v) <= kSnapZero ? 0.0 : v; }

// Height is left out: a point at z 0 straight below a curve point at z 5 is at distance 0 from it.
double PlanarDistance(const AcGePoint3d& a, const AcGePoint3d& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Visits every curve of the contour classes in model space of the working drawing.
template <typename F>
void ForEachModelSpaceCurve(F&& visit) {
  // The visitor gets the curve open for read and closed again right after the call, so it must
  // clone what it wants to keep and must not store the pointer. When the database or a table
  // cannot be opened, nothing is visited.
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return;
  AcDbBlockTable* table = nullptr;
  if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return;
  AcDbBlockTableRecord* space = nullptr;
  Acad::ErrorStatus es = table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForRead);
  table->close();
  if (es != Acad::eOk) return;
  AcDbBlockTableRecordIterator* it = nullptr;
  if (space->newIterator(it) == Acad::eOk) {
    for (; !it->done(); it->step()) {
      AcDbEntity* ent = nullptr;
      if (it->getEntity(ent, AcDb::kForRead) != Acad::eOk) continue;
      // A foreign entity leaves curve null and still has to reach the close() below, so it is not
      // skipped with continue.
      AcDbCurve* curve = IsContourClass(ent) ? AcDbCurve::cast(ent) : nullptr;
      if (curve != nullptr) visit(curve, ent->objectId());
      ent->close();
    }
    delete it;
  }
  space->close();
}

// The point of the spline's interior knot nearest to p, when one lies within tol of it.
bool InteriorKnotPointNear(const AcDbSpline& spline, const AcGePoint3d& p, double tol, AcGePoint3d& at) {
  // Reads the spline's knots and evaluates the curve at those strictly between its start and end
  // parameters. False when the data cannot be read or no such knot is near enough; at is then left
  // untouched.
  int degree = 0;
  bool rational = false, closed = false, periodic = false;
  AcGePoint3dArray ctrl;
  AcGeDoubleArray knots, weights;
  double ctrlTol = 0.0, knotTol = 0.0, s = 0.0, e = 0.0;
  if (spline.getNurbsData(degree, rational, closed, periodic, ctrl, knots, weights, ctrlTol, knotTol) != Acad::eOk ||
      spline.getStartParam(s) != Acad::eOk || spline.getEndParam(e) != Acad::eOk)
    return false;
  bool found = false;
  for (int i = 0; i < knots.length(); ++i) {
    AcGePoint3d q;
    if (knots[i] <= s || knots[i] >= e || spline.getPointAtParam(knots[i], q) != Acad::eOk) continue;
    const double d = q.distanceTo(p);
    if (d <= tol) {
      // The limit shrinks to the best distance so far, so a later knot must be at least as near.
      // With tol 0.0005 and knots 0.0004, 0.0001 and 0.0003 away, the second replaces the first
      // and the third is refused.
      tol = d;
      at = q;
      found = true;
    }
  }
  return found;
}

}  // namespace

PickOptions PickOptions::ForNTimesPath() {
  PickOptions o;
  o.autoSelectPairs = false;
  o.exitKeywordN = true;
  // With this off, AcquireOffsetValue still asks for and checks a number, but m_nOffsetValue keeps
  // its former value.
  o.keepOffsetValue = false;
  o.arrowsAtPoints = true;
  return o;
}

// Sets the options for a pick in which forks are left to the user and curves too short to chain
// are reported. The second piece of a curve split at the entry point must begin within kAtEntryEnd
// of it, far tighter than a general pick tolerance need be.
PickOptions PickOptions::ForCommand() {
  PickOptions o;
  o.autoSelectPairs = false;
  o.directionStep = 0.01;
  o.cutInMinLength = 0.001;
  o.secondPieceTol = kAtEntryEnd;
  o.reportShortCurves = true;
  o.exitKeywordN = true;
  o.keepOffsetValue = false;
  o.trackExitPoint = false;
  return o;
}

CCurveSearch::CCurveSearch(CAcDbPath* path, const PickOptions& options)
    : m_options(options),
      m_pPath(path),
      m_bOwnsPath(path == nullptr),
      m_nSel(-1),
      m_nMode(kModeStart),
      m_nOffsetType(0),
      m_nOffsetValue(100),
      m_status(kNormal),
      m_bChanged(false),
      m_pView(acedGetAcadDwgView()),
      m_bAutoDir(false),
      m_bAutoDirInvert(true),
      m_bAutoDirInvertCollinear(false) {
  // Copied once at construction, unlike the pick tolerance, which Tol() reads anew on each call.
  m_doTlrcContiguous = g_pGlobalParam->m_doTlrc_Contiguous;
  // A null path means the object makes its own, loads its default parameters and deletes it in the
  // destructor. A path passed in stays the caller's and must outlive the pick.
  if (m_pPath == nullptr) {
    m_pPath = new CAcDbPath;
    m_pPath->ReadDefaultHFParam();
  }
  for (int i = 0; i < kPromptCount; ++i) m_strPrompt[i] = kDefaultPrompts[i];
  // The caller's texts replace the first two defaults, so these lines have to come after the loop
  // that fills the table.
  if (m_options.startPrompt != nullptr) m_strPrompt[0] = m_options.startPrompt;
  if (m_options.cutInPrompt != nullptr) m_strPrompt[1] = m_options.cutInPrompt;
}

CCurveSearch::~CCurveSearch() {
  // The flag is false for a caller's path and also after AppendPath has given the path to the
  // drawing, so neither is deleted here.
  if (m_bOwnsPath) delete m_pPath;
  m_pPath = nullptr;
  m_nMode = kModeStart;
  RepaintView();
  m_pView = nullptr;
  ClearCandidates();
  ReleaseShapes();
}

double CCurveSearch::Tol() const { return g_pGlobalParam->m_doTlrc_PickPoint; }

// The text goes in as an argument and not as the format, so a percent sign in it is printed and
// not interpreted. The cast is needed because a CString object must not pass through a variable
// argument list.
void CCurveSearch::Say(const CString& text) const { acutPrintf("%s", (LPCTSTR)text); }

// Fetches what was typed at the last prompt, without surrounding blanks. With upper set, "l" and
// "L" are the same keyword. The buffer holds 255 characters and the terminator.
CString CCurveSearch::TypedText(bool upper) {
  char buf[256] = {};
  acquireString(buf, sizeof buf);
  CString s(buf);
  s.Trim();
  if (upper) s.MakeUpper();
  return s;
}

void CCurveSearch::RepaintView() {
  if (m_pView != nullptr && m_pView->GetSafeHwnd() != nullptr) m_pView->Invalidate();
}

// The range check lets callers pass m_nSel while it is -1 (nothing selected) and get null back.
AcDbCurve* CCurveSearch::CandidateAt(int i) const {
  if (i < 0 || i >= CandidateCount()) return nullptr;
  POSITION pos = m_listCandidate.FindIndex(i);
  return pos ? m_listCandidate.GetAt(pos) : nullptr;
}

// Curve and direction are taken out together, since index i must mean the same candidate in both
// lists. Pass deleteCurve as false when another owner takes the clone over, as
// AddSelectedCandidate does for the path.
void CCurveSearch::RemoveCandidateAt(int i, bool deleteCurve) {
  POSITION pos = m_listCandidate.FindIndex(i);
  if (pos == nullptr) return;
  if (deleteCurve) delete m_listCandidate.GetAt(pos);
  m_listCandidate.RemoveAt(pos);
  m_arrCandidateDir.RemoveAt(i);
}

void CCurveSearch::ClearCandidates() {
  for (POSITION pos = m_listCandidate.GetHeadPosition(); pos;) delete m_listCandidate.GetNext(pos);
  m_listCandidate.RemoveAll();
  m_arrCandidateDir.RemoveAll();
}

// True for a curve the host calls closed and also for one whose end points lie within the pick
// tolerance. A tiny open curve passes the second test too, so callers that mean a real contour
// check IsShortOpenCurve first.
bool CCurveSearch::IsClosedCurve(const AcDbCurve* curve) const {
  if (curve == nullptr) return false;
  if (curve->isClosed()) return true;
  AcGePoint3d s, e;
  if (curve->getStartPoint(s) != Acad::eOk || curve->getEndPoint(e) != Acad::eOk) return false;
  return s.distanceTo(e) <= Tol();
}

bool CCurveSearch::IsShortOpenCurve(const AcDbCurve* curve) const {
  bool ok = false;
  return curve != nullptr && !curve->isClosed() && CurveLength(curve, ok) <= Tol();
}

// ---------------------------------------------------------------- whole pick

bool CCurveSearch::PickChain(bool& contourClosed) {
  // Runs the threading point, entry point and direction prompts. An undo that empties the chain
  // comes back as restart, and the loop asks for the entry point again while the threading point
  // stays.
  contourClosed = false;
  if (!AcquirePtStart()) return false;
  for (;;) {
    if (!AcquirePtCutIn()) return false;
    resbuf saved{};
    // Object snap is switched off for the direction prompts, where the cursor shows a direction
    // and a snap would pull it towards nearby geometry. Without a saved value the setting is not
    // touched, as it could not be put back.
    const bool haveOsmode = acedGetVar("OSMODE", &saved) == RTNORM;
    resbuf off{};
    off.restype = RTSHORT;
    off.resval.rint = 0;
    if (haveOsmode) acedSetVar("OSMODE", &off);
    bool restart = false;
    const bool ok = AcquireDirections(restart, contourClosed);
    // Restored before the result is looked at, so a cancelled walk and a restart also leave the
    // user's snap setting as it was.
    if (haveOsmode) acedSetVar("OSMODE", &saved);
    if (!ok) return false;
    if (!restart) return true;
  }
}

bool CCurveSearch::PickContour(bool clockwise, bool* closed, double* startX, double* startY, double* endX,
                               double* endY, CGeEnt2dList* elements) {
  // Outputs may be null. They are preset here, so a cancelled pick returns false with closed true
  // and the coordinates zero.
  if (closed) *closed = true;
  if (startX) *startX = 0.0;
  if (startY) *startY = 0.0;
  if (endX) *endX = 0.0;
  if (endY) *endY = 0.0;
  // The choice at a fork of two follows the wanted sense of rotation. It only steers the walk:
  // BuildEntList settles the final direction of a closed contour.
  m_bAutoDir = m_options.autoSelectPairs;
  m_bAutoDirInvert = clockwise;
  m_pPath->m_bPreview = true;
  bool contourClosed = false;
  if (!PickChain(contourClosed)) return false;
  RepaintView();
  if (!contourClosed) {
    const int r = AcquirePtEnd();
    if (r < 0) return false;
    // Enter means the wire leaves where it was threaded. A result of 2, the keyword N, matches
    // neither branch and leaves the end point as it stands.
    if (r == 0) {
      m_pPath->SetPtEnd(m_ptStart);
      m_ptEnd = m_ptStart;
    } else if (r == 1) {
      m_ptEnd = m_ptCur;
      m_pPath->SetPtEnd(m_ptEnd);
    }
  } else {
    m_pPath->SetPtEnd(m_ptStart);
  }
  m_pPath->m_bPreview = false;
  bool isClosed = true;
  CGeEnt2dList local;
  BuildEntList(clockwise, &isClosed, &local);
  // The entities pass to the caller's list and are the caller's to delete. Without a list they are
  // deleted here, as local held the last pointers to them.
  if (elements) {
    elements->AddTail(&local);
  } else {
    for (POSITION p = local.GetHeadPosition(); p;) delete local.GetNext(p);
  }
  if (closed) *closed = isClosed;
  const double sx = SnapZero(m_ptStart.x), sy = SnapZero(m_ptStart.y);
  if (startX) *startX = sx;
  if (startY) *startY = sy;
  // A closed contour reports its start point as its end; an open one reports the picked exit
  // point.
  if (endX) *endX = isClosed ? sx : SnapZero(m_ptEnd.x);
  if (endY) *endY = isClosed ? sy : SnapZero(m_ptEnd.y);
  return true;
}

bool CCurveSearch::IsClockwise(CGeEnt2dList* elements) {
  return elements != nullptr && CCurveHelper::EntListIsClockwise(*elements);
}

// Turns the path's curves into plane entities. A closed chain is reversed when its sense differs
// from the one asked for; an open chain keeps the direction in which it was walked, since a sense
// of rotation means nothing there.
void CCurveSearch::BuildEntList(bool clockwise, bool* closed, CGeEnt2dList* elements) {
  CGeEnt2dList chain;
  CCurveHelper::Trans_CurveListToEnt_Array(chain, m_pPath->m_listCurve, m_pPath->m_arDirection);
  const bool isClosed = CCurveHelper::EntListIsClosed(chain);
  if (isClosed && IsClockwise(&chain) != clockwise) CCurveHelper::ReverseEntList(chain);
  if (closed) *closed = isClosed;
  elements->AddTail(&chain);
}

// ---------------------------------------------------------------- points

bool CCurveSearch::AcquirePtStart() {
  // Repeats the prompt until a point is given or the user cancels, so Enter alone does not get
  // past it.
  m_nMode = kModeStart;
  for (;;) {
    setDispPrompt("%s", (LPCTSTR)m_strPrompt[0]);
    const DragStatus s = drag();
    if (s == kCancel) return false;
    if (s == kNormal) break;
  }
  m_ptStart = m_ptCur;
  m_pPath->SetPtStart(m_ptStart);
  // The jig's prompts run with kDontUpdateLastPoint, so the host does not record the point itself.
  // Setting LASTPOINT lets a relative entry such as @10,0 at the next prompt count from the
  // threading point. Only x and y are replaced.
  resbuf last{};
  if (acedGetVar("LASTPOINT", &last) == RTNORM) {
    last.resval.rpoint[0] = m_ptStart.x;
    last.resval.rpoint[1] = m_ptStart.y;
    acedSetVar("LASTPOINT", &last);
  }
  return true;
}

// Succeeds once the point has at least one candidate, which the direction prompt needs. On the way
// m_ptCutIn may be moved onto the curve, so it can differ from the point clicked.
bool CCurveSearch::AcquirePtCutIn() {
  m_nMode = kModeCutIn;
  for (;;) {
    setDispPrompt("%s", (LPCTSTR)m_strPrompt[1]);
    const DragStatus s = drag();
    if (s == kCancel) return false;
    if (s != kNormal) continue;
    m_ptCutIn = m_ptCur;
    m_pPath->SetPtCutIn(m_ptCutIn);
    if (SearchCandidatesAtCutIn() > 0) return true;
    acedPrompt(m_strPrompt[2]);
  }
}

// Returns -1 for cancel, 0 for Enter, 1 for a point in m_ptCur and 2 for the keyword N, which is
// accepted when the options allow it.
int CCurveSearch::AcquirePtEnd() {
  if (CandidateCount() > 0) {
    AcDbCurve* first = CandidateAt(0);
    // A candidate leaves from the place where the walk stopped, so its near end is the contour's
    // end: the start point when it would be walked forward, the end point otherwise.
    if (m_arrCandidateDir[0]) first->getStartPoint(m_ptContourEnd);
    else first->getEndPoint(m_ptContourEnd);
    if (m_options.trackExitPoint) m_pPath->m_ptSpare = m_ptContourEnd;
  }
  m_nMode = kModeEnd;
  for (;;) {
    setDispPrompt("%s", (LPCTSTR)m_strPrompt[3]);
    const DragStatus s = drag();
    if (s == kCancel) return -1;
    if (s == kNull) return 0;
    if (s == kNormal) return 1;
    if (!m_options.exitKeywordN) continue;
    if (TypedText(true) == "N") return 2;
    Say(m_strPrompt[6]);
  }
}

// ---------------------------------------------------------------- directions

bool CCurveSearch::AcquireDirections(bool& restart, bool& contourClosed) {
  // False ends the whole pick. True has three meanings: restart set when undo has emptied the
  // chain, contourClosed set when the walk is back at the entry, and neither when Enter finishes
  // an open chain.
  restart = false;
  contourClosed = false;
  for (;;) {
    setDispPrompt("%s", (LPCTSTR)m_strPrompt[5]);
    m_nMode = kModeDirection;
    DragStatus s;
    // Choices are made here without the user only while the chain is shorter than the drawing.
    if (m_bAutoDir && !ChainHasGoneRound() && AutoSelectCandidate()) {
      s = kNormal;
    } else {
      s = drag();
    }
    if (s == kCancel) return false;
    if (s == kNull) return true;
    if (s == kNormal) {
      // At a dead end the only way is back along the curve just taken: the contour does not close
      // there, and turning back would make an out-and-back of it.
      if (IsRetrace(m_nSel)) {
        AcGePoint3d at;
        m_pPath->getEndPoint(at);
        SayWalkCannotClose(at);
        // This cannot spin without the user: a retrace has a single candidate while
        // AutoSelectCandidate needs two, so the next round reaches drag().
        continue;
      }
      // One choice carries the walk along for as long as there is a single way on. If A leads to
      // B, B to C, and C ends at a fork, one click on A adds A, B and C and then shows the arrows
      // of the fork. The loop also stops when the sole candidate is the curve just added, or when
      // the chain has grown longer than the drawing allows.
      for (;;) {
        AcGePoint3d end;
        bool closedCurve = false;
        if (!AddSelectedCandidate(end, closedCurve)) return false;
        if (closedCurve) {
          contourClosed = true;
          return true;
        }
        // Being within 0.005 of the entry counts as closed. This is tested before the next search,
        // so the walk does not run on into a second round.
        if (end.distanceTo(m_ptCutIn) < kClosePoint) {
          EndChainAtItsStart();
          contourClosed = true;
          return true;
        }
        const int n = SearchNextCandidates(end);
        if (n < 1) return false;
        m_nSel = 0;
        if (n > 1 || CandidateAt(0)->ownerId() == m_pPath->GetLastCurveOwnerId() || ChainHasGoneRound()) break;
      }
      RepaintView();
      continue;
    }
    // Typed text: a keyword.
    const CString word = TypedText(true);
    if (word == "N") {
      m_nOffsetType = 0;
      Say(m_strPrompt[8]);
    } else if (word == "L" || word == "R") {
      m_nOffsetType = word == "L" ? 1 : 2;
      Say(m_strPrompt[word == "L" ? 9 : 10]);
      if (!AcquireOffsetValue()) return false;
    } else if (word == "U") {
      // False from the undo means that no curve is left, and the entry point has to be asked for
      // again.
      const bool more = UndoLastCurve();
      RepaintView();
      if (!more) {
        restart = true;
        return true;
      }
    } else {
      Say(m_strPrompt[6]);
    }
  }
}

// Enter keeps the present value and cancel returns false, which ends the pick. Wrong input gets a
// message and the same prompt again.
bool CCurveSearch::AcquireOffsetValue() {
  m_nMode = kModeOffsetValue;
  CString prompt;
  for (;;) {
    prompt.Format(m_strPrompt[12], m_nOffsetValue);
    setDispPrompt("%s", (LPCTSTR)prompt);
    const DragStatus s = drag();
    if (s == kCancel) return false;
    if (s == kNull) return true;
    if (s == kNormal) {  // a point is no value
      Say(m_strPrompt[15]);
      continue;
    }
    const CString text = TypedText(false);
    const int v = std::atoi(text);
    CString decimal;
    decimal.Format("%d", v);
    // The number is written back and compared with what was typed, because atoi stops quietly at
    // the first odd character: "12a" gives 12 and "007" gives 7, and neither matches its text, so
    // both are refused.
    if (decimal != text) {
      Say(m_strPrompt[15]);
      continue;
    }
    // Both limits are allowed: 10 and 200 pass, 9 and 201 do not.
    if (v < 10 || v > 200) {
      Say(m_strPrompt[16]);
      continue;
    }
    if (m_options.keepOffsetValue) m_nOffsetValue = v;
    return true;
  }
}

bool CCurveSearch::AcquireOffsetSide() {
  m_nMode = kModeOffsetSide;
  for (;;) {
    setDispPrompt("%s", (LPCTSTR)m_strPrompt[7]);
    const DragStatus s = drag();
    if (s == kCancel) return false;
    if (s == kNull) {
      m_pPath->m_GY_nOffsetType = 0;
      Say(m_strPrompt[8]);
      return true;
    }
    // No side is computed here: while the cursor moved, DrawOffsetDirArrow had already stored the
    // side it lies on in m_nOffsetType.
    if (s == kNormal) {
      RepaintView();
    } else {
      const CString word = TypedText(true);
      if (word != "N" && word != "L" && word != "R") {
        Say(m_strPrompt[6]);
        continue;
      }
      m_nOffsetType = word == "N" ? 0 : word == "L" ? 1 : 2;
      Say(m_strPrompt[8 + m_nOffsetType]);
    }
    if (m_pPath->m_GY_nOffsetType != 0) m_pPath->m_GY_nOffsetType = m_nOffsetType;
    return true;
  }
}

// ---------------------------------------------------------------- candidates

bool CCurveSearch::ChainHasGoneRound() const { return m_pPath->GetCurveCount() > m_nCurveCount + 2; }

// Starts a walk afresh. Clearing the end index makes the next step read the drawing again, and the
// count taken here sets the limit in ChainHasGoneRound: with 4 curves in model space, the 7th
// chained curve passes it.
int CCurveSearch::SearchCandidatesAtCutIn() {
  ClearCandidates();
  m_chainIndex.Clear();
  m_nCurveCount = 0;
  // Has to come before the candidates are gathered, since they are tested against and split at the
  // snapped point.
  SnapCutInToCurve();
  ForEachModelSpaceCurve([this](AcDbCurve* c, const AcDbObjectId& id) {
    ++m_nCurveCount;
    AddCutInCurve(c, id);
  });
  return CandidateCount();
}

void CCurveSearch::SnapCutInToCurve() {
  // The nearest point of the curves that can hold the entry point, judged in the drawing's plane
  // (x, y) as the wire sees the part: a curve drawn at an elevation holds a point typed without it.
  double best = Tol();
  // Starting from the point itself means that with no curve in reach the distance below is 0 and
  // the height unchanged, so the method leaves without moving anything.
  AcGePoint3d nearest = m_ptCutIn;
  ForEachModelSpaceCurve([&](AcDbCurve* c, const AcDbObjectId&) {
    bool ok = false;
    const double len = CurveLength(c, ok);
    AcGePoint3d on;
    if (!ok || len < m_options.cutInMinLength || c->getClosestPointTo(m_ptCutIn, on, false) != Acad::eOk) return;
    const double d = PlanarDistance(on, m_ptCutIn);
    // best starts at the pick tolerance and shrinks, so curves further off drop out and the
    // nearest wins. Between two at equal distance the later one in the drawing is taken.
    if (d > best) return;
    best = d;
    nearest = on;
    // Next to a joint of a spline's spans (where it may turn) the entry point is the joint: a
    // piece starting a hair before it would carry the turned span's tangent into the contour.
    if (const AcDbSpline* spline = AcDbSpline::cast(c)) InteriorKnotPointNear(*spline, on, kAtEntryEnd, nearest);
  });
  // A point already on the curve stays exactly as it was picked, at the curve's height.
  if (PlanarDistance(nearest, m_ptCutIn) <= kOnCurve) {
    if (m_ptCutIn.z == nearest.z) return;
    m_ptCutIn.z = nearest.z;
  } else {
    m_ptCutIn = nearest;
  }
  m_pPath->SetPtCutIn(m_ptCutIn);
}

// Turns one drawing curve into the ways it offers from the entry point. A closed curve gives two
// clones, one per direction; a curve ending at the entry gives one; a curve passing through it is
// split into two pieces that leave to either side. A curve too far away gives nothing.
void CCurveSearch::AddCutInCurve(AcDbCurve* curve, const AcDbObjectId& id) {
  bool ok = false;
  const double len = CurveLength(curve, ok);
  if (!ok || len < m_options.cutInMinLength) return;
  const double tol = Tol();
  // A curve whose ends meet only because it is that short is no closed contour (the path could
  // not add it as one). With both its ends within the closing distance of the entry point (a
  // piece of a few micrometres drawn over the entry's edge) it is no way away from the entry
  // either: the walk along it would be back at the entry at once, with nothing chained.
  const bool shortOpen = IsShortOpenCurve(curve);
  if (shortOpen) {
    AcGePoint3d s, e;
    if (curve->getStartPoint(s) != Acad::eOk || curve->getEndPoint(e) != Acad::eOk) return;
    if (s.distanceTo(m_ptCutIn) < kClosePoint && e.distanceTo(m_ptCutIn) < kClosePoint) return;
  }
  if (!shortOpen && IsClosedCurve(curve)) {
    AcGePoint3d on;
    if (curve->getClosestPointTo(m_ptCutIn, on, false) != Acad::eOk || on.distanceTo(m_ptCutIn) > kClosePoint) return;
    AcDbCurve* a = CloneCurve(curve, id);
    // Two separate clones are needed because each candidate is deleted or handed on by itself. If
    // the second cannot be made, the first is dropped too, so a closed curve is offered both ways
    // or not at all.
    AcDbCurve* b = a ? CloneCurve(a, id) : nullptr;
    if (a == nullptr || b == nullptr) {
      delete a;
      delete b;
      return;
    }
    m_listCandidate.AddTail(a);
    m_arrCandidateDir.Add(false);
    m_listCandidate.AddTail(b);
    m_arrCandidateDir.Add(true);
    return;
  }
  AcDbCurve* copy = CloneCurve(curve, id);
  if (copy == nullptr) return;
  AcGePoint3d s, e;
  copy->getStartPoint(s);
  copy->getEndPoint(e);
  // The start is tested first, so a curve with both ends within the tolerance is offered forward.
  if (s.distanceTo(m_ptCutIn) < tol) {
    m_listCandidate.AddTail(copy);
    m_arrCandidateDir.Add(true);
    return;
  }
  if (e.distanceTo(m_ptCutIn) < tol) {
    m_listCandidate.AddTail(copy);
    m_arrCandidateDir.Add(false);
    return;
  }
  // The parameter is turned back into a point and compared with the entry, so a curve is split
  // only where it really passes within the tolerance.
  double param = 0.0;
  AcGePoint3d at;
  if (copy->getParamAtPoint(m_ptCutIn, param) != Acad::eOk || copy->getPointAtParam(param, at) != Acad::eOk ||
      at.distanceTo(m_ptCutIn) >= tol) {
    delete copy;
    return;
  }
  AcGeDoubleArray params;
  params.append(param);
  AcDbVoidPtrArray pieces;
  const bool split = copy->getSplitCurves(params, pieces) == Acad::eOk && pieces.length() == 2;
  delete copy;
  if (!split) {
    // The pieces belong to the caller, so whatever came back has to be deleted even when the split
    // is not usable.
    for (int i = 0; i < pieces.length(); ++i) delete static_cast<AcDbEntity*>(pieces[i]);
    return;
  }
  // The first piece runs up to the entry point and the second runs on from it. A setting of zero
  // or less gives the second the ordinary tolerance.
  const double pieceTol[2] = {tol, m_options.secondPieceTol > 0 ? m_options.secondPieceTol : tol};
  for (int i = 0; i < 2; ++i) {
    AcDbCurve* piece = static_cast<AcDbCurve*>(pieces[i]);
    // Both halves carry the id of the one drawing curve, so the walk treats either of them as that
    // curve.
    piece->setOwnerId(id);
    AcGePoint3d ps, pe;
    piece->getStartPoint(ps);
    piece->getEndPoint(pe);
    // For a line from 0 to 10 entered at 4, the piece 0 to 4 touches the entry with its end and is
    // walked backward, and the piece 4 to 10 touches it with its start and is walked forward.
    if (ps.distanceTo(m_ptCutIn) < pieceTol[i]) {
      m_listCandidate.AddTail(piece);
      m_arrCandidateDir.Add(true);
    } else if (pe.distanceTo(m_ptCutIn) < pieceTol[i]) {
      m_listCandidate.AddTail(piece);
      m_arrCandidateDir.Add(false);
    } else {
      delete piece;
    }
  }
}

// Records the end points and ids of the open curves in one pass over the drawing, so later steps
// look up neighbours without visiting model space again. Changes to the drawing during a walk are
// not seen until the index is cleared.
void CCurveSearch::BuildChainIndex() {
  std::vector<CCurveEndIndex::Entry> curves;
  m_nShortCurves = 0;
  ForEachModelSpaceCurve([&](AcDbCurve* c, const AcDbObjectId& id) {
    bool ok = false;
    const double len = CurveLength(c, ok);
    if (!ok || len < kMinChainLength) {
      ++m_nShortCurves;
      return;
    }
    // A closed curve has no free end at which a chain could go on. It can be picked at the entry
    // point alone.
    if (c->isClosed()) return;
    CCurveEndIndex::Entry e;
    e.id = id;
    c->getStartPoint(e.start);
    c->getEndPoint(e.end);
    curves.push_back(e);
  });
  m_chainIndex.Build(std::move(curves), 2.0 * Tol());
}

// Rebuilds the candidates for a chain that has reached pt: curves with an end there, then a
// stretch of an overlapping line if nothing else leads on, and last the removal of ways that are
// no real choice.
void CCurveSearch::SearchCandidatesAtPt(const AcGePoint3d& pt) {
  ClearCandidates();
  if (!m_chainIndex.IsBuilt()) BuildChainIndex();
  if (m_options.reportShortCurves)
    for (int i = 0; i < m_nShortCurves; ++i) Say(m_strPrompt[13]);
  // The curves with an end at the point, in drawing order.
  const double tol = Tol();
  std::vector<int> near;
  m_chainIndex.Near(pt, tol, near);
  for (int pos : near) {
    const CCurveEndIndex::Entry& e = m_chainIndex.At(pos);
    const double dS = pt.distanceTo(e.start), dE = pt.distanceTo(e.end);
    if (dS >= tol && dE >= tol) continue;
    // The index holds ids and no pointers, so the curve is opened again here and left out if that
    // fails.
    AcDbCurve* c = nullptr;
    if (acdbOpenObject(c, e.id, AcDb::kForRead) != Acad::eOk) continue;
    AcDbCurve* copy = CloneCurve(c, e.id);
    c->close();
    if (copy == nullptr) continue;
    m_listCandidate.AddTail(copy);
    // The nearer end decides the direction. At equal distances the curve is taken forward.
    m_arrCandidateDir.Add(dS <= dE);
  }
  if (CandidateCount() == 0 || (CandidateCount() == 1 && CandidateAt(0)->ownerId() == m_pPath->GetLastCurveOwnerId()))
    AddOverlapContinuation(pt);
  // First the curve just walked goes, then lines that fold back over it, then duplicates. At a
  // plain joint of two curves this leaves one candidate and the walk goes on unasked. The last two
  // loops run from the tail, so a removal does not shift the indexes still to be visited.
  if (CandidateCount() > 1 && pt.distanceTo(m_ptCutIn) >= kClosePoint) {
    const AcDbObjectId last = m_pPath->GetLastCurveOwnerId();
    for (int i = 0; i < CandidateCount(); ++i)
      if (CandidateAt(i)->ownerId() == last) {
        RemoveCandidateAt(i, true);
        break;
      }
    // A line drawn over the one just walked (a duplicate, or a piece of the same edge) leads back
    // along the edge: no way on while there is another.
    for (int i = CandidateCount() - 1; i >= 0 && CandidateCount() > 1; --i)
      if (RunsBackAlongLastLine(i)) RemoveCandidateAt(i, true);
    // A line drawn twice (either way round) is one way on, not a choice for the user.
    for (int i = CandidateCount() - 1; i > 0; --i)
      if (DuplicatesEarlierLine(i)) RemoveCandidateAt(i, true);
  }
}

// Both lines leave from the same point, so equal far ends make them the same edge. Comparing with
// earlier candidates alone keeps the first of a set. Curves other than lines are not compared.
bool CCurveSearch::DuplicatesEarlierLine(int i) const {
  const AcDbLine* line = AcDbLine::cast(CandidateAt(i));
  if (line == nullptr) return false;
  const AcGePoint3d far = m_arrCandidateDir[i] ? line->endPoint() : line->startPoint();
  for (int j = 0; j < i; ++j) {
    const AcDbLine* other = AcDbLine::cast(CandidateAt(j));
    if (other == nullptr) continue;
    const AcGePoint3d otherFar = m_arrCandidateDir[j] ? other->endPoint() : other->startPoint();
    if (PlanarDistance(far, otherFar) < Tol()) return true;
  }
  return false;
}

// Moves the free end of the last line exactly onto the chain's start, so that a small leftover gap
// does not stay in the contour. The line changed is the path's copy; the drawing keeps its own.
void CCurveSearch::EndChainAtItsStart() {
  if (m_pPath->GetCurveCount() < 2) return;
  AcDbLine* last = AcDbLine::cast(m_pPath->m_listCurve.GetTail());
  if (last == nullptr) return;
  AcDbCurve* first = m_pPath->m_listCurve.GetHead();
  AcGePoint3d start;
  if (m_pPath->m_arDirection[0]) first->getStartPoint(start);
  else first->getEndPoint(start);
  const bool forward = m_pPath->m_arDirection[m_pPath->m_arDirection.GetSize() - 1];
  const AcGePoint3d end = forward ? last->endPoint() : last->startPoint();
  const AcGePoint3d from = forward ? last->startPoint() : last->endPoint();
  const double gap = end.distanceTo(start);
  // The chain's end lies within 0.005 of the entry point and its start may lie off the other side,
  // hence twice that distance. The last test refuses a line no longer than the gap by that
  // measure, as moving its end would distort or collapse it.
  if (gap == 0.0 || gap >= 2 * kClosePoint || from.distanceTo(start) <= gap) return;
  if (forward) last->setEndPoint(start);
  else last->setStartPoint(start);
}

// Gives the last straight edge in walking order. False when the chain is empty or its last curve
// is neither a line nor an open polyline with a straight edge at that end.
bool CCurveSearch::LastWalkedLine(AcGePoint3d& from, AcGePoint3d& to) const {
  if (m_pPath->GetCurveCount() == 0) return false;
  const AcDbCurve* last = m_pPath->m_listCurve.GetTail();
  const bool forward = m_pPath->m_arDirection[m_pPath->m_arDirection.GetSize() - 1];
  if (const AcDbLine* line = AcDbLine::cast(last)) {
    from = forward ? line->startPoint() : line->endPoint();
    to = forward ? line->endPoint() : line->startPoint();
    return true;
  }
  // A polyline's edge the walk ended on, when it is straight.
  const AcDbPolyline* pl = AcDbPolyline::cast(last);
  if (pl == nullptr || pl->isClosed() || pl->numVerts() < 2) return false;
  const unsigned int n = pl->numVerts();
  // With 5 vertices a forward walk ends on the edge 3 to 4 and a backward walk on 1 to 0. A bulge
  // is stored at the vertex where its edge starts in drawing order, so the one to read is at 3 or
  // at 0.
  const unsigned int a = forward ? n - 2 : 1, b = forward ? n - 1 : 0;
  double bulge = 0.0;
  if (pl->getBulgeAt(forward ? a : b, bulge) != Acad::eOk || bulge != 0.0) return false;
  return pl->getPointAt(a, from) == Acad::eOk && pl->getPointAt(b, to) == Acad::eOk;
}

bool CCurveSearch::RunsBackAlongLastLine(int i) const {
  const AcDbLine* line = AcDbLine::cast(CandidateAt(i));
  AcGePoint3d from, to;
  if (line == nullptr || !LastWalkedLine(from, to)) return false;
  const AcGePoint3d far = m_arrCandidateDir[i] ? line->endPoint() : line->startPoint();
  const double walked = PlanarDistance(from, to);
  // The division below needs a length, and a zero-length edge has no direction to compare with.
  if (walked <= 0.0) return false;
  const double ux = (to.x - from.x) / walked, uy = (to.y - from.y) / walked;
  // The candidate's far end lies behind the chain end, on the line just walked.
  const double ahead = (far.x - to.x) * ux + (far.y - to.y) * uy;
  // Along and across the last edge: after a walk from (0,0) to (10,0), a candidate reaching (4,0)
  // has ahead -6 and off 0 and is dropped, while one reaching (10,5) has ahead 0 and off 5 and
  // stays.
  const double off = std::fabs((far.x - to.x) * uy - (far.y - to.y) * ux);
  return ahead <= -Tol() && off < Tol();
}

// Finds a way on when the chain stops in the middle of another line lying along the same edge.
// Walking 0 to 10 with a second line drawn from 6 to 15, the point 10 has one end 5 ahead and the
// other 4 behind, so the stretch 10 to 15 is offered.
void CCurveSearch::AddOverlapContinuation(const AcGePoint3d& pt) {
  if (m_pPath->GetCurveCount() == 0) return;
  const AcDbLine* last = AcDbLine::cast(m_pPath->m_listCurve.GetTail());
  if (last == nullptr) return;
  const bool forward = m_pPath->m_arDirection[m_pPath->m_arDirection.GetSize() - 1];
  const AcGePoint3d from = forward ? last->startPoint() : last->endPoint();
  const double walked = PlanarDistance(from, pt);
  if (walked <= 0.0) return;
  // Unit direction of the walk along the last line, in the drawing's plane.
  const double ux = (pt.x - from.x) / walked, uy = (pt.y - from.y) / walked;
  const double tol = Tol();
  const AcDbObjectId lastId = m_pPath->GetLastCurveOwnerId();
  AcDbObjectId bestId;
  AcGePoint3d bestEnd;
  double bestAhead = 0.0;
  ForEachModelSpaceCurve([&](AcDbCurve* c, const AcDbObjectId& id) {
    const AcDbLine* line = AcDbLine::cast(c);
    if (line == nullptr || id == lastId) return;
    const AcGePoint3d a = line->startPoint(), b = line->endPoint();
    for (int k = 0; k < 2; ++k) {
      // The far end lies ahead of the point on the walk's own line, and the line's other end
      // behind it: the point is inside the line and the two lines are one edge.
      const AcGePoint3d& end = k == 0 ? a : b;
      const AcGePoint3d& other = k == 0 ? b : a;
      const double ahead = (end.x - pt.x) * ux + (end.y - pt.y) * uy;
      const double behind = (other.x - pt.x) * ux + (other.y - pt.y) * uy;
      const double offEnd = std::fabs((end.x - pt.x) * uy - (end.y - pt.y) * ux);
      const double offOther = std::fabs((other.x - pt.x) * uy - (other.y - pt.y) * ux);
      // Of several such lines the one reaching furthest ahead is kept.
      if (ahead >= tol && behind <= -tol && offEnd < tol && offOther < tol && ahead > bestAhead) {
        bestAhead = ahead;
        bestEnd = end;
        bestId = id;
      }
    }
  });
  if (bestId.isNull()) return;
  // The new line starts at the chain's end and not at the drawn line's own end, so the overlap is
  // not walked twice. It carries the drawn line's id, so the next step knows that line as the one
  // just taken.
  auto* piece = new AcDbLine(pt, bestEnd);
  piece->setOwnerId(bestId);
  m_listCandidate.AddTail(piece);
  m_arrCandidateDir.Add(true);
}

// True when the sole candidate is the drawing curve the chain ended with. Closed curves are left
// out, as following one does not mean turning back.
bool CCurveSearch::IsRetrace(int i) const {
  const AcDbCurve* c = CandidateAt(i);
  return c != nullptr && CandidateCount() == 1 && m_pPath->GetCurveCount() > 0 &&
         c->ownerId() == m_pPath->GetLastCurveOwnerId() && !IsClosedCurve(c);
}

void CCurveSearch::SayWalkCannotClose(const AcGePoint3d& at) const {
  CString text;
  switch (g_pGlobalParam->m_dwLanguageID) {
    case 1:
      text.Format("\n轮廓在(%.3f, %.3f)处不封闭, 不能沿原曲线返回: 请按Enter结束或U回退.", at.x, at.y);
      break;
    case 3:
      text.Format("\nКонтур не замкнут в точке (%.3f, %.3f): назад по той же кривой идти нельзя; Enter - "
                  "закончить, U - отменить.",
                  at.x, at.y);
      break;
    default:
      text.Format("\nThe contour does not close at (%.3f, %.3f): the walk cannot go back along the curve it came "
                  "by; Enter to finish or U to undo.",
                  at.x, at.y);
      break;
  }
  Say(text);
}

// Searches at pt and then cuts short those candidates that run through the entry point, so that
// the chain ends exactly there instead of passing it.
int CCurveSearch::SearchNextCandidates(const AcGePoint3d& pt) {
  SearchCandidatesAtPt(pt);
  const double tol = Tol();
  const int count = CandidateCount();
  for (int i = 0; i < count; ++i) {
    AcDbCurve* c = CandidateAt(i);
    double p0 = 0.0, p1 = 0.0, p = 0.0;
    // A candidate the entry point is not on is left as it is; the scan goes on with the next.
    if (c->getStartParam(p0) != Acad::eOk || c->getEndParam(p1) != Acad::eOk ||
        c->getParamAtPoint(m_ptCutIn, p) != Acad::eOk)
      continue;
    AcGePoint3d at, s, e;
    if (!(p > p0 && p < p1) || c->getPointAtParam(p, at) != Acad::eOk || at.distanceTo(m_ptCutIn) >= tol) continue;
    c->getStartPoint(s);
    c->getEndPoint(e);
    // An end near the entry already stops the walk there, and a cut would leave a sliver.
    if (s.distanceTo(m_ptCutIn) < tol || e.distanceTo(m_ptCutIn) < tol) continue;
    AcGeDoubleArray params;
    params.append(p);
    AcDbVoidPtrArray pieces;
    if (c->getSplitCurves(params, pieces) != Acad::eOk || pieces.length() != 2) {
      for (int k = 0; k < pieces.length(); ++k) delete static_cast<AcDbEntity*>(pieces[k]);
      continue;
    }
    const bool dir = m_arrCandidateDir[i];
    // Read now because RemoveCandidateAt deletes c a few lines further on.
    const AcDbObjectId id = c->ownerId();
    // The piece kept is the one between the chain and the entry. For a line from 0 to 10 with the
    // entry at 4, a forward walk keeps 0 to 4, and a backward walk, coming from 10, keeps 4 to 10.
    AcDbCurve* keep = static_cast<AcDbCurve*>(pieces[dir ? 0 : 1]);
    delete static_cast<AcDbEntity*>(pieces[dir ? 1 : 0]);
    keep->setOwnerId(id);
    // Taking out position i and adding at the head leaves the positions after i and the total as
    // they were, so the loop neither skips nor repeats a candidate.
    RemoveCandidateAt(i, true);
    m_listCandidate.AddHead(keep);
    m_arrCandidateDir.InsertAt(0, dir);
  }
  return CandidateCount();
}

// Adds the selected candidate to the path and gives the point reached. False when nothing valid is
// selected.
bool CCurveSearch::AddSelectedCandidate(AcGePoint3d& end, bool& closedCurve) {
  closedCurve = false;
  AcDbCurve* c = CandidateAt(m_nSel);
  if (c == nullptr) return false;
  const bool dir = m_arrCandidateDir[m_nSel];
  // A curve whose ends meet only because it is shorter than the tolerance is an ordinary curve
  // of the chain, not a closed contour (the path could not add it as one), at the entry point too.
  if (!IsShortOpenCurve(c) && IsClosedCurve(c)) {
    closedCurve = true;
    // Here the clone stays in the candidate list, unlike an open curve. The contour is complete
    // with this one curve, so the walk ends at the entry point.
    m_pPath->AddEntity(c, dir, m_ptCutIn);
    end = m_ptCutIn;
    return true;
  }
  if (dir) c->getEndPoint(end);
  else c->getStartPoint(end);
  // Taken off the list without being deleted, because the same clone goes to the path on the next
  // line.
  RemoveCandidateAt(m_nSel, false);
  m_pPath->AddCurve(c, dir);
  return true;
}

// Takes back one curve. With the chain empty the candidates are cleared and false sends the caller
// back to the entry prompt; otherwise they are searched again at the new end, so the arrows show
// the choice made before.
bool CCurveSearch::UndoLastCurve() {
  if (m_pPath->GetCurveCount() > 0) m_pPath->DeleteLastCurve();
  if (m_pPath->GetCurveCount() == 0) {
    m_nMode = kModeCutIn;
    ClearCandidates();
    return false;
  }
  AcGePoint3d end;
  m_pPath->getEndPoint(end);
  SearchNextCandidates(end);
  return true;
}

// Decides a fork of exactly two by the turn from the first candidate to the second. For a
// clockwise request (inv 1) a sign of -1 takes candidate 1 and a sign of 1 takes candidate 0;
// otherwise it is the other way about. False, with nothing selected, leaves the choice to the
// user.
bool CCurveSearch::AutoSelectCandidate() {
  m_nSel = -1;
  if (CandidateCount() != 2) return false;
  AcGeVector3d a, b;
  AcGePoint3d pa, pb;
  if (!GetCandidateDirection(0, a, pa) || !GetCandidateDirection(1, b, pb)) return false;
  const int s = CCurveHelper::CrossSign(a.x, a.y, b.x, b.y, 0.0);
  const int inv = m_bAutoDirInvert ? 1 : 0;
  if (s == -1) {
    m_nSel = inv;
  } else if (s == 1) {
    m_nSel = 1 - inv;
  } else {
    // Collinear: the side of the threading point relative to the second candidate decides.
    const int s2 = CCurveHelper::CrossSign(pa.x - m_ptStart.x, pa.y - m_ptStart.y, b.x, b.y, 0.0);
    m_nSel = s2 == 1 ? 1 - inv : inv;
    if (m_bAutoDirInvertCollinear) m_nSel = 1 - m_nSel;
  }
  return true;
}

// Sets m_nSel from the angle between the arrows and the line from their base to the cursor. With
// arrows pointing east and north and the cursor 3 right and 1 up, the angles are about 18 and 72
// degrees, so the east one is selected. If no candidate has an arrow, index 0 stays selected.
void CCurveSearch::SelectCandidateByCursor() {
  const int n = CandidateCount();
  if (n == 0) {
    m_nSel = -1;
    return;
  }
  m_nSel = 0;
  if (n == 1) return;
  auto angleTo = [this](const AcGeVector3d& d, const AcGePoint3d& b) {
    const AcGeVector3d toCursor(m_ptCur.x - b.x, m_ptCur.y - b.y, 0.0);
    const AcGeVector3d flat(d.x, d.y, 0.0);
    // With the cursor on the base there is no angle to measure. Zero counts as a perfect match,
    // and since a later candidate must be strictly better, the first keeps the selection.
    if (toCursor.length() == 0.0 || flat.length() == 0.0) return 0.0;
    return toCursor.angleTo(flat);
  };
  // The candidate whose arrow points nearest the cursor; one too short to show an arrow is no
  // choice (the ones after it still are).
  double best = 0.0;
  bool any = false;
  for (int i = 0; i < n; ++i) {
    AcGeVector3d dir;
    AcGePoint3d base;
    if (!GetCandidateDirection(i, dir, base)) continue;
    const double g = angleTo(dir, base);
    if (!any || g < best) {
      best = g;
      m_nSel = i;
      any = true;
    }
  }
}

// Null when the curve is missing, cannot be measured or is shorter than 0.002. On success len is
// passed back for finding points measured from the curve's end.
AcDbCurve* CCurveSearch::DirectionCandidate(int i, double& len) const {
  AcDbCurve* c = CandidateAt(i);
  if (c == nullptr) return nullptr;
  bool ok = false;
  len = CurveLength(c, ok);
  return ok && len >= kMinDirLength ? c : nullptr;
}

// Takes the chord from the curve's near end to a point one step along it as the direction, which
// also works for arcs and splines. The vector is not of unit length. While the chain is empty the
// entry point's own rules apply.
bool CCurveSearch::GetCandidateDirection(int i, AcGeVector3d& dir, AcGePoint3d& base) const {
  if (m_pPath->GetCurveCount() == 0) return GetCutInDirection(i, dir, base);
  dir = AcGeVector3d::kXAxis;
  double len = 0.0;
  AcDbCurve* c = DirectionCandidate(i, len);
  if (c == nullptr) return false;
  const double step = m_options.directionStep;
  AcGePoint3d q;
  if (m_arrCandidateDir[i]) {
    c->getStartPoint(base);
    if (!PointAtDist(c, step, q)) return false;
  } else {
    c->getEndPoint(base);
    // Distances run from the curve's start, so a backward walk counts from the far side: with
    // length 20 and step 0.01 the point is at 19.99.
    if (!PointAtDist(c, len - step, q)) return false;
  }
  dir = q - base;
  return true;
}

bool CCurveSearch::GetCutInDirection(int i, AcGeVector3d& dir, AcGePoint3d& base) const {
  dir = AcGeVector3d::kXAxis;
  double len = 0.0;
  AcDbCurve* c = DirectionCandidate(i, len);
  if (c == nullptr) return false;
  const bool fwd = m_arrCandidateDir[i];
  const double step = m_options.directionStep;
  AcGePoint3d s, e, q;
  c->getStartPoint(s);
  c->getEndPoint(e);
  base = m_ptCutIn;
  // At a curve's very end a much shorter step is used, so the direction hardly bends away from the
  // tangent and short curves still have a point there.
  if (fwd && s.distanceTo(m_ptCutIn) < kAtEntryEnd && PointAtDist(c, kEntryEndStep, q)) {
    dir = q - s;
    return true;
  }
  if (!fwd && e.distanceTo(m_ptCutIn) < kAtEntryEnd && PointAtDist(c, len - kEntryEndStep, q)) {
    dir = q - e;
    return true;
  }
  double d = 0.0;
  if (c->getDistAtPoint(m_ptCutIn, d) != Acad::eOk) {
    // A curve the entry point is not on was taken because one of its ends lies within the pick
    // tolerance of it (the next edge beside a corner a few micrometres away): it leaves from
    // that end, and its arrow must show so that the way along it can be picked.
    const double tol = Tol();
    if (s.distanceTo(m_ptCutIn) < tol && PointAtDist(c, step, q)) {
      dir = q - s;
      return true;
    }
    if (e.distanceTo(m_ptCutIn) < tol && PointAtDist(c, len - step, q)) {
      dir = e - q;
      return true;
    }
    return false;
  }
  const double ahead = fwd ? d + step : d - step, behind = fwd ? d - step : d + step;
  if (PointAtDist(c, ahead, q)) {
    dir = q - m_ptCutIn;
    return true;
  }
  // Used when a step ahead would leave the curve. With step 0.01 and the entry 0.004 from the
  // start, a backward walk asks for -0.006, which does not exist, so the point at 0.014 on the
  // other side is taken and the vector turned round.
  if (PointAtDist(c, behind, q)) {
    dir = m_ptCutIn - q;
    return true;
  }
  return false;
}

// ---------------------------------------------------------------- display

double CCurveSearch::ArrowSize() const {
  // The world length of a 20 by 20 pixel diagonal, so arrows keep their size on screen at
  // different zooms. If the conversion fails the size is 1.0.
  double size = 1.0;
  ads_point w0, w1;
  if (acedCoordFromPixelToWorld(CPoint(0, 0), w0) && acedCoordFromPixelToWorld(CPoint(20, 20), w1))
    size = std::hypot(w1[0] - w0[0], w1[1] - w0[1]);
  return size;
}

namespace {
// An arrow of length `size` from base along the unit vector u, its head's corners a fifth of the
// size to either side.
PickArrow MakeArrow(const AcGePoint3d& base, const AcGeVector3d& u, double size) {
  // u must have unit length. With base (0,0), u (1,0) and size 10 the tip is (10,0) and the wings
  // are (5,2) and (5,-2).
  const AcGeVector3d n(-u.y, u.x, 0.0);  // a right angle to the direction
  PickArrow a;
  a.base = base;
  a.tip = base + u * size;
  a.wing1 = base + u * (size / 2) + n * (size / 5);
  a.wing2 = base + u * (size / 2) - n * (size / 5);
  return a;
}

// The point `step` along the curve from the end its traversal starts at (forward) or ends at.
AcGePoint3d PointNearEnd(const AcDbCurve* c, bool fromStart, double step) {
  // For a curve shorter than the step the opposite end is returned, which still gives a direction.
  AcGePoint3d s, e, q;
  c->getStartPoint(s);
  c->getEndPoint(e);
  bool ok = false;
  const double len = CurveLength(c, ok);
  if (fromStart) return ok && len >= step && PointAtDist(c, step, q) ? q : e;
  return ok && len >= step && PointAtDist(c, len - step, q) ? q : s;
}

AcGeVector3d Flat(const AcGeVector3d& v) { return AcGeVector3d(v.x, v.y, 0.0); }
AcGeVector3d Turned(const AcGeVector3d& v, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return AcGeVector3d(v.x * c - v.y * s, v.x * s + v.y * c, 0.0);
}
}  // namespace

// Candidates without a usable direction get no arrow, so positions in arrows can differ from
// candidate indexes. With three candidates, the first too short and m_nSel 2, selected becomes 1.
// It stays -1 when the selected one has no arrow.
void CCurveSearch::ComputeArrows(std::vector<PickArrow>& arrows, int& selected) const {
  arrows.clear();
  selected = -1;
  const double size = ArrowSize();
  for (int i = 0; i < CandidateCount(); ++i) {
    AcGeVector3d v;
    AcGePoint3d base;
    if (!GetCandidateDirection(i, v, base)) continue;
    AcGeVector3d u(v.x, v.y, 0.0);
    if (u.length() == 0.0) continue;
    u.normalize();
    const PickArrow a = MakeArrow(base, u, size);
    if (i == m_nSel) selected = static_cast<int>(arrows.size());
    arrows.push_back(a);
  }
}

void CCurveSearch::OnArrows(const std::vector<PickArrow>&, int) {}

namespace {
// Index colours of the arrows and lead lines.
constexpr Adesk::UInt16 kRed = 1, kGreen = 3, kMagenta = 6;

void AddLine(std::vector<KesGiPrimitive>& shapes, const AcGePoint3d& a, const AcGePoint3d& b, Adesk::UInt16 colour) {
  KesGiPrimitive line;
  line.color = colour;
  line.points = {a, b};
  shapes.push_back(line);
}

// An arrow: its shaft and its filled head.
void AddArrow(std::vector<KesGiPrimitive>& shapes, const PickArrow& a, Adesk::UInt16 colour) {
  AddLine(shapes, a.base, a.tip, colour);
  KesGiPrimitive head;
  head.kind = KesGiPrimitive::kPolygon;
  head.color = colour;
  head.points = {a.tip, a.wing1, a.wing2, a.tip};
  shapes.push_back(head);
}
}  // namespace

void CCurveSearch::DrawCandidateArrows() {
  if (CandidateCount() == 0) return;
  std::vector<PickArrow> arrows;
  int selected = -1;
  ComputeArrows(arrows, selected);
  OnArrows(arrows, selected);
  // On the view's transient layer: every repaint shows them again until the prompt ends.
  std::vector<KesGiPrimitive> shapes;
  for (const PickArrow& a : arrows) AddArrow(shapes, a, kRed);
  if (selected >= 0) AddArrow(shapes, arrows[selected], kGreen);
  // The old shapes are cleared first, or the arrows of earlier cursor positions would stay on
  // screen. The lead lines are shown after that, since the clear would take them away as well.
  kes::ed::ClearTransient();
  kes::ed::ShowTransient(shapes);
  DrawLeadLines();
}

void CCurveSearch::DrawLeadLines() {
  if (g_pGlobalParam->m_dwOemSkin != 2) return;
  std::vector<KesGiPrimitive> shapes;
  AddLine(shapes, m_ptStart, m_ptCutIn, kMagenta);
  AddLine(shapes, m_ptEnd, m_ptContourEnd, kMagenta);
  kes::ed::ShowTransient(shapes);
}

// Returns 0 when no side can be told, 1 for left and 2 for right of the walking direction, judged
// at the chain's first curve. normal points to that side and base lies just inside the curve.
int CCurveSearch::OffsetSideAt(const AcGePoint3d& cursor, AcGePoint3d& base, AcGeVector3d& normal) const {
  const int count = m_pPath->GetCurveCount();
  if (count == 0) return 0;
  constexpr double kStep = 0.005;
  constexpr double kQuarter = 1.57;
  const AcDbCurve* first = m_pPath->m_listCurve.GetHead();
  const bool dir0 = m_pPath->m_arDirection[0];
  AcGePoint3d s0;
  if (dir0) first->getStartPoint(s0);
  else first->getEndPoint(s0);
  const AcGePoint3d q = PointNearEnd(first, dir0, kStep);
  AcGeVector3d t = Flat(q - s0);
  if (t.length() == 0.0) return 0;
  t.normalize();
  AcGeVector3d left = Turned(t, kQuarter), right = Turned(t, -kQuarter);
  AcGePoint3d e;
  m_pPath->getEndPoint(e);
  if (s0.distanceTo(e) <= kStep) {
    // Closed: the normals lean towards those of the contour's last piece.
    const AcDbCurve* last = m_pPath->m_listCurve.GetTail();
    const bool dirN = m_pPath->m_arDirection[count - 1];
    // The last piece is sampled next to where the walk ends, which is its end point when it was
    // walked forward, hence the negated flag.
    const AcGePoint3d r = PointNearEnd(last, !dirN, kStep);
    AcGeVector3d u = Flat(r - e);
    if (u.length() > 0.0) {
      u.normalize();
      // u points back against the walk, so its left is a turn the other way. If the first edge
      // heads east and the last comes down from the north, the left normals are (0,1) and (1,0),
      // and their sum lies along the corner's diagonal.
      const AcGeVector3d l2 = left + Turned(u, -kQuarter), r2 = right + Turned(u, kQuarter);
      // At a spike the two normals can cancel out, and then those of the first curve are kept.
      if (l2.length() > 0.0 && r2.length() > 0.0) {
        left = l2.normal();
        right = r2.normal();
      }
    }
  }
  const AcGePoint3d atLeft = s0 + left, atRight = s0 + right;
  const double dl = (cursor.x - atLeft.x) * (cursor.x - atLeft.x) + (cursor.y - atLeft.y) * (cursor.y - atLeft.y);
  const double dr =
      (cursor.x - atRight.x) * (cursor.x - atRight.x) + (cursor.y - atRight.y) * (cursor.y - atRight.y);
  base = q;
  // The cursor is compared with a point one unit out on either side, and the nearer wins. A tie
  // goes to the left.
  normal = dr < dl ? right : left;
  return dr < dl ? 2 : 1;
}

// Besides drawing, this stores the side under the cursor in m_nOffsetType, which AcquireOffsetSide
// uses when the user clicks.
void CCurveSearch::DrawOffsetDirArrow() {
  AcGePoint3d base;
  AcGeVector3d normal;
  const int side = OffsetSideAt(m_ptCur, base, normal);
  if (side == 0) return;
  if (side != m_nOffsetType) RepaintView();
  m_nOffsetType = side;
  std::vector<KesGiPrimitive> shapes;
  AddArrow(shapes, MakeArrow(base, normal, ArrowSize()), kGreen);
  kes::ed::ClearTransient();
  kes::ed::ShowTransient(shapes);
  DrawLeadLines();
}

void CCurveSearch::ReportTrackFailed() {
  switch (g_pGlobalParam->m_dwLanguageID) {
    case 1: acutPrintf("%s", "\n生成轨迹失败，未添加轨迹！"); break;
    case 3: acutPrintf("%s", "\nНе удалось построить траекторию!"); break;
    default: acutPrintf("%s", "\nFailed to generate the tracks, no path was added!"); break;
  }
}

// Hands the path over to the drawing's model space. On false the path has not been added and this
// object keeps it.
bool CCurveSearch::AppendPath(AcDbObjectId& id) {
  constexpr const char* kLayer = "Brennic";
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return false;
  // The layer has to exist before the path is put on it by name.
  EnsureLayer(db, kLayer, 1);
  AcDbBlockTable* table = nullptr;
  if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return false;
  AcDbBlockTableRecord* space = nullptr;
  const Acad::ErrorStatus es = table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite);
  table->close();
  if (es != Acad::eOk) return false;
  m_pPath->setLayer(kLayer, true);
  const bool ok = space->appendAcDbEntity(id, m_pPath) == Acad::eOk;
  space->close();
  if (!ok) return false;
  // The database owns the path once it is appended. It must be closed and not deleted, and
  // dropping the pointer and the flag keeps the destructor away from it. The methods that work on
  // m_pPath must not be called after this.
  m_pPath->close();
  m_pPath = nullptr;
  m_bOwnsPath = false;
  return true;
}

// ---------------------------------------------------------------- jig

AcEdJig::DragStatus CCurveSearch::sampler() {
  // The host calls this over and over while a drag() prompt runs. The mode set before drag()
  // decides which input is accepted and what is redrawn.
  m_bChanged = false;
  // Accepting a null response lets Enter come back as kNull, on which the prompts base their
  // default answers.
  const auto plain = static_cast<UserInputControls>(kNullResponseAccepted | kDontUpdateLastPoint | kAccept3dCoordinates);
  // Adds typed words, without which the keywords N, L, R and U and the offset value could not be
  // entered.
  const auto withText = static_cast<UserInputControls>(plain | kAcceptOtherInputString);
  switch (m_nMode) {
    case kModeStart:
      setUserInputControls(plain);
      m_status = acquirePoint(m_ptCur);
      if (m_options.arrowsAtPoints) DrawCandidateArrows();
      m_bChanged = true;
      break;
    case kModeCutIn:
      setUserInputControls(plain);
      m_status = acquirePoint(m_ptCur);
      if (m_status == kNormal) {
        if (m_options.arrowsAtPoints) m_ptCutIn = m_ptCur;
        // The path follows the cursor before the click. AcquirePtCutIn sets the point again once
        // it is chosen, and snapping may move it after that.
        m_pPath->SetPtCutIn(m_ptCur);
      }
      if (m_options.arrowsAtPoints) DrawCandidateArrows();
      m_bChanged = true;
      break;
    case kModeDirection:
      setUserInputControls(withText);
      m_status = acquirePoint(m_ptCur);
      // The selection follows the cursor, so by the time of the click m_nSel already names the
      // curve to add. It must run before the arrows are drawn, or the highlighted one would lag
      // behind.
      if (m_status == kNormal) SelectCandidateByCursor();
      DrawCandidateArrows();
      m_bChanged = true;
      break;
    case kModeOffsetValue:
      setUserInputControls(withText);
      m_status = acquirePoint(m_ptCur);
      break;
    case kModeEnd:
      setUserInputControls(m_options.exitKeywordN ? withText : plain);
      m_status = acquirePoint(m_ptCur);
      if (m_status == kNormal && m_options.trackExitPoint) {
        m_pPath->SetPtEnd(m_ptCur);
        m_ptEnd = m_ptCur;
        if (g_pGlobalParam->m_dwOemSkin != 2) m_pPath->m_ptSpare = m_ptCur;
      }
      break;
    case kModeOffsetSide:
      setUserInputControls(withText);
      m_status = acquirePoint(m_ptCur);
      if (m_status == kNormal) DrawOffsetDirArrow();
      m_bChanged = true;
      break;
    default:
      m_status = acquirePoint(m_ptCur);
      break;
  }
  return m_bChanged ? m_status : kNoChange;
}
