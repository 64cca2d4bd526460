// The taper path entity: its drawing record (header layout, round trip, old pass layout, damaged
// counts, DXF), drawing, grips and snaps, transforms and the node dump.
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "common/path/tests/RecordTestUtil.h"
#include "plugin/path/Path4AxisExRecord.h"
#include "plugin/path/tests/PathTestUtil.h"
#include "plugin/path/tests/TaperHeaderFields.h"

namespace {

class Path4AxisEx : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterPathClasses(); }
};

// A copy filer that also keeps the raw bytes of every byte-block write: the entity's own data
// (the host's entity data goes through the typed operations).
class RawCaptureFiler : public KesTypedDwgFiler {
 public:
  RawCaptureFiler() : KesTypedDwgFiler(AcDb::kCopyFiler, nullptr) {}
  Acad::ErrorStatus writeBytes(const void* buf, Adesk::UInt32 len) override {
    const auto* p = static_cast<const uint8_t*>(buf);
    raw.insert(raw.end(), p, p + len);
    return KesTypedDwgFiler::writeBytes(buf, len);
  }
  std::vector<uint8_t> raw;
};

std::vector<uint8_t> RawOf(const CAcDbPath4AxisEx& p) {
  RawCaptureFiler f;
  EXPECT_EQ(p.dwgOutFields(&f), Acad::eOk);
  return f.raw;
}

// The host's entity data of a path, then the given items: a hand-built drawing record.
struct RecordWriter {
  KesTypedDwgFiler out{AcDb::kCopyFiler, nullptr};
  explicit RecordWriter(const CAcDbPath4AxisEx& p) { p.AcDbCurve::dwgOutFields(&out); }
  void Header(const tagPath4AxisExHeader& h) { out.writeBytes(&h, sizeof h); }
  void Count(INT n) { FilePut(&out, n); }
};

tagPath4AxisExHeader HeaderFromBytes(const std::vector<uint8_t>& raw) {
  tagPath4AxisExHeader h;
  std::memcpy(&h, raw.data(), sizeof h);
  return h;
}

TEST_F(Path4AxisEx, ConstructedDefaults) {
  CAcDbPath4AxisEx p;
  EXPECT_EQ(p.m_GY_nTimes, 0);
  EXPECT_EQ(p.m_GY_doOffset, 0.1);
  EXPECT_EQ(p.m_GY_doOffsetOfTaiJie, 0.01);
  EXPECT_EQ(p.m_zd_doH1, 300.0);
  EXPECT_EQ(p.m_zd_doH2, 70.0);
  EXPECT_EQ(p.m_zd_doh, 30.0);
  EXPECT_EQ(p.m_zd_doR1, 15.5);
  EXPECT_EQ(p.m_zd_doR2, 15.5);
  EXPECT_FALSE(p.m_GY_bPauseBeforeTaiJie);
  EXPECT_TRUE(p.m_listNode.IsEmpty());
  EXPECT_TRUE(p.m_listTrack.IsEmpty());
  EXPECT_EQ(CAcDbPath4AxisEx::desc(), p.isA());
  ASSERT_NE(CAcDbPath4AxisEx::desc(), nullptr);
  EXPECT_STREQ(CAcDbPath4AxisEx::desc()->dxfName(), "VOSKPATH4AxisEx");
  EXPECT_TRUE(p.isKindOf(AcDbCurve::desc()));
}

// Every byte of the header against the table of fields, from the bytes the writer files.
TEST_F(Path4AxisEx, HeaderLayoutAsWritten) {
  std::unique_ptr<CAcDbPath4AxisEx> p(MakeTaperPath());
  const std::vector<uint8_t> raw = RawOf(*p);
  ASSERT_GE(raw.size(), sizeof(tagPath4AxisExHeader));
  using F = FieldExpect;
  std::vector<FieldExpect> table = {
      {"version", 0, 4, F::U32, 2},
      {"gap 4", 4, 4, F::ZERO, 0},
  };
  static const char* const kReserved[13] = {"r0", "r1", "r2", "r3", "r4", "r5", "r6",
                                            "r7", "r8", "r9", "r10", "r11", "r12"};
  for (int i = 0; i < 13; ++i) table.push_back({kReserved[i], size_t(8 + 8 * i), 8, F::F64, 0.5 * (i + 1)});
  const std::vector<FieldExpect> shared = TaperHeaderSharedFields();
  table.insert(table.end(), shared.begin(), shared.end());
  static const char* const kRecords[7] = {"record 0", "record 1", "record 2", "record 3",
                                          "record 4", "record 5", "record 6"};
  for (int k = 0; k < 7; ++k) table.push_back({kRecords[k], size_t(520 + 506 * k), 506, F::U8, 0});
  table.push_back({"gap 4062", 4062, 2, F::ZERO, 0});
  EXPECT_EQ(CheckCoverage(table.data(), table.size(), 4064), "");
  for (const FieldExpect& f : table) {
    if (f.width == 506) {
      const int k = (f.offset - 520) / 506;
      EXPECT_EQ(std::memcmp(raw.data() + f.offset, p->m_GY_oTrackParam[k].Bytes(), 506), 0) << f.name;
    } else {
      EXPECT_EQ(CheckField(raw.data(), f), "");
    }
  }
  // Then the node count, the nodes as four doubles each, the pass count.
  INT n = 0;
  std::memcpy(&n, raw.data() + 4064, 4);
  EXPECT_EQ(n, 4);
  double node0[4];
  std::memcpy(node0, raw.data() + 4068, sizeof node0);
  EXPECT_EQ(node0[0], 1.0);  // upper x, upper y, lower x, lower y
  EXPECT_EQ(node0[2], 0.0);
  std::memcpy(&n, raw.data() + 4068 + 4 * 32, 4);
  EXPECT_EQ(n, 2);
}

TEST_F(Path4AxisEx, EmptyPathFilesHeaderAndTwoZeroCounts) {
  CAcDbPath4AxisEx p;
  const std::vector<uint8_t> raw = RawOf(p);
  ASSERT_EQ(raw.size(), 4072u);
  INT counts[2];
  std::memcpy(counts, raw.data() + 4064, sizeof counts);
  EXPECT_EQ(counts[0], 0);
  EXPECT_EQ(counts[1], 0);
}

// A saved path read into a new entity and into one that holds other content: the same header,
// nodes and passes, nothing twice; the three unfiled settings stay as the reader had them.
TEST_F(Path4AxisEx, RoundTripReplacesContentAndKeepsTheUnfiledSettings) {
  std::unique_ptr<CAcDbPath4AxisEx> src(MakeTaperPath());
  src->m_GY_bTaiJieIsOnTop = true;
  src->m_GY_bTaiJieOneTime = true;
  src->m_GY_doOffsetOfTaiJie = 0.7;
  const std::vector<uint8_t> bytes = FileOut(*src);
  {
    CAcDbPath4AxisEx fresh;
    ASSERT_EQ(FileIn(fresh, bytes), Acad::eOk);
    ExpectSameTaperContent(*src, fresh);
    EXPECT_FALSE(fresh.m_GY_bTaiJieIsOnTop);
    EXPECT_FALSE(fresh.m_GY_bTaiJieOneTime);
    EXPECT_EQ(fresh.m_GY_doOffsetOfTaiJie, 0.01);
  }
  std::unique_ptr<CAcDbPath4AxisEx> held(MakeTaperPath());
  held->m_listNode.AddTail(new CAcDbPath4AxisNode);
  held->m_listTrack.AddTail(new CAcDbTrack4Axis);
  held->m_GY_bTaiJieOneTime = true;
  held->m_GY_doOffsetOfTaiJie = 0.3;
  ASSERT_EQ(FileIn(*held, bytes), Acad::eOk);
  ExpectSameTaperContent(*src, *held);
  EXPECT_FALSE(held->m_GY_bTaiJieIsOnTop);
  EXPECT_TRUE(held->m_GY_bTaiJieOneTime);
  EXPECT_EQ(held->m_GY_doOffsetOfTaiJie, 0.3);
}

// Versions 0 and 1 file their passes in the old layout; 3 and above read like 2.
TEST_F(Path4AxisEx, HeaderVersionSelectsThePassLayout) {
  std::unique_ptr<CAcDbPath4AxisEx> src(MakeTaperPath());
  const tagPath4AxisExHeader written = HeaderFromBytes(RawOf(*src));
  struct Case {
    DWORD version;
    bool oldLayout;
  };
  for (const Case& c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{3, false}}) {
    SCOPED_TRACE(c.version);
    RecordWriter w(*src);
    tagPath4AxisExHeader h = written;
    h.m_dwVersion = c.version;
    w.Header(h);
    w.Count(0);
    w.Count(static_cast<INT>(src->m_listTrack.GetCount()));
    for (POSITION pos = src->m_listTrack.GetHeadPosition(); pos;) {
      CAcDbTrack4Axis* t = src->m_listTrack.GetNext(pos);
      if (c.oldLayout)
        t->dwgOutFields_V1(&w.out);
      else
        t->dwgOutFields(&w.out);
    }
    CAcDbPath4AxisEx back;
    ASSERT_EQ(FileIn(back, w.out.bytes()), Acad::eOk);
    ASSERT_EQ(back.m_listTrack.GetCount(), 2);
    EXPECT_EQ(back.m_zd_doh, 25.0);
    const CAcDbTrack4Axis* t1 = back.m_listTrack.GetTail();
    // The old layout has no guide type: the pass keeps its constructed 0.
    EXPECT_EQ(t1->m_nMachineType, c.oldLayout ? 0 : 1);
    EXPECT_EQ(t1->m_listTrackPoint.GetCount(), 3);
  }
}

// Counts beyond the data, negative counts and data cut short: the read fails with an error
// status and the entity holds nothing of the record (its settings are not taken either).
TEST_F(Path4AxisEx, DamagedRecordFailsWithNothingHalfRead) {
  std::unique_ptr<CAcDbPath4AxisEx> src(MakeTaperPath());
  const std::vector<uint8_t> good = FileOut(*src);
  const tagPath4AxisExHeader h = HeaderFromBytes(RawOf(*src));
  struct Case {
    const char* name;
    INT nodes;
    INT passes;
    bool cut;  // the record ends inside the second pass
  };
  const Case cases[] = {
      {"node count beyond the data", 1000000, 2, false},
      {"node count far beyond", 0x7fffffff, 2, false},
      {"negative node count", -1, 2, false},
      {"pass count beyond the data", 4, 3, false},
      {"negative pass count", 4, -5, false},
      {"record cut inside a pass", 4, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordWriter w(*src);
    w.Header(h);
    w.Count(c.nodes);
    for (POSITION pos = src->m_listNode.GetHeadPosition(); pos;) src->m_listNode.GetNext(pos)->dwgOutFields(&w.out);
    w.Count(c.passes);
    for (POSITION pos = src->m_listTrack.GetHeadPosition(); pos;) src->m_listTrack.GetNext(pos)->dwgOutFields(&w.out);
    std::vector<uint8_t> bytes = w.out.bytes();
    if (c.cut) bytes.resize(bytes.size() - 200);
    CAcDbPath4AxisEx back;
    back.m_listNode.AddTail(new CAcDbPath4AxisNode);
    EXPECT_NE(FileIn(back, bytes), Acad::eOk);
    EXPECT_TRUE(back.m_listNode.IsEmpty());
    EXPECT_TRUE(back.m_listTrack.IsEmpty());
    EXPECT_EQ(back.m_zd_doh, 30.0);
  }
  CAcDbPath4AxisEx ok;
  EXPECT_EQ(FileIn(ok, good), Acad::eOk);
}

TEST_F(Path4AxisEx, DxfCarriesOnlyTheSubclassMarker) {
  std::unique_ptr<CAcDbPath4AxisEx> src(MakeTaperPath());
  AcDbDxfFiler out;
  ASSERT_EQ(src->dxfOutFields(&out), Acad::eOk);
  int markers = 0;
  for (const KesDxfGroup& g : out.groups()) {
    if (g.code == AcDb::kDxfSubclass && g.text == "CAcDbPath4AxisEx") ++markers;
    EXPECT_NE(g.code, 70);  // no settings of its own
    EXPECT_NE(g.code, 40);
  }
  EXPECT_EQ(markers, 1);
  std::unique_ptr<CAcDbPath4AxisEx> back(MakeTaperPath());
  AcDbDxfFiler in(out.groups());
  EXPECT_EQ(back->dxfInFields(&in), Acad::eOk);
  EXPECT_TRUE(back->m_listNode.IsEmpty());
  EXPECT_TRUE(back->m_listTrack.IsEmpty());
  EXPECT_EQ(back->m_zd_doh, 25.0);  // the settings it had stay

  // Without the marker: status 52, and the content is gone all the same.
  std::vector<KesDxfGroup> groups;
  for (const KesDxfGroup& g : out.groups())
    if (g.code != AcDb::kDxfSubclass || g.text != "CAcDbPath4AxisEx") groups.push_back(g);
  std::unique_ptr<CAcDbPath4AxisEx> other(MakeTaperPath());
  AcDbDxfFiler bad(groups);
  EXPECT_EQ(other->dxfInFields(&bad), kDxfRefused);
  EXPECT_TRUE(other->m_listNode.IsEmpty());
}

struct Drawn {
  std::vector<KesGiPrimitive> prims;
  int Count(int color) const {
    int n = 0;
    for (const KesGiPrimitive& p : prims) n += p.color == color ? 1 : 0;
    return n;
  }
};

Drawn Draw(CAcDbPath4AxisEx& p) {
  KesGiRecorder rec;
  EXPECT_TRUE(p.worldDraw(&rec));
  return Drawn{rec.primitives()};
}

TEST_F(Path4AxisEx, Drawing) {
  CAcDbPath4AxisEx empty;
  empty.m_zd_nMachineType = 1;
  EXPECT_TRUE(Draw(empty).prims.empty());

  std::unique_ptr<CAcDbPath4AxisEx> p(MakeTaperPath());
  const Drawn d = Draw(*p);
  // Rulings: four nodes, the first node of the first pass and the last of the last.
  EXPECT_EQ(d.Count(108), 6);
  // The two contours: three segments each.
  EXPECT_EQ(d.Count(3), 6);
  for (const KesGiPrimitive& prim : d.prims) {
    if (prim.color == 108) {
      ASSERT_EQ(prim.points.size(), 2u);
      EXPECT_EQ(prim.points[0].z, 0.0);
      EXPECT_EQ(prim.points[1].z, 25.0);
      // Every ruling joins a lower point to the upper point 1 mm inside it (or 0.1, 0.2 mm left).
      EXPECT_LT(std::hypot(prim.points[1].x - prim.points[0].x, prim.points[1].y - prim.points[0].y), 1.5);
    }
    if (prim.color == 3) {
      EXPECT_EQ(prim.points[0].z, prim.points[1].z);
    }
  }
  // The start marker of a swinging guide at the lower threading point.
  int texts = 0;
  for (const KesGiPrimitive& prim : d.prims) {
    if (prim.kind != KesGiPrimitive::kText) continue;
    ++texts;
    EXPECT_EQ(prim.text, "_>15");
    EXPECT_TRUE(prim.center == AcGePoint3d(-5.0, 10.0, 0.0));
    EXPECT_EQ(prim.height, 1.0);
  }
  EXPECT_EQ(texts, 1);
  p->m_zd_nMachineType = 0;
  texts = 0;
  for (const KesGiPrimitive& prim : Draw(*p).prims) texts += prim.kind == KesGiPrimitive::kText ? 1 : 0;
  EXPECT_EQ(texts, 0);
  // A negative height draws at its absolute value.
  p->m_zd_doh = -25.0;
  for (const KesGiPrimitive& prim : Draw(*p).prims)
    if (prim.color == 108) {
      EXPECT_EQ(prim.points[1].z, 25.0);
    }
}

TEST_F(Path4AxisEx, GripAndSnapAreTheLowerThreadingPoint) {
  std::unique_ptr<CAcDbPath4AxisEx> p(MakeTaperPath());
  AcGePoint3dArray grips, snaps;
  AcDbIntArray modes, ids;
  ASSERT_EQ(p->getGripPoints(grips, modes, ids), Acad::eOk);
  for (AcDb::OsnapMode mode : {AcDb::kOsModeEnd, AcDb::kOsModeCen}) {
    snaps.setLogicalLength(0);
    ASSERT_EQ(p->getOsnapPoints(mode, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), snaps, ids, AcGeMatrix3d()),
              Acad::eOk);
    ASSERT_EQ(snaps.length(), 1);
    EXPECT_TRUE(snaps[0] == AcGePoint3d(-5.0, 10.0, 0.0));
  }
  ASSERT_EQ(grips.length(), 1);
  EXPECT_TRUE(grips[0] == AcGePoint3d(-5.0, 10.0, 0.0));
}

// Moving, rotating and scaling move every point alike: distances between any two points change
// by the scale, heights stay.
TEST_F(Path4AxisEx, TransformsMoveEveryPointAndKeepHeights) {
  struct Case {
    const char* name;
    AcGeMatrix3d m;
    double scale;
  };
  const Case cases[] = {
      {"move", AcGeMatrix3d::translation(AcGeVector3d(7, -3, 0)), 1.0},
      {"rotate", AcGeMatrix3d::rotation(0.7, AcGeVector3d::kZAxis, AcGePoint3d(2, 5, 0)), 1.0},
      {"scale", AcGeMatrix3d::scaling(2.5, AcGePoint3d(1, 1, 0)), 2.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CAcDbPath4AxisEx> before(MakeTaperPath());
    std::unique_ptr<CAcDbPath4AxisEx> p(MakeTaperPath());
    ASSERT_EQ(p->transformBy(c.m), Acad::eOk);
    auto moved = [&](const AcGePoint2d& a) {
      AcGePoint3d q(a.x, a.y, 0);
      q.transformBy(c.m);
      return AcGePoint2d(q.x, q.y);
    };
    EXPECT_LT(p->m_ptStartLower.distanceTo(moved(before->m_ptStartLower)), 1e-9);
    EXPECT_LT(p->m_ptStartUpper.distanceTo(moved(before->m_ptStartUpper)), 1e-9);
    EXPECT_LT(p->m_ptEndLower.distanceTo(moved(before->m_ptEndLower)), 1e-9);
    EXPECT_LT(p->m_ptEndUpper.distanceTo(moved(before->m_ptEndUpper)), 1e-9);
    // The wire's slant at every node scales with the drawing; the contour stays closed-up alike.
    for (POSITION pa = before->m_listNode.GetHeadPosition(), pb = p->m_listNode.GetHeadPosition(); pa;) {
      const CAcDbPath4AxisNode* a = before->m_listNode.GetNext(pa);
      const CAcDbPath4AxisNode* b = p->m_listNode.GetNext(pb);
      EXPECT_LT(b->m_ptUpper.distanceTo(moved(a->m_ptUpper)), 1e-9);
      EXPECT_LT(b->m_ptLower.distanceTo(moved(a->m_ptLower)), 1e-9);
      EXPECT_NEAR(b->m_ptUpper.distanceTo(b->m_ptLower), c.scale * a->m_ptUpper.distanceTo(a->m_ptLower), 1e-9);
    }
    for (POSITION pa = before->m_listTrack.GetHeadPosition(), pb = p->m_listTrack.GetHeadPosition(); pa;) {
      const CAcDbTrack4Axis* ta = before->m_listTrack.GetNext(pa);
      const CAcDbTrack4Axis* tb = p->m_listTrack.GetNext(pb);
      EXPECT_EQ(tb->m_doh, ta->m_doh);
      for (POSITION qa = ta->m_listTrackPoint.GetHeadPosition(), qb = tb->m_listTrackPoint.GetHeadPosition(); qa;) {
        const CAcDbTrack4AxisNode* na = ta->m_listTrackPoint.GetNext(qa);
        const CAcDbTrack4AxisNode* nb = tb->m_listTrackPoint.GetNext(qb);
        const AcGePoint2d lower = moved(AcGePoint2d(na->m_ptLower.x, na->m_ptLower.y));
        EXPECT_LT(AcGePoint2d(nb->m_ptLower.x, nb->m_ptLower.y).distanceTo(lower), 1e-9);
        EXPECT_EQ(nb->m_ptUpper.z, na->m_ptUpper.z);
        EXPECT_EQ(nb->m_ptLower.z, na->m_ptLower.z);
      }
    }
    EXPECT_EQ(p->m_zd_doh, before->m_zd_doh);
  }
}

TEST_F(Path4AxisEx, ListingAndNodeDump) {
  std::unique_ptr<CAcDbPath4AxisEx> p(MakeTaperPath());
  {
    PrintCapture cap;
    p->list();
    EXPECT_EQ(cap.text, CommonListing(*p));
  }
  std::string dumped;
  auto previous = kes::SetDebugHook([&](std::string_view s) { dumped += std::string(s) + "|"; });
  EXPECT_TRUE(p->DumpNodeList());
  kes::SetDebugHook(previous);
  EXPECT_EQ(dumped.rfind("\n|\n本链表有 4 个Node|", 0), 0u);
  EXPECT_NE(dumped.find("\nNode 1 :|下表面: 0.000000,0.000000 ; 上表面: 1.000000,1.000000 ;|"), std::string::npos);
  EXPECT_NE(dumped.find("\nNode 4 :|下表面: 0.000000,20.000000 ; 上表面: 1.000000,19.000000 ;|"), std::string::npos);
}

}  // namespace
