// The first taper path design: listing, settings filing, DXF groups, drawing and explode.
#include <memory>
#include <string>

#include "plugin/path/AcDbPath4Axis.h"
#include "plugin/path/tests/PathTestUtil.h"

namespace {

// Checks the first taper path design by setting fields and chains directly on local CAcDbPath4Axis
// objects, then comparing what listing, filing, DXF, drawing and explode give back. One helper
// captures the text that list() prints; AddNode appends a node with its upper and lower point.
// Filing and DXF are tested from both sides: what the writer produces, and how the reader answers
// bad or incomplete data. The drawing test keeps its chains so short that the expected primitives
// can be counted by hand.
std::string Listing(const CAcDbPath4Axis& p) {
  PrintCapture cap;
  p.list();
  return cap.text;
}

// Coordinates come upper point first, so the call (1, 1, 0, 0) puts the upper point (1, 1) over
// the lower point (0, 0).
void AddNode(CPath4AxisNodeList& list, double xu, double yu, double xl, double yl) {
  auto* n = new CAcDbPath4AxisNode;
  n->m_ptUpper.set(xu, yu);
  n->m_ptLower.set(xl, yl);
  list.AddTail(n);
}

// Bit 0 is the leftmost character: 5 has bits 0 and 2 set and gives 10100000, while 0x80 is bit 7,
// the last character. Bit 8 of 0x1FF has no place in the eight characters and is dropped.
TEST(Path4AxisLegacy, ChannelBits) {
  const struct {
    DWORD code;
    const char* text;
  } cases[] = {{0, "00000000"}, {5, "10100000"}, {0x80, "00000001"}, {0x1FF, "11111111"}};
  for (const auto& c : cases) EXPECT_STREQ(static_cast<LPCTSTR>(CAcDbPath4Axis::ChannelBitsToString(c.code)), c.text);
}

TEST(Path4AxisLegacy, Listing) {
  CAcDbPath4Axis p;
  p.m_oTrackParam[0].m_dwHFChannelCode = 5;
  // The pulse interval is listed one higher than it is stored, so 3 appears as 4 below. The speed
  // limit of 99.9 is cut to 99, not rounded.
  p.m_oTrackParam[0].m_dwPulseInterval = 3;
  p.m_oTrackParam[0].m_doLimitSpeed = 99.9;
  // A quarter turn in radians has to list as 0.000 degrees, so the listed figure is not a plain
  // conversion, which would give 90.
  p.m_doAngleMax = 3.14159265358979323846 / 2;
  std::string text = Listing(p);
  EXPECT_EQ(text.rfind(CommonListing(p), 0), 0u);
  EXPECT_NE(text.find("-----------------------锥度------------------------------------\n上导轮到下导轮距离(H1):0.000\n"),
            std::string::npos);
  EXPECT_NE(text.find("空间最大锥度(度):0.000\n"), std::string::npos);
  EXPECT_NE(text.find("生成轨迹:正常\n起  点:x=0.000000,y=0.000000\n补偿类型:没有补偿\n支撑凸台:1.000000mm\n"
                      "开始加工凸台前:暂停\n凸台加工完成后:暂停\n第1次加工:\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("    脉 间 距 = 4\n"), std::string::npos);
  EXPECT_NE(text.find("    加工限速 = 99Hz\n"), std::string::npos);
  EXPECT_NE(text.find("    高频通道 = 10100000\n"), std::string::npos);
  EXPECT_EQ(text.find("第2次加工"), std::string::npos);  // m_nTimes 0: one pass, numbered 1

  struct Case {
    INT offsetType;
    double tab;
    bool trackOk;
    const char* want;
    const char* absent;
  };
  // A tab of 0.05 already lists as none, like 0 and negative values. Offset type 3 has no name, so
  // its whole line drops out and the tab line follows the start point directly.
  const Case cases[] = {
      {1, 0.05, true, "补偿类型:左补偿\n支撑凸台:无\n", "暂停"},
      {2, -0.5, false, "生成轨迹:错误,请重新设置轨迹参数\n", "补偿类型:没有"},
      {3, 0.0, true, "起  点:x=0.000000,y=0.000000\n支撑凸台:无\n", "补偿类型"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    CAcDbPath4Axis q;
    q.m_nOffsetType = c.offsetType;
    q.m_doTaiJie = c.tab;
    q.m_bTrackOk = c.trackOk;
    // The pause before the tab keeps its default of true. That the first case lists no pause at
    // all therefore comes from the tab counting as none.
    q.m_bPauseAfterTaiJie = false;
    text = Listing(q);
    EXPECT_NE(text.find(c.want), std::string::npos) << text;
    EXPECT_EQ(text.find(c.absent), std::string::npos) << text;
  }
  // A pass index beyond the seven records lists the seven.
  CAcDbPath4Axis many;
  many.m_nTimes = 40;
  text = Listing(many);
  EXPECT_NE(text.find("第7次加工"), std::string::npos);
  EXPECT_EQ(text.find("第8次加工"), std::string::npos);
}

// Only the pass settings are filed; the chains and points stay as the reader had them. A pass
// index that names no record fails the read with nothing taken.
TEST(Path4AxisLegacy, DrawingFileHoldsThePassSettings) {
  CAcDbPath4Axis src;
  src.m_nTimes = 2;
  src.m_bPauseBeforeTaiJie = false;
  src.m_doTaiJie = 3.5;
  src.m_nOffsetType = 1;
  src.m_oTrackParam[6].m_dwSwitchCode = 77;
  // The height and the node below are set in the source to show that they do not travel: the
  // reader must end with height 0.0 and an empty node chain.
  src.m_doh = 40.0;
  AddNode(src.m_listNode, 1, 1, 0, 0);
  const std::vector<uint8_t> bytes = FileOut(src);
  CAcDbPath4Axis back;
  AddNode(back.m_listTrackNode, 5, 5, 5, 5);
  ASSERT_EQ(FileIn(back, bytes), Acad::eOk);
  EXPECT_EQ(back.m_nTimes, 2);
  EXPECT_FALSE(back.m_bPauseBeforeTaiJie);
  EXPECT_TRUE(back.m_bPauseAfterTaiJie);
  EXPECT_EQ(back.m_doTaiJie, 3.5);
  EXPECT_EQ(back.m_nOffsetType, 1);
  // The braces make a DWORD copy, so the assertion binds its reference to the copy and not to the
  // field inside the record.
  EXPECT_EQ(DWORD{back.m_oTrackParam[6].m_dwSwitchCode}, 77u);
  EXPECT_EQ(back.m_doh, 0.0);
  EXPECT_TRUE(back.m_listNode.IsEmpty());
  EXPECT_EQ(back.m_listTrackNode.GetCount(), 1);

  // Valid indexes are 0 to 6, so 7 is the first one past the end. The bad index is filed as it
  // stands, and the refusal has to come from the reader.
  for (INT bad : {7, -1, 1000}) {
    SCOPED_TRACE(bad);
    CAcDbPath4Axis wrong;
    wrong.m_nTimes = bad;
    CAcDbPath4Axis into;
    EXPECT_NE(FileIn(into, FileOut(wrong)), Acad::eOk);
    EXPECT_EQ(into.m_nTimes, 0);
    EXPECT_EQ(into.m_doTaiJie, 1.0);
  }
}

TEST(Path4AxisLegacy, DxfGroups) {
  CAcDbPath4Axis p;
  AcDbDxfFiler out;
  ASSERT_EQ(p.dxfOutFields(&out), Acad::eOk);
  const std::vector<KesDxfGroup>& g = out.groups();
  ASSERT_GE(g.size(), 2u);
  EXPECT_EQ(g[g.size() - 2].code, AcDb::kDxfSubclass);
  EXPECT_EQ(g[g.size() - 2].text, "CAcDbPath4Axis");
  EXPECT_EQ(g.back().code, 70);
  EXPECT_EQ(g.back().integer, 1);

  // The host's groups, then what follows the marker.
  std::vector<KesDxfGroup> host(g.begin(), g.end() - 2);
  // The arguments go to fixed members: group(41, 0, 1.5) puts 1.5 in real, and the 0 is there only
  // to reach that parameter.
  auto group = [](int code, int64_t i, double r = 0.0, const char* text = "") {
    KesDxfGroup x;
    x.code = code;
    x.integer = i;
    x.real = r;
    x.text = text;
    return x;
  };
  const KesDxfGroup marker = group(AcDb::kDxfSubclass, 0, 0, "CAcDbPath4Axis");
  struct Case {
    const char* name;
    std::vector<KesDxfGroup> tail;
    Acad::ErrorStatus want;
  };
  // An accepted tail holds the marker, the version in group 70, two 41 groups and one 90 group.
  // Versions 0 and 1 are read; 2 gets a status of its own, different from the one for incomplete
  // data.
  const Case cases[] = {
      {"the four groups", {marker, group(70, 1), group(41, 0, 1.5), group(41, 0, 2.5), group(90, 3)}, Acad::eOk},
      {"version 0", {marker, group(70, 0), group(41, 0), group(41, 0), group(90, 0)}, Acad::eOk},
      {"a newer version", {marker, group(70, 2), group(41, 0), group(41, 0), group(90, 0)}, kDxfNewerVersion},
      {"a group missing", {marker, group(70, 1), group(41, 0), group(90, 0)}, kDxfRefused},
      {"the data cut short", {marker, group(70, 1), group(41, 0)}, kDxfRefused},
      {"no marker", {group(70, 1), group(41, 0), group(41, 0), group(90, 0)}, kDxfRefused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<KesDxfGroup> all = host;
    all.insert(all.end(), c.tail.begin(), c.tail.end());
    AcDbDxfFiler in(all);
    CAcDbPath4Axis q;
    EXPECT_EQ(q.dxfInFields(&in), c.want);
  }
}

TEST(Path4AxisLegacy, DrawingAndExplode) {
  CAcDbPath4Axis p;
  p.m_doh = 20.0;
  AddNode(p.m_listNode, 1, 1, 0, 0);
  AddNode(p.m_listNode, 9, 1, 10, 0);
  AddNode(p.m_listNode, 9, 9, 10, 10);
  AddNode(p.m_listTrackNode, 1.1, 1, 0.1, 0);
  AddNode(p.m_listTrackNode, 9.1, 1, 10.1, 0);
  KesGiRecorder rec;
  ASSERT_TRUE(p.worldDraw(&rec));
  int byColor[256] = {};
  for (const KesGiPrimitive& prim : rec.primitives()) ++byColor[prim.color];
  EXPECT_EQ(byColor[108], 5);      // three nodes, start and end
  EXPECT_EQ(byColor[3], 4);        // two segments on each surface
  EXPECT_EQ(byColor[6], 2 + 4);    // the track chains, and the joins to the start and end points

  AcDbVoidPtrArray parts;
  ASSERT_EQ(p.explode(parts), Acad::eOk);
  ASSERT_EQ(parts.length(), 2);
  // explode hands over new entities as void pointers, lower contour first. The unique_ptrs take
  // ownership, so the polylines are deleted even if a later assertion ends the test.
  std::unique_ptr<AcDbPolyline> lower(static_cast<AcDbPolyline*>(parts[0]));
  std::unique_ptr<AcDbPolyline> upper(static_cast<AcDbPolyline*>(parts[1]));
  EXPECT_EQ(lower->elevation(), 0.0);
  EXPECT_EQ(upper->elevation(), 20.0);
  ASSERT_EQ(lower->numVerts(), 3u);
  AcGePoint2d first;
  lower->getPointAt(0, first);
  EXPECT_TRUE(first == AcGePoint2d(10, 10));  // the nodes in reverse
  upper->getPointAt(2, first);
  EXPECT_TRUE(first == AcGePoint2d(1, 1));

  KesGiRecorder polys;
  EXPECT_TRUE(p.DrawPolylines(&polys));
  // The contour in colour 6, then with the track nodes in front in colour 3, upper then lower.
  // (one primitive per segment: two contour segments, then four with the track's two nodes)
  std::vector<std::pair<int, AcGePoint3d>> starts;
  for (const KesGiPrimitive& prim : polys.primitives())
    if (!prim.points.empty()) starts.push_back({prim.color, prim.points.front()});
  // Three contour nodes give two segments; with the two track nodes in front, five points give
  // four. Drawn for both surfaces that makes 4 + 8 = 12 pieces, so the four polylines begin at
  // indexes 0, 2, 4 and 8.
  ASSERT_EQ(starts.size(), 2u * 2 + 2u * 4);
  EXPECT_EQ(starts[0].first, 6);
  EXPECT_TRUE(starts[0].second == AcGePoint3d(1, 1, 20));
  EXPECT_TRUE(starts[2].second == AcGePoint3d(0, 0, 0));
  EXPECT_EQ(starts[4].first, 3);
  EXPECT_TRUE(starts[4].second == AcGePoint3d(1.1, 1, 20));
  EXPECT_TRUE(starts[5].second == AcGePoint3d(9.1, 1, 20));  // the track nodes, then the contour
  EXPECT_TRUE(starts[6].second == AcGePoint3d(1, 1, 20));
  EXPECT_TRUE(starts[8].second == AcGePoint3d(0.1, 0, 0));
  EXPECT_EQ(CAcDbPath4Axis::desc(), nullptr);  // never registered
}

}  // namespace
