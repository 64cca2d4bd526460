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

// Settings of a plain multi-pass cut: passes standing off by the allowances (one per pass, the
// last's the finishing cut's) beyond the wire offset on the side (1 left, 2 right), no tab,
// overcut, pass extension or clear angle.
inline CNcSettings PlainMultiPassSettings(const std::vector<double>& allowances, int side, double wireOffset,
                                          bool hole) {
  CNcSettings settings;
  const int last = static_cast<int>(allowances.size()) - 1;
  settings.m_GY_nTimes = last;
  settings.m_GY_nOffsetType = side;
  settings.m_GY_doOffset = wireOffset;
  settings.m_GY_bIsNeiKong = hole ? 1 : 0;
  settings.m_GY_doTaiJie = 0;
  settings.m_GY_doOverCut = 0;
  settings.m_doPassExtraLength = 0;
  settings.m_GY_bTaiJieOneTime = 0;
  settings.m_GY_nClearAngle = 0;
  for (int i = 0; i < kNcBuilderPasses; ++i)
    settings.m_GY_oTrackParam[i].m_doOffset = i <= last ? allowances[static_cast<size_t>(i)] : 0;
  return settings;
}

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
