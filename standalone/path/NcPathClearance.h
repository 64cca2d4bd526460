// Whether a compensated wire path can be cut without cutting into its part. The program writes
// the drawn contour and leaves the compensation to the controller; before it writes, it makes the
// compensated copy itself (the multi-pass builder's offset, one pass) and holds it to the drawn
// contour: a contour that touches or crosses itself, a hole with nothing left at the compensation,
// an entry the wire cannot be beside (an inner corner's sliver it can; an entry inside a slot the
// wire's path goes across is reached up the slot, and its program starts at the slot's mouth), or
// a part narrower than the wire's path is named with the part's width there, and nothing is
// written. The passes of multi-pass and taper paths are held to their drawn contours the same way
// before their tasks, and every road names the features its wire goes across instead of into.
#pragma once
#include <functional>
#include <vector>

#include "common/path/BridgedFeatures.h"
#include "common/path/PassClearance.h"
#include "platform/mfc/mfc.h"
#include "standalone/model/AcGeSegment2d.h"

class CAcDbPath;
class CAcDbPath4AxisEx;
class CAcDbPathNTimes;
class CNcTaskList;

// The drawn contour of the path (its members after the lead-in) and the wire's path at the
// compensation, in millimetres; closed is set when the path is cut round (made closed, or its walk
// came back to its entry). False when the path has no compensation that is written (no side,
// under the smallest compensation word).
bool NcCompensatedContour(CAcDbPath& path, std::vector<passclear::Piece>& contour,
                          std::vector<passclear::Piece>& wire, double& d, bool* closed = nullptr);

// The first place where the path's wire would come nearer the drawn contour than its compensation,
// where the wire cannot be beside the entry or nothing is left at the compensation (a point of the
// drawing, distance half the part's width there, given in width), or where the contour touches
// or crosses itself; Fault::None when it keeps its distance or has no compensation.
passclear::Finding NcCheckPathClearance(CAcDbPath& path, double& d, double* width = nullptr);

// The records the program of a path writes, given the path's own (its start record, the lead-in
// and the contour, in drawing units): when its entry lies inside a feature its wire's path goes
// across (a slot narrower than the wire's path, entered at its end or deep inside it; an open
// chain's when it comes back to the slot's other wall), they become the start
// record, the lead-in to the corner of the feature's mouth the contour runs on from, and the
// contour from there with the feature closed by two lines meeting beyond the mouth on the part's
// side, so that the controller's compensation starts the wire on the bridge and takes it round
// the mouth's corners, where the wire's reach ends; true then. When its entry lies outside such
// features and its wire's path goes across their mouths, each is closed the same way, from the
// mouth's corner met first to the other, and the rest written as drawn (the controller is never
// handed a feature narrower than the wire's path); true then. Left as they are otherwise.
bool NcBridgedEntryRecords(CAcDbPath& path, std::vector<CAcGeSegment2d>& records);

// Every listed path checked; FALSE, after a message box naming the place and the width, when the
// wire of one of them would cut into its part, or when the lead-in of one crosses its contour and
// the user does not answer Yes.
BOOL NcCheckListedClearance(const CNcTaskList& list);

// The message box of a finding at the compensation d: the part's width there and the wire path's
// width, or the place where the contour touches itself.
void NcTellClearance(const passclear::Finding& f, double d, double width);

// The same look at the passes a multi-pass path writes: every pass (its leads from and to the
// threading point aside) keeps the wire offset d from the drawn contour of its source path (the
// one given, else the one it knows), and that contour does not touch itself; the source's wire's
// path at each rough pass's offset is looked at as the finishing cut's is, d set to that offset
// where it has no room. Fault::None without a source or a compensation.
passclear::Finding NcCheckMultiPassClearance(CAcDbPathNTimes& path, double& d, double* width = nullptr,
                                             CAcDbPath* source = nullptr);

// The lower contour of a taper path, as lines through its nodes, and whether it runs round.
std::vector<passclear::Piece> NcTaperLowerContour(CAcDbPath4AxisEx& path, bool& closed);

// The same look at a taper path: the lower face of every pass (the leads from the placement point
// aside) keeps the wire offset from the lower contour of its nodes, which does not touch itself.
passclear::Finding NcCheckTaperClearance(CAcDbPath4AxisEx& path, double& d, double* width = nullptr);

// Where the lead-in crosses the drawn contour (common/path/LeadInCrossing.h): the way from the
// threading point to the entry (a plain path), to the first point of the first pass (a multi-pass
// path, against its source's contour) or of the lower face (a taper path). False when it does not,
// or without a compensation side.
bool NcLeadInCrossing(CAcDbPath& path, double& x, double& y);
bool NcLeadInCrossing(CAcDbPathNTimes& path, double& x, double& y, CAcDbPath* source = nullptr);
bool NcLeadInCrossing(CAcDbPath4AxisEx& path, double& x, double& y);

// Asks, naming the place, whether a task whose lead-in crosses the contour at (x, y) is written
// anyway; No is the default. TRUE on Yes.
BOOL NcAskLeadIn(double x, double y);

// The features of the path's part its wire goes across instead of into (a slot or notch on an
// outer contour narrower than the wire's path), found on the wire's path at the compensation d
// (common/path/BridgedFeatures.h); none without a compensation that is written.
std::vector<passclear::BridgedFeature> NcBridgedFeatures(CAcDbPath& path, double& d);

// The same for a multi-pass path: on the wire's path where its finishing cut runs, at its wire
// offset and that cut's own offset (d, set to their sum), against the drawn contour of its source
// (the one given, else the one it knows); none without a source or a compensation.
std::vector<passclear::BridgedFeature> NcBridgedFeatures(CAcDbPathNTimes& path, double& d,
                                                         CAcDbPath* source = nullptr);

// The same for a taper path: on the lower face of its passes against the lower contour of its
// nodes, at the offset its finishing cut stands (d: its wire offset and that cut's own); none
// without a compensation.
std::vector<passclear::BridgedFeature> NcBridgedFeatures(CAcDbPath4AxisEx& path, double& d);

// One message naming each bridged feature on a line of its own, the wire's path at the
// compensation d; nothing when there is none.
void NcTellBridged(const std::vector<passclear::BridgedFeature>& features, double d);

// One path checked as every road that writes a task checks it: FALSE, after the message box of
// the finding, when its wire would cut into its part (check), or when its lead-in crosses the
// contour (lead answers where) and the user does not answer Yes; else TRUE, after one message
// naming the features its wire bridges (bridged, at the compensation the check gave).
template <class Path, class Check, class Lead, class Bridged>
BOOL NcCheckOneClearance(Path& p, Check check, Lead lead, Bridged bridged) {
  double d = 0, width = 0;
  const passclear::Finding f = check(p, d, &width);
  if (f.fault != passclear::Fault::None) {
    NcTellClearance(f, d, width);
    return FALSE;
  }
  double x = 0, y = 0;
  if (lead(p, x, y) && !NcAskLeadIn(x, y)) return FALSE;
  const std::vector<passclear::BridgedFeature> features = bridged(p, d);
  NcTellBridged(features, d);
  return TRUE;
}

// Every listed multi-pass path checked as NcCheckOneClearance checks it with
// NcCheckMultiPassClearance, NcLeadInCrossing and NcBridgedFeatures, against the source sourceOf
// gives (null: the one it knows), the check and the bridged features found on one compensated copy
// of the source; FALSE at the first that is not to be written.
BOOL NcCheckMultiPassPaths(const std::vector<CAcDbPathNTimes*>& paths,
                           const std::function<CAcDbPath*(CAcDbPathNTimes&)>& sourceOf);

// The paths checked one after the other; FALSE at the first that is not to be written.
template <class Path, class Check, class Lead, class Bridged>
BOOL NcCheckEachClearance(const std::vector<Path*>& paths, Check check, Lead lead, Bridged bridged) {
  for (Path* p : paths)
    if (!NcCheckOneClearance(*p, check, lead, bridged)) return FALSE;
  return TRUE;
}
