// PATH4AXIS: the taper cut parameters are set in the taper dialog, the path of the upper surface
// and the path of the lower surface are picked (only the lower one for a constant taper angle),
// and the clicked placement point is where the taper path starts. The two contours are matched
// node by node, the boss is cut off, every pass is offset and trimmed at its lead lines, and the
// passes with their return move go into the drawing as one taper path in one undo step.
#pragma once
#include <vector>

#include "common/path/TrackParam.h"
#include "standalone/commands/draw/NcDrawCommand.h"
#include "standalone/path/NcTaperChain.h"

class CAcDbPath;
class CAcDbPath4AxisEx;

constexpr int kNcTaperMaxPasses = 7;

// Why a build stopped; kNone when it made the path.
enum class NcTaperBuildError {
  kNone,
  kParameters,   // the pass count names no pass record
  kNoPath,       // a path the mode needs was not picked
  kContour,      // an empty path or a contour of fewer than 2 points
  kPieceCount,   // the two contours split into different numbers of pieces
  kBossLength,   // the boss is longer than the contour
  kShortChain,   // fewer than 2 nodes are left for the main passes
  kNoTrack,      // no pass made a track
};

// A corner where a line meets an arc that bends round the part, which a constant taper moves
// along the arc between the faces: out past the arc's end on the derived face (the face's points
// there in cutting order, the crossing of the moved members first where the arc starts at the
// corner, last where it ends there, every one of them over the contour's corner), or in along the
// arc (inward, no points: the derived face's nodes over the arc up to where the corner lands
// stand at the corner already). The line runs along `along` (its way), the arc about centre with
// radius on the contour's face; towards is the unit direction from the centre to the corner of the
// face that does not hold the fan's apex (the moved corner, or inward the contour's corner);
// landed the derived face's corner; tangent the arc's way at the corner; move how far the taper
// moves the derived face to the right of the way; wireSide 1 right of the way, -1 left; convex
// where the wire goes round the corner outside.
// A pivot (no points) is a corner the wire goes round outside, compensated or on the contour (the
// part then taken on the arc's inside, as for every fan of a path without compensation), which
// the taper moves in along the arc (towards the contour's corner): the corner climbs the part along a curve that
// bows out past the straight line between its points on the faces, and a wire from the round of
// the contour's face about its corner to that of the derived face about the moved corner cuts
// inside it. There the derived face keeps the line's and the arc's moves as they run past the
// moved corner, which lie clear of the part: PivotCorners puts them back into the passes.
// A standing fan's arc bends away from the part: its wires all start from the contour's corner and
// are left there, compensated or not.
struct CNcTaperCornerFan {
  CAcGePoint2d corner, centre, landed;
  std::vector<CAcGePoint2d> face;
  CAcGeVector2d along, towards, tangent;
  double radius = 0.0, move = 0.0;
  int wireSide = 0;
  bool arcStarts = true, inward = false, convex = true, pivot = false, standing = false;
  // A pivot whose arc bends away from the part (its centre on the wire's side).
  bool bendsAway = false;
  // The length of the line at the corner (a line's: a wall that vanishes between the faces, as a
  // narrow notch's closing, is shorter than the corner's reach along it).
  double lineLength = 0.0;
};

class CNcCmdPath4Axis : public CNcDrawCommand {
public:
  CNcCmdPath4Axis(CNcDoc* pDocument, CNcCommandView* pView);
  // Deletes the taper path when it never went into the drawing; gives key routing back.
  ~CNcCmdPath4Axis() override;

  // The defaults, the taper dialog and the first pick step: 1 to go on, 0 on Cancel or a mode
  // this command cannot build.
  int Start() override;
  void OnLButtonDown(UINT nFlags, int x, int y) override;
  void OnRButtonDown(UINT nFlags, int x, int y) override;

  // The whole build from the picked paths to the finished taper path (kept in m_pPath).
  NcTaperBuildError Build(const CAcGePoint2d& place);

  // A path's contour: the cut point, then the points of every further segment (arcs as chords
  // within 0.001 of the arc). With growSide (1 right of the way, -1 left: where a constant taper
  // moves the contour) an arc's end at a corner the taper moves out past, which the wire (on
  // wireSide, 0 on the contour) goes round outside, gets a short chord; a corner that the face
  // moved by lean towards growSide moves in along an arc gets a point of the arc where it comes to
  // lie, and where the wire, compensated by comp, goes inside a corner at an arc's end, the arc
  // gets a point under the wire's corner on either face. false for an empty path or fewer than
  // 2 points.
  // With fans given, a compensated corner where a line meets an arc that bends round the part,
  // which the taper moves out past the arc's end, gets a fan instead of the short chord: the
  // derived face's corner where both members, moved, cross, and the face on from there over the
  // moved arc to the point over the arc's end, all wires of the fan standing on the corner
  // (ApplyCornerFans puts them into the pairs, StandFansClear their wires off the part). A corner
  // where a line meets an arc bending away from the part (its centre on the wire's side), which
  // the taper moves out past the arc's end, gets such a fan as well, its wires left where they
  // stand: inside the corner, or round the part's corner outside, in the line's wall and within
  // the arc's. Without a compensation the wire's
  // side of a closed contour is told by its direction: outside an outline, inside an inner hole.
  static bool ContourOf(CAcDbPath& path, CAcGePoint2dArray& out, int growSide = 0, int wireSide = 0,
                        double lean = 0.0, double comp = 0.0, std::vector<CNcTaperCornerFan>* fans = nullptr,
                        bool inner = false);
  // The fans' points on the derived face (the upper one, or the lower one for upper = false) put
  // into the pairs: the corner's pair takes the crossing, and a pair per further point of the fan,
  // with the corner's contour point, goes in after it (an arc that starts at the corner) or before
  // it (one that ends there). At a closed contour's start the first pair and the last both take
  // the crossing.
  static void ApplyCornerFans(const std::vector<CNcTaperCornerFan>& fans, bool upper, CNcTaperNodeList& pairs);
  // The wires of each fan in a pass compensated by d, 0 for one on the contour (its contour's face
  // the lower one, or the upper one for lower = false): a wire to a point of the moved arc keeps off the part at every
  // height only where its point on the contour's face stands beyond the tangent of the arc moved by
  // d, in the direction of that point; the wires of the fan but the one on to the arc stand where
  // the line moved by d meets that tangent in the direction of the crossing, when that lies
  // farther out along the line than the corner the compensation gave them.
  static void StandFansClear(const std::vector<CNcTaperCornerFan>& fans, bool lower, double d, CNcTaperChain& pass);
  // The records of a pass compensated by d (0 on the contour) round each pivot corner (the derived
  // face the upper one, or the lower one for upper = false): the records on the contour face's round about the
  // corner, from the line's offset onto the arc's up to over where the moved corner lands, take
  // the derived face's points moved by the taper square to their own member, the line's past the
  // moved corner to over the contour's, the arc's from over the corner on, and the wire pivots
  // between them: the contour's face goes round the corner under the line's last derived point,
  // then the derived face moves on to the arc's first with the contour's face standing still.
  // Every such wire lies in the compensation's move of the line's or the arc's wall, or between
  // them outside the part.
  static void PivotCorners(const std::vector<CNcTaperCornerFan>& fans, bool upper, double d, CNcTaperChain& pass);
  // Where a corner's fan stands at the contour's face while the derived face runs along the moved
  // arc (a corner the taper moves out past an arc that bends round the part, the wire going round
  // it outside), the wires follow the line's wall and the arc's cone instead: the line's last wire
  // keeps the line's move, the contour's face runs on along the line past the corner to under the
  // derived face's crossing, across to the arc's circle under it and back along the circle while
  // the derived face runs along the moved arc.
  static void LeanFans(const std::vector<CNcTaperCornerFan>& fans, bool upper, double d, CNcTaperChain& pass);

  CAcDbPath4AxisEx* m_pPath;  // owned until it goes into the drawing
  CAcDbPath* m_pUpper;        // in the drawing
  CAcDbPath* m_pLower;

protected:
  virtual int RunDialog();
  int PointStep() const override { return step == 3; }
  void OnPoint(const CAcGePoint2d& point) override;

private:
  CAcDbPath* PickPath(const CAcGePoint2d& at) const;
  void Finish(const CAcGePoint2d& place);
  void CopyParameters();
  NcTaperBuildError MakePairs(CNcTaperNodeList& pairs);
  NcTaperBuildError CutBoss();
  void MakePassChains();
  void ApplyLeadTrims();
  // Each pass of an open chain fitted face by face to the chain's ends (no step left standing).
  void FitOpenFaces();
  // The ends of an open main chain whose segment runs backwards at the derived face (the upper
  // one, or the lower one for upper = false), with the chain's end point there.
  void NoteReversedEnds(bool upper);
  void MakeTracks(std::vector<CNcTrack4Axis*>& tracks);
  // A track of a pass chain's records with the pass's record and name and the machine values.
  CNcTrack4Axis* NewTrack(CNcTaperChain& chain, int forward, int pass, const CString& name);
  void SetupTrack(CNcTrack4Axis& t, int pass, const CString& name) const;
  void ClearChains();

  CAcGePoint2d m_ptUpperStart, m_ptLowerStart;
  // The chains of the build; their nodes are the command's.
  CNcTaperChain m_main, m_boss;
  CNcTaperChain m_passMain[kNcTaperMaxPasses], m_passBoss[kNcTaperMaxPasses];
  // The parameters of the build, copied from the taper path.
  int m_nTimes = 0;
  CTrackParam m_param[kNcTaperMaxPasses];
  double m_passOffset[kNcTaperMaxPasses] = {};
  // The corner fans of a constant taper's contour.
  std::vector<CNcTaperCornerFan> m_fans;
  // Lead lines: point and unit direction, upper and lower, at the entry of the main chain, at the
  // junction of main and boss chain and at the last exit.
  struct Lead {
    CAcGePoint2d upper, lower;
    CAcGeVector2d vUpper, vLower;
  } m_entry, m_junction, m_exit;
  bool m_bUpperClosed = false, m_bLowerClosed = false;
  struct ReversedEnd {
    bool atStart;
    CAcGePoint2d tip;
  };
  std::vector<ReversedEnd> m_reversedEnds;
};
