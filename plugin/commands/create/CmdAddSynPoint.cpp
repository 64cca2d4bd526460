/*
 * Lets the user pick one path and then add or delete sync points along its contour in a prompt
 * loop. Run picks the path, asks the two end tapers and then repeats a drag. Each pick goes
 * through LocateOnContour, which leaves the contour position in m_doPos for AddSyncPoint to store
 * and sort by, so it has to run first. The path stays open for writing from the pick until the
 * destructor closes it, and edits go straight into its point array.
 */
#include "plugin/commands/create/CmdAddSynPoint.h"

#include <cmath>

#include "platform/cad/ed/HostTransients.h"

#include "plugin/curvetools/PickPath.h"
#include "plugin/commands/create/ViewLabels.h"
#include "plugin/core/LangStrings.h"

CCmdAddSynPoint::CCmdAddSynPoint() = default;

// Run returns from several places without closing the path, so the highlight and the write lock
// are released here.
CCmdAddSynPoint::~CCmdAddSynPoint() {
  if (m_pPath != nullptr) {
    m_pPath->unhighlight();
    m_pPath->close();
    m_pPath = nullptr;
  }
}

bool CCmdAddSynPoint::PickPath() {
  // The command changes the path: it is opened for writing.
  m_pPath = PickPathForWrite(g_pLangStrings->m_strPromptSelectPathToModify);
  return m_pPath != nullptr;
}

bool CCmdAddSynPoint::AskEndTapers() {
  const CLangStrings& L = *g_pLangStrings;
  // Both answers go into locals first, so a cancel at the second prompt leaves the path as it was.
  // Enter is accepted like a typed number.
  double start = m_pPath->m_doSynAngleStart, end = m_pPath->m_doSynAngleEnd;
  CString prompt;
  prompt.Format(L.m_strPromptStartTaperAngle, start);
  int rc = acedGetReal(prompt, &start);
  if (rc != RTNORM && rc != RTNONE) return false;
  prompt.Format(L.m_strPromptEndTaperAngle, end);
  rc = acedGetReal(prompt, &end);
  if (rc != RTNORM && rc != RTNONE) return false;
  m_pPath->m_doSynAngleStart = start;
  m_pPath->m_doSynAngleEnd = end;
  return true;
}

bool CCmdAddSynPoint::LocateOnContour() {
  m_doPos = 0.0;
  bool found = false;
  int i = 0;
  for (POSITION pos = m_pPath->m_listCurve.GetHeadPosition(); pos; ++i) {
    const AcDbCurve* c = m_pPath->m_listCurve.GetNext(pos);
    double s = 0.0, e = 0.0;
    c->getStartParam(s);
    c->getEndParam(e);
    const double span = e - s;
    double t = 0.0;
    AcGePoint3d on;
    if (c->getParamAtPoint(m_ptCur, t) == Acad::eOk && c->getPointAtParam(t, on) == Acad::eOk &&
        on.distanceTo(m_ptCur) < 0.002) {
      // On a curve cut against its parameter direction the distance counts from the end parameter.
      // With 10 already summed, parameters 0 to 5 and a hit at 2, the position is 12 forward or 13
      // reversed.
      m_doPos += m_pPath->m_arDirection[i] ? t - s : span - (t - s);
      found = true;
      break;
    }
    m_doPos += span;
  }
  acutPrintf("---%.3f----\n", m_doPos);
  return found;
}

void CCmdAddSynPoint::AddSyncPoint() {
  const CLangStrings& L = *g_pLangStrings;
  int type = m_nSynType;
  for (;;) {
    CString prompt;
    prompt.Format(L.m_strPromptSynPointType, m_nSynType);
    int typed = m_nSynType;
    const int rc = acedGetInt(prompt, &typed);
    if (rc == RTNONE) break;
    if (rc != RTNORM) return;
    if (typed == 1 || typed == 2) {
      type = typed;
      break;
    }
  }
  // The type is kept before the angles are asked, so it is the default of the next prompt even if
  // an angle is cancelled.
  m_nSynType = type;
  double front = 0.0, back = 0.0;
  int rc = acedGetReal(L.m_strPromptFrontConeAngle, &front);
  if (rc == RTNONE) front = 0.0;
  else if (rc != RTNORM) return;
  rc = acedGetReal(L.m_strPromptBackConeAngle, &back);
  if (rc == RTNONE) back = 0.0;
  else if (rc != RTNORM) return;

  tagAcDbPathSynPoint rec;
  rec.m_nIndex = type;
  rec.m_pt = m_ptCur;
  rec.m_doReserved32 = m_doPos;
  rec.m_doValue40 = front;
  rec.m_doValue48 = back;
  CArray<tagAcDbPathSynPoint, const tagAcDbPathSynPoint&>& arr = m_pPath->m_arSynPoint;
  // The array stays sorted by position: with points at 2, 5 and 9, a new one at 5 goes to index 1,
  // ahead of the existing 5.
  int at = 0;
  while (at < arr.GetSize() && arr[at].m_doReserved32 < m_doPos) ++at;
  arr.InsertAt(at, rec);
}

void CCmdAddSynPoint::DeleteSyncPoint() {
  // The tolerance is given in pixels, so the reach in drawing units follows the zoom.
  const double tol = PixelSpanToWorld(0, 5);
  CArray<tagAcDbPathSynPoint, const tagAcDbPathSynPoint&>& arr = m_pPath->m_arSynPoint;
  for (int i = 0; i < arr.GetSize(); ++i) {
    const AcGePoint3d pt = arr[i].m_pt;
    if (pt.distanceTo(m_ptCur) < tol) {
      arr.RemoveAt(i);
      return;
    }
  }
}

void CCmdAddSynPoint::DrawLabels(CDC& dc) const {
  if (m_pPath == nullptr) return;
  const CArray<tagAcDbPathSynPoint, const tagAcDbPathSynPoint&>& arr = m_pPath->m_arSynPoint;
  for (int i = 0; i < arr.GetSize(); ++i) {
    const AcGePoint3d pt = arr[i].m_pt;
    DrawLabelBoxes(dc, WorldToPixel(pt.x, pt.y), SynPointLabel(arr[i], i));
  }
}

bool CCmdAddSynPoint::AskPoint() {
  for (;;) {
    ads_point p = {0, 0, 0};
    const int rc = acedGetPoint(nullptr, "", p);
    if (rc == RTCAN) return false;
    // Anything but a point or a cancel, such as Enter, asks again.
    if (rc != RTNORM) continue;
    double x = p[0], y = p[1];
    AddUcsOriginToPoint(x, y);
    // The picked Z is dropped and the previous one stays.
    m_ptCur = AcGePoint3d(x, y, m_ptCur.z);
    return true;
  }
}

void ApplyModeKeyword(const CString& typed, bool& addMode) {
  CString word(typed);
  word.Trim();
  word.MakeUpper();
  if (word == "A" || word == "ADD") addMode = true;
  else if (word == "D" || word == "DEL") addMode = false;
  else acutPrintf("%s", (LPCTSTR)g_pLangStrings->m_strInvalidInput);
}

AcEdJig::DragStatus CCmdAddSynPoint::sampler() {
  setUserInputControls(static_cast<UserInputControls>(kNullResponseAccepted | kAccept3dCoordinates |
                                                      kAcceptOtherInputString));
  m_status = acquirePoint(m_ptCur);
  return kNoChange;
}

void CCmdAddSynPoint::Run() {
  if (!PickPath()) return;
  m_bAddMode = true;
  if (!AskEndTapers()) return;
  const CLangStrings& L = *g_pLangStrings;
  for (;;) {
    // The points' labels on the view's transient layer while the prompt lasts: every repaint
    // paints them again, and the next prompt shows them as its pick left them.
    kes::ed::TransientScope shown;
    kes::ed::ShowTransientPainter([this](CDC& dc) { DrawLabels(dc); });
    setDispPrompt("%s", (LPCTSTR)(m_bAddMode ? L.m_strPromptAddSynPoint : L.m_strPromptDeleteSynPoint));
    const DragStatus s = drag();
    if (s == kCancel || s == kNull) return;
    if (s == kNormal) {
      // A pick off the contour changes nothing in either mode; the prompt comes back.
      if (!LocateOnContour()) continue;
      if (m_bAddMode) AddSyncPoint();
      else DeleteSyncPoint();
    } else if (m_bReadKeywords) {
      char buf[256] = {};
      acquireString(buf, sizeof buf);
      ReadModeKeyword(buf);
    }
  }
}
