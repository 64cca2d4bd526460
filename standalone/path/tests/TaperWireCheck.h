// The straight wire of a taper pass judged between its faces: at a share f of the part's height the
// wire's point over each record is the lower point moved f of the way to the upper one (both faces
// are driven in step, so the wire's section there runs straight between those points). Each
// section is held to the part's own contour at that height: it keeps the compensation from it, and
// it leaves nothing a straight wire could remove from the edge of what that wire can reach there.
#pragma once
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "common/path/testing/EdgeCheck.h"
#include "common/path/testing/ReachableEdge.h"
#include "standalone/path/NcTrack4Axis.h"

namespace taper_wire {

namespace reach = kes::reach;

// The section of the pass's wire at share f of the height (0 the lower face, 1 the upper), its
// first record (the lead's) left out when skipLead.
inline reach::Path WireAt(const CNcTrack4Axis& pass, double f, bool skipLead = true) {
  std::vector<reach::Vertex> run;
  POSITION pos = pass.m_nodes.GetHeadPosition();
  if (skipLead && pos) pass.m_nodes.GetNext(pos);
  while (pos) {
    const CNcTrack4AxisNode* n = pass.m_nodes.GetNext(pos);
    run.push_back({n->m_doLowerX + f * (n->m_doUpperX - n->m_doLowerX),
                   n->m_doLowerY + f * (n->m_doUpperY - n->m_doLowerY), 0});
  }
  return {run};
}

// The lead of the pass at share f of the height: from its first record (the threading point) to
// the second.
inline reach::Path LeadAt(const CNcTrack4Axis& pass, double f) {
  std::vector<reach::Vertex> run;
  for (POSITION pos = pass.m_nodes.GetHeadPosition(); pos && run.size() < 2;) {
    const CNcTrack4AxisNode* n = pass.m_nodes.GetNext(pos);
    run.push_back({n->m_doLowerX + f * (n->m_doUpperX - n->m_doLowerX),
                   n->m_doLowerY + f * (n->m_doUpperY - n->m_doLowerY), 0});
  }
  return {run};
}

// What the wire meets at share f of the height: the part's contour there, and the contour whose
// reachable edge the wire must sweep (the part's, with the features a straight wire spanning the
// whole height cannot enter filled in), entered at `entry`.
struct Section {
  reach::Contour drawn;
  reach::Contour reachable;
  reach::Pt entry;
};

// Empty when the wire of the passes (each cutting a stretch of the contour, together all of
// it) holds at every share of the height in `shares`, else what failed where.
inline std::string JudgeBetweenFaces(const std::vector<const CNcTrack4Axis*>& passes,
                                     const std::function<Section(double)>& at, reach::Side side, double comp,
                                     const std::vector<double>& shares) {
  std::ostringstream out;
  for (double f : shares) {
    const Section s = at(f);
    reach::Path wire;
    for (const CNcTrack4Axis* pass : passes) {
      const reach::Path one = WireAt(*pass, f);
      wire.insert(wire.end(), one.begin(), one.end());
    }
    const reach::Reach edge = reach::ReachableEdge(s.reachable, side, comp, s.entry);
    std::string why;
    if (edge.verdict != reach::Verdict::Cut && !edge.marginal) why = "the oracle refuses: " + reach::Describe(edge);
    const std::string near = reach::CheckClearance(s.drawn, comp, wire);
    const std::string left = reach::CheckSwept(s.reachable, comp, edge.edge, wire);
    const std::string far = reach::CheckFar(s.reachable, comp, wire);
    for (const std::string* w : {&near, &left, &far})
      if (!w->empty()) why += (why.empty() ? "" : "; ") + *w;
    if (!why.empty()) out << "at " << f << " of the height: " << why << "\n";
  }
  return out.str();
}

inline std::string JudgeBetweenFaces(const CNcTrack4Axis& pass, const std::function<Section(double)>& at,
                                     reach::Side side, double comp, const std::vector<double>& shares) {
  return JudgeBetweenFaces(std::vector<const CNcTrack4Axis*>{&pass}, at, side, comp, shares);
}

// Shares 0, 1/n, ..., 1.
inline std::vector<double> Shares(int n) {
  std::vector<double> v;
  for (int i = 0; i <= n; ++i) v.push_back(static_cast<double>(i) / n);
  return v;
}

}  // namespace taper_wire
