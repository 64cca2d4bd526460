// The newer taper path entity: defaults, sync lines, clearing and regeneration over a stand-in
// builder, its drawing record (block layout, round trip per kind, old versions, damaged data,
// inconsistent flag lists, DXF), presets, listing, drawing, snaps and transforms.
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "common/path/tests/RecordTestUtil.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/path/AcDbPath4AxisNewCalc.h"
#include "plugin/path/Path4AxisNewRecord.h"
#include "plugin/path/tests/PathTestUtil.h"
#include "plugin/path/tests/TaperHeaderFields.h"

namespace {

// Checks CAcDbPath4AxisNew mostly on sample paths from MakeNewTaperPath, whose kind, 1 to 5,
// decides which contour lists survive clearing and which builder runs. The drawing record is
// tested at two levels: RawCaptureFiler shows the exact bytes the writer files, and RecordWriter
// assembles records by hand to give the reader old versions and bad counts. The path classes are
// registered before a suite's first test, since curves are filed under their class names. Tests
// that change process-wide state, such as the tip setting, the preset folder or the debug hook,
// put the old value back.
class Path4AxisNew : public ::testing::Test {
 protected:
  // Test suites built on a derived fixture inherit this call, so Path4AxisNewPresets registers the
  // classes as well. Registration therefore has to tolerate being repeated within one process.
  static void SetUpTestSuite() { RegisterPathClasses(); }
};

// A copy filer that also keeps the raw bytes of every byte-block write (the entity's own data;
// strings and the curves' and host's data go through the typed operations).
class RawCaptureFiler : public KesTypedDwgFiler {
 public:
  RawCaptureFiler() : KesTypedDwgFiler(AcDb::kCopyFiler, nullptr) {}
  // The bytes are copied and the write is still passed on, so the base filer builds the same
  // record as without the capture. Offsets in raw are not offsets in the full record, because
  // typed items are left out of raw.
  Acad::ErrorStatus writeBytes(const void* buf, Adesk::UInt32 len) override {
    const auto* p = static_cast<const uint8_t*>(buf);
    raw.insert(raw.end(), p, p + len);
    return KesTypedDwgFiler::writeBytes(buf, len);
  }
  std::vector<uint8_t> raw;
};

// The result begins with the two version integers, 8 bytes in all, so the data block starts at
// offset 8. The tests below add that 8 to their offsets.
std::vector<uint8_t> RawOf(const CAcDbPath4AxisNew& p) {
  RawCaptureFiler f;
  EXPECT_EQ(p.dwgOutFields(&f), Acad::eOk);
  return f.raw;
}

// memcpy is used because an offset need not be a multiple of four; one of the settings is read at
// an odd address. There is no bounds check here, so callers first assert the length they rely on.
INT IntAt(const std::vector<uint8_t>& raw, size_t at) {
  INT v = 0;
  std::memcpy(&v, raw.data() + at, 4);
  return v;
}

std::string Label(const CAcDbPath4AxisNew& p) { return p.m_pTipLabel ? TextOf(p.m_pTipLabel) : std::string("<none>"); }

using PathPtr = std::unique_ptr<CAcDbPath4AxisNew>;

// ---- construction ----

TEST_F(Path4AxisNew, ConstructedDefaults) {
  CAcDbPath4AxisNew p;
  EXPECT_EQ(p.m_nTaperType, 1);
  EXPECT_EQ(p.m_GY_nTimes, 0);
  EXPECT_EQ(p.m_GY_nOffsetType, 0);
  EXPECT_EQ(p.m_GY_doOffset, 0.1);
  // The tab offset is not part of the drawing record, so a new entity still holds this 0.01 after
  // a read. The round trip test depends on that.
  EXPECT_EQ(p.m_GY_doOffsetOfTaiJie, 0.01);
  EXPECT_EQ(p.m_zd_doh, 30.0);
  EXPECT_EQ(p.m_zd_doH1, 300.0);
  EXPECT_EQ(p.m_zd_doH2, 70.0);
  EXPECT_EQ(p.m_zd_doR1, 15.5);
  EXPECT_EQ(p.m_zd_doR2, 15.5);
  EXPECT_TRUE(p.m_bClosed);
  EXPECT_TRUE(p.m_bClockWise);
  EXPECT_TRUE(p.m_bDisTipInPath);
  EXPECT_TRUE(p.m_bShowAttach);
  EXPECT_TRUE(p.m_bOsnapPass && p.m_bOsnapContour && p.m_bOsnapContourUpper && p.m_bOsnapContourLower);
  EXPECT_EQ(p.m_nRight_BaseToAnother, 1);
  EXPECT_EQ(p.m_doR_DisplayPause, 0.05);
  EXPECT_TRUE(p.m_vecArrow == AcGeVector3d(1, 0, 0));
  EXPECT_TRUE(p.m_listCurve.IsEmpty());
  EXPECT_TRUE(p.m_listNode.IsEmpty());
  EXPECT_EQ(p.m_pTipLabel, nullptr);
  ASSERT_NE(CAcDbPath4AxisNew::desc(), nullptr);
  EXPECT_EQ(CAcDbPath4AxisNew::desc(), p.isA());
  EXPECT_STREQ(CAcDbPath4AxisNew::desc()->dxfName(), "VOSKPATH4AxisNew");
  EXPECT_TRUE(p.isKindOf(AcDbCurve::desc()));
}

TEST_F(Path4AxisNew, SyncLineIsZeroedAndClonesItsValuesAndFlag) {
  CSyncLine s;
  const auto* bytes = reinterpret_cast<const uint8_t*>(&s);
  // Going through the object as bytes also covers the gaps between fields, which a check by name
  // would pass over. Here and in the comparison below, the first 65 bytes are what counts.
  for (size_t i = 0; i < 65; ++i) EXPECT_EQ(bytes[i], 0) << i;
  s.m_nIndex1 = 3;
  s.m_nIndex2 = -4;
  s.m_doParam1 = 0.5;
  s.m_doParam2 = 1.5;
  s.m_ptUpper[0] = 7;
  s.m_ptLower[1] = -7;
  s.m_doUpperZ = 25;
  s.m_bFlag = 1;
  std::unique_ptr<CSyncLine> copy(s.Clone());
  EXPECT_EQ(std::memcmp(copy.get(), &s, 65), 0);
}

// 0x182 has bits 1, 7 and 8 set. Bits 1 and 7 become the second and the last character; bit 8 lies
// beyond the eight and is dropped.
TEST_F(Path4AxisNew, ChannelBitsBitZeroFirst) {
  EXPECT_STREQ(CAcDbPath4AxisNew::ChannelBitsToString(0x1u), "10000000");
  EXPECT_STREQ(CAcDbPath4AxisNew::ChannelBitsToString(0x182u), "01000001");
}

// ---- clearing and regeneration ----

// Kind 5 keeps both picked contours and loses m_listCurve; the other kinds the reverse. The
// inputs (per-edge nodes, sync lines, attached paths, pauses) survive either way.
TEST_F(Path4AxisNew, ClearAllDeletesTheGeneratedDataOfTheKind) {
  for (INT kind : {1, 2, 3, 4, 5}) {
    SCOPED_TRACE(kind);
    PathPtr p(MakeNewTaperPath(kind));
    // Building the label first gives ClearAll something to delete, so the null pointer below is a
    // result of the clearing.
    p->BuildTipLabel();
    p->ClearAll();
    const bool k5 = kind == 5;
    EXPECT_EQ(p->m_listCurve.IsEmpty(), k5);
    EXPECT_EQ(p->m_listCurveDir.IsEmpty(), k5);
    EXPECT_EQ(p->m_listCurveUpper.IsEmpty(), !k5);
    EXPECT_EQ(p->m_listCurveLowerDir.IsEmpty(), !k5);
    EXPECT_TRUE(p->m_listNode.IsEmpty());
    EXPECT_TRUE(p->m_listTrack.IsEmpty());
    EXPECT_TRUE(p->m_listTaiJieOnceUpper.IsEmpty() && p->m_listTaiJieOnceLowerDir.IsEmpty());
    for (int k = 0; k < 7; ++k) {
      EXPECT_TRUE(p->m_listPassLower[k].IsEmpty() && p->m_listPassUpperDir[k].IsEmpty());
      EXPECT_TRUE(p->m_listPassTaiJieLower[k].IsEmpty() && p->m_listPassTaiJieUpper[k].IsEmpty());
    }
    EXPECT_EQ(p->m_pTipLabel, nullptr);
    EXPECT_EQ(p->m_listOffsetNode.GetCount(), 1);
    EXPECT_EQ(p->m_listSyncLine.GetCount(), 1);
    EXPECT_EQ(p->m_listSyncLineEnt.GetCount(), 1);
    EXPECT_EQ(p->m_listAttachLower[1].GetCount(), 4);
    EXPECT_EQ(p->m_listTaperPause.GetCount(), 1);
    EXPECT_EQ(p->m_listPauseCircleUpper.GetCount(), 1);
  }
}

// A stand-in for the taper builders: records which entry ran, and answers as told.
struct StandInBuilder {
  // These are static because CalcTaperTrack creates the builder itself and the test has no object
  // to ask: answer is set before the call, ran and live are read after it.
  static inline std::string ran;
  static inline bool answer = true;
  // Counted up in the constructor and down in the destructor. Zero after the call shows that the
  // builder was destroyed, also when it answered false.
  static inline int live = 0;
  CAcDbPath4AxisNew* path;
  explicit StandInBuilder(CAcDbPath4AxisNew* p) : path(p) {
    ++live;
    EXPECT_TRUE(p->m_listNode.IsEmpty());  // the entity was cleared first
  }
  ~StandInBuilder() { --live; }
  bool Run(const char* name) {
    ran = name;
    // The constructor has seen the list empty, so a count of 1 after the call means that exactly
    // one entry added its node.
    path->m_listNode.AddTail(new CAcDbPath4AxisNode);
    return answer;
  }
  bool Calc_Path_ConstTaper() { return Run("const"); }
  bool Calc_Path_VariableTaper() { return Run("variable"); }
  bool Calc_Path_DifferentContour() { return Run("different"); }
};

TEST_F(Path4AxisNew, CalcTrackRunsTheBuilderOfTheKind) {
  struct Case {
    INT kind;
    bool dropHole;
    bool answer;
    const char* builder;
    const char* label;
  };
  // Kinds 0 to 3 share the constant taper entry, while 4 and 5 have their own. The drop hole flag
  // changes only the label of kind 5, not its builder. Kind 0 has no name, so its label exists
  // with empty text. A failed builder leaves no label.
  const Case cases[] = {
      {1, false, true, "const", "正锥, 0.1300"},
      {2, false, true, "const", "倒锥, 0.1300"},
      {3, false, true, "const", "不封闭锥度, 0.1300"},
      {4, false, true, "variable", "变锥, 0.1300"},
      {5, false, true, "different", "上下异形, 0.1300"},
      {5, true, true, "different", "落料孔, 0.1300"},
      {0, false, true, "const", ""},
      {4, false, false, "variable", "<none>"},
      {5, false, false, "different", "<none>"},
  };
  // The setting belongs to the whole process, so it is saved here and put back after the loops.
  // The EXPECT checks do not leave the function when they fail, so the restore is still reached.
  const bool saved = g_pGlobalParam->m_bDisTipInPath;
  for (bool setting : {true, false}) {
    g_pGlobalParam->m_bDisTipInPath = setting;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.label) + (setting ? " on" : " off"));
      PathPtr p(MakeNewTaperPath(c.kind));
      p->m_bIsDropHole = c.dropHole;
      // The path starts with the opposite of the global setting. A value taken over on success can
      // then be told from one left untouched on failure.
      p->m_bDisTipInPath = !setting;
      p->BuildTipLabel();
      StandInBuilder::answer = c.answer;
      EXPECT_EQ(CalcTaperTrack<StandInBuilder>(*p), c.answer);
      EXPECT_EQ(StandInBuilder::ran, c.builder);
      EXPECT_EQ(StandInBuilder::live, 0);
      EXPECT_EQ(Label(*p), c.label);
      // What the builder added stays, even when it failed.
      EXPECT_EQ(p->m_listNode.GetCount(), 1);
      EXPECT_EQ(p->m_bDisTipInPath, c.answer ? setting : !setting);
      if (c.answer) {
        // The label stands at the lower start point of the sample path, (-5, 10), on the z 0
        // plane.
        AcGePoint3d at = p->m_pTipLabel->position();
        EXPECT_TRUE(at == AcGePoint3d(-5.0, 10.0, 0.0));
        EXPECT_EQ(p->m_pTipLabel->height(), 2.0);
      }
    }
  }
  g_pGlobalParam->m_bDisTipInPath = saved;
}

// ---- drawing record ----

// Every byte of the block against the table of fields, from the bytes the writer files.
TEST_F(Path4AxisNew, BlockLayoutAsWritten) {
  PathPtr p(MakeNewTaperPath(5));
  const std::vector<uint8_t> all = RawOf(*p);
  ASSERT_GE(all.size(), 8u + 8168u);
  EXPECT_EQ(IntAt(all, 0), 0);
  // The second integer is the data version, here 4. It is separate from the block version at the
  // start of the block, which is 2.
  EXPECT_EQ(IntAt(all, 4), 4);
  const uint8_t* raw = all.data() + 8;
  using F = FieldExpect;
  // An entry gives name, offset, width, type and expected value. Gaps have entries of their own
  // and must be zero, because the block is filed as raw bytes, alignment gaps included.
  std::vector<FieldExpect> table = {{"block version", 0, 4, F::U32, 2}, {"gap 4", 4, 4, F::ZERO, 0}};
  static const char* const kRanges[13] = {"m_doXTo",        "m_doXFrom",      "m_doYTo",    "m_doYFrom",
                                          "m_doUTo",        "m_doUFrom",      "m_doVTo",    "m_doVFrom",
                                          "m_doAngleXFrom", "m_doAngleYFrom", "m_doAngleMax", "m_doAngleXTo",
                                          "m_doAngleYTo"};
  // Field i is expected to hold 0.5 * (i + 1), so the values run from 0.5 to 6.5 without
  // repeating, and two swapped fields would show up.
  for (int i = 0; i < 13; ++i) table.push_back({kRanges[i], size_t(8 + 8 * i), 8, F::F64, 0.5 * (i + 1)});
  // The thirteen doubles end at 112 and the pass records start at 520. The stretch between them
  // has the same layout as in the CAcDbPath4AxisEx header, so both tests take its entries from one
  // helper.
  const std::vector<FieldExpect> shared = TaperHeaderSharedFields();
  table.insert(table.end(), shared.begin(), shared.end());
  // Seven records of 506 bytes from 520 end at 520 + 3542 = 4062, which is where the next field
  // begins. The width 506 sends these entries to the memcmp branch below, so their type and value
  // are not used.
  for (int k = 0; k < 7; ++k) table.push_back({"pass record", size_t(520 + 506 * k), 506, F::U8, 0});
  // Gap entries stand where single bytes end short of an aligned field: the four flags end at
  // 4066, and the next double needs a multiple of 8, which is 4072.
  const std::vector<FieldExpect> mid = {
      {"m_bArcOffset_SameAngle", 4062, 1, F::U8, 0},
      {"m_bArcOffset_SameRadius", 4063, 1, F::U8, 1},
      {"m_bArcOffset_Radius_All", 4064, 1, F::U8, 0},
      {"m_bArcOffset_Radius_Part", 4065, 1, F::U8, 1},
      {"gap 4066", 4066, 6, F::ZERO, 0},
      {"m_doThreshold_Delete", 4072, 8, F::F64, 0.02},
      {"m_doThreshold_SameRadius", 4080, 8, F::F64, 0.03},
      {"m_nTaperType", 4088, 4, F::I32, 5},
      {"m_nBaseLevelType", 4092, 4, F::I32, 2},
      {"m_doBaseLevel_ToBottom", 4096, 8, F::F64, 4.5},
      {"m_bClosed", 4104, 1, F::U8, 0},
      {"m_bClockWise", 4105, 1, F::U8, 0},
      {"m_bDifferentContour_MatchByLength", 4106, 1, F::U8, 1},
      {"m_bDifferentContour_BasePoint_Relative", 4107, 1, F::U8, 0},
      {"gap 4108", 4108, 4, F::ZERO, 0},
      {"m_doDifferentContour_ReleaveTopX", 4112, 8, F::F64, 1.25},
      {"m_doDifferentContour_ReleaveTopY", 4120, 8, F::F64, -1.75},
      {"m_bDifferentContour_Btm_ClockWise", 4128, 1, F::U8, 0},
      {"m_bDifferentContour_Top_ClockWise", 4129, 1, F::U8, 0},
      {"m_bSlantStart", 4130, 1, F::U8, 1},
      {"m_bWholeCircle_Top", 4131, 1, F::U8, 1},
      {"m_bWholeCircle_Btm", 4132, 1, F::U8, 0},
      {"m_bWholeCircle", 4133, 1, F::U8, 0},
      {"gap 4134", 4134, 2, F::ZERO, 0},
  };
  table.insert(table.end(), mid.begin(), mid.end());
  // The six arrow triples: anchor (0,0,0), (1,0,0); lower (0,0,0), (0,1,0); upper (1,1,25), (0,1,0).
  const double arrows[6][3] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 1, 25}, {0, 1, 0}};
  // A triple takes 24 bytes. The last coordinate lies at 4136 + 24 * 5 + 8 * 2 = 4272, so the
  // attached points follow at 4280.
  for (int a = 0; a < 6; ++a)
    for (int i = 0; i < 3; ++i) table.push_back({"arrow", size_t(4136 + 24 * a + 8 * i), 8, F::F64, arrows[a][i]});
  // The sample path uses two of the seven attached slots, at x 30 and 40. The other five have to
  // be filed as zeros.
  for (int s = 0; s < 7; ++s) {
    const double lx = s < 2 ? 30.0 + 10 * s : 0.0;
    const double v[3] = {lx, 0.0, 0.0};
    for (int i = 0; i < 3; ++i) table.push_back({"attach lower", size_t(4280 + 24 * s + 8 * i), 8, F::F64, v[i]});
  }
  // The upper points lie 0.5 further in x and y at height 25, so slot 1 is (40.5, 0.5, 25). Seven
  // triples from 4448 end at 4616, the start of the attached pass records.
  for (int s = 0; s < 7; ++s) {
    const double v[3] = {s < 2 ? 30.5 + 10 * s : 0.0, s < 2 ? 0.5 : 0.0, s < 2 ? 25.0 : 0.0};
    for (int i = 0; i < 3; ++i) table.push_back({"attach upper", size_t(4448 + 24 * s + 8 * i), 8, F::F64, v[i]});
  }
  for (int k = 0; k < 7; ++k) table.push_back({"attach record", size_t(4616 + 506 * k), 506, F::U8, 0});
  const std::vector<FieldExpect> tail = {
      {"m_bSelect_BaseToTop", 8158, 1, F::U8, 0},
      {"gap 8159", 8159, 1, F::ZERO, 0},
      {"m_nRight_BaseToAnother", 8160, 4, F::I32, 3},
      {"gap 8164", 8164, 4, F::ZERO, 0},
  };
  table.insert(table.end(), tail.begin(), tail.end());
  EXPECT_EQ(CheckCoverage(table.data(), table.size(), 8168), "");
  for (const FieldExpect& f : table) {
    if (f.width == 506) {
      // Both groups of pass records have this width, so the offset tells them apart. An offset of
      // 5122, for example, is attached record (5122 - 4616) / 506 = 1.
      const bool attach = f.offset >= 4616;
      const int k = (f.offset - (attach ? 4616 : 520)) / 506;
      const CTrackParam& r = attach ? p->m_oAttachTrackParam[k] : p->m_GY_oTrackParam[k];
      EXPECT_EQ(std::memcmp(raw + f.offset, r.Bytes(), 506), 0) << f.name << " " << k;
    } else {
      EXPECT_EQ(CheckField(raw, f), "");
    }
  }
  // Item 4 starts with the contour list: four flags (1, 0, 1, 0) after the count.
  EXPECT_EQ(IntAt(all, 8 + 8168), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(IntAt(all, 8 + 8168 + 4 + 4 * i), i % 2 == 0 ? 1 : 0);
}

// An empty entity: the version pair, the block, 33 zero counts, the per-edge, sync display and
// sync counts, the attached count, 16 bytes of settings, the pause count, two circle counts and
// the node and pass counts.
TEST_F(Path4AxisNew, EmptyEntityFilesItsFixedLength) {
  CAcDbPath4AxisNew p;
  const std::vector<uint8_t> raw = RawOf(p);
  // The sum is 8 + 8168 + 37 * 4 + 16 + 5 * 4 = 8360. The 37 counts before the settings are the 33
  // lists, the per-edge, sync display and sync counts, and the attached count.
  ASSERT_EQ(raw.size(), 8360u);
  for (size_t at = 8 + 8168; at < 8 + 8168 + 37 * 4; at += 4) EXPECT_EQ(IntAt(raw, at), 0) << at;
  // The 16 bytes of settings are packed without alignment: a flag at 0, an integer at 1, flags at
  // 5, 6 and 7, and a double at 8.
  const size_t settings = 8 + 8168 + 37 * 4;
  EXPECT_EQ(raw[settings], 0);           // drop hole
  EXPECT_EQ(IntAt(raw, settings + 1), 0);  // process database type
  EXPECT_EQ(raw[settings + 5], 0);       // 3-bit
  EXPECT_EQ(raw[settings + 6], 1);       // tip label
  EXPECT_EQ(raw[settings + 7], 1);       // pause points shown
  double r = 0;
  std::memcpy(&r, raw.data() + settings + 8, 8);
  EXPECT_EQ(r, 0.05);
  for (size_t at = settings + 16; at < raw.size(); at += 4) EXPECT_EQ(IntAt(raw, at), 0) << at;
}

// A pause count of 0 is followed at once by the two circle lists.
TEST_F(Path4AxisNew, PauseCountZeroIsFollowedByTheCircleLists) {
  CAcDbPath4AxisNew p;
  p.m_listPauseCircleLower.AddTail(new AcDbCircle(AcGePoint3d(1, 2, 0), AcGeVector3d::kZAxis, 0.5));
  p.m_listPauseCircleUpper.AddTail(new AcDbCircle(AcGePoint3d(1, 2, 30), AcGeVector3d::kZAxis, 0.5));
  const std::vector<uint8_t> raw = RawOf(p);
  // In the full record a circle lies between the two circle counts. Its data goes through typed
  // operations, so in the raw bytes the second count comes just four bytes after the first.
  const size_t pauses = 8 + 8168 + 37 * 4 + 16;
  EXPECT_EQ(IntAt(raw, pauses), 0);
  EXPECT_EQ(IntAt(raw, pauses + 4), 1);
  EXPECT_EQ(IntAt(raw, pauses + 8), 1);
  CAcDbPath4AxisNew back;
  ASSERT_EQ(FileIn(back, FileOut(p)), Acad::eOk);
  EXPECT_TRUE(back.m_listTaperPause.IsEmpty());
  ASSERT_EQ(back.m_listPauseCircleUpper.GetCount(), 1);
  // The circles differ in height, 0 and 30, so a reader that swapped the two lists would be
  // noticed here.
  EXPECT_TRUE(AcDbCircle::cast(back.m_listPauseCircleUpper.GetHead())->center() == AcGePoint3d(1, 2, 30));
}

// Saved and read back per kind, into a new entity and into one that holds other content: the
// same fields, lists, flags, records, nodes and passes, nothing twice, a rebuilt tip label; the
// unfiled settings stay as the reader had them.
TEST_F(Path4AxisNew, RoundTripPerKind) {
  for (INT kind : {1, 2, 3, 4, 5}) {
    SCOPED_TRACE(kind);
    PathPtr src(MakeNewTaperPath(kind));
    // This and the four settings below get values other than the constructed ones. If any of them
    // were filed, the new entity would show it.
    src->m_GY_bTaiJieIsOnTop = true;
    src->m_GY_bTaiJieOneTime = true;
    src->m_GY_doOffsetOfTaiJie = 0.7;
    src->m_bShowAttach = false;
    src->m_bOsnapPass = false;
    const std::vector<uint8_t> bytes = FileOut(*src);
    CAcDbPath4AxisNew fresh;
    ASSERT_EQ(FileIn(fresh, bytes), Acad::eOk);
    ExpectSameNewTaperContent(*src, fresh);
    EXPECT_FALSE(fresh.m_GY_bTaiJieIsOnTop);
    EXPECT_FALSE(fresh.m_GY_bTaiJieOneTime);
    EXPECT_EQ(fresh.m_GY_doOffsetOfTaiJie, 0.01);
    EXPECT_TRUE(fresh.m_bShowAttach);
    EXPECT_TRUE(fresh.m_bOsnapPass);
    // The source gets its label built here, after filing, to have a text to compare with. The
    // reader has made its own label during the read.
    src->BuildTipLabel();
    EXPECT_EQ(Label(fresh), Label(*src));
    // The holder keeps its contour in the other group of lists: kinds 1 to 4 use m_listCurve, kind
    // 5 the upper and lower lists. Reading over it shows that lists of the former kind are emptied
    // too.
    PathPtr held(MakeNewTaperPath(kind == 5 ? 1 : 5));
    held->m_GY_doOffsetOfTaiJie = 0.3;
    ASSERT_EQ(FileIn(*held, bytes), Acad::eOk);
    ExpectSameNewTaperContent(*src, *held);
    EXPECT_EQ(held->m_GY_doOffsetOfTaiJie, 0.3);
  }
}

// The host's entity data, then a hand-built entity part.
struct RecordWriter {
  KesTypedDwgFiler out{AcDb::kCopyFiler, nullptr};
  // The qualified call files just the base class part and bypasses the entity's own writer. The
  // reader expects that part first, and the test then adds the entity's data item by item.
  explicit RecordWriter(const CAcDbPath4AxisNew& p) { p.AcDbCurve::dwgOutFields(&out); }
  void Int(INT n) { FilePut(&out, n); }
  void Block(const tagAcDbPath4AxisNewData& b) { out.writeBytes(&b, sizeof b); }
  // A zero is the count of an empty list, so zeros step over lists: 33 lead to the per-edge count,
  // 35 to the sync count, 36 to the attached count and 37 to the settings.
  void Zeros(int n) {
    for (int i = 0; i < n; ++i) Int(0);
  }
  // Sixteen zero bytes have the length of the real settings, so the reader gets past them and goes
  // on to the pause count.
  void Settings() {
    const uint8_t s[16] = {};
    out.writeBytes(s, sizeof s);
  }
};

// The copy starts at offset 8 to skip the version pair. What comes back is a valid block that a
// test can change before filing it again.
tagAcDbPath4AxisNewData BlockOf(const CAcDbPath4AxisNew& p) {
  const std::vector<uint8_t> raw = RawOf(p);
  tagAcDbPath4AxisNewData b;
  std::memcpy(&b, raw.data() + 8, sizeof b);
  return b;
}

// Data of version 3 or below has no lists: the block, nodes and passes are read, and every list
// of item 4 stays as it was. A block of version 1 reads its passes in the old layout.
TEST_F(Path4AxisNew, OldVersionsKeepTheListsAndReadTheirPassLayout) {
  PathPtr src(MakeNewTaperPath(4));
  for (DWORD blockVersion : {1u, 2u}) {
    SCOPED_TRACE(blockVersion);
    tagAcDbPath4AxisNewData b = BlockOf(*src);
    // The block version sits in the first four bytes of the header and selects the pass layout.
    // The data version, 3 in this record, decides whether the lists are expected.
    std::memcpy(b.m_byTaperHeader, &blockVersion, 4);
    RecordWriter w(*src);
    w.Int(0);
    w.Int(3);
    w.Block(b);
    w.Int(1);
    src->m_listNode.GetHead()->dwgOutFields(&w.out);
    w.Int(1);
    // The last pass is filed because its guide type is 1. The old layout has no place for that
    // value, so the reader ends with 0, and the difference shows which layout was read.
    CAcDbTrack4Axis* t = src->m_listTrack.GetTail();
    if (blockVersion == 1)
      t->dwgOutFields_V1(&w.out);
    else
      t->dwgOutFields(&w.out);
    PathPtr held(MakeNewTaperPath(4));
    // This height is not in the record, so finding 25.0 after the read shows that the block was
    // taken.
    held->m_zd_doh = 99.0;
    ASSERT_EQ(FileIn(*held, w.out.bytes()), Acad::eOk);
    EXPECT_EQ(held->m_zd_doh, 25.0);
    ASSERT_EQ(held->m_listNode.GetCount(), 1);
    ASSERT_EQ(held->m_listTrack.GetCount(), 1);
    EXPECT_EQ(held->m_listTrack.GetHead()->m_nMachineType, blockVersion == 1 ? 0 : 1);
    EXPECT_EQ(held->m_listTrack.GetHead()->m_listTrackPoint.GetCount(), 3);
    // The kind's contour and the inputs stay; the generated per-pass lists went with ClearAll.
    EXPECT_EQ(CurveEnds(held->m_listCurve).size(), 4u);
    EXPECT_EQ(held->m_listOffsetNode.GetCount(), 1);
    EXPECT_EQ(held->m_listSyncLine.GetCount(), 1);
    EXPECT_EQ(held->m_listAttachUpper[1].GetCount(), 4);
    EXPECT_EQ(held->m_listTaperPause.GetCount(), 1);
    EXPECT_TRUE(held->m_listPassLower[0].IsEmpty());
  }
}

// Bad data fails the read with an error status; the entity takes nothing of it: neither the block
// nor any list (its inputs stay as they were).
TEST_F(Path4AxisNew, DamagedDataFailsWithNothingHalfRead) {
  PathPtr src(MakeNewTaperPath(5));
  const tagAcDbPath4AxisNewData b = BlockOf(*src);
  struct Case {
    const char* name;
    // Writes the part after the block up to the bad value. The versions and the block before it
    // are good in every case, so the failure has to come from what this function adds.
    std::function<void(RecordWriter&)> item4;
  };
  // In the first two cases, 1 and 1 are a count of one curve and its flag, after which a class
  // name is expected. A name that cannot be found is refused, and so is AcDbText, which exists but
  // is not a curve.
  const Case cases[] = {
      {"unknown class name",
       [](RecordWriter& w) {
         w.Int(1);
         w.Int(1);
         w.out.writeString("CNoSuchCurve");
       }},
      {"class that is no curve",
       [](RecordWriter& w) {
         w.Int(1);
         w.Int(1);
         w.out.writeString("AcDbText");
       }},
      {"flag count beyond the data", [](RecordWriter& w) { w.Int(100000); }},
      {"negative curve count", [](RecordWriter& w) { w.Int(-2); }},
      {"per-edge count beyond the data",
       [](RecordWriter& w) {
         w.Zeros(33);
         w.Int(5000);
       }},
      {"sync count negative",
       [](RecordWriter& w) {
         w.Zeros(35);
         w.Int(-1);
       }},
      {"attached count above 7",
       [](RecordWriter& w) {
         w.Zeros(36);
         w.Int(8);
       }},
      {"pause count beyond the data",
       [](RecordWriter& w) {
         w.Zeros(37);
         w.Settings();
         w.Int(3);
       }},
      {"data ends inside the settings",
       [](RecordWriter& w) { w.Zeros(37); }},
      {"node count beyond the data",
       [](RecordWriter& w) {
         w.Zeros(37);
         w.Settings();
         w.Zeros(3);
         w.Int(1000000);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordWriter w(*src);
    w.Int(0);
    w.Int(4);
    w.Block(b);
    c.item4(w);
    // The record comes from a kind 5 path of height 25, while this one is kind 1 and gets height
    // 30. If the reader took over the block before checking the lists, both values would change.
    PathPtr held(MakeNewTaperPath(1));
    held->m_zd_doh = 30.0;
    EXPECT_NE(FileIn(*held, w.out.bytes()), Acad::eOk);
    EXPECT_EQ(held->m_zd_doh, 30.0);
    EXPECT_EQ(held->m_nTaperType, 1);
    // The generated nodes and passes are gone even though the read failed, because clearing comes
    // before the data is checked. The contour of kind 1 remains with its four curves.
    EXPECT_TRUE(held->m_listNode.IsEmpty());
    EXPECT_TRUE(held->m_listTrack.IsEmpty());
    EXPECT_EQ(CurveEnds(held->m_listCurve).size(), 4u);
    EXPECT_EQ(held->m_listSyncLine.GetCount(), 1);
    EXPECT_EQ(held->m_listTaperPause.GetCount(), 1);
    EXPECT_EQ(held->m_nAttachCount, 2);
  }
  // The same frame with good lists reads.
  CAcDbPath4AxisNew ok;
  EXPECT_EQ(FileIn(ok, FileOut(*src)), Acad::eOk);
}

// A flag list of another length than its curve list is written as a consistent pair: flags cut
// to the curves, or padded with "as drawn".
TEST_F(Path4AxisNew, FlagListOfAnotherLengthIsWrittenConsistently) {
  struct Case {
    int curves;
    std::vector<bool> flags;
    std::vector<bool> read;
  };
  // Three curves with one flag read back as false, true, true. One curve with three flags keeps
  // the first, and a flag without a curve is dropped.
  const Case cases[] = {
      {3, {false}, {false, true, true}},
      {1, {false, true, false}, {false}},
      {2, {}, {true, true}},
      {0, {true}, {}},
  };
  for (const Case& c : cases) {
    CAcDbPath4AxisNew p;
    for (int i = 0; i < c.curves; ++i) p.m_listCurve.AddTail(new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0)));
    for (bool f : c.flags) p.m_listCurveDir.AddTail(new bool(f));
    // This line is filed after the contour. If the flag and curve counts disagreed in the record,
    // the reader would lose its place before reaching it.
    p.m_listSyncLineEnt.AddTail(new AcDbLine(AcGePoint3d(5, 0, 0), AcGePoint3d(5, 1, 30)));
    CAcDbPath4AxisNew back;
    ASSERT_EQ(FileIn(back, FileOut(p)), Acad::eOk);
    EXPECT_EQ(back.m_listCurve.GetCount(), c.curves);
    EXPECT_EQ(FlagsOf(back.m_listCurveDir), c.read);
    // What follows is read in step.
    EXPECT_EQ(back.m_listSyncLineEnt.GetCount(), 1);
  }
}

TEST_F(Path4AxisNew, DxfCarriesOnlyTheSubclassMarker) {
  PathPtr src(MakeNewTaperPath(5));
  AcDbDxfFiler out;
  ASSERT_EQ(src->dxfOutFields(&out), Acad::eOk);
  int markers = 0;
  for (const KesDxfGroup& g : out.groups()) markers += (g.code == AcDb::kDxfSubclass && g.text == "CAcDbPath4AxisNew");
  EXPECT_EQ(markers, 1);
  // The reading path starts with full content, so the empty node list afterwards is the work of
  // dxfInFields.
  PathPtr back(MakeNewTaperPath(5));
  AcDbDxfFiler in(out.groups());
  EXPECT_EQ(back->dxfInFields(&in), Acad::eOk);
  EXPECT_TRUE(back->m_listNode.IsEmpty());
  EXPECT_EQ(back->m_listCurveUpper.GetCount(), 4);  // the kind's contour stays
  // Copies every group except the marker, so the refusal below can have no other cause.
  std::vector<KesDxfGroup> groups;
  for (const KesDxfGroup& g : out.groups())
    if (g.code != AcDb::kDxfSubclass || g.text != "CAcDbPath4AxisNew") groups.push_back(g);
  PathPtr other(MakeNewTaperPath(5));
  AcDbDxfFiler bad(groups);
  EXPECT_EQ(other->dxfInFields(&bad), kDxfRefused);
}

// ---- presets ----

class Path4AxisNewPresets : public Path4AxisNew {
 protected:
  // A test gets a folder of its own, named from the process id and a running number, so tests in
  // one process or in several at once do not share an INI file. The folder is given through the
  // global path, whose old value is kept for TearDown.
  void SetUp() override {
    static std::atomic<int> n{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("kes_newtaper_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
    std::filesystem::create_directories(dir_);
    saved_ = g_pLangStrings->m_strArxPath;
    g_pLangStrings->m_strArxPath = dir_.string().c_str();
  }
  void TearDown() override {
    // The global path is restored before the folder is removed, so it does not point to a deleted
    // folder.
    g_pLangStrings->m_strArxPath = saved_;
    std::filesystem::remove_all(dir_);
  }
  // The name must match the file that the preset code opens in the folder set above. Nothing
  // creates it beforehand; the first write does.
  std::string Ini() const { return (dir_ / "VoskArx.INI").string(); }
  void Put(const char* section, const char* key, const char* value) {
    WritePrivateProfileString(section, key, value, Ini().c_str());
  }
  std::filesystem::path dir_;
  CString saved_;
};

TEST_F(Path4AxisNewPresets, NoFileGivesTheSectionDefaults) {
  CAcDbPath4AxisNew p;
  for (int k = 0; k < 7; ++k) {
    // After the read, m_dwVersion_KV must still be 40 to 46, one value for each record. The pulse
    // width, in contrast, must be the one that Reset gives.
    p.m_GY_oTrackParam[k].m_dwVersion_KV = 40 + k;
    p.m_GY_oTrackParam[k].m_dwPulseWidth = 999;
  }
  p.m_GY_nTimes = 3;
  p.ReadDefaultHFParam();
  EXPECT_EQ(p.m_GY_nTimes, 0);
  // Without a file, several defaults differ from the constructed values: offset type 2 instead of
  // 0, tab offset 0.1 instead of 0.01, height 20 instead of 30, and m_bClockWise false instead of
  // true.
  EXPECT_EQ(p.m_GY_nOffsetType, 2);
  EXPECT_EQ(p.m_GY_doOffset, 0.1);
  EXPECT_EQ(p.m_GY_doTaiJie, 0.0);
  EXPECT_EQ(p.m_GY_doOffsetOfTaiJie, 0.1);
  EXPECT_EQ(p.m_zd_doh, 20.0);
  EXPECT_EQ(p.m_zd_doH1, 300.0);
  EXPECT_EQ(p.m_zd_doH2, 70.0);
  EXPECT_EQ(p.m_zd_doR1, 15.5);
  EXPECT_EQ(p.m_zd_doR2, 15.5);
  EXPECT_EQ(p.m_zd_doAngle, 2.0);
  EXPECT_EQ(p.m_doBaseLevel_ToBottom, 30.0);
  EXPECT_EQ(p.m_doDifferentContour_ReleaveTopX, 30.0);
  EXPECT_TRUE(p.m_bClosed);
  EXPECT_FALSE(p.m_bClockWise);
  EXPECT_TRUE(p.m_bDisTipInPath);
  EXPECT_EQ(p.m_doR_DisplayPause, 0.05);
  for (int k = 0; k < 7; ++k) {
    CTrackParam reset;
    reset.Reset();
    EXPECT_EQ(DWORD{p.m_GY_oTrackParam[k].m_dwVersion_KV}, DWORD(40 + k));
    EXPECT_EQ(DWORD{p.m_GY_oTrackParam[k].m_dwPulseWidth}, DWORD{reset.m_dwPulseWidth});
  }
}

// Each kind and 3-bit flag reads its own section; a flag stored as 2 reads false.
TEST_F(Path4AxisNewPresets, KindAndThreeBitPickTheSection) {
  struct Case {
    INT kind;
    bool is3Bit;
    const char* section;
  };
  const Case cases[] = {
      {1, false, "DefaultHFParam4AxisNew_1"},       {2, false, "DefaultHFParam4AxisNew_2"},
      {5, false, "DefaultHFParam4AxisNew_5"},       {1, true, "DefaultHFParam4AxisNew_m_bIs3Bit_1"},
      {5, true, "DefaultHFParam4AxisNew_m_bIs3Bit_5"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    // The sections get heights 10 to 14, so the height read back tells which section was used.
    const std::string h = std::to_string(10 + i);
    Put(cases[i].section, "m_zd_doh", h.c_str());
    Put(cases[i].section, "m_bIs3Bit", cases[i].is3Bit ? "1" : "0");
  }
  Put("DefaultHFParam4AxisNew_2", "m_bClosed", "2");
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].section);
    CAcDbPath4AxisNew p;
    p.m_nTaperType = cases[i].kind;
    p.m_bIs3Bit = cases[i].is3Bit;
    p.ReadDefaultHFParam();
    EXPECT_EQ(p.m_zd_doh, 10.0 + i);
    EXPECT_EQ(p.m_bIs3Bit, cases[i].is3Bit);
    // Kind 2 finds the stored 2, which does not count as true. The sections of the other cases
    // have no such key and fall back to the default, true.
    EXPECT_EQ(p.m_bClosed, cases[i].kind != 2);
  }
}

// A write then a read restores every member of the preset but the tab-on-top flag, which keeps
// what the file held.
TEST_F(Path4AxisNewPresets, WriteThenReadRestoresThePreset) {
  PathPtr src(MakeNewTaperPath(4));
  src->m_bIs3Bit = false;
  src->m_GY_bTaiJieOneTime = true;
  src->m_GY_doOffsetOfTaiJie = 0.25;
  src->m_GY_bTaiJieIsOnTop = true;
  // A third has no exact decimal form. The file keeps six decimals, so the value comes back as
  // 0.333333, and the expected record is adjusted to that.
  src->m_doThreshold_Delete = 1.0 / 3.0;
  src->WriteDefaultHFParam();
  CAcDbPath4AxisNew back;
  back.m_nTaperType = 4;
  // Set to true so that the false found afterwards must come from the read: the write leaves this
  // key out, and an absent key reads as false.
  back.m_GY_bTaiJieIsOnTop = true;
  back.ReadDefaultHFParam();
  const CTaperNewDefaults a = src->GetTaperNewDefaults();
  const CTaperNewDefaults b = back.GetTaperNewDefaults();
  EXPECT_FALSE(b.m_GY_bTaiJieIsOnTop);
  EXPECT_EQ(b.m_doThreshold_Delete, 0.333333);
  CTaperNewDefaults expect = a;
  expect.m_GY_bTaiJieIsOnTop = false;
  expect.m_doThreshold_Delete = 0.333333;
  // Field by field through the path's own copy: compare via a path filled from each record.
  CAcDbPath4AxisNew pa, pb;
  pa.SetTaperNewDefaults(expect);
  pb.SetTaperNewDefaults(b);
  pa.m_nTaperType = pb.m_nTaperType;
  ExpectSameNewTaperContent(pa, pb);
  EXPECT_EQ(pb.m_GY_bTaiJieOneTime, true);
  EXPECT_EQ(pb.m_GY_doOffsetOfTaiJie, 0.25);
}

// ---- listing ----

TEST_F(Path4AxisNew, Listing) {
  {
    CAcDbPath4AxisNew p;
    PrintCapture cap;
    p.list();
    // The common listing is cut off by its length, so what remains can be compared from its first
    // character.
    const std::string own = cap.text.substr(CommonListing(p).size());
    const std::string want =
        "\n-----------------------锥度------------------------------------\n\n"
        "轨迹类型:                  正锥轨迹\n"
        "工件的高度(h):             30.000\n\n"
        "X轴运动范围(mm):            0.000->0.000\n"
        "Y轴运动范围(mm):            0.000->0.000\n"
        "U轴运动范围(mm):            0.000->0.000\n"
        "V轴运动范围(mm):            0.000->0.000\n"
        "X轴锥度范围(度):            90.000->90.000\n"
        "Y轴锥度范围(度):            90.000->90.000\n"
        "空间最大锥度(度):           90.000\n"
        "--------------------------------------------------------------\n";
    ASSERT_EQ(own.substr(0, want.size()), want);
    const std::string passes = own.substr(want.size());
    EXPECT_EQ(passes.find("第1次加工:\n"), 0u);
    EXPECT_EQ(passes.find("第2次加工"), std::string::npos);
    // This entity lists no channel line for its passes, unlike CAcDbPath4Axis.
    EXPECT_EQ(passes.find("高频通道"), std::string::npos);
  }
  CAcDbPath4AxisNew p;
  // The value is the index of the last pass, so 2 lists three passes, numbered 1 to 3.
  p.m_GY_nTimes = 2;
  p.m_GY_oTrackParam[1].m_doLimitSpeed = 3.7;
  p.m_bIsDropHole = true;
  p.m_nTaperType = 5;
  PrintCapture cap;
  p.list();
  EXPECT_NE(cap.text.find("轨迹类型:                  落料孔轨迹\n"), std::string::npos);
  EXPECT_EQ(cap.text.find("上下异形"), std::string::npos);
  EXPECT_NE(cap.text.find("第3次加工:\n"), std::string::npos);
  const size_t second = cap.text.find("第2次加工:\n");
  ASSERT_NE(second, std::string::npos);
  // Both searches start at the heading of pass 2. Equal positions mean that the first speed line
  // after it is the one with 3Hz, so the value is not matched in another pass.
  EXPECT_EQ(cap.text.find("    加工限速 = 3Hz\n", second), cap.text.find("    加工限速 = ", second));
}

// A speed limit from a damaged record lists held to the range of a whole number.
TEST_F(Path4AxisNew, SpeedLimitListsAsAWholeNumberInRange) {
  struct Case {
    double limit;
    const char* listed;
  };
  // Fractions are cut toward zero: 3.7 gives 3 and -2.5 gives -2. Beyond the 32-bit range the
  // nearest limit is listed, and NaN gives 0. Converting such values directly to an integer is
  // undefined in C++, so they must be bounded first.
  const Case cases[] = {
      {3.7, "    加工限速 = 3Hz\n"},
      {-2.5, "    加工限速 = -2Hz\n"},
      {1e300, "    加工限速 = 2147483647Hz\n"},
      {-1e300, "    加工限速 = -2147483648Hz\n"},
      {std::nan(""), "    加工限速 = 0Hz\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.listed);
    CAcDbPath4AxisNew p;
    p.m_GY_oTrackParam[0].m_doLimitSpeed = c.limit;
    PrintCapture cap;
    p.list();
    EXPECT_NE(cap.text.find(c.listed), std::string::npos) << cap.text;
  }
}

// ---- drawing, snaps, transforms ----

std::vector<KesGiPrimitive> Draw(CAcDbPath4AxisNew& p) {
  KesGiRecorder rec;
  EXPECT_TRUE(p.worldDraw(&rec));
  // The primitives are returned as a copy, because the recorder ends with this function.
  return rec.primitives();
}

int CountColor(const std::vector<KesGiPrimitive>& prims, int color) {
  int n = 0;
  for (const KesGiPrimitive& p : prims) n += p.color == color ? 1 : 0;
  return n;
}

// Rulings at the nodes (only the first for a whole-circle contour of kinds 1, 2, 4 and of kind 5
// with both circles), plus the first and last pass rulings; each joins z 0 to the height.
TEST_F(Path4AxisNew, RulingsAndArrows) {
  struct Case {
    INT kind;
    bool whole, btm, top;
    int nodeRulings;
    int arrows;
  };
  // The flags are whole, bottom and top. Kind 3 draws all four node rulings in spite of its whole
  // flag. Kind 5 goes by the other two: with the bottom alone set it draws four, with both set
  // just one.
  const Case cases[] = {
      {1, false, false, false, 4, 1}, {1, true, false, false, 1, 1}, {3, true, false, false, 4, 1},
      {4, true, false, false, 1, 1},  {5, true, true, false, 4, 2},  {5, false, true, true, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << c.whole << c.btm << c.top);
    PathPtr p(MakeNewTaperPath(c.kind));
    p->m_bWholeCircle = c.whole;
    p->m_bWholeCircle_Btm = c.btm;
    p->m_bWholeCircle_Top = c.top;
    const auto prims = Draw(*p);
    EXPECT_EQ(CountColor(prims, 108), c.nodeRulings + 2);
    // An arrow is three lines, a shaft and two barbs. Kind 5 has one arrow on each contour, so it
    // gives six lines.
    EXPECT_EQ(CountColor(prims, 10), 3 * c.arrows);
    for (const KesGiPrimitive& prim : prims) {
      if (prim.color == 108) {
        ASSERT_EQ(prim.points.size(), 2u);
        EXPECT_EQ(prim.points[0].z, 0.0);
        EXPECT_EQ(prim.points[1].z, 25.0);
        // In the sample the upper point (1, 1) stands over the lower point (0, 0), a lean of about
        // 1.41. The bound lets that pass and catches a ruling that joins points of different
        // nodes.
        EXPECT_LT(std::hypot(prim.points[1].x - prim.points[0].x, prim.points[1].y - prim.points[0].y), 1.5);
      }
    }
  }
  // The arrow geometry: a unit shaft from the anchor and two barbs ending at its tip.
  CAcDbPath4AxisNew p;
  p.m_ptArrow.set(2, 3, 0);
  // The length of 5 shows that only the direction counts: the shaft is 1 long and runs from (2, 3)
  // to (2, 4).
  p.m_vecArrow.set(0, 5, 0);
  std::vector<KesGiPrimitive> arrow;
  for (const KesGiPrimitive& prim : Draw(p))
    if (prim.color == 10) arrow.push_back(prim);
  ASSERT_EQ(arrow.size(), 3u);
  EXPECT_NEAR(arrow[0].points[0].distanceTo(arrow[0].points[1]), 1.0, 1e-12);
  for (const KesGiPrimitive& prim : arrow) EXPECT_LT(prim.points[1].distanceTo(AcGePoint3d(2, 4, 0)), 1e-12);
  EXPECT_NEAR(arrow[1].points[0].distanceTo(arrow[2].points[0]), 0.4, 1e-12);
}

TEST_F(Path4AxisNew, SnapSwitches) {
  PathPtr p(MakeNewTaperPath(5));
  // The path is captured by reference, so a call sees the switches as they are at that moment. The
  // point array is new for each call and collects nothing from the one before.
  auto snaps = [&]() {
    AcGePoint3dArray pts;
    AcDbIntArray ids;
    EXPECT_EQ(p->getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), pts, ids,
                                AcGeMatrix3d()),
              Acad::eOk);
    return pts;
  };
  const auto all = snaps();
  p->m_bOsnapPass = false;
  p->m_bOsnapContour = false;
  p->m_bOsnapContourUpper = false;
  p->m_bOsnapContourLower = false;
  const auto few = snaps();
  EXPECT_GT(all.length(), few.length());
  // Only the sync display line's ends remain (the circles have no end points).
  for (int i = 0; i < few.length(); ++i) EXPECT_EQ(few[i].x, 10.0);
  EXPECT_GT(few.length(), 0);
  AcGePoint3dArray grips;
  AcDbIntArray modes, ids;
  ASSERT_EQ(p->getGripPoints(grips, modes, ids), Acad::eOk);
  ASSERT_EQ(grips.length(), 1);
  // The single grip is the lower start point, and it is still there with all four snap switches
  // off.
  EXPECT_TRUE(grips[0] == AcGePoint3d(-5, 10, 0));
}

// Moving moves everything alike and keeps heights; a pause circle stays on its node; a rotation
// by 90 degrees turns the kind-1 arrow with it.
TEST_F(Path4AxisNew, TransformsMoveEverythingAlike) {
  const AcGeVector3d d(7, -3, 0);
  for (INT kind : {1, 4, 5}) {
    SCOPED_TRACE(kind);
    // Two equal samples are made: this one stays in place as the reference while the other is
    // moved.
    PathPtr before(MakeNewTaperPath(kind));
    PathPtr p(MakeNewTaperPath(kind));
    ASSERT_EQ(p->transformBy(AcGeMatrix3d::translation(d)), Acad::eOk);
    EXPECT_TRUE(p->m_ptStartLower == before->m_ptStartLower + AcGeVector2d(7, -3));
    EXPECT_TRUE(p->m_ptEndUpper == before->m_ptEndUpper + AcGeVector2d(7, -3));
    EXPECT_TRUE(p->m_listNode.GetHead()->m_ptUpper == before->m_listNode.GetHead()->m_ptUpper + AcGeVector2d(7, -3));
    const CAcDbTrack4AxisNode* tn = p->m_listTrack.GetHead()->m_listTrackPoint.GetHead();
    const CAcDbTrack4AxisNode* tb = before->m_listTrack.GetHead()->m_listTrackPoint.GetHead();
    EXPECT_TRUE(tn->m_ptUpper == tb->m_ptUpper + d);
    // Every curve list moved by d, heights kept.
    auto moved = [&](const CCurvePtrList& a, const CCurvePtrList& b) {
      const auto ea = CurveEnds(a), eb = CurveEnds(b);
      // The assertion leaves only the lambda when it fails, so the loop below cannot run past the
      // shorter list, and the remaining checks of the test still run.
      ASSERT_EQ(ea.size(), eb.size());
      for (size_t i = 0; i < ea.size(); ++i) {
        EXPECT_LT(eb[i].first.distanceTo(ea[i].first + d), 1e-9);
        EXPECT_LT(eb[i].second.distanceTo(ea[i].second + d), 1e-9);
      }
    };
    moved(before->m_listCurve, p->m_listCurve);
    moved(before->m_listCurveUpper, p->m_listCurveUpper);
    moved(before->m_listPassLower[1], p->m_listPassLower[1]);
    moved(before->m_listTaiJieOnceUpper, p->m_listTaiJieOnceUpper);
    moved(before->m_listAttachUpper[1], p->m_listAttachUpper[1]);
    moved(before->m_listPauseCircleLower, p->m_listPauseCircleLower);
    const CNode_TaperPause* pause = p->m_listTaperPause.GetHead();
    // The sample has its pause at lower (20, 10) and upper (19, 10). Adding (7, -3) gives (27, 7)
    // and (26, 7), and the heights 0 and 25 stay.
    EXPECT_TRUE(pause->m_ptLower == AcGePoint3d(27, 7, 0));
    EXPECT_TRUE(pause->m_ptUpper == AcGePoint3d(26, 7, 25));
    EXPECT_TRUE(pause->m_ptUpper2 == AcGePoint3d(26, 8, 25));
    EXPECT_TRUE(AcDbCircle::cast(p->m_listPauseCircleUpper.GetHead())->center() == pause->m_ptUpper);
    EXPECT_TRUE(AcDbCircle::cast(p->m_listPauseCircleLower.GetHead())->center() == pause->m_ptLower);
    // The kind's own inputs.
    const CSyncLine* s = p->m_listSyncLine.GetHead();
    const COffsetNode* e = p->m_listOffsetNode.GetHead();
    // Inputs move only with the kind they belong to. The sync line goes from x 10 to 17 for kind 5
    // and the per-edge node for kind 4; otherwise they stay at 10.
    EXPECT_EQ(s->m_ptLower[0], kind == 5 ? 17.0 : 10.0);
    EXPECT_EQ(s->m_doUpperZ, 25.0);
    EXPECT_EQ(e->m_dPosX, kind == 4 ? 17.0 : 10.0);
    // Of the kinds run here, kind 1 moves m_ptArrow and kind 5 moves m_ptArrowUpper, from (1, 1,
    // 25) to (8, -2, 25). The arrow points that a kind does not use stay where they were.
    EXPECT_TRUE(p->m_ptArrow == (kind == 5 || kind == 4 ? AcGePoint3d(0, 0, 0) : AcGePoint3d(7, -3, 0)));
    EXPECT_TRUE(p->m_ptArrowUpper == (kind == 5 ? AcGePoint3d(8, -2, 25) : AcGePoint3d(1, 1, 25)));
  }
  PathPtr p(MakeNewTaperPath(1));
  // A quarter turn about the origin takes (x, y) to (-y, x). The arrow (1, 0, 0) becomes (0, 1,
  // 0), and the start point (-5, 10) becomes (-10, -5).
  ASSERT_EQ(p->transformBy(AcGeMatrix3d::rotation(M_PI / 2, AcGeVector3d::kZAxis, AcGePoint3d(0, 0, 0))), Acad::eOk);
  EXPECT_NEAR(p->m_vecArrow.angleTo(AcGeVector3d(0, 1, 0)), 0.0, 1e-12);
  EXPECT_LT(p->m_ptStartLower.distanceTo(AcGePoint2d(-10, -5)), 1e-9);
}

TEST_F(Path4AxisNew, NodeDumpAndPairLines) {
  PathPtr p(MakeNewTaperPath(1));
  std::string out;
  // The call returns the hook it replaces. That one is put back right after the dump, because the
  // lambda refers to the local string out and must not be called once the test has ended.
  auto previous = kes::SetDebugHook([&](std::string_view s) { out += std::string(s); });
  EXPECT_TRUE(p->DumpNodeList());
  kes::SetDebugHook(previous);
  EXPECT_EQ(out.find("\n\n本链表有 4 个Node\nNode 1 :下表面: 0.000000,0.000000 ; 上表面: 1.000000,1.000000 ;"), 0u);

  CPointPairLinesList records;
  CPointPairLines rec;
  CPointPair3dRec pair{AcGePoint3d(1, 2, 0), AcGePoint3d(3, 4, 5)};
  // The lists get the addresses of local objects, so this setup depends on them not deleting their
  // elements.
  rec.m_listPair.AddTail(&pair);
  records.AddTail(&rec);
  KesGiRecorder draw;
  DrawPointPairLines(&draw, records);
  ASSERT_EQ(draw.primitives().size(), 1u);
  // The line runs from the second point of the pair to the first.
  EXPECT_TRUE(draw.primitives()[0].points[0] == AcGePoint3d(3, 4, 5));
  EXPECT_TRUE(draw.primitives()[0].points[1] == AcGePoint3d(1, 2, 0));
}

}  // namespace
