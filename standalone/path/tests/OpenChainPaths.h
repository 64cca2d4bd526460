// Horvik's paths of the generated open chains of a slotted plate (common/path/testing/
// GeneratedOpenChains.h), for the roads that take a drawn path as their source.
#pragma once
#include <memory>
#include <vector>

#include "common/path/testing/GeneratedOpenChains.h"
#include "standalone/path/tests/PathReachRun.h"
#include "standalone/path/tests/PathTestUtil.h"

namespace pathreach {

// The case's chain as Horvik's path from its threading point (the lead-in, then the chain), not
// made closed; null when the chain never comes to its end vertex or a step was not taken.
inline std::unique_ptr<CAcDbPath> OpenChainPath(const openchain::Case& k) {
  const reach::Contour chain = openchain::ChainOf(k);
  if (chain.v.size() < 2) return nullptr;
  std::vector<PathStep> steps{{chain.v[0].x, chain.v[0].y}};
  for (size_t i = 0; i + 1 < chain.v.size(); ++i) {
    const reach::Vertex& a = chain.v[i];
    const reach::Vertex& b = chain.v[i + 1];
    steps.push_back(a.bulge == 0 ? PathStep{b.x, b.y} : ArcStep(a, b.x, b.y, a.bulge));
  }
  const openchain::Spot thread = openchain::ThreadOf(k);
  auto path = MakePath(thread.x, thread.y, steps, false, k.c.right ? 2 : 1, k.c.comp * 1000);
  if (path->GetGePath()->GetCount() != static_cast<int>(steps.size())) return nullptr;
  return path;
}

}  // namespace pathreach
