/*
 * Pins the byte layout and the default values of the node records. Each record type is
 * default-constructed and turned into bytes, and a table of offsets, widths and expected values is
 * held against that image. The rows of a record must cover it from the first byte to the last,
 * gaps included, so a member that is added, moved or resized shows up as a mismatch. Further tests
 * check that raw images survive a round trip with their gap bytes, that copies are complete, and
 * that the two distance helpers give known results.
 */
#include <gtest/gtest.h>

#include <vector>

#include "plugin/path/NodeRecords.h"
#include "common/path/tests/RecordTestUtil.h"

namespace {

using K = FieldExpect;

// An embedded process record: its default bytes are checked by the record's own test, here the
// two fields that tell which defaults it got.
#define TP_FIELDS(name, at, pause)                                   \
  {name ".m_byPauseAtEnd", (at) + 1, 1, K::U8, pause},              \
  {name ".m_dwVersion", (at) + 250, 4, K::U32, 1},                  \
  {name ".m_dwVersion_KV", (at) + 282, 4, K::U32, 1}

// One record type's expectations. The offsets in both lists count from the start of the whole
// record, also for fields inside an embedded process record.
struct RecordCase {
  const char* record;
  size_t size;
  std::vector<uint8_t> image;       // the serialised default record
  std::vector<FieldExpect> fields;  // whole record, in order, for coverage
  std::vector<FieldExpect> extra;   // checks inside embedded records
};

// The buffer takes its length from sizeof(T), so the image has the size of the type as compiled,
// and the test can hold that against the size written in the table.
template <typename T>
std::vector<uint8_t> Image() {
  T node;
  std::vector<uint8_t> out(sizeof(T));
  NodeToBytes(node, out.data());
  return out;
}

// Expands to three rows of 8 bytes each, so a point at offset 24 covers bytes 24 to 47 and the
// next row has to start at 48.
#define POINT(name, at, x, y, z) {name ".x", at, 8, K::F64, x}, {name ".y", (at) + 8, 8, K::F64, y}, {name ".z", (at) + 16, 8, K::F64, z}

// The table is written out by hand so that it stays independent of the structs. An embedded
// process record takes 506 bytes and an array of seven takes 3542: in CNode_Repaire the array
// starts at 104 and ends at 3646, and a gap of 2 fills the record up to 3648. Defaults differ
// between similar records and can't be carried over from one to another: CNode_Graft starts with
// m_nEntIndex 1 and m_nEntId 0, CNode_ClearAngle with 0 and 10000. The process record's
// m_byPauseAtEnd is 1 in the single-record nodes but 0 in the arrays.
std::vector<RecordCase> Cases() {
  return {
      {"CNode_ClearAngle", 640, Image<CNode_ClearAngle>(),
       {POINT("m_ptNode", 0, 0, 0, 0), POINT("m_ptRef", 24, 0, 0, 0), {"m_nPass", 48, 4, K::I32, 0},
        {"m_bInTrack", 52, 1, K::U8, 1}, {"gap", 53, 3, K::ZERO, 0}, {"m_nParamIndex", 56, 4, K::I32, 0},
        {"m_oTrackParam", 60, 506, K::ZERO, 0}, {"m_bDelete", 566, 1, K::U8, 0}, {"gap", 567, 1, K::ZERO, 0},
        {"m_nType", 568, 4, K::I32, 1}, {"m_bDone", 572, 1, K::U8, 0}, {"gap", 573, 3, K::ZERO, 0},
        {"m_doL1", 576, 8, K::F64, 5.0}, {"m_doL2", 584, 8, K::F64, 5.0}, {"m_doR", 592, 8, K::F64, 5.0},
        {"m_nSide", 600, 4, K::I32, -1}, {"m_bExtendSide", 604, 1, K::U8, 1}, {"gap", 605, 3, K::ZERO, 0},
        {"m_pEntIn", 608, 4, K::U32, 0}, {"m_pEntOut", 612, 4, K::U32, 0}, {"m_nEntIndex", 616, 4, K::I32, 0},
        {"gap", 620, 4, K::ZERO, 0}, {"m_doParam", 624, 8, K::F64, 0}, {"m_bOnTaiJie", 632, 1, K::U8, 0},
        {"m_bInsertedEnt", 633, 1, K::U8, 0}, {"gap", 634, 2, K::ZERO, 0}, {"m_nEntId", 636, 4, K::I32, 10000}},
       {TP_FIELDS("m_oTrackParam", 60, 1)}},
      {"CNode_Graft", 592, Image<CNode_Graft>(),
       {POINT("m_ptNode", 0, 0, 0, 0), POINT("m_ptRef", 24, 0, 0, 0), {"m_nPass", 48, 4, K::I32, 0},
        {"m_bInTrack", 52, 1, K::U8, 1}, {"gap", 53, 3, K::ZERO, 0}, {"m_nParamIndex", 56, 4, K::I32, 0},
        {"m_bDelete", 60, 1, K::U8, 0}, {"m_bDone", 61, 1, K::U8, 0}, {"m_oTrackParam", 62, 506, K::ZERO, 0},
        {"m_nEntIndex", 568, 4, K::I32, 1}, {"gap", 572, 4, K::ZERO, 0}, {"m_doParam", 576, 8, K::F64, 0},
        {"m_bOnTaiJie", 584, 1, K::U8, 0}, {"m_bInsertedEnt", 585, 1, K::U8, 0}, {"gap", 586, 2, K::ZERO, 0},
        {"m_nEntId", 588, 4, K::I32, 0}},
       {TP_FIELDS("m_oTrackParam", 62, 1)}},
      {"CNode_Pause", 80, Image<CNode_Pause>(),
       {POINT("m_ptNode", 0, 0, 0, 0), POINT("m_ptRef", 24, 9999, 9999, 9999), {"m_nPass", 48, 4, K::I32, 0},
        {"m_nEntIndex", 52, 4, K::I32, 0}, {"m_doParam", 56, 8, K::F64, 0}, {"m_bOnTaiJie", 64, 1, K::U8, 0},
        {"m_bInsertedEnt", 65, 1, K::U8, 0}, {"gap", 66, 2, K::ZERO, 0}, {"m_nEntId", 68, 4, K::I32, 10000},
        {"m_bBeforeTaiJie", 72, 1, K::U8, 0}, {"m_bAfterTaiJie", 73, 1, K::U8, 0},
        {"m_bForWireChange", 74, 1, K::U8, 0}, {"gap", 75, 5, K::ZERO, 0}},
       {}},
      {"CNode_TimeWait", 80, Image<CNode_TimeWait>(),
       {POINT("m_ptNode", 0, 0, 0, 0), POINT("m_ptRef", 24, 9999, 9999, 9999), {"m_nPass", 48, 4, K::I32, 0},
        {"m_nWaitValue", 52, 4, K::I32, 2000}, {"m_nEntIndex", 56, 4, K::I32, 0}, {"gap", 60, 4, K::ZERO, 0},
        {"m_doParam", 64, 8, K::F64, 0}, {"m_bOnTaiJie", 72, 1, K::U8, 0}, {"m_bInsertedEnt", 73, 1, K::U8, 0},
        {"gap", 74, 2, K::ZERO, 0}, {"m_nEntId", 76, 4, K::I32, 10000}},
       {}},
      {"CNode_WireChange", 664, Image<CNode_WireChange>(),
       {POINT("m_ptNode", 0, 0, 0, 0), POINT("m_ptRef", 24, 0, 0, 0), {"m_nPass", 48, 4, K::I32, 0},
        {"gap", 52, 4, K::ZERO, 0}, {"m_doLegLength", 56, 8, K::F64, 5.0}, {"m_doHoleRadius", 64, 8, K::F64, 1.0},
        {"m_doRingStep", 72, 8, K::F64, 0.05}, {"m_nSide", 80, 4, K::I32, -1}, {"m_bDone", 84, 1, K::U8, 0},
        {"gap", 85, 3, K::ZERO, 0}, POINT("m_vecIn", 88, 1, 0, 0), POINT("m_vecOut", 112, 1, 0, 0),
        {"m_oTrackParam", 136, 506, K::ZERO, 0}, {"gap", 642, 2, K::ZERO, 0}, {"m_nEntIndex", 644, 4, K::I32, 0},
        {"m_doParam", 648, 8, K::F64, 0}, {"m_bOnTaiJie", 656, 1, K::U8, 0}, {"m_bInsertedEnt", 657, 1, K::U8, 0},
        {"gap", 658, 2, K::ZERO, 0}, {"m_nEntId", 660, 4, K::I32, 10000}},
       {TP_FIELDS("m_oTrackParam", 136, 1)}},
      {"CNode_Repaire", 3648, Image<CNode_Repaire>(),
       {{"m_nHeader", 0, 4, K::I32, 0}, {"gap", 4, 4, K::ZERO, 0}, POINT("m_ptStart", 8, 0, 0, 0),
        POINT("m_ptEnd", 32, 0, 0, 0), {"m_doReserved1", 56, 8, K::F64, 0}, {"m_doReserved2", 64, 8, K::F64, 0},
        {"m_nLastPass", 72, 4, K::I32, 0}, {"m_nStartEntId", 76, 4, K::I32, 10000},
        {"m_nEndEntId", 80, 4, K::I32, 10000}, {"gap", 84, 4, K::ZERO, 0}, {"m_doStartParam", 88, 8, K::F64, 0},
        {"m_doEndParam", 96, 8, K::F64, 0}, {"m_oTrackParam", 104, 3542, K::ZERO, 0}, {"gap", 3646, 2, K::ZERO, 0}},
       {TP_FIELDS("m_oTrackParam[0]", 104, 0), TP_FIELDS("m_oTrackParam[6]", 104 + 6 * 506, 0)}},
      {"CNode_VariableParam", 3976, Image<CNode_VariableParam>(),
       {{"m_nHeader", 0, 4, K::I32, 0}, {"m_bFlag", 4, 1, K::U8, 1}, {"gap", 5, 3, K::ZERO, 0},
        POINT("m_ptStart", 8, 0, 0, 0), POINT("m_ptEnd", 32, 0, 0, 0), {"m_ptPassStart", 56, 168, K::ZERO, 0},
        {"m_ptPassEnd", 224, 168, K::ZERO, 0}, {"m_doReserved1", 392, 8, K::F64, 0},
        {"m_doReserved2", 400, 8, K::F64, 0}, {"m_nStartEntId", 408, 4, K::I32, 10000},
        {"m_nEndEntId", 412, 4, K::I32, 10000}, {"m_doStartParam", 416, 8, K::F64, 0},
        {"m_doEndParam", 424, 8, K::F64, 0}, {"m_oTrackParam", 432, 3542, K::ZERO, 0},
        {"gap", 3974, 2, K::ZERO, 0}},
       {TP_FIELDS("m_oTrackParam[0]", 432, 0), TP_FIELDS("m_oTrackParam[6]", 432 + 6 * 506, 0)}},
      {"CNode_TaperPause", 208, Image<CNode_TaperPause>(),
       {POINT("m_ptLower", 0, 0, 0, 0), POINT("m_ptUpper", 24, 0, 0, 0), POINT("m_ptReserved", 48, 0, 0, 0),
        POINT("m_ptLower2", 72, 9999, 9999, 9999), POINT("m_ptUpper2", 96, 9999, 9999, 9999),
        {"m_nAux", 120, 4, K::I32, 0}, {"m_nAuxId1", 124, 4, K::I32, 10000}, {"m_nAuxId2", 128, 4, K::I32, 10000},
        {"m_bFlag1", 132, 1, K::U8, 0}, {"m_bFlag2", 133, 1, K::U8, 1}, {"gap", 134, 2, K::ZERO, 0},
        {"m_nReserved", 136, 16, K::ZERO, 0}, {"m_bMark1", 152, 1, K::U8, 0}, {"m_bMark2", 153, 1, K::U8, 0},
        {"m_bBeforeTaiJie", 154, 1, K::U8, 0}, {"m_bAfterTaiJie", 155, 1, K::U8, 0}, {"m_bMark5", 156, 1, K::U8, 0},
        {"m_bArcLower", 157, 1, K::U8, 0}, {"m_bArcUpper", 158, 1, K::U8, 0}, {"gap", 159, 1, K::ZERO, 0},
        POINT("m_ptCenterLower", 160, 0, 0, 0), POINT("m_ptCenterUpper", 184, 0, 0, 0)},
       {}},
      {"CNode_TaperParam", 72, Image<CNode_TaperParam>(),
       {{"m_nMachineType", 0, 4, K::I32, 0}, {"gap", 4, 4, K::ZERO, 0}, {"m_doH1", 8, 8, K::F64, 300.0},
        {"m_doH2", 16, 8, K::F64, 70.0}, {"m_doR", 24, 8, K::F64, 15.5}, {"reserved", 32, 40, K::ZERO, 0}},
       {}},
  };
}

// The embedded process records are checked field by field through `extra`, so the coverage rows
// for them only assert the width; skip their all-zero check.
bool IsEmbeddedRecord(const FieldExpect& f) { return std::string(f.name).rfind("m_oTrackParam", 0) == 0; }

// Runs the size check, the coverage check and the field checks for each record in turn; the trace
// names the record a failure belongs to.
TEST(NodeRecords, DefaultsLieAtTheirFileOffsets) {
  for (const RecordCase& c : Cases()) {
    SCOPED_TRACE(c.record);
    // A wrong size ends the test at once, because the field checks below could otherwise read past
    // the end of the image.
    ASSERT_EQ(c.image.size(), c.size);
    // An empty string means that no mismatch was found. For CNode_Pause the last row is a gap of 5
    // bytes at 75, which ends exactly at the size of 80.
    EXPECT_EQ(CheckCoverage(c.fields.data(), c.fields.size(), c.size), "");
    for (const FieldExpect& f : c.fields) {
      // These rows are marked as zero only to give them a kind; the embedded records hold non-zero
      // defaults such as their version numbers, so the check would fail on them.
      if (!IsEmbeddedRecord(f)) {
        EXPECT_EQ(CheckField(c.image.data(), f), "");
      }
    }
    // For the arrays only the first and the last element are looked at. Element 6 of CNode_Repaire
    // starts at 104 + 6 * 506 = 3140, so a wrong element size would put its fields elsewhere.
    for (const FieldExpect& f : c.extra) EXPECT_EQ(CheckField(c.image.data(), f), "");
  }
}

TEST(NodeRecords, RawImageRoundTripKeepsGapBytes) {
  // A stored image with non-zero gap bytes (as another build may have left them) is read back
  // and written again unchanged.
  CNode_Pause src;
  // Both coordinates are exact in binary, so they can be compared without a tolerance later.
  src.m_ptNode.set(1.5, -2.25, 0);
  src.m_bForWireChange = 1;
  std::vector<uint8_t> image(sizeof src);
  NodeToBytes(src, image.data());
  // Bytes 66 and 79 lie in the two gaps of the record, 66 to 67 and 75 to 79, where no member
  // would carry them along. Copying member by member would lose them.
  image[66] = 0x5A;
  image[79] = 0xA5;
  CNode_Pause dst;
  NodeFromBytes(dst, image.data());
  std::vector<uint8_t> again(sizeof dst);
  NodeToBytes(dst, again.data());
  EXPECT_EQ(again, image);
  // A fresh node already has 9999 here, so this shows only that the value was kept; the -2.25
  // below can have come from nothing but the image.
  EXPECT_EQ(dst.m_ptRef.x, 9999.0);
  EXPECT_EQ(dst.m_ptNode.y, -2.25);
}

// Unlike the default constructor, which sets both entity ids to 10000, this one leaves them at 0.
TEST(NodeRecords, SecondRepaireConstructorSetsParamsAndZeroIds) {
  CNode_Repaire r(0.25, 0.75);
  EXPECT_EQ(r.m_nStartEntId, 0);
  EXPECT_EQ(r.m_nEndEntId, 0);
  EXPECT_EQ(r.m_doStartParam, 0.25);
  EXPECT_EQ(r.m_doEndParam, 0.75);
  // The embedded records keep the default that the array has in the table above.
  EXPECT_EQ(r.m_oTrackParam[3].m_byPauseAtEnd, 0);
}

// Comparing with memcmp covers the gap bytes as well, so a copy passes only if it matches the
// source in its whole size.
TEST(NodeRecords, CopiesTakeEveryField) {
  CNode_TaperPause a;
  // The changed fields lie far apart in the record, so a copy that stops early or leaves out a
  // block is noticed.
  a.m_ptUpper.set(1, 2, 30);
  a.m_nReserved[2] = 77;
  a.m_bMark5 = 1;
  CNode_TaperPause b;
  b.CopyConstruct(a);
  EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);

  CNode_Repaire r;
  r.m_nLastPass = 3;
  r.m_oTrackParam[2].m_doOffset = 0.125;
  // Copy returns a new node that belongs to the caller, hence the delete below.
  CNode_Repaire* rc = r.Copy();
  EXPECT_EQ(std::memcmp(&r, rc, sizeof r), 0);
  delete rc;

  CNode_VariableParam v;
  // The last of the seven pass points, which a loop that ends one short would miss.
  v.m_ptPassEnd[6].set(7, 8, 9);
  CNode_VariableParam* vc = v.Copy();
  EXPECT_EQ(std::memcmp(&v, vc, sizeof v), 0);
  delete vc;
}

TEST(NodeRecords, Distances) {
  // The differences are 3, 4 and 12, and 9 + 16 + 144 = 169 is the square of 13. Without z the
  // result would be 5.
  EXPECT_DOUBLE_EQ(NodeDistance3d(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 6, 15)), 13.0);
  EXPECT_DOUBLE_EQ(NodeDistance2d(0, 0, 3, 4), 5.0);
}

}  // namespace
