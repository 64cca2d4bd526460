/*
 * Checks the exact text that line, arc and circle elements send to the debugger. The fixture
 * installs a hook that gathers the output in one string; the test dumps one element at a time and
 * compares the whole string, which has to be cleared in between because the hook appends.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/win/win32.h"
#include "plugin/geometry/GeAssis2d.h"
#include "plugin/geometry/GeCircle2d.h"
#include "plugin/geometry/tests/GeTestUtil.h"

namespace {
// Collects what the elements write to the debugger output.
class DumpCapture : public testing::Test {
 protected:
  void SetUp() override {
    // The lambda captures this, so TearDown must put the previous hook back before the fixture is
    // destroyed.
    previous_ = kes::SetDebugHook([this](std::string_view s) { text_ += std::string(s); });
  }
  void TearDown() override { kes::SetDebugHook(previous_); }
  std::string text_;
  kes::DebugHook previous_;
};
}  // namespace

TEST_F(DumpCapture, EveryKindWritesOneLine) {
  auto l = getest::Line(0, 0, 3, 4);
  l->m_nID = 10100;
  l->DumpToDebugger();
  EXPECT_EQ(text_, "\n本线段(正确): ID：10100, 起点:(0.000000,0.000000), 终点:(3.000000,4.000000),长:5.000000");
  text_.clear();
  l->m_bError = 1;
  l->DumpToDebugger();
  EXPECT_EQ(text_, "\n本线段(错误): ID：10100, 起点:(0.000000,0.000000), 终点:(3.000000,4.000000),长:5.000000");

  text_.clear();
  // With direction 0 the dump swaps the ends: angle pi gives the start (1 - 3, 2) = (-2, 2), angle
  // 0 the end (4, 2).
  auto a = getest::Arc(1, 2, 3, 0, getest::kPi, 0);
  a->m_nID = 10200;
  a->DumpToDebugger();
  EXPECT_EQ(text_,
            "\n本圆弧(正确): ID: 10200, 方向: 顺时针, 圆心: (1.000000,2.000000),半径:3.000000, "
            "起点:(-2.000000,2.000000), 终点:(4.000000,2.000000)");

  text_.clear();
  CGeCircle2d c;
  c.m_ptCenter.set(1, 2);
  c.m_dRadius = 3;
  c.DumpToDebugger();
  EXPECT_EQ(text_, "\n本圆: 圆心:(1.000000,2.000000), 半径:3.000000");

  text_.clear();
  CGeAssis2d x;
  x.DumpToDebugger();
  EXPECT_EQ(text_, "");
}
