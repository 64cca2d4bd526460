// A taper path as the stand-alone program files it (the 4064-byte record, taper nodes, passes and
// their nodes): any bytes either load or end in the archive's exception with nothing left behind;
// what loaded files again to the same bytes, draws itself in 3D and writes its task file with a
// copy after it (which gets a lead-in record); the wire between its faces is held to its nodes'
// lower contour.
#include <cmath>
#include <cstdint>
#include <memory>

#include "fuzz/FuzzArchive.h"
#include "standalone/path/AcDbPath4AxisEx.h"
#include "standalone/path/NcTaperTaskWriter.h"
#include "standalone/path/NcTaperWireCheck.h"

namespace {
class CNullSink : public CNcGLLineSink {
public:
  void Color(double, double, double) override {}
  void Line(double, double, double, double, double, double) override {}
};

// Inside a machine's reach: the records of far or not-a-number geometry are bounded but slow.
bool OnTheTable(const CAcDbPath4AxisEx& p) {
  int nodes = 0;
  for (int i = 0; i < p.GetPassCount(); ++i) {
    const CNcTrack4Axis* t = p.GetPass(i);
    nodes += t->GetNodeCount();
    for (POSITION pos = t->m_nodes.GetHeadPosition(); pos;) {
      const CNcTrack4AxisNode* n = t->m_nodes.GetNext(pos);
      for (double v : {n->m_doUpperX, n->m_doUpperY, n->m_doLowerX, n->m_doLowerY})
        if (!(std::fabs(v) < 1e4)) return false;
    }
  }
  return nodes <= 256;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CAcDbPath4AxisEx path;
  if (!kes::fuzz::LoadFromBytes(data, size, path)) return 0;
  kes::fuzz::CheckRefiles(path);
  CNullSink sink;
  path.DrawGL(sink);
  double d = 0.0;
  path.GetDistanceTo(1.0, 2.0, d);
  if (!OnTheTable(path)) return 0;
  double comp = 0.0, width = 0.0;
  NcCheckTaperWire(path, comp, &width);
  std::unique_ptr<CAcDbPath4AxisEx> copy(static_cast<CAcDbPath4AxisEx*>(path.Clone()));
  CNcTaperTaskWriter writer;
  writer.AddPath(&path);
  writer.AddPath(copy.get());
  CMemFile task;
  writer.WriteTask(task);
  return 0;
}
