// cadhost's run of the open chains of a slotted plate (common/path/testing/GeneratedOpenChains.h):
// the drawing walked by the one-pass command's contour walk, which asks at the spur's vertex for
// the way on and is left there, the walked chain's path run and held to the chain's reachable
// edge: cut within the tolerance of it, or refused naming a place.
#pragma once
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "common/path/testing/EdgeCheck.h"
#include "common/path/testing/GeneratedOpenChains.h"
#include "common/path/testing/ReachableEdge.h"
#include "plugin/trackgen/tests/OverlapWalkCases.h"
#include "plugin/trackgen/tests/ReachCases.h"

namespace openchain {

// The walked chain as an open contour of lines (the walk's own curves, in its order); empty when
// a curve is not a line.
inline kes::reach::Contour ChainOf(CAcDbPath& path) {
  kes::reach::Contour chain;
  chain.closed = false;
  int k = 0;
  for (POSITION pos = path.m_listCurve.GetHeadPosition(); pos; ++k) {
    AcDbCurve* curve = path.m_listCurve.GetNext(pos);
    if (!curve->isKindOf(AcDbLine::desc())) return {};
    AcGePoint3d s, e;
    curve->getStartPoint(s);
    curve->getEndPoint(e);
    if (!path.m_arDirection[k]) std::swap(s, e);
    if (chain.v.empty()) chain.v.push_back({s.x, s.y, 0});
    chain.v.push_back({e.x, e.y, 0});
  }
  return chain;
}

// Runs the walked chain's path, made ready with the threading point, and holds it to the chain's
// reachable edge: a refusal only where the edge cannot be cut, naming a place; a cut as one pass
// that keeps the compensation, leaves nothing the wire could remove and stands off nowhere.
inline Outcome JudgeOpenRun(const kes::reach::Contour& chain, bool right, double comp, CAcDbPath& path,
                            const AcGePoint2d& thread) {
  Outcome out;
  auto previous = kes::SetCadPrintSink([&](const std::string& t) { out.printed += t; });
  bool refused = path.Calc_Track() == FALSE;
  kes::SetCadPrintSink(previous);
  double crossX = 0, crossY = 0;
  if (!refused && path.Find_LeadInCrossing(crossX, crossY) == TRUE) {
    refused = true;
    std::ostringstream o;
    o << "lead-in crosses the contour at (" << crossX << ", " << crossY << ")";
    out.printed += o.str();
  }
  out.bridged = CountBridged(out.printed);
  reachcase::Cut cut = refused ? reachcase::Cut{} : reachcase::TracksOf(path, thread);
  // A tab left at the chain's end is cut as tracks of its own after the main pass's, each going
  // on where the one before ends: together they are the one pass.
  if (path.m_GY_doTaiJie > 0) {
    std::vector<std::vector<kes::reach::Vertex>> joined;
    for (const auto& pl : cut.pass) {
      if (!joined.empty() && std::hypot(joined.back().back().x - pl.front().x, joined.back().back().y - pl.front().y) < 1e-6) {
        joined.back().back().bulge = pl.front().bulge;
        joined.back().insert(joined.back().end(), pl.begin() + 1, pl.end());
      } else {
        joined.push_back(pl);
      }
    }
    cut.pass = joined;
  }
  out.why = JudgeOpenPass(chain, right, comp, refused, out.printed, cut.pass);
  out.refused = refused;
  out.pass = cut.pass;
  if (!out.why.empty()) out.why += "\n said: " + out.printed;
  return out;
}

// Draws the case (its own lines when given, else the plate's edges and the spur), walks it from
// the threading point and entry with one click along the way picked and Enter at the next
// question, and judges the run of the walked chain. The walk must end open at the spur's vertex.
inline Outcome WalkOpenCase(const Case& k) {
  const clearcase::Case& c = k.c;
  clearcase::WalkDrawing drawing;
  std::vector<std::pair<V, V>> lines = c.drawn;
  if (lines.empty()) {
    for (size_t i = 0; i < c.contour.size(); ++i) lines.emplace_back(c.contour[i], c.contour[(i + 1) % c.contour.size()]);
    lines.push_back(Spur(c.contour, k.end));
  }
  for (const auto& e : lines) {
    bool forward = true;
    drawing.Add(clearcase::ElementCurve(e.first, e.second, forward));
  }
  const std::vector<V> loop = clearcase::FromEntry(c);
  const Spot spot = ThreadOf(k);
  const AcGePoint2d thread(spot.x, spot.y);
  char line[2][80];
  std::snprintf(line[0], sizeof line[0], "%.9f,%.9f", thread.x, thread.y);
  std::snprintf(line[1], sizeof line[1], "%.9f,%.9f", loop[0].x, loop[0].y);
  drawing.driver.Push(line[0]);
  drawing.driver.Push(line[1]);
  Outcome out;
  auto previous = kes::SetCadPrintSink([&](const std::string& t) { out.printed += t; });
  clearcase::ContourWalker walker(loop, 1);
  bool closed = false;
  const bool picked = walker.PickChain(closed);
  kes::SetCadPrintSink(previous);
  if (!picked || closed) {
    out.why = std::string(picked ? "the walk closed" : "the walk broke off") + ": " + out.printed;
    return out;
  }
  CAcDbPath& path = *walker.Path();
  const kes::reach::Contour chain = ChainOf(path);
  const V& last = c.contour[k.end];
  if (chain.v.size() < 2 || std::hypot(chain.v.back().x - last.x, chain.v.back().y - last.y) > 1e-6) {
    out.why = "the walk did not end at the spur's vertex";
    return out;
  }
  clearcase::SetCaseRun(path, c, thread);
  path.m_GY_doTaiJie = k.tab;
  return JudgeOpenRun(chain, c.right, c.comp, path, thread);
}

}  // namespace openchain
