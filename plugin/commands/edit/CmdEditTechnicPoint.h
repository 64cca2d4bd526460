// CCmdEditPath_TechnicPoint: the older jig for the wait points of 2-axis paths, which no command
// constructs. It edits the path's wait-point arrays directly: a new point is located on the first
// eight tracks, becomes a vertex of its track, and at Enter the arrays are written back in track
// order without regeneration. The wait time is asked on the command line; a series shares one.
#pragma once
#include <cstddef>

#include "plugin/commands/edit/CmdEditNodeJig.h"

// One wait point of the jig (80 bytes); it lives only in the jig.
struct CTechnicNode {
  void* m_pOwner;          // owner path; left null
  double m_ptOrig[2];      // where the node was made
  double m_ptCur[2];       // its current point (the same here)
  INT m_nTrack;            // track 0..7 holding the point
  BYTE m_gap44[4];
  double m_doPercent;      // fraction of the track's length at the point
  double m_doPercentOrig;  // the same, as first computed
  double m_doPercentSpare;
  double m_doWaitMS;

  CTechnicNode();
};
static_assert(sizeof(CTechnicNode) == 80);
static_assert(offsetof(CTechnicNode, m_doPercent) == 48);

typedef CList<CTechnicNode*, CTechnicNode*> CTechnicNodeList;

class CCmdEditPath_TechnicPoint : public CCmdEditPath_NodeJig {
 public:
  // kSeries: adding in a series (the add mode with its series flag set).
  enum Mode { kAdd = 1, kDelete = 2, kDeleteAll = 3, kSeries = 4 };
  static constexpr int kTracks = 8;

  CCmdEditPath_TechnicPoint();
  ~CCmdEditPath_TechnicPoint() override;

  // Where a point lies on a path's first eight tracks.
  struct Place {
    int track = -1;
    int index = 0;       // element of the track
    int where = 0;       // 1 at its start, 2 inside
    double along = 0;    // length along the track to the point
    AcGePoint2d foot;    // the point projected onto the element
  };

  // The polylines of the path's first eight tracks as element lists; a ninth track is reported.
  static bool CreateEntList(CAcDbPath* path, CGeEnt2dList lists[kTracks]);
  // The first list holding the point within 0.001; the end of a list's last element is held by none.
  static bool LocateOnTrackLists(const AcGePoint3d& pt, const CGeEnt2dList lists[kTracks], Place& place);
  // The wait asked on the command line: a number truncated toward zero, empty keeps the value;
  // false on Esc.
  static bool AskWaitTimeLine(int& waitMS);
  // Ascending by track and fraction; a node goes before the first one at most 0.0001 behind it.
  static void SortTechnicNodes(CTechnicNodeList& nodes);
  void WriteTechnicPoints(CAcDbPath* path, int slot);

  int m_nWaitMS;
  CGeEnt2dList m_listTrackEnt[kMaxPaths][kTracks];
  double m_doTrackLength[kMaxPaths][kTracks];
  CTechnicNodeList m_listNode[kMaxPaths];
  CTechnicNodeList m_listSeries;
  CAcDbPath* m_pSeriesPath;

 protected:
  const char* LogName() const override { return nullptr; }
  const char* BuildPrompt() const override;
  const Keyword* Keywords(int& count) const override;
  bool HandlePoint() override;
  void MarkerPoints(std::vector<AcGePoint3d>& points, DWORD& colour) const override;
  void DrawOverlay(CDC& dc) override;
  void OnTouched(CAcDbPath* path) override;
  void RegeneratePath(CAcDbPath* path) override;
  void RestoreNodes(CAcDbPath* path, CAcDbPath* snapshot) override;

 private:
  bool Add();
  bool AddSeries();
  bool Delete(bool all);
  // Locates the point on the paths (touching a new one); with split a point inside an element
  // becomes a vertex of its track. The place is on the current path.
  bool LocateTechnicPoint(bool split, Place& place);
  void AddTechnicPoint(CAcDbPath* path, const Place& place, int slot, double waitMS, CTechnicNodeList& nodes);
  void CreateListNode(CAcDbPath* path, int slot);
  void FreeSlot(int slot);
};
