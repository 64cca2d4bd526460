// A fresh host session for the legacy command objects (the picking tests' session: the path
// classes registered, the rectangle (0,0)-(40,20) as four lines), with the debugger output
// captured and helpers to draw polylines and read prompts.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/cad/cad.h"
#include "platform/win/debug.h"
#include "plugin/curvetools/tests/PickJigFixture.h"
#include "plugin/path/DrawingLayers.h"

class LegacyHostFixture : public PickJigFixture {
 public:
  void SetUp() override {
    PickJigFixture::SetUp();
    m_previousHook = kes::SetDebugHook([this](std::string_view text) { m_debug.append(text); });
  }
  void TearDown() override {
    kes::SetDebugHook(m_previousHook);
    PickJigFixture::TearDown();
  }
  // A lightweight polyline through the vertices (x, y, bulge of the segment that follows).
  AcDbObjectId AddPline(const std::vector<std::vector<double>>& verts, bool closed) {
    auto* pl = new AcDbPolyline;
    unsigned i = 0;
    for (const auto& v : verts) pl->addVertexAt(i++, AcGePoint2d(v[0], v[1]), v.size() > 2 ? v[2] : 0.0);
    pl->setClosed(closed);
    return Add(pl);
  }
  static size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
  }

  // Every prompt seen at the command line so far, one after the other.
  std::string PromptText() const {
    std::string all;
    for (const std::string& p : driver->Prompts()) all += p;
    return all;
  }

  std::string m_debug;  // everything written to the debugger output during the test
  kes::DebugHook m_previousHook;
};
