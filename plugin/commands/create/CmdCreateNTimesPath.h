// CCmdCreateNTimesPath: the multi-pass path command (_VoskNTimesPath WNP, _VoskNTimesPath3Bit
// WNP3Bit). Asks the per-cut parameters of a new path (the 3-bit dialogs for WNP3Bit or the 3-bit
// generator, else the per-cut table), picks the contour with the shared picking jig, settles the
// compensation side, generates the tracks and appends the path on layer "Brennic". Built around a
// caller's path it serves the taper and countersink commands as their contour picker.
#pragma once
#include "plugin/curvetools/PickJigContour.h"

class CCmdCreateNTimesPath : public CCurveSearch {
 public:
  // A new path with the defaults of a plain new path, owned until it is appended.
  CCmdCreateNTimesPath();
  // The caller's path (its defaults are not read); it stays the caller's.
  explicit CCmdCreateNTimesPath(CAcDbPath* path);

  void Run();
  // The picking steps alone on the held path: threading point, entry point and chain, exit point,
  // the compensation side. False when cancelled or when no contour could be built.
  bool PickContour();
  // PickContour, then the tracks (their result is not the caller's concern).
  bool PickContourAndCalc();

  // ---- the steps, over the shared picker's steps ----
  bool GetPtStart() { return AcquirePtStart(); }
  bool GetPtCutIn() { return AcquirePtCutIn(); }
  bool SelectCutDirection(bool& restart, bool& closed) { return AcquireDirections(restart, closed); }
  int GetPtEnd() { return AcquirePtEnd(); }
  bool GetOffsetDir() { return AcquireOffsetSide(); }
  bool AutoSelectDirection() { return AutoSelectCandidate(); }
  int SearchCutInCurves() { return SearchCandidatesAtCutIn(); }

  int m_b3Bit = 0;  // set by the handler: 1 for WNP3Bit
  bool m_bPathBorrowed = false;
  AcDbObjectId m_idPath;  // the path the last Run appended (null when none)

 protected:
  // Threading point, entry point and chain, exit point, and no compensation where the first cut's
  // offset and the wire compensation cancel out; the path shows its preview from here on. False
  // when cancelled.
  bool PickToExitPoint(bool& closed);

 private:
  // The parameter dialog of the variant; true on OK, with the 3-bit dialog's open-figure choice.
  bool RunParamDialog(bool& openFigure);
  // Threading point to compensation side on the held path; openFigure null: the open-figure
  // choice is whether the contour stayed open.
  bool PickSteps(const bool* openFigure);
};
