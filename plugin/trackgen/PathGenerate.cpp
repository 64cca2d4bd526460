// The path's own generation entry points that run the track generator.
#include "plugin/path/AcDbPath.h"
#include "plugin/trackgen/PathHelper3.h"

namespace {

// Old tracks of up to this many vertices in all (about a megabyte and a half with their element
// numbers) are given back only when the run has made the new ones.
constexpr size_t kLateFreedVertices = size_t{1} << 15;

// The path's tracks from before a run, taken off it when the run starts (the run starts from no
// tracks) and given back when it ends, however it ends: the new tracks are then made in memory the
// process holds, and the old ones' memory serves the next run, instead of coming fresh from the
// system page by page at every run. Larger tracks are given back at once, so that they do not
// stand beside the new ones.
class OldTracks {
public:
  explicit OldTracks(CAcDbPath& path) {
    size_t vertices = 0;
    for (POSITION pos = path.m_listTrack.GetHeadPosition(); pos;)
      vertices += path.m_listTrack.GetNext(pos)->m_oPolyline.numVerts();
    if (vertices > kLateFreedVertices) {
      path.DeleteTracks();
      return;
    }
    for (POSITION pos = path.m_listTrack.GetHeadPosition(); pos;) m_old.AddTail(path.m_listTrack.GetNext(pos));
    path.m_listTrack.RemoveAll();
  }
  ~OldTracks() { DeleteOwnedItems(m_old); }
  OldTracks(const OldTracks&) = delete;
  OldTracks& operator=(const OldTracks&) = delete;

private:
  CTrackPtrList m_old;
};

}  // namespace

BOOL CAcDbPath::Calc_Track() {
  const OldTracks old(*this);
  m_arSynPoint.RemoveAll();
  m_bTrackOK = false;
  CAcDbPathHelper3 helper(this);
  if (helper.Calc_Track()) m_bTrackOK = true;
  return m_bTrackOK ? TRUE : FALSE;
}

BOOL CAcDbPath::Find_LeadInCrossing(double& x, double& y) {
  CAcDbPathHelper3 helper(this);
  return helper.Find_LeadInCrossing(x, y) ? TRUE : FALSE;
}

BOOL CAcDbPath::Calc_TrackWithNodes() {
  // The run with nodes gives the old tracks back first: its node phases take and give back
  // memory over and over as they remake the tracks' pieces, and ran slower with the old tracks
  // still standing.
  DeleteTracks();
  m_bTrackOK = false;
  CAcDbPathHelper3 helper(this);
  if (helper.Calc_TrackWithNodes()) m_bTrackOK = true;
  return m_bTrackOK ? TRUE : FALSE;
}

int CAcDbPath::Check_Contour() {
  CAcDbPathHelper3 helper(this);
  helper.Trans_PathToEntList();
  return helper.Judge_IsClockWise();
}
