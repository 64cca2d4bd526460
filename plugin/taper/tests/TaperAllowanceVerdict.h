// The taper oracle's answer on an outline's cut whose tab part is cut once on its own at an
// allowance beyond the compensation: each pass held at its own distance.
#pragma once
#include <cmath>
#include <string>
#include <vector>

#include "common/path/testing/TaperEdge.h"
#include "common/path/testing/TaperOutlines.h"

namespace taperfix {

// The cut of outline o at `angle` (compensation comp outside, a tab part cut once at comp and
// `extra`), its runs numbered by track (trackOf; the first cut the path's first track, the tab
// part's its second): at every 128th of the height the whole cut keeps comp from the part and the
// tab part's cut comp and extra; at each face everything the wire could reach at comp is taken,
// by the first cut within comp (the tolerance and the compensation kept square to the leaning
// wire beyond it), or by the tab part's cut within its own distance. Empty when right, else what
// is wrong.
inline std::string AllowanceVerdict(const kes::outlines::Outline& o, double angle, double comp, double extra,
                                    const kes::reach::TaperPath& passes, const std::vector<size_t>& trackOf) {
  using namespace kes::outlines;
  // The tab part's cut starts where the first cut ends, moving out to its own distance: that move
  // is the way between them, nearer the part than the tab part's distance, and takes what it
  // passes as the tab part's cut does.
  kes::reach::TaperPath first, tab;
  for (size_t i = 0; i < passes.size() && i < trackOf.size(); ++i) {
    if (trackOf[i] == 0) first.push_back(passes[i]);
    if (trackOf[i] == 1) tab.push_back(passes[i]);
  }
  if (first.empty()) return "no first cut";
  if (tab.empty()) return "no cut of the tab part";
  kes::reach::TaperPath tabOnly = tab;
  if (tab.front().size() > 1) {
    const kes::reach::WirePair &end = first.back().back(), &start = tab.front().front();
    if (std::hypot(end.lower.x - start.lower.x, end.lower.y - start.lower.y) < 1e-3 &&
        std::hypot(end.upper.x - start.upper.x, end.upper.y - start.upper.y) < 1e-3)
      tabOnly.front().erase(tabOnly.front().begin());
  }
  kes::reach::Taper t;
  t.contour = OracleContour(o);
  t.side = kes::reach::Side::Right;
  t.comp = comp;
  t.growth = std::tan(angle * kPi / 180) * kHeight;
  std::string why = kes::reach::CheckTaperClearance(t, passes);
  if (!why.empty()) return "the whole cut: " + why;
  kes::reach::Taper own = t;
  own.comp = comp + extra;
  why = kes::reach::CheckTaperClearance(own, tabOnly);
  if (!why.empty()) return "the tab part's cut: " + why;
  const Member& m = o.members.front();
  const kes::reach::Reach reach = kes::reach::TaperReach(t, {(m.from.x + m.to.x) / 2, (m.from.y + m.to.y) / 2});
  if (reach.verdict != kes::reach::Verdict::Cut) return "the oracle cannot cut it: " + kes::reach::Describe(reach);
  // Nothing the wire could reach at the tab part's distance is left (the first cut, nearer the
  // part, reaches all of that and more).
  const kes::reach::Reach far = kes::reach::TaperReach(own, {(m.from.x + m.to.x) / 2, (m.from.y + m.to.y) / 2});
  if (far.verdict != kes::reach::Verdict::Cut) return "the oracle cannot cut it: " + kes::reach::Describe(far);
  why = kes::reach::CheckTaperSwept(own, far, passes, kes::reach::kTolerance + SquareToWireAllowance(comp + extra, angle));
  if (!why.empty()) return "at the tab part's distance: " + why;
  // What the wire could reach at the compensation is the first cut's to take but for the tab
  // part's share: the wall within its distance and its allowance again (beside an inner corner
  // its pass stands farther from the walls than its distance, where a wire at the compensation
  // reaches).
  why = kes::reach::CheckTaperSwept(t, reach, first, kes::reach::kTolerance + SquareToWireAllowance(comp, angle), tab,
                                    comp + 2 * extra + SquareToWireAllowance(comp + extra, angle));
  return why.empty() ? "" : "at the compensation: " + why;
}

}  // namespace taperfix
