// Tracks and multi-pass paths from vertex lists, and the bytes their writers produce.
#pragma once
#include <cmath>
#include <memory>
#include <vector>

#include "platform/mfc/mfc.h"
#include "standalone/model/NcSettings.h"
#include "standalone/path/NcPassTrackBuilder.h"
#include "standalone/path/AcDbPathNTimes.h"
#include "common/taskio/testing/TaskFileDecoder.h"
#include "standalone/path/tests/PathTestUtil.h"

struct TrackVertex {
  double x, y;
  double bulge = 0.0;
};

inline CNcTrack* MakeTrack(const std::vector<TrackVertex>& vs) {
  auto* t = new CNcTrack;
  int tag = 0;
  for (const TrackVertex& v : vs) t->AddVertex(tag++, v.x, v.y, v.bulge);
  return t;
}

// A multi-pass path starting at (x, y) with one track per vertex list.
inline std::unique_ptr<CAcDbPathNTimes> MakeNTimes(double x, double y, const std::vector<std::vector<TrackVertex>>& tracks) {
  auto p = std::make_unique<CAcDbPathNTimes>();
  p->m_ptStart = CAcGePoint2d(x, y);
  p->m_ptEnd = CAcGePoint2d(x, y);
  for (const auto& t : tracks) p->AddTrack(MakeTrack(t));
  return p;
}

// The bytes of one write operation on an archive.
template <class Op>
taskio_test::Bytes CaptureBytes(Op op) {
  return CaptureArchive<taskio_test::Bytes>(op);
}

// The bulge of an arc of the sweep (radians, positive counter-clockwise).
inline double BulgeOfSweep(double sweep) { return std::tan(sweep / 4.0); }

// A source path, its multi-pass path and a builder over settings of the test's own.
struct BuilderBench {
  CNcSettings settings;
  std::unique_ptr<CAcDbPath> source;
  CAcDbPathNTimes path;
  std::unique_ptr<CNcPassTrackBuilder> builder;

  BuilderBench(std::unique_ptr<CAcDbPath> src, void (*setup)(CNcSettings&) = nullptr) : source(std::move(src)) {
    if (setup) setup(settings);
    path.SetSource(source.get());
    builder = std::make_unique<CNcPassTrackBuilder>(settings);
    builder->SetPath(&path);
  }
};

inline std::vector<CNcTrackSeg*> Segs(const CNcTrackSegList& list) {
  std::vector<CNcTrackSeg*> out;
  for (POSITION pos = list.GetHeadPosition(); pos;) out.push_back(list.GetNext(pos));
  return out;
}
