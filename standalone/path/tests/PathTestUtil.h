// Paths built from corner points and arcs, and small file helpers of the path tests.
#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "standalone/model/AcGeArc2d.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/path/AcDbPath.h"

// One step of a contour: a line to (x, y), or an arc to (x, y) about (cx, cy) (dir 1 clockwise).
struct PathStep {
  double x, y;
  bool arc = false;
  double cx = 0.0, cy = 0.0;
  int dir = 0;
};

inline std::unique_ptr<CAcDbPath> MakePath(double x0, double y0, const std::vector<PathStep>& steps, bool closed,
                                           int side = 0, double offset = 0.0) {
  auto path = std::make_unique<CAcDbPath>();
  CAcGePath2d& c = *path->GetGePath();
  CAcGePoint2d at(x0, y0);
  for (const PathStep& s : steps) {
    const CAcGePoint2d to(s.x, s.y);
    CAcGeCurve2d* member = nullptr;
    if (s.arc) {
      auto* arc = new CAcGeArc2d;
      const CAcGePoint2d c(s.cx, s.cy);
      // A fillet of a radius under the point tolerance (as a drawing's polyline brings one) is
      // made from its centre, radius and angles.
      if (!arc->SetFromStartCenterEnd(at, c, to, s.dir)) {
        delete arc;
        arc = new CAcGeArc2d(c, at.DistanceTo(c), (at - c).Angle(), (to - c).Angle(), s.dir);
      }
      member = arc;
    } else {
      member = new CAcGeLine2d(at, to);
    }
    if (c.AddCurve(member) < 0) delete member;
    at = to;
  }
  c.SetClosed(closed);
  c.SetSide(side);
  c.SetOffset(offset);
  return path;
}

// A counter-clockwise square from (x, y) with side a, closed.
inline std::unique_ptr<CAcDbPath> MakeSquare(double x, double y, double a) {
  return MakePath(x, y, {{x + a, y}, {x + a, y + a}, {x, y + a}, {x, y}}, true);
}

// Runs one write operation on an archive over a memory file and returns the bytes written.
template <class Out = std::string, class Op>
Out CaptureArchive(Op op) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    op(ar);
    ar.Close();
  }
  Out out(file.GetLength(), 0);
  file.SeekToBegin();
  if (!out.empty()) file.Read(out.data(), static_cast<UINT>(out.size()));
  return out;
}

inline std::string ReadFileBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void WriteFileBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// The lines of a CR LF text; false when a line ends without CR.
inline bool SplitCrLf(const std::string& text, std::vector<std::string>& lines) {
  lines.clear();
  size_t at = 0;
  while (at < text.size()) {
    const size_t nl = text.find('\n', at);
    if (nl == std::string::npos || nl == at || text[nl - 1] != '\r') return false;
    lines.push_back(text.substr(at, nl - 1 - at));
    at = nl + 1;
  }
  return true;
}
