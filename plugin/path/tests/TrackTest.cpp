/*
 * Exercises CAcDbTrack through an in-memory filer and a print capture: its defaults, its filing,
 * its dump text and its end points. Tests that need content build a track with MakeTrack, and the
 * two filing tests also fill the mark fields with SetAllMarks. Bytes written through one filer are
 * handed to a second for reading, whose status and end position show whether writer and reader
 * agree on the layout. Two version fields of the record matter: m_dwVersion for the ids,
 * m_dwVersion_KV for the mark groups.
 */
#include <cstring>

#include "plugin/path/AcDbTrack.h"
#include "plugin/path/tests/EntityTestUtil.h"

namespace {

// Vertex i lies at (10i, i) with id 10000 + 100i, so n = 3 ends at (20, 2) with id 10200. Only
// vertex 1 has a bulge. The caller owns the track; the tests hold it in a unique_ptr.
CAcDbTrack* MakeTrack(int n) {
  CAcDbTrack* t = new CAcDbTrack;
  for (int i = 0; i < n; ++i) {
    t->m_oPolyline.addVertexAt(i, AcGePoint2d(i * 10.0, i * 1.0), i == 1 ? 0.5 : 0.0, -1.0, -1.0);
    t->m_arrEntId.Add(10000 + 100 * i);
  }
  return t;
}

void SetAllMarks(CAcDbTrack& t) {
  t.m_byMark1 = 1;
  t.m_byMark2 = 2;
  t.m_nMarkWord1 = -10000;
  t.m_byMark3 = 3;
  t.m_byMark4 = 4;
  t.m_byMark5 = 5;
  t.m_bClearAngleTrack = 1;
  t.m_bWireChange = 1;
  t.m_nMarkWord2 = 2;
  t.m_byMark6 = 6;
  t.m_nMarkWord3 = 2;
  t.m_byMark7 = 7;
  t.m_byMark8 = 8;
  t.m_byMark9 = 9;
  t.m_byMark10 = 10;
}

std::vector<uint8_t> Out(CAcDbTrack& t) {
  KesTypedDwgFiler f(AcDb::kCopyFiler, nullptr);
  t.dwgOutFields(&f);
  EXPECT_EQ(f.filerStatus(), Acad::eOk);
  return f.bytes();
}

TEST(Track, ConstructorDefaults) {
  CAcDbTrack t;
  EXPECT_EQ(DWORD{t.m_oParam.m_dwVersion}, 3u);
  EXPECT_EQ(t.m_oParam.m_byPauseAtEnd, 1);
  EXPECT_EQ(t.m_nTrackNo, 0);
  EXPECT_EQ(t.m_nTrackParamIndex, 0);
  EXPECT_EQ(t.m_oPolyline.numVerts(), 0u);
  EXPECT_EQ(t.m_arrEntId.GetSize(), 0);
}

TEST(Track, FilingRoundTripByRecordVersion) {
  std::unique_ptr<CAcDbTrack> src(MakeTrack(4));
  src->m_oParam.m_dwVersion = 1;  // ids filed
  SetAllMarks(*src);
  std::vector<uint8_t> bytes = Out(*src);
  EXPECT_EQ(DWORD{src->m_oParam.m_dwVersion_KV}, 3u);
  CAcDbTrack back;
  KesTypedDwgFiler in(bytes, AcDb::kCopyFiler, nullptr);
  back.dwgInFields(&in);
  ASSERT_EQ(in.filerStatus(), Acad::eOk);
  EXPECT_TRUE(in.atEnd());
  EXPECT_EQ(std::memcmp(back.m_oParam.Bytes(), src->m_oParam.Bytes(), sizeof(CTrackParam)), 0);
  ASSERT_EQ(back.m_oPolyline.numVerts(), 4u);
  double bulge = 0;
  back.m_oPolyline.getBulgeAt(1, bulge);
  EXPECT_EQ(bulge, 0.5);
  ASSERT_EQ(back.m_arrEntId.GetSize(), 4);
  EXPECT_EQ(back.m_arrEntId[3], 10300);
  // SetAllMarks gives -10000 to m_nMarkWord1 alone; here it is expected back under the name
  // m_nTrackNo.
  EXPECT_EQ(back.m_nTrackNo, -10000);
  EXPECT_EQ(back.m_bWireChangeTrack, 1);
  EXPECT_EQ(back.m_nMarkWord3, 2);
  EXPECT_EQ(back.m_byMark10, 10);
}

// A stored record version gates the mark groups: 0 none, 1 the first, 2 the first two, 3 all.
TEST(Track, StoredVersionGatesTheMarkGroups) {
  for (DWORD v : {0u, 1u, 2u, 3u}) {
    SCOPED_TRACE(v);
    std::unique_ptr<CAcDbTrack> src(MakeTrack(2));
    SetAllMarks(*src);
    // An older writer: the record with its own version, then only the groups it knew.
    KesTypedDwgFiler f(AcDb::kCopyFiler, nullptr);
    // Set by hand and written as raw bytes, because dwgOutFields leaves 3 in this field and so
    // cannot produce an older stream.
    src->m_oParam.m_dwVersion_KV = v;
    f.writeBytes(src->m_oParam.Bytes(), sizeof(CTrackParam));
    src->m_oPolyline.dwgOutFields(&f);
    // Passes the field's own sizeof bytes, so the order and types of the puts below must match
    // what dwgInFields reads.
    auto put = [&](const auto& x) { f.writeBytes(&x, sizeof x); };
    if (v >= 1) {
      put(src->m_byMark1); put(src->m_byMark2); put(src->m_nMarkWord1); put(src->m_byMark3);
      put(src->m_byMark4); put(src->m_byMark5); put(src->m_bClearAngleTrack); put(src->m_bWireChange);
    }
    if (v >= 2) { put(src->m_nMarkWord2); put(src->m_byMark6); put(src->m_nMarkWord3); }
    if (v >= 3) { put(src->m_byMark7); put(src->m_byMark8); put(src->m_byMark9); put(src->m_byMark10); }
    CAcDbTrack back;
    KesTypedDwgFiler in(f.bytes(), AcDb::kCopyFiler, nullptr);
    back.dwgInFields(&in);
    ASSERT_EQ(in.filerStatus(), Acad::eOk);
    // For v = 1 the stream ends after m_bWireChange; a stored group left unread would keep the
    // filer short of its end.
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(DWORD{back.m_oParam.m_dwVersion_KV}, 3u);
    EXPECT_EQ(back.m_nMarkWord1, v >= 1 ? -10000 : 0);
    EXPECT_EQ(back.m_nMarkWord2, v >= 2 ? 2 : 0);
    EXPECT_EQ(back.m_byMark10, v >= 3 ? 10 : 0);
    EXPECT_EQ(back.m_arrEntId.GetSize(), 0);  // record version 3: no ids
    // Written back, it is version 3 with all three groups.
    std::vector<uint8_t> again = Out(back);
    CAcDbTrack third;
    KesTypedDwgFiler in2(again, AcDb::kCopyFiler, nullptr);
    third.dwgInFields(&in2);
    EXPECT_TRUE(in2.atEnd());
  }
}

TEST(Track, DumpListsIdsOrTheMismatch) {
  std::unique_ptr<CAcDbTrack> t(MakeTrack(2));
  {
    PrintCapture cap;
    t->Dump();
    EXPECT_EQ(cap.text,
              "\n---------------------CAcDbTrack-----------------------------"
              "\nLine 000000: 10000\nLine 000001: 10100");
  }
  // One id against two vertices: the mismatch line replaces the whole listing, heading included.
  t->m_arrEntId.RemoveAt(1);
  PrintCapture cap;
  t->Dump();
  EXPECT_EQ(cap.text, "\nID 不匹配: id=1, lines=2");
}

TEST(Track, StartEndPointsAndForwarders) {
  std::unique_ptr<CAcDbTrack> t(MakeTrack(3));
  AcGePoint3dArray pts;
  EXPECT_EQ(t->GetStartEndPoint(pts), 0);
  ASSERT_EQ(pts.length(), 2);
  EXPECT_TRUE(pts[0] == AcGePoint3d(0, 0, 0));
  EXPECT_TRUE(pts[1] == AcGePoint3d(20, 2, 0));
  AcGeMatrix3d move;
  move.setToTranslation(AcGeVector3d(1, 1, 0));
  EXPECT_EQ(t->transformBy(move), Acad::eOk);
  AcGePoint3d p;
  t->m_oPolyline.getPointAt(2, p);
  // The last vertex (20, 2) moved by (1, 1).
  EXPECT_TRUE(p == AcGePoint3d(21, 3, 0));
}

}  // namespace
