// The diagnostic listings as the debugger receives them.
#include <gtest/gtest.h>

#include <string>

#include "platform/win/debug.h"
#include "plugin/geometry/GeLine2d.h"
#include "plugin/taskio/DebugListings.h"

namespace {

// Collects the debugger output while it lives.
struct DebugCapture {
  std::string text;
  // Put back by the destructor, so captures may nest as long as they end in reverse order.
  kes::DebugHook previous;
  DebugCapture() {
    // The hook keeps the address of this object, so a capture must not be copied or moved while it
    // is installed.
    previous = kes::SetDebugHook([this](std::string_view s) { text += s; });
  }
  ~DebugCapture() { kes::SetDebugHook(previous); }
};

// The caller takes over a heap node. The heights 10 and 0 do not show up in the expected listings,
// which give x and y only.
CAcDbTrack4AxisNode* Node(double xu, double yu, double xl, double yl) {
  CAcDbTrack4AxisNode* n = new CAcDbTrack4AxisNode;
  n->m_ptUpper.set(xu, yu, 10.0);
  n->m_ptLower.set(xl, yl, 0.0);
  return n;
}

}  // namespace

TEST(DebugListings, EmptyListsWriteTheirHeadersOnly) {
  struct Case {
    const char* name;
    // The lambdas capture nothing, so each converts to a plain function pointer and lists of
    // different types fit in one table.
    void (*dump)();
    const char* expected;
  };
  const Case cases[] = {
      {"elements", [] { DumpEntList(CGeEnt2dList()); }, "\n\n此链表含有 0 个 CGeEnt2d 指针"},
      {"taper passes", [] { DumpTrack4AxisList(CTrack4AxisList()); }, "\n\n本 轨迹 含有 0 个 CAcDbTrack4Axis指针"},
      {"taper nodes", [] { DumpTrack4AxisNodeList(CTrack4AxisNodeList()); },
       "\n\n本 节点链表 含有 0 个 CAcDbTrack4AxisNode指针"},
      {"3-D points", [] { DumpPoint3dList(CList<AcGePoint3d*, AcGePoint3d*>()); }, "\n\n点系链表含有 0 个AcGePoint3d指针"},
      {"vectors", [] { DumpVector3dList(CList<AcGeVector3d*, AcGeVector3d*>()); }, ""},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps the text of one listing out of the next.
    DebugCapture cap;
    c.dump();
    EXPECT_EQ(cap.text, c.expected) << c.name;
  }
}

// The null pass is counted in the header's 2 and gets a line of its own, while the nodes follow
// each other without line breaks.
TEST(DebugListings, TaperPassesWithTheirNodesRunTogether) {
  CAcDbTrack4Axis* t = new CAcDbTrack4Axis;
  t->m_listTrackPoint.AddTail(Node(1, 2, 3, 4));
  t->m_listTrackPoint.AddTail(Node(1.5, -2.25, 0.125, 0));
  // The last coordinate checks rounding to four decimals: 40.00005 is expected as 40.0001.
  t->m_listTrackPoint.AddTail(Node(10, 20, 30, 40.00005));
  CTrack4AxisList list;
  // The cast picks the overload that adds one element; AddTail also accepts a pointer to a whole
  // list.
  list.AddTail(static_cast<CAcDbTrack4Axis*>(nullptr));
  list.AddTail(t);
  DebugCapture cap;
  DumpTrack4AxisList(list);
  EXPECT_EQ(cap.text,
            "\n\n本 轨迹 含有 2 个 CAcDbTrack4Axis指针"
            "\n\n空的 CAcDbTrack4Axis 对象指针"
            "\n\n 此CAcDbTrack4Axis 的 m_listTrackPoint 中包含 3 个Node: "
            "上底面: 1.0000, 2.0000 ; 下底面: 3.0000, 4.0000 ;"
            "上底面: 1.5000, -2.2500 ; 下底面: 0.1250, 0.0000 ;"
            "上底面: 10.0000, 20.0000 ; 下底面: 30.0000, 40.0001 ;");
  delete t;
}

// The expected text is taken from the line's own DumpToDebugger, so its format is not fixed here.
// The null element is counted but adds no text.
TEST(DebugListings, ElementsByTheirOwnListing) {
  CGeEnt2dList list;
  CGeLine2d line;
  list.AddTail(static_cast<CGeEnt2d*>(nullptr));
  list.AddTail(&line);
  std::string own;
  {
    DebugCapture cap;
    line.DumpToDebugger();
    own = cap.text;
  }
  // Without this check, an element that printed nothing would let the final comparison pass.
  ASSERT_FALSE(own.empty());
  DebugCapture cap;
  DumpEntList(list);
  EXPECT_EQ(cap.text, "\n\n此链表含有 2 个 CGeEnt2d 指针" + own);
}

// One capture spans all four calls, so their order is part of the expected text. Values are
// expected with six decimals, wait points with three and the 2-D point with four.
TEST(DebugListings, ValuesAndPoints) {
  CList<double, double> values;
  values.AddTail(0.5);
  values.AddTail(-1.25);
  CList<CNode_TimeWait*, CNode_TimeWait*> waits;
  CNode_TimeWait w;
  w.m_ptNode.set(1.5, 2.0, 0);
  w.m_nPass = 2;
  w.m_nEntIndex = 3;
  w.m_doParam = 0.25;
  w.m_nWaitValue = 500;
  waits.AddTail(&w);
  bool yes = true, no = false;
  CList<bool*, bool*> flags;
  flags.AddTail(&yes);
  flags.AddTail(&no);
  DebugCapture cap;
  DumpDoubleList(values);
  DumpTimeWaitList(waits);
  DumpBoolList(flags);
  DumpPoint2d(AcGePoint2d(1, 2));
  EXPECT_EQ(cap.text,
            "\n\n本 百分比链表 含有 2 个 数据\n0.500000\n-1.250000\n"
            "\n\n此延时点链表含有 1 个 CNode_TimeWait 指针"
            "\n     本延时点坐标:( 1.500, 2.000 ), 刀数: 2, EntIndex: 3, Ent百分比: 0.250,  延时: 500 ms"
            "\ntrue\nfalse"
            "\n\n1.0000, 2.0000");
}

// An empty list must write nothing at all, not even a header; node numbers start at 0.
TEST(DebugListings, SortNodes) {
  SortNodeList list;
  {
    DebugCapture cap;
    DumpSortNodes(list);
    EXPECT_EQ(cap.text, "");
  }
  CSortNode a, b;
  a.m_doX = 1.5, a.m_doY = -2.0;
  b.m_doX = 0.0, b.m_doY = 3.25;
  list.AddTail(&a);
  list.AddTail(&b);
  DebugCapture cap;
  DumpSortNodes(list);
  EXPECT_EQ(cap.text,
            "\n\n本 Node 链表共有 2 个 node:\n第 0 个Node : x: 1.5000, y: -2.0000"
            "\n第 1 个Node : x: 0.0000, y: 3.2500");
}

// Here an empty list still writes two line breaks. The lower point's height is expected as a bare
// 0, while the upper one shows m_doUpperZ.
TEST(DebugListings, SyncLines) {
  CList<CSyncLine*, CSyncLine*> lines;
  {
    DebugCapture cap;
    DumpSyncLineList(lines);
    EXPECT_EQ(cap.text, "\n\n");
  }
  CSyncLine s;
  s.m_ptLower[0] = 1.0, s.m_ptLower[1] = 2.0;
  s.m_ptUpper[0] = 1.5, s.m_ptUpper[1] = 2.5;
  s.m_doUpperZ = 30.0;
  // The first parameter is listed with the lower face and the second with the upper; different
  // values would reveal a swap.
  s.m_doParam1 = 0.25;
  s.m_doParam2 = 0.75;
  lines.AddTail(&s);
  DebugCapture cap;
  DumpSyncLineList(lines);
  EXPECT_EQ(cap.text,
            "\n\n本 同步线数组 含有 1 个 CSyncLine对象"
            "\n     本同步点坐标: ( 1.00, 2.00, 0 ),( 1.50, 2.50, 30.00 ); 下底面百分比: 0.25, 上底面百分比: 0.75, \n");
}

