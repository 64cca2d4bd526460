// CNcPassTrackBuilder: turns one multi-pass path into its cutting passes. It converts the source
// contour into track segments, splits off the boss (the tab left standing at the end of the
// contour), settles the number of passes, makes the offset copy of each pass, repairs the corners
// of every copy, closes closed contours, clears corners and writes one track per pass.
#pragma once
#include <memory>
#include <vector>

#include "common/path/MouthRounding.h"
#include "common/path/OpenPassEnds.h"
#include "common/path/TrackParam.h"
#include "platform/mfc/mfc.h"
#include "standalone/path/NcTrackSeg.h"

class CAcDbPathNTimes;
class CNcSettings;
class CNcTrack;

constexpr int kNcBuilderPasses = 7;
// Segment ids start here.
constexpr INT kNcFirstElementId = 1000;

// A list of segments that owns them: clearing or destroying it deletes them.
class CNcTrackSegList : public CTypedPtrList<CPtrList, CNcTrackSeg*> {
public:
  CNcTrackSegList() : CTypedPtrList<CPtrList, CNcTrackSeg*>(10) {}
  ~CNcTrackSegList() { Clear(); }
  CNcTrackSegList(const CNcTrackSegList&) = delete;
  CNcTrackSegList& operator=(const CNcTrackSegList&) = delete;
  void Clear();
  // Appends a copy of every segment of the other list.
  void AddClones(const CNcTrackSegList& from);
};

// The segment as a piece in its direction of travel.
passclear::Piece NcPieceOf(const CNcTrackSeg* seg);
// A segment of the piece, with the id.
CNcTrackSeg* NcSegmentOf(const passclear::Piece& p, INT id);

class CNcPassTrackBuilder {
public:
  // Parameters and pass records from the program's settings.
  CNcPassTrackBuilder();
  explicit CNcPassTrackBuilder(CNcSettings& settings);
  CNcPassTrackBuilder(const CNcPassTrackBuilder&) = delete;
  CNcPassTrackBuilder& operator=(const CNcPassTrackBuilder&) = delete;
  virtual ~CNcPassTrackBuilder();

  void SetPath(CAcDbPathNTimes* pPath) { m_pPath = pPath; }
  // Runs the steps for the path set; 1 on success, 0 for an empty contour or a boss longer than
  // the contour.
  int Build();

  // ---- steps ----
  void ClearAll();
  // The source contour's members after the lead-in as segments, in order.
  void ConvertContour();
  // The contour closes on itself (at least two segments, ends within 0.002).
  bool IsContourClosed() const;
  // The boss split into the main and boss lists; 0, every list cleared and the message shown,
  // when there is no contour or the boss is longer than it.
  int SplitBoss();
  // The effective last pass by the pass offsets; -1 when the last pass index is out of range.
  void SettlePassCount();
  // Each pass list an offset copy of the main and boss lists, made nearest the contour first.
  void MakeOffsetCopies();

  // Appends a line; false for a direction that is not a unit vector.
  bool AddLine(double x, double y, double dirX, double dirY, double length);
  // Appends an arc (a0 < a1; bCCW 1 for counter-clockwise), or a line along its chord when it is
  // nearly straight; false when refused.
  bool AddArc(double cx, double cy, double r, double a0, double a1, INT bCCW);
  // Whether a small or flat arc stays an arc: it grows on the wire's side, and the mitres of its
  // chord would stand off its offset, or the chord's offset come nearer the arc, by more than half
  // a micrometre.
  bool KeepsSmallArc(double r, double sweep, INT bCCW) const;
  // Appends to the target an offset copy of every source segment, side x d to the right; an arc
  // whose offset shrinks to under the least radius kept (or a dip of the compensation's own
  // radius, passclear::kDipUnder) goes as the offsets of its tangents
  // (passclear::AppendArcTangents); a dip that would vanish between neighbours that stay, running
  // on smoothly into both or into one and meeting the other, a line, at a corner (with the other
  // parts of its arc), leaves the source (passclear::DropsDip), their offsets meeting across it or
  // the corner left as an arc whose offset turns the wire round it; any other arc that would
  // vanish becomes its chord in the source too, or leaves it.
  void OffsetCopy(double d, int side, CNcTrackSegList& source, CNcTrackSegList& target);

  // ---- corner joins and clean-up ----
  // Joins every pair of neighbouring segments of the list.
  void JoinCorners(double d, int side, CNcTrackSegList& list);
  // A pass list closing on itself whose tail collapsed at its join inside the list, joined round
  // the seam to its head where that makes it run on again, as a collapsed piece does meeting the
  // piece after it were the seam elsewhere (the last tangent of a dip of the pass's own radius
  // that ends the contour, from the dip's centre down onto the edge's offset). Otherwise, and for
  // ends that did not collapse, the seam is left to the closure.
  void JoinCollapsedSeam(double d, int side, CNcTrackSegList& list);
  // Joins one pair: extends, trims or bridges them by the corner's opening; may replace either
  // segment by a new object. 1 when a join ran, 0 for other kinds or a collapsed previous arc.
  int JoinCorner(CNcTrackSeg*& prev, CNcTrackSeg*& next, double d, int side);
  // The bridge records of every segment as straight segments.
  void InsertBridges(CNcTrackSegList& list);
  // Deletes collapsed segments and trims or cuts out what they leave behind; with the list's
  // offset d, neighbours that would meet only far beyond the removed piece are bridged instead.
  // overStart: the list is a pass of its own that closes on itself (the builder's), whose loop
  // may run over its end and its head (CutLoopOverStart), also where its head or tail collapsed.
  void RemoveCollapsed(CNcTrackSegList& list, double d = 0, bool overStart = false);
  // The stretches of the pass list at d (made of the drawn list) that the joins cut out where a
  // slot is exactly as wide as the pass's path, walked again down the slot
  // (NcPassTrackFittingSlots.cpp), where they keep d from the whole contour: the drawn list, or,
  // where that is part of the contour, the contour's pieces in `contour` (filled from m_contour at
  // the first need and kept for the next call). A stretch over the chain's start that puts nothing
  // back leaves the walls' lines meeting half way between their ends. The number put back.
  int RestoreFittingSlots(CNcTrackSegList& list, const CNcTrackSegList& drawn, double d,
                          std::vector<passclear::Piece>* contour = nullptr);
  // The drawn contour's segments as pieces, appended to out.
  void AppendContourPieces(std::vector<passclear::Piece>& out) const;
  // An open pass list fitted to the ends of the chain it was made from, as the one-pass check
  // fits the wire's path (passclear::FitOpenEnds): an end the wire cannot be at is cut back to
  // where it can, one trimmed short of the chain's end runs on to it; one cut back on the leg of
  // a square turn round a corner of the chain turns round that corner on its circle instead.
  void FitOpenPassEnds(CNcTrackSegList& list, const passclear::OpenChain& chain);
  // Moves the end of a and the start of b to their intersection; 0 when that is not possible.
  // Strict: the point must lie on both.
  int TrimPair(CNcTrackSeg* a, CNcTrackSeg* b, bool strict);

  // ---- closed contours, corner clearing and tracks ----
  int JoinClosure();
  // The mouths the passes go across (a slot or notch narrower than the wire's path), closed or
  // on an open chain, rounded: the circles of the compensation about the mouth's corners instead
  // of a straight line over it. With a boss, the mouths within the main part of each pass are (its boss part, near
  // the entry, is cut apart).
  void RoundPassMouths();
  // One pass list at d rounded so, at the mouths of the drawn contour.
  void RoundMouths(CNcTrackSegList& list, const passclear::MouthFinder& mouths, double d);
  int JoinMainToBoss();
  int FitBossOnce();
  int AddOverCut();
  // Excursions into the corners on the clearing side; 1 when there is no clearing side.
  int ClearCorners();
  // One track per pass list appended to the path, then the move to its end point; always 1.
  int WriteTracks();
  // The lead of a pass from (px, py), where the pass before it ended, to the start of `next` (at
  // offset `own`) run forwards or backwards, added to the track: straight where that keeps the
  // wire offset d from the contour's pieces (`chain`; empty, straight), else square to the line
  // the pass starts with (of a pass closing on itself that starts with an arc, the line it ends
  // with) and along it to its start (both passes cut back near an open chain's end, on different
  // sides of the circle of the offset about it, or a rough pass of a hole ending on the circle
  // about a corner beside a dip the finishing pass reaches into: the straight way cuts in).
  void AddPassLead(CNcTrack* track, double px, double py, const CNcTrackSegList& next, bool forward,
                   const std::vector<passclear::Piece>& chain, double d, double own);
  // The list's vertices after those of the track, forwards or backwards; 0 for an empty list.
  int AppendListToTrack(CNcTrack* track, const CNcTrackSegList& list, bool forward);

  // -1 left, +1 right, 0 none.
  int SideSign() const { return m_nOffsetSide == 1 ? -1 : m_nOffsetSide == 2 ? 1 : 0; }

  CAcDbPathNTimes* m_pPath;  // not owned
  CNcTrackSegList m_contour;
  CNcTrackSegList m_main;
  CNcTrackSegList m_boss;
  CNcTrackSegList m_mainPass[kNcBuilderPasses];
  CNcTrackSegList m_bossPass[kNcBuilderPasses];
  CNcTrackSegList m_sparePass[kNcBuilderPasses];
  CNcTrackSegList m_bossOnce;
  INT m_bClosed;
  INT m_nElement;            // next segment id
  INT m_nLastPass;           // 0..6
  INT m_nEffectiveLastPass;  // -1 until settled
  CTrackParam m_param[kNcBuilderPasses];  // m_doOffset cumulative: the pass's distance from the contour

  INT m_bPauseBeforeBoss;
  INT m_bPauseAfterBoss;
  double m_doBossLength;
  INT m_nOffsetSide;         // 0 none, 1 left, 2 right
  double m_doWireOffset;
  INT m_nWorkKind;           // 0 outline, 1 inner hole
  double m_doOverCut;
  INT m_bBossOnce;
  double m_doBossAllowance;
  INT m_nClearSide;          // 0 none, 1 left, 2 right
  // The drawn chain an open pass is held to, when given (not owned): where a collapsed segment's
  // neighbours part for good, the side where the wire cannot be goes (DropDeadSide).
  const passclear::OpenChain* m_openChain = nullptr;

private:
  // The clearance of the drawn contour's pieces (m_sharedContour, those Build holds its passes to)
  // that the fitting slots and the mouths of every pass are held to while Build runs: made when
  // first asked for, for the largest offset of the passes (m_sharedReach), instead of one for each
  // look at the same contour. Null where the contour is another, or d lies beyond that reach.
  passclear::ContourClearance* SharedClearance(const std::vector<passclear::Piece>* contour, double d);
  // Build's pieces are gone: the shared clearance holds none, and its tables go if they are large.
  void LetGoOfSharedClearance();
  const std::vector<passclear::Piece>* m_sharedContour = nullptr;
  double m_sharedReach = 0;
  bool m_sharedMade = false;
  // Cuts out the loop left where a segment was removed between before and after (the list
  // positions of its two neighbours); the position to resume the scan at, or null to end it.
  POSITION CutLoop(CNcTrackSegList& list, POSITION before, POSITION after, bool overStart);
  // The loop of a pass closing on itself that runs over the list's end and its head (the chain
  // entered inside a feature the pass goes across), where no later segment meets an earlier one:
  // cut out between a segment after the removed one and one near the tail it crosses, or (the
  // removed one near the tail) between a segment before it and one near the head that crosses
  // it, where that is the shorter part of the pass. With before the tail and after the head (a
  // collapsed end removed), the loop holds the seam, and the head and tail meeting each other
  // are left to the closure. False, the list as it was, where there is none.
  bool CutLoopOverStart(CNcTrackSegList& list, POSITION before, POSITION after);
  // Where nothing after a removed segment meets anything before it in an open pass held to its
  // chain (m_openChain): the side before it (up to before) or after it (from after) of which no
  // point keeps the compensation from the chain goes, when the other has one (true; resume is
  // where the scan goes on, null to end it). False, the list as it was, otherwise.
  bool DropDeadSide(CNcTrackSegList& list, POSITION before, POSITION after, POSITION& resume);
  // Whether the two would meet where both run (TrimPair, strict), leaving them as they are.
  bool Meet(const CNcTrackSeg* a, const CNcTrackSeg* b);
  // The start bridge of the segment at pos inserted before it, the end bridge after it.
  void InsertStartBridge(CNcTrackSegList& list, POSITION pos);
  void InsertEndBridge(CNcTrackSegList& list, POSITION pos);
  // JoinCorner on the segments at pa in a and pb in b, their collapse checks, and the segments
  // (possibly replaced) stored back in their lists.
  void JoinAt(CNcTrackSegList& a, POSITION pa, CNcTrackSegList& b, POSITION pb, double d, int side);
  // Joins the tail of one list to the head of the other and inserts their two bridges.
  void JoinListSeam(CNcTrackSegList& tailList, CNcTrackSegList& headList, double d, int side);
  // A new track of the path with the pass record of the settings and the label.
  CNcTrack* NewTrack(int pass, const CString& label);
  void AddTrackToPath(CNcTrack* track);

  CNcSettings& m_settings;
};
