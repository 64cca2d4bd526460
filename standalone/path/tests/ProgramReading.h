// The NC program Horvik writes for one path (the built-in template), read back as the controller
// takes it: the end of the lead-in and the contour the compensation runs along from there, as
// vertices with bulges in millimetres, and the compensation's side and value.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "common/path/testing/ReachableEdge.h"
#include "standalone/path/NcIsoTemplate.h"
#include "standalone/path/NcNcWriter.h"
#include "standalone/path/tests/PathTestUtil.h"

struct ReadProgram {
  int side = 0;   // 1 left (G41), 2 right (G42)
  double d = 0;   // the compensation word, mm
  kes::reach::Pt lead{};                  // where the lead-in ends: the contour's first point
  std::vector<kes::reach::Vertex> contour;  // from the lead-in's end, closed (its last point not repeated)
};

// The program of the path as SENDCUTTASK and PATHTOG write it, read back. The coordinates of the
// built-in template are relative to the program's origin (the threading point), I and J to the
// arc's start, all in micrometres.
inline ReadProgram ReadWrittenProgram(CAcDbPath& path) {
  ReadProgram out;
  CNcIsoTemplate iso;
  std::string text;
  CAcGePoint2d thread;
  EXPECT_TRUE(path.GetGePath()->GetStartPoint(thread));
  {
    CNcNcWriter w;
    w.SetTemplate(&iso);
    w.m_listPaths.AddTail(&path);
    text = CaptureArchive([&](CArchive& ar) { w.WriteProgram(ar); });
    w.m_listPaths.RemoveAll();
  }
  std::vector<std::string> lines;
  EXPECT_TRUE(SplitCrLf(text, lines));
  auto word = [](const std::string& l, char letter, bool& has) {
    const size_t at = l.find(std::string(" ") + letter);
    has = at != std::string::npos;
    return has ? std::atof(l.c_str() + at + 2) / 1000.0 : 0.0;
  };
  bool on = false, has = false;
  double x = thread.x, y = thread.y;
  for (const std::string& l : lines) {
    std::istringstream in(l);
    std::string number, code;
    in >> number >> code;
    if (!code.empty() && code.back() == ';') code.pop_back();
    if (code == "G41" || code == "G42") {
      out.side = code == "G41" ? 1 : 2;
      out.d = word(l, 'D', has);
      on = true;
      continue;
    }
    if (code == "G40") on = false;
    if (code != "G01" && code != "G02" && code != "G03") continue;
    const double ex = thread.x + word(l, 'X', has), ey = thread.y + word(l, 'Y', has);
    if (on && out.contour.empty()) {
      out.lead = {ex, ey};
      out.contour.push_back({ex, ey, 0});
    } else if (on) {
      if (code != "G01") {
        // The arc from the point before about its centre, in its sense: as two halves, each from
        // its own chord, split at the middle of its sweep on the circle through its start. The
        // controller cuts about the centre the program gives; a chord of a micrometre or two (a
        // nearly full turn) says next to nothing of where that centre lies.
        const double cx = x + word(l, 'I', has), cy = y + word(l, 'J', has);
        const double a0 = std::atan2(y - cy, x - cx);
        double sweep = std::atan2(ey - cy, ex - cx) - a0;
        const double turn = 2 * 3.14159265358979323846;
        if (code == "G03") {
          while (sweep <= 1e-12) sweep += turn;
        } else {
          while (sweep >= -1e-12) sweep -= turn;
        }
        const double r = std::hypot(x - cx, y - cy), half = std::tan(sweep / 8);
        out.contour.back().bulge = half;
        out.contour.push_back({cx + r * std::cos(a0 + sweep / 2), cy + r * std::sin(a0 + sweep / 2), half});
      }
      out.contour.push_back({ex, ey, 0});
    }
    x = ex, y = ey;
  }
  // The closing point repeats the first.
  if (out.contour.size() > 1 && std::hypot(out.contour.back().x - out.lead.x, out.contour.back().y - out.lead.y) < 0.002)
    out.contour.pop_back();
  return out;
}
