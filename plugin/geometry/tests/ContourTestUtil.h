// Contour builders and the shared geometric check of offset results for the test framework;
// geometry only, so the libraries above it use them too.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/geometry/tests/ContourCheck.h"

namespace offtest {

// Owns a contour list and deletes its elements.
struct Contour {
  CGeEnt2dList list;
  Contour() = default;
  Contour(const Contour&) = delete;
  ~Contour() { DeleteEntListAll(list); }
  int Count() const { return list.GetCount(); }
  CGeEnt2d* At(int i) {
    POSITION pos = list.GetHeadPosition();
    for (int k = 0; k < i; ++k) list.GetNext(pos);
    return list.GetAt(pos);
  }
  std::vector<CGeEnt2d*> Items() {
    std::vector<CGeEnt2d*> v;
    POSITION pos = list.GetHeadPosition();
    while (pos != nullptr) v.push_back(list.GetNext(pos));
    return v;
  }
};

// Appends the outline's segments with ids 10000, 10100, ...; closed joins the last vertex to the
// first.
inline void Build(Contour& c, const std::vector<Vtx>& v, bool closed, int firstId = 10000) {
  BuildList(c.list, v, closed, firstId);
}

inline void Clone(CGeEnt2dList& from, Contour& to) { AppendEntClones(from, to.list); }

// The geometric check of OffsetFault as a test assertion.
inline ::testing::AssertionResult CheckOffset(CGeEnt2dList& original, CGeEnt2dList& result, const CheckOptions& o) {
  const std::string fault = OffsetFault(original, result, o);
  if (fault.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << fault;
}
}  // namespace offtest

namespace offtest {
// True when every element ends within tol of where the next one starts.
inline bool ChainJoins(CGeEnt2dList& list, double tol) {
  CGeEnt2d* prev = nullptr;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
    CGeEnt2d* e = list.GetNext(pos);
    if (prev != nullptr) {
      double ex, ey, sx, sy;
      prev->GetEndPoint(ex, ey);
      e->GetStartPoint(sx, sy);
      if (std::hypot(ex - sx, ey - sy) > tol) return false;
    }
    prev = e;
  }
  return true;
}
}  // namespace offtest
