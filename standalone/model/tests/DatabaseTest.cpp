// The drawing database as the document body: filing every entity kind, a hand-built body,
// damaged bodies, ids, snapshot replay and the intersection table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/NcDocLink.h"
#include "standalone/model/NcEntitySnapshot.h"
#include "standalone/model/NcViewport.h"
#include "standalone/model/tests/DocumentTestUtil.h"
#include "standalone/model/tests/GeomTestUtil.h"

namespace {

// Saves drawings to bytes and loads them back, feeds in hand-built and damaged bodies, and replays
// entity snapshots into a database. A body holds the intersection records, the last id issued, the
// entity count and then the entities, and the byte builders below follow that order. Damaged
// bodies go through one helper that expects an archive exception and an empty drawing. The
// snapshot tests use a fixture that counts modifications through a global hook, which has to be
// cleared again after each of them.
const char* ClassName(const CObject* p) { return p->GetRuntimeClass()->m_lpszClassName; }

// Counts how often the document was marked modified while the fixture lives.
class ModifiedCounter : public ::testing::Test {
protected:
  void SetUp() override {
    NcSetDocModifiedHook([this] { modified++; });
  }
  // The hook holds a pointer to this fixture, so it must go before the fixture does; a later
  // change to any document would otherwise call into a destroyed object.
  void TearDown() override { NcSetDocModifiedHook(nullptr); }
  int modified = 0;
};

TEST(DocumentBody, EveryKindSavesAndLoadsEntityForEntity) {
  CAcDbDatabase db;
  FillEveryKind(db);
  // Two lines crossing so the table holds a record.
  db.GetIntersectTable().Add(1, 2, 1.5, 2.5, 0.0, kAcDbIntersectKind);
  const std::vector<unsigned char> body = SaveBody(db);

  CAcDbDatabase back;
  LoadBody(back, body);
  ASSERT_EQ(back.GetCount(), db.GetCount());
  EXPECT_EQ(back.GetLastId(), db.GetLastId());
  ASSERT_EQ(back.GetIntersectTable().GetCount(), 1);
  tagAcDbIntersectPoint rec;
  back.GetIntersectTable().GetAt(0, rec);
  EXPECT_EQ(rec.nId1, 1);
  EXPECT_EQ(rec.y, 2.5);

  // Both lists are walked in step. The counts were asserted equal above, so the second position
  // cannot run out before the first.
  POSITION a = db.GetEntityList().GetHeadPosition(), b = back.GetEntityList().GetHeadPosition();
  while (a != nullptr) {
    auto* ea = static_cast<CAcDbEntity*>(db.GetEntityList().GetNext(a));
    auto* eb = static_cast<CAcDbEntity*>(back.GetEntityList().GetNext(b));
    EXPECT_STREQ(ClassName(ea), ClassName(eb));
    EXPECT_EQ(ea->m_nId, eb->m_nId);
    EXPECT_EQ(ea->m_nColor, eb->m_nColor);
    EXPECT_EQ(ea->m_nLineType, eb->m_nLineType);
    EXPECT_STREQ(ea->m_szLayer, eb->m_szLayer);
    // The whole filed state, byte for byte.
    EXPECT_EQ(StoreSerialize(*ea), StoreSerialize(*eb)) << ClassName(ea);
  }
  // And the geometry answers alike.
  auto* gear = static_cast<CAcDbGear*>(back.FindById(11));
  ASSERT_NE(gear, nullptr);
  EXPECT_EQ(gear->GetGear().GetCurveCount(), static_cast<CAcDbGear*>(db.FindById(11))->GetGear().GetCurveCount());
  // Two empty outlines would also compare equal, so the count must be above 0 for the line before
  // to mean anything.
  EXPECT_GT(gear->GetGear().GetCurveCount(), 0);
  auto* pt = static_cast<CAcDbPoint*>(back.FindById(4));
  EXPECT_PT_NEAR(pt->GetPoint(), 7.5, -3.25, 0.0);
  // The spline entity reads back highlighted, as it is constructed.
  EXPECT_TRUE(back.FindById(13)->IsHighlighted());
}

TEST(DocumentBody, NewDrawingBody) {
  CAcDbDatabase db;
  // Two bytes for the number of intersection records, four for the last id and four for the entity
  // count, all zero.
  const std::vector<unsigned char> expected = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(SaveBody(db), expected);
}

// A line's filed data after its header: box, start image, end image (type words zero), eight
// zero bytes.
ByteImage& LineData(ByteImage& img, double x0, double y0, double x1, double y1) {
  // The box needs its smaller corner first, whichever way the line runs: (0, 5) to (10, 0) gives
  // the box (0, 0) to (10, 5).
  return img.Box(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1))
      .Point(x0, y0)
      .Point(x1, y1)
      .Zeros(8);
}

ByteImage& Header(ByteImage& img, int32_t id, int32_t lineType, int32_t colour, const char* layer) {
  char name[32] = {};
  // At most 31 characters are copied into the zeroed array, so the name stays terminated and the
  // unused bytes are zero, as the byte comparisons need.
  std::strncpy(name, layer, 31);
  return img.I32(id).I32(lineType).I32(colour).Raw(name, 32);
}

// Two lines (the second through a class reference) and a point, one intersection record.
ByteImage HandBuiltBody() {
  ByteImage img;
  // One record takes 4 + 4 + 8 + 8 + 8 + 4 = 36 bytes, a size the patch offsets further down rely
  // on. The point (5, 2.5) is where the two lines below cross.
  img.U16(1).I32(1).I32(2).F64(5.0).F64(2.5).Zeros(8).I32(5);  // intersection table
  // The last id, 7, is above the highest id in use, 5, so a test can tell the stored counter from
  // one derived from the entities.
  img.I32(7).I32(3);                                            // last id, entity count
  img.NewClass("CAcDbLine");
  Header(img, 1, 0, 47, "0");
  LineData(img, 0, 0, 10, 5);
  // The high bit marks a class already named in the archive and the rest is its number. Classes
  // and objects are numbered together from 1, so CAcDbLine is 1 and the first line is 2.
  img.U16(0x8001);  // the class read first: CAcDbLine
  Header(img, 2, 1, 3, "Brennic");
  LineData(img, 0, 5, 10, 0);
  img.NewClass("CAcDbPoint");
  Header(img, 5, 0, 12, "0");
  img.Point(3.0, 4.0, 0xDEADBEEF);  // readers ignore the type word
  return img;
}

TEST(DocumentBody, HandBuiltBodyLoads) {
  CAcDbDatabase db;
  LoadBody(db, HandBuiltBody().bytes);
  ASSERT_EQ(db.GetCount(), 3);
  EXPECT_EQ(db.GetLastId(), 7);
  auto* l2 = dynamic_cast<CAcDbLine*>(db.FindById(2));
  ASSERT_NE(l2, nullptr);
  EXPECT_PT_NEAR(l2->GetStart(), 0.0, 5.0, 0.0);
  EXPECT_PT_NEAR(l2->GetEnd(), 10.0, 0.0, 0.0);
  EXPECT_EQ(l2->m_nLineType, 1);
  EXPECT_EQ(l2->m_nColor, 3);
  EXPECT_STREQ(l2->m_szLayer, "Brennic");
  auto* pt = dynamic_cast<CAcDbPoint*>(db.FindById(5));
  ASSERT_NE(pt, nullptr);
  EXPECT_PT_NEAR(pt->GetPoint(), 3.0, 4.0, 0.0);
  ASSERT_EQ(db.GetIntersectTable().GetCount(), 1);
  // Writing the loaded drawing gives the same bytes back, apart from the point's type word.
  std::vector<unsigned char> again = SaveBody(db);
  std::vector<unsigned char> expected = HandBuiltBody().bytes;
  ASSERT_EQ(again.size(), expected.size());
  // The point comes last in the body, and its type word begins 28 bytes before the end. Saving
  // writes the word anew instead of keeping what was read, so the expected bytes are patched
  // there.
  const size_t typeWord = expected.size() - 28;
  std::memcpy(&expected[typeWord], "\x04\x0D\x4D\x00", 4);
  EXPECT_EQ(again, expected);
  EXPECT_EQ(db.NewId(), 8);
}

TEST(DocumentBody, DefaultEntityHeaderBytes) {
  CAcDbEntity e;
  std::vector<unsigned char> bytes = StoreSerialize(e);
  ByteImage expected;
  Header(expected, 0, 0, 47, "0");
  EXPECT_EQ(bytes, expected.bytes);
}

// Every damaged body is refused with the archive's exception, and the drawing is empty after it
// even when it held entities before.
void ExpectRefused(const std::vector<unsigned char>& bytes, const char* what) {
  CAcDbDatabase db;
  // The drawing must hold something first, or its being empty after the failed load would prove
  // nothing. The database owns the line once it is added.
  auto* before = new CAcDbLine(CAcGePoint2d(0, 0), CAcGePoint2d(1, 1));
  before->m_nId = db.NewId();
  db.Add(before);
  bool thrown = false;
  try {
    LoadBody(db, bytes);
  } catch (CArchiveException* e) {
    thrown = true;
    // Archive exceptions are thrown as pointers, and the handler that ends one has to release it
    // this way.
    e->Delete();
  }
  EXPECT_TRUE(thrown) << what;
  EXPECT_EQ(db.GetCount(), 0) << what;
  EXPECT_EQ(db.GetLastId(), 0) << what;
  EXPECT_EQ(db.GetIntersectTable().GetCount(), 0) << what;
}

TEST(DocumentBodyDamage, EveryTruncationIsRefused) {
  CAcDbDatabase db;
  FillEveryKind(db);
  const std::vector<unsigned char> body = SaveBody(db);
  // The lengths run from 0 to one byte short of the body, so the complete body, which is valid, is
  // left out.
  for (size_t n = 0; n < body.size(); n++) {
    std::vector<unsigned char> cut(body.begin(), body.begin() + static_cast<long>(n));
    ExpectRefused(cut, ("cut at " + std::to_string(n)).c_str());
    // Stops at the first length that fails, as the following ones would likely repeat the same
    // message thousands of times.
    if (HasFailure()) break;
  }
}

TEST(DocumentBodyDamage, DamagedCountsAndClassesAreRefused) {
  struct Case {
    const char* what;
    ByteImage body;
  };
  std::vector<Case> cases;
  {
    ByteImage img;
    img.U16(0).I32(1).I32(1).NewClass("CAcDbNoSuchEntity");
    Header(img, 1, 0, 47, "0");
    cases.push_back({"unknown class", img});
  }
  {
    ByteImage img;
    img.U16(0).I32(1).I32(1).NewClass("CAcGeLine2d");
    LineData(img, 0, 0, 1, 1);
    cases.push_back({"a curve where an entity belongs", img});
  }
  {
    ByteImage img;
    img.U16(0).I32(1).I32(1).NewClass("CAcDbIntersectArray");
    img.U16(0);
    cases.push_back({"a non-entity object", img});
  }
  {
    ByteImage img = HandBuiltBody();
    // The offset skips the record count (2), one record (36) and the last id (4), which leads to
    // the entity count.
    std::memcpy(&img.bytes[2 + 36 + 4], "\xE8\x03\x00\x00", 4);  // 1000 entities, 3 present
    cases.push_back({"entity count beyond the data", img});
  }
  {
    ByteImage img;
    img.U16(0).I32(0).I32(-5);
    cases.push_back({"negative entity count", img});
  }
  {
    ByteImage img;
    // 0xFFFF says that the real count follows in 32 bits. That count claims over two billion
    // records while the data holds one.
    img.U16(0xFFFF).U32(0x7FFFFFFF).I32(1).I32(2).F64(0).F64(0).Zeros(8).I32(5);
    cases.push_back({"intersection count beyond the data", img});
  }
  {
    ByteImage img;
    // A zero tag is how an archive stores a null pointer; it reads without an error of its own, so
    // the database has to turn it down.
    img.U16(0).I32(1).I32(1).U16(0);
    cases.push_back({"a null object", img});
  }
  {
    ByteImage img;
    img.U16(0).I32(2).I32(2).NewClass("CAcDbLine");
    Header(img, 1, 0, 47, "0");
    LineData(img, 0, 0, 1, 1);
    // Tag 2 is the first line, since its class took number 1.
    img.U16(2);  // a reference back to the first line: it would be owned twice
    cases.push_back({"the same entity twice", img});
  }
  {
    ByteImage img;
    img.U16(0).I32(1).I32(1).NewClass("CAcDbGear");
    Header(img, 1, 0, 47, "0");
    img.Box(0, 0, 0, 0).Zeros(64).I32(0x7FFFFFFF);
    cases.push_back({"gear outline count beyond the data", img});
  }
  {
    ByteImage img;
    img.U16(0).I32(1).I32(1).NewClass("CAcDbGearBar");
    Header(img, 1, 0, 47, "0");
    img.Box(0, 0, 0, 0).Zeros(48).I32(0).I32(-1);
    cases.push_back({"negative marker count", img});
  }
  for (const Case& c : cases) ExpectRefused(c.body.bytes, c.what);
}

// Bodies where an owned curve is named a second time: within one outline, by a path as its own
// member, and by a second gear's outline. Each is an archive error, and nothing is freed twice.
TEST(DocumentBodyDamage, AnOwnedObjectNamedTwiceIsRefused) {
  for (const char* name : {"horvik_outline_curve_twice.bin", "horvik_path_member_is_itself.bin",
                           "horvik_two_outlines_share_a_curve.bin"}) {
    std::ifstream in(std::string(KES_SOURCE_DIR) + "/testdata/faults/" + name, std::ios::binary);
    // A file that did not open would give no bytes, and an empty body is refused too, so without
    // this check the test would pass without its data.
    ASSERT_TRUE(in) << name;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ExpectRefused(bytes, name);
  }
}

TEST(DocumentIds, NewIdContinuesAfterTheStoredLastId) {
  CAcDbDatabase db;
  for (int i = 0; i < 5; i++) {
    auto* l = new CAcDbLine;
    l->m_nId = db.NewId();
    db.Add(l);
  }
  // Removing tells whether the id was there: 1 the first time, 0 once it is gone.
  EXPECT_EQ(db.Remove(5), 1);
  EXPECT_EQ(db.Remove(5), 0);
  CAcDbDatabase back;
  LoadBody(back, SaveBody(db));
  // The counter comes from the body, not from the entities left: the highest remaining id is 4,
  // yet the next one is 6, so the removed 5 is not given out again.
  EXPECT_EQ(back.NewId(), 6);
}

TEST(DocumentIds, AStoredIdAboveTheCounterIsNeverIssuedAgain) {
  ByteImage img = HandBuiltBody();
  // The last id sits after the record count (2) and one record (36). Loading has to raise it to
  // the highest id found, 5, which makes the next one 6.
  std::memcpy(&img.bytes[2 + 36], "\x01\x00\x00\x00", 4);  // last id 1, yet ids 2 and 5 exist
  CAcDbDatabase db;
  LoadBody(db, img.bytes);
  EXPECT_EQ(db.NewId(), 6);
}

TEST_F(ModifiedCounter, SnapshotReplayAddsChangesAndRemoves) {
  CAcDbDatabase db;
  CAcDbLine line(CAcGePoint2d(0, 0), CAcGePoint2d(10, 0));
  line.m_nId = db.NewId();
  std::unique_ptr<CNcEntitySnapshot> after(line.MakeUndoSnapshot(1));
  // A snapshot without an image still carries the id, and replaying it means that the entity is to
  // be removed.
  std::unique_ptr<CNcEntitySnapshot> gone(line.MakeUndoSnapshot(0));
  EXPECT_TRUE(after->HasImage());
  EXPECT_FALSE(gone->HasImage());

  EXPECT_EQ(db.ReplaceFromSnapshot(after.get(), 1), 1);
  // The id is already in the drawing, so the entity is replaced and not added a second time: the
  // count stays 1, while the change is still reported.
  EXPECT_EQ(db.ReplaceFromSnapshot(after.get(), 1), 1);
  EXPECT_EQ(db.GetCount(), 1);
  EXPECT_EQ(modified, 2);

  // The copy keeps the id, which is what makes the replay below change the existing line.
  CAcDbLine changed(line);
  changed.SetEndPoint(CAcGePoint2d(0, 10));
  std::unique_ptr<CNcEntitySnapshot> edit(changed.MakeUndoSnapshot(1));
  db.ReplaceFromSnapshot(edit.get(), 1);
  ASSERT_EQ(db.GetCount(), 1);
  EXPECT_PT_NEAR(static_cast<CAcDbLine*>(db.FindById(line.m_nId))->GetEnd(), 0.0, 10.0, 0.0);

  EXPECT_EQ(db.ReplaceFromSnapshot(gone.get(), 1), 1);
  EXPECT_EQ(db.GetCount(), 0);
  // Two replays of the same image, one edit and one removal make 4; the null snapshot below adds
  // nothing to it.
  EXPECT_EQ(modified, 4);
  EXPECT_EQ(db.ReplaceFromSnapshot(nullptr, 1), 0);
  EXPECT_EQ(modified, 4);
}

TEST_F(ModifiedCounter, ReplayedCurvesRecordWhereTheyMeet) {
  CAcDbDatabase db;
  CAcDbLine a(CAcGePoint2d(-5, 0), CAcGePoint2d(5, 0));
  CAcDbCircle c(CAcGePoint2d(0, 0), 3.0);
  CAcDbPoint p(CAcGePoint2d(0, 0));
  a.m_nId = db.NewId();
  c.m_nId = db.NewId();
  p.m_nId = db.NewId();
  // The circle comes last, so both records arise when it is replayed and have its id first, then
  // the line's. The point lies on the line, at the circle's centre, and adds no record.
  for (CAcDbEntity* e : std::initializer_list<CAcDbEntity*>{&a, &p, &c}) {
    std::unique_ptr<CNcEntitySnapshot> s(e->MakeUndoSnapshot(1));
    db.ReplaceFromSnapshot(s.get(), 1);
  }
  CAcDbIntersectTable& table = db.GetIntersectTable();
  // The line along the x axis meets the circle of radius 3 at (-3, 0) and (3, 0).
  ASSERT_EQ(table.GetCount(), 2);
  for (int i = 0; i < 2; i++) {
    tagAcDbIntersectPoint r;
    table.GetAt(i, r);
    EXPECT_EQ(r.nId1, c.m_nId);
    EXPECT_EQ(r.nId2, a.m_nId);
    EXPECT_EQ(r.nKind, 5);
    // Each point lies on both curves.
    EXPECT_NEAR(std::hypot(r.x, r.y), 3.0, 1e-9);
    EXPECT_NEAR(r.y, 0.0, 1e-9);
  }
  CAcDbIntersectArray pair;
  // The ids may be given in either order. The result is the size of the array, not the number just
  // found, so the second call gives 2 + 2 = 4.
  EXPECT_EQ(table.FindPair(a.m_nId, c.m_nId, pair), 2);
  EXPECT_EQ(table.FindPair(c.m_nId, a.m_nId, pair), 4);  // appended, not emptied
  // Removing the line drops both records.
  db.Remove(a.m_nId);
  EXPECT_EQ(table.GetCount(), 0);
}

TEST(IntersectTable, RemovingAnIdKeepsTheOthersInOrder) {
  CAcDbIntersectTable t;
  t.Add(1, 2, 0, 0, 0, 5);
  t.Add(2, 3, 1, 1, 0, 5);
  t.Add(1, 3, 2, 2, 0, 5);
  // Id 1 is in the first and third records, as either call to Add put it first; the record of 2
  // and 3 moves up to index 0.
  EXPECT_EQ(t.RemoveById(1), 1);
  ASSERT_EQ(t.GetCount(), 1);
  tagAcDbIntersectPoint r;
  t.GetAt(0, r);
  EXPECT_EQ(r.nId1, 2);
  EXPECT_EQ(r.nId2, 3);
  // An id that is in no record still gives 1 and leaves the table as it was.
  EXPECT_EQ(t.RemoveById(9), 1);
  EXPECT_EQ(t.GetCount(), 1);
}

TEST(IntersectTable, CountEncoding) {
  CAcDbIntersectTable empty;
  EXPECT_EQ(StoreSerialize(empty.GetArray()), (std::vector<unsigned char>{0, 0}));
  CAcDbIntersectTable big;
  // 65535 is the smallest count that needs the long form, because 0xFFFF in the two-byte form is
  // the mark that announces it.
  for (int i = 0; i < 65535; i++) big.Add(i, i + 1, i, 0, 0, 5);
  std::vector<unsigned char> bytes = StoreSerialize(big.GetArray());
  // Two bytes of mark and four of count come before the 36-byte records.
  ASSERT_EQ(bytes.size(), 6u + 65535u * 36u);
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xFF);
  uint32_t n;
  // Copied out instead of read through a pointer, as offset 2 may not be aligned for a 32-bit
  // value.
  std::memcpy(&n, &bytes[2], 4);
  EXPECT_EQ(n, 65535u);
  CAcDbIntersectArray back;
  LoadSerialize(back, bytes);
  ASSERT_EQ(back.GetSize(), 65535);
  EXPECT_EQ(back.GetAt(65534).nId1, 65534);
}

}  // namespace
