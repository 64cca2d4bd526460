/*
 * Runs an interactive drag on input taken from the host. drag() calls the sampler, the sampler
 * calls one of the acquire methods, and these read an input and leave its status in m_acquired for
 * drag() to return. Cursor motion sets m_moved, which makes drag() sample again after updating and
 * redrawing the preview. Text that is not a value is tried as a keyword and then as free text,
 * which acquireString can hand out after the drag. append() finally puts the entity in the
 * drawing.
 */
#include "platform/cad/ed/AcEdJig.h"
#include "platform/cad/ed/HostTracking.h"
#include "platform/cad/ed/HostTransients.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/cad/AcDbDatabase.h"
#include "platform/cad/AcDbSymbolTables.h"
#include "platform/cad/AcutPrint.h"
#include "platform/cad/ed/EdSysVar.h"
#include "platform/cad/ed/EdText.h"
#include "platform/cad/ed/HostWindows.h"

using kes::ed::HostInput;

AcEdJig::AcEdJig() = default;
AcEdJig::~AcEdJig() = default;

AcEdJig::DragStatus AcEdJig::sampler() { return kNormal; }
bool AcEdJig::update() { return true; }
AcDbEntity* AcEdJig::entity() const { return nullptr; }

// The formatted prompt is cut at 1023 characters, the buffer less its terminator. A null format
// clears the prompt.
void AcEdJig::setDispPrompt(const char* format, ...) {
  if (format == nullptr) {
    m_prompt.clear();
    return;
  }
  va_list ap;
  va_start(ap, format);
  char buf[1024];
  std::vsnprintf(buf, sizeof buf, format, ap);
  va_end(ap);
  m_prompt = buf;
}

void AcEdJig::setKeywordList(const char* kwl) { m_keywords = kwl ? kwl : ""; }
void AcEdJig::setUserInputControls(UserInputControls controls) { m_controls = controls; }
void AcEdJig::setSpecialCursorType(CursorType cursor) { m_cursor = cursor; }

AcEdJig::DragStatus AcEdJig::drag() {
  // Each input is final, so one sample answers the drag: the sampler's acquisition reads it.
  // Cursor motion ("%move") is sampled like a real host's motion: the entity is updated and
  // drawn, and the drag samples again. What the sampler shows on the view's transient layer
  // stays until the drag ends.
  kes::ed::TransientScope shown;
  for (;;) {
    // Both flags describe a single round, so they are reset before the sampler runs and read after
    // it.
    m_acquiredInDrag = false;
    m_moved = false;
    m_inSampler = true;
    DragStatus s = sampler();
    m_inSampler = false;
    // Without an acquisition there is no input to wait for, and going on could loop for ever.
    // kNoChange becomes kCancel here because m_acquired holds no answer from this round.
    if (!m_acquiredInDrag) return s == kNoChange ? kCancel : s;  // a sampler that asks for nothing
    // update() has to run before the entity is recorded, or the preview would show the shape of
    // the previous sample.
    if (s == kNormal) update();
    m_preview.clear();
    if (AcDbEntity* ent = entity()) {
      KesGiRecorder rec(AcGi::kStandardDisplay, true);
      rec.drawEntity(ent);
      m_preview = rec.primitives();
    }
    kes::ed::NoteRedraw();
    // Motion does not end the drag, whatever status the sampler returned for it.
    if (m_moved) continue;
    // A sampler that reports no change (or normal) leaves the answer to its acquisition.
    return (s == kNoChange || s == kNormal) ? m_acquired : s;
  }
}

// Keywords win over free text. Match counts from 0, so a match at k = 2 gives keyword index 3 and
// kKW1 + 2 = kKW3. There are nine keyword statuses, so a later match is treated as ordinary text.
// False tells acquire() to ask again.
bool AcEdJig::textStatus(const std::string& text, DragStatus& status) {
  kes::ed::KeywordList kw = kes::ed::KeywordList::Parse(m_keywords.c_str());
  int k = kw.Match(text);
  if (k >= 0 && k < 9) {
    m_keywordIndex = k + 1;
    kes::ed::SetLastKeyword(kw.Result(k));
    status = static_cast<DragStatus>(kKW1 + k);
    return true;
  }
  if (m_controls & kAcceptOtherInputString) {
    m_lastText = text;
    kes::ed::SetLastKeyword(text);
    status = kOther;
    return true;
  }
  return false;
}

// Reads inputs until one is usable. want decides which output is written: point for kPoint, number
// for the other two. On kNull, kCancel, a keyword or other text no new value is stored, so the
// sampler must look at the status before using the output.
AcEdJig::DragStatus AcEdJig::acquire(Want want, const AcGePoint3d* base, double* number, AcGePoint3d* point) {
  for (;;) {
    kes::ed::Tracking track;
    track.kind = kes::ed::TrackKind::kPoint;
    track.jig = m_inSampler && want == Want::kPoint;
    track.snaps = want == Want::kPoint;
    track.preview = &m_preview;
    kes::ed::TrackingScope tracking(track);
    HostInput in = kes::ed::NextHostInput(m_prompt, track.jig);
    // Set before the input is judged, so Esc and Enter also count as an answer for drag().
    m_acquiredInDrag = true;
    if (in.kind == HostInput::kMove) {
      *point = AcGePoint3d(in.x, in.y, 0.0);
      // A motion point is provisional: it returns here without changing the last point or the
      // keyword index.
      m_moved = true;
      m_acquired = kNormal;
      return kNormal;
    }
    DragStatus status;
    std::string t = kes::ed::Trim(in.text);
    if (in.kind == HostInput::kEsc) {
      status = kCancel;
    } else if (in.kind == HostInput::kEnter || t.empty()) {
      if (!(m_controls & kNullResponseAccepted)) {
        acutPrintf("\nRequires a value.");
        continue;
      }
      status = kNull;
    } else {
      ads_point p;
      double v;
      char* end = nullptr;
      // The whole text must be consumed: "12.5" is a number, while "12x" stops at the x and is
      // not. A number typed for an angle is in degrees and stored in radians, so 180 becomes
      // 3.14159.
      bool isNumber = (v = std::strtod(t.c_str(), &end), end && *end == '\0');
      if (kes::ed::ParsePointInput(t, p)) {
        AcGePoint3d q(p[0], p[1], (m_controls & kAccept3dCoordinates) ? p[2] : 0.0);
        if (want == Want::kPoint) {
          *point = q;
          if (!(m_controls & kDontUpdateLastPoint)) kes::ed::SetLastPoint(p);
        } else if (base != nullptr) {
          // A point can answer a distance or an angle when there is a base point, measured in the
          // XY plane. From base (0,0) the point (3,4) gives distance 5 or angle 0.927 radians.
          double dx = q.x - base->x, dy = q.y - base->y;
          *number = want == Want::kDist ? std::hypot(dx, dy) : std::atan2(dy, dx);
        } else {
          acutPrintf("\nRequires a number.");
          continue;
        }
        status = kNormal;
      } else if (want != Want::kPoint && isNumber) {
        *number = want == Want::kAngle ? v * 3.14159265358979323846 / 180.0 : v;
        status = kNormal;
      } else if (textStatus(t, status)) {
        // a keyword or other input
      } else {
        acutPrintf(want == Want::kPoint ? "\nInvalid point." : "\nRequires numeric value.");
        continue;
      }
      // The zero and negative limits hold for distances; an angle may be either. With
      // kNoNegativeResponseAccepted alone, 0 passes and -2 is asked for again.
      if (status == kNormal && want == Want::kDist) {
        if ((m_controls & kNoZeroResponseAccepted) && *number == 0.0) {
          acutPrintf("\nValue must be nonzero.");
          continue;
        }
        if ((m_controls & kNoNegativeResponseAccepted) && *number < 0.0) {
          acutPrintf("\nValue must be positive.");
          continue;
        }
      }
    }
    if (status != kKW1 && !(status > kKW1 && status <= kKW9)) m_keywordIndex = 0;
    m_acquired = status;
    return status;
  }
}

AcEdJig::DragStatus AcEdJig::acquirePoint(AcGePoint3d& point) { return acquire(Want::kPoint, nullptr, nullptr, &point); }
AcEdJig::DragStatus AcEdJig::acquirePoint(AcGePoint3d& point, const AcGePoint3d& basePoint) {
  return acquire(Want::kPoint, &basePoint, nullptr, &point);
}
// Without a base point, an answer given as a point is refused and the user is asked again.
AcEdJig::DragStatus AcEdJig::acquireDist(double& distance) { return acquire(Want::kDist, nullptr, &distance, nullptr); }
AcEdJig::DragStatus AcEdJig::acquireDist(double& distance, const AcGePoint3d& basePoint) {
  return acquire(Want::kDist, &basePoint, &distance, nullptr);
}
AcEdJig::DragStatus AcEdJig::acquireAngle(double& angle) { return acquire(Want::kAngle, nullptr, &angle, nullptr); }
AcEdJig::DragStatus AcEdJig::acquireAngle(double& angle, const AcGePoint3d& basePoint) {
  return acquire(Want::kAngle, &basePoint, &angle, nullptr);
}

// Esc and Enter give an empty string, with the status telling them apart. The copy is cut to fit
// and terminated: size 10 with a text of 20 characters copies 9 and puts the terminator at str[9].
AcEdJig::DragStatus AcEdJig::acquireString(char* str, size_t size) {
  if (str == nullptr || size == 0) return kCancel;
  std::string text;
  DragStatus status = kNormal;
  if (m_inSampler) {
    HostInput in = kes::ed::NextHostInput(m_prompt);
    m_acquiredInDrag = true;
    if (in.kind == HostInput::kEsc) status = kCancel;
    else if (in.kind == HostInput::kEnter) status = kNull;
    else text = in.text;
    m_acquired = status;
  } else {
    text = m_lastText;  // the text answered to the last drag
  }
  size_t n = std::min({text.size(), size - 1, kes::ed::kHostStringMax});
  std::memcpy(str, text.data(), n);
  str[n] = '\0';
  return status;
}

// The size is not known here, so the caller's buffer must hold at least kHostStringMax + 1
// characters.
AcEdJig::DragStatus AcEdJig::acquireString(char* str) { return acquireString(str, kes::ed::kHostStringMax + 1); }

// On success the entity is closed and must be reached through the returned id. When the null id is
// returned, this method has not closed it.
AcDbObjectId AcEdJig::append() {
  AcDbEntity* ent = entity();
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbBlockTableRecord* space = nullptr;
  if (ent == nullptr || db == nullptr || acdbOpenObject(space, db->currentSpaceId(), AcDb::kForWrite) != Acad::eOk)
    return AcDbObjectId::kNull;
  AcDbObjectId id;
  Acad::ErrorStatus es = space->appendAcDbEntity(id, ent);
  // The space was opened for write, so it is closed before the result is tested and both outcomes
  // release it.
  space->close();
  if (es != Acad::eOk) return AcDbObjectId::kNull;
  ent->close();
  return id;
}
