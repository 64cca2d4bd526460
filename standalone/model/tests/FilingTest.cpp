// Filed blocks of every curve, byte for byte against images built from the layouts, and the
// chained path through the class library's persistent object format.
#include <cmath>
#include <memory>

#include "standalone/model/AcGeArc2d.h"
#include "standalone/model/AcGeCircle2d.h"
#include "standalone/model/AcGeCurveParam2d.h"
#include "standalone/model/AcGeGear2d.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/AcGeMath.h"
#include "standalone/model/AcGeParamCurves.h"
#include "standalone/model/AcGePath2d.h"
#include "standalone/model/AcGeSpline2d.h"
#include "standalone/model/AcGeVertex2d.h"
#include "standalone/model/tests/GeomTestUtil.h"

namespace {
// Stores, compares with the expected image, then loads the image into a fresh object and stores
// that again: the same bytes.
template <class T>
void ExpectFiledAs(T& curve, const ByteImage& expected) {
  const auto bytes = StoreSerialize(curve);
  EXPECT_EQ(bytes, expected.bytes);
  T loaded;
  LoadSerialize(loaded, expected.bytes);
  EXPECT_EQ(StoreSerialize(loaded), expected.bytes);
}

template <class T>
bool LoadThrowsArchiveError(const std::vector<unsigned char>& bytes) {
  T curve;
  try {
    LoadSerialize(curve, bytes);
  } catch (CArchiveException* e) {
    e->Delete();
    return true;
  }
  return false;
}
}  // namespace

TEST(CurveFiling, LineBlock) {
  CAcGeLine2d line(CAcGePoint2d(1.5, -2), CAcGePoint2d(4, 3));
  ByteImage img;
  img.Box(1.5, -2, 4, 3).Point(1.5, -2).Point(4, 3).Zeros(8);
  ASSERT_EQ(img.bytes.size(), 32u + 64u);
  ExpectFiledAs(line, img);
}

TEST(CurveFiling, ArcBlock) {
  CAcGeArc2d arc(CAcGePoint2d(2, 3), 5, 0.25, 1.75, 1);
  CAcGeExtents2d box;
  arc.GetExtents(box);
  ByteImage img;
  img.Box(box.m_doMinX, box.m_doMinY, box.m_doMaxX, box.m_doMaxY);
  img.I32(1).F64(5).F64(0.25).F64(1.75).Point(2, 3).Zeros(72);
  ASSERT_EQ(img.bytes.size(), 32u + 128u);
  ExpectFiledAs(arc, img);
  // Loading keeps the angles as filed: neither normalised nor the box recomputed.
  ByteImage raw;
  raw.Box(9, 9, 9, 9).I32(0).F64(1).F64(-1.0).F64(7.0).Point(0, 0).Zeros(72);
  CAcGeArc2d loaded;
  LoadSerialize(loaded, raw.bytes);
  EXPECT_EQ(loaded.GetStartAngle(), -1.0);
  EXPECT_EQ(loaded.GetEndAngle(), 7.0);
  EXPECT_EQ(loaded.CachedExtents().m_doMinX, 9);
}

TEST(CurveFiling, CircleBlock) {
  CAcGeCircle2d circle(CAcGePoint2d(-1, 2), 3);
  circle.SetStartAngle(0.5);
  ByteImage img;
  img.Box(0, 0, 0, 0);  // a circle from centre and radius leaves its box cleared
  img.Zeros(4).F64(3).F64(0.5).Point(-1, 2).Zeros(80);
  ASSERT_EQ(img.bytes.size(), 32u + 128u);
  ExpectFiledAs(circle, img);
}

TEST(CurveFiling, ParametricBlocks) {
  struct Case {
    std::unique_ptr<CAcGeParamRanged> curve;
    std::vector<double> classFields;  // from offset 0 of the class block
  };
  auto spiral = std::make_unique<CAcGeParamArchimedes>();
  spiral->m_doCoef = 2.5;
  auto ellipse = std::make_unique<CAcGeParamEllipse>();
  ellipse->m_doA = 7;
  ellipse->m_doB = 4;
  ellipse->SetRange(0.5, 1.5);
  auto hyperbola = std::make_unique<CAcGeParamHyperbola>();
  hyperbola->SetA(3);
  auto parabola = std::make_unique<CAcGeParamParabola>();
  parabola->m_doCoef = -0.25;
  Case cases[] = {
      {std::move(spiral), {0, 2 * kAcGePi, 2.5}},
      {std::make_unique<CAcGeParamCycloid>(), {0, 2 * kAcGePi, 1.0}},
      {std::move(ellipse), {0.5, 1.5, 7, 4}},  // angles first, semi-axes after
      {std::move(hyperbola), {0, 1, 3, 10}},
      {std::make_unique<CAcGeParamInvolute>(), {0, 2 * kAcGePi, 1.0}},
      {std::move(parabola), {0, 1, -0.25}},
  };
  for (Case& c : cases) {
    c.curve->SetRotation(0.75);
    c.curve->SetOrigin(CAcGePoint2d(10, -20));
    const CAcGeExtents2d& box = c.curve->CachedExtents();
    ByteImage img;
    img.Box(box.m_doMinX, box.m_doMinY, box.m_doMaxX, box.m_doMaxY);
    img.F64(0.75).Point(10, -20).Zeros(28);
    for (double v : c.classFields) img.F64(v);
    img.Zeros(64 - 8 * c.classFields.size());
    ASSERT_EQ(img.bytes.size(), 32u + 128u);
    EXPECT_EQ(StoreSerialize(*c.curve), img.bytes) << c.curve->GetRuntimeClass()->m_lpszClassName;
    // Loading into a fresh object of the class gives the same curve back.
    std::unique_ptr<CObject> fresh(c.curve->GetRuntimeClass()->CreateObject());
    LoadSerialize(*fresh, img.bytes);
    EXPECT_EQ(StoreSerialize(*fresh), img.bytes);
    CAcGePoint2d p, q;
    c.curve->GetPointAtParam(0.4, p);
    static_cast<CAcGeCurve2d*>(fresh.get())->GetPointAtParam(0.4, q);
    EXPECT_PT_NEAR(q, p.x, p.y, 0);
  }
}

TEST(CurveFiling, PointListCurve) {
  CAcGeCurveParam2d curve;
  curve.AddPoint(CAcGePoint2d(1, 2));
  curve.AddPoint(CAcGePoint2d(3, 4));
  curve.SetLength(12.5);
  ByteImage img;
  img.Box(0, 0, 0, 0).F64(0.005).F64(12.5).I32(2);
  img.Point(1, 2, kAcGeLivePointTypeWord).Point(3, 4, kAcGeLivePointTypeWord);
  ExpectFiledAs(curve, img);
  CAcGeCurveParam2d loaded;
  loaded.AddPoint(CAcGePoint2d(9, 9));  // replaced by the filed points
  LoadSerialize(loaded, img.bytes);
  ASSERT_EQ(loaded.GetPointCount(), 2);
  double len = 0;
  loaded.GetLength(len);
  EXPECT_EQ(len, 12.5);  // the filed length, whatever the points are
  // A negative or too large point count is a corrupt archive, not an allocation.
  ByteImage bad;
  bad.Box(0, 0, 0, 0).F64(0.005).F64(0).I32(-3);
  EXPECT_TRUE(LoadThrowsArchiveError<CAcGeCurveParam2d>(bad.bytes));
  ByteImage huge;
  huge.Box(0, 0, 0, 0).F64(0.005).F64(0).I32(0x7FFFFFFF).Point(1, 1);
  EXPECT_TRUE(LoadThrowsArchiveError<CAcGeCurveParam2d>(huge.bytes));
}

TEST(CurveFiling, SplineFilesOnlyItsVertexCount) {
  CAcGeSpline2d spline;
  ByteImage img;
  img.U16(5).U32(1).U32(2).U32(3).U32(4).U32(5);
  EXPECT_EQ(StoreSerialize(spline), img.bytes);
  // Reading consumes the words and keeps the vertices the spline has.
  ByteImage words;
  words.U16(3).U32(0x12345678).U32(0x9ABCDEF0).U32(7).I32(99);
  CMemFile file;
  file.Write(words.bytes.data(), static_cast<UINT>(words.bytes.size()));
  file.SeekToBegin();
  CAcGeSpline2d loaded;
  CArchive ar(&file, CArchive::load);
  loaded.Serialize(ar);
  int32_t next = 0;
  ar >> next;
  EXPECT_EQ(next, 99);  // in step with what follows
  ar.Close();
  EXPECT_EQ(loaded.GetVertexCount(), 5);
  CAcGePoint2d p;
  ASSERT_TRUE(loaded.GetPointAtParam(1, p));
  EXPECT_PT_NEAR(p, 0, 1, 1e-12);
  ByteImage truncated;
  truncated.U16(1000).U32(1);
  EXPECT_TRUE(LoadThrowsArchiveError<CAcGeSpline2d>(truncated.bytes));
}

TEST(CurveFiling, VertexRecords) {
  CAcGeVertex2d v(1, 2, 0.5);
  ByteImage img;
  img.F64(1).F64(2).F64(0.5);
  EXPECT_EQ(StoreSerialize(v), img.bytes);
  CAcGeSpline2dVertex sv;
  for (int i = 0; i < 4; ++i) {
    sv.m_doX[i] = i;
    sv.m_doY[i] = 10 + i;
  }
  sv.m_vertex = v;
  ByteImage simg;
  for (int i = 0; i < 4; ++i) simg.F64(i);
  for (int i = 0; i < 4; ++i) simg.F64(10 + i);
  simg.F64(1).F64(2).F64(0.5);
  EXPECT_EQ(StoreSerialize(sv), simg.bytes);
  CAcGeSpline2dVertex back;
  LoadSerialize(back, simg.bytes);
  EXPECT_EQ(back.m_doY[3], 13);
  EXPECT_EQ(back.m_vertex.m_doValue, 0.5);
}

TEST(CurveFiling, TruncatedBlocksAreArchiveErrors) {
  CAcGeLine2d line(CAcGePoint2d(0, 0), CAcGePoint2d(1, 1));
  auto bytes = StoreSerialize(line);
  bytes.resize(bytes.size() - 1);
  EXPECT_TRUE(LoadThrowsArchiveError<CAcGeLine2d>(bytes));
  CAcGeArc2d arc;
  auto arcBytes = StoreSerialize(arc);
  arcBytes.resize(40);
  EXPECT_TRUE(LoadThrowsArchiveError<CAcGeArc2d>(arcBytes));
}

TEST(PathFiling, ObjectFormatBytes) {
  CAcGePath2d path;
  path.AddCurve(new CAcGeLine2d(CAcGePoint2d(0, 0), CAcGePoint2d(10, 0)));
  path.AddCurve(new CAcGeLine2d(CAcGePoint2d(10, 0), CAcGePoint2d(10, 5)));
  path.SetSide(1);
  path.SetOffset(0.15);
  path.SetClosed(1);
  ByteImage img;
  img.NewClass("CAcGePath2d");
  img.Box(0, -0.001, 10.001, 5);  // the first line's box extended by the second's
  img.I32(1).F64(0.15).I32(1).I32(0).Zeros(44);
  img.I32(2);
  img.NewClass("CAcGeLine2d").Box(0, -0.001, 10, 0.001).Point(0, 0).Point(10, 0).Zeros(8);
  // Map indexes: path class 1, path 2, line class 3, first line 4: the second line refers to class 3.
  img.U16(0x8003).Box(9.999, 0, 10.001, 5).Point(10, 0).Point(10, 5).Zeros(8);
  EXPECT_EQ(StoreObject(&path), img.bytes);
}

TEST(PathFiling, RoundTripThroughTheArchive) {
  CAcGePath2d path;
  path.AddCurve(new CAcGeLine2d(CAcGePoint2d(0, 0), CAcGePoint2d(10, 0)));
  path.AddCurve(new CAcGeArc2d(CAcGePoint2d(10, 5), 5, 1.5 * kAcGePi, 0.5 * kAcGePi, 0));
  auto* pParabola = new CAcGeParamParabola;
  pParabola->SetOrigin(CAcGePoint2d(10, 10));
  path.AddCurve(pParabola);
  path.AddCurve(new CAcGeLine2d(CAcGePoint2d(11, 11), CAcGePoint2d(0, 0)));
  path.SetSide(2);
  path.SetOffset(0.1);
  path.SetClosed(1);
  const auto bytes = StoreObject(&path);
  std::unique_ptr<CObject> pOb(LoadObject(bytes, RUNTIME_CLASS(CAcGeCurve2d)));
  ASSERT_NE(pOb, nullptr);
  ASSERT_TRUE(pOb->IsKindOf(RUNTIME_CLASS(CAcGePath2d)));
  CAcGePath2d* back = static_cast<CAcGePath2d*>(pOb.get());
  EXPECT_EQ(back->GetCount(), 4);
  EXPECT_EQ(back->GetSide(), 2);
  EXPECT_EQ(back->GetOffset(), 0.1);
  EXPECT_TRUE(back->IsClosed());
  EXPECT_TRUE(back->GetAt(1)->IsKindOf(RUNTIME_CLASS(CAcGeArc2d)));
  EXPECT_TRUE(back->GetAt(2)->IsKindOf(RUNTIME_CLASS(CAcGeParamParabola)));
  for (double t : {0.0, 0.5, 1.25, 2.5, 3.9}) {
    CAcGePoint2d p, q;
    ASSERT_TRUE(path.GetPointAtParam(t, p));
    ASSERT_TRUE(back->GetPointAtParam(t, q));
    EXPECT_PT_NEAR(q, p.x, p.y, 0);
  }
  EXPECT_EQ(StoreObject(back), bytes);
  // A path read over an old one replaces its members.
  CAcGePath2d reused;
  reused.AddCurve(new CAcGeLine2d(CAcGePoint2d(5, 5), CAcGePoint2d(6, 6)));
  LoadSerialize(reused, StoreSerialize(path));
  EXPECT_EQ(reused.GetCount(), 4);
}

TEST(PathFiling, RecordsAndCorruptCounts) {
  // A path block with one record: the archive's count, then the 128 raw bytes.
  ByteImage img;
  img.Box(0, 0, 0, 0).I32(0).F64(0).I32(0).I32(1).Zeros(44).I32(0);
  img.U16(1);
  for (int i = 0; i < 128; ++i) img.bytes.push_back(static_cast<unsigned char>(i));
  CAcGePath2d path;
  LoadSerialize(path, img.bytes);
  EXPECT_EQ(path.GetRecordCount(), 1);
  EXPECT_EQ(StoreSerialize(path), img.bytes);
  // The copy takes no records.
  CAcGePath2d copy(path);
  EXPECT_EQ(copy.GetRecordCount(), 0);

  ByteImage negative;
  negative.Box(0, 0, 0, 0).I32(0).F64(0).I32(0).I32(0).Zeros(44).I32(-1);
  EXPECT_TRUE(LoadThrowsArchiveError<CAcGePath2d>(negative.bytes));
  ByteImage manyRecords;
  manyRecords.Box(0, 0, 0, 0).I32(0).F64(0).I32(0).I32(1).Zeros(44).I32(0).U16(0xFFFF).U32(0x7FFFFFFF).Zeros(128);
  EXPECT_TRUE(LoadThrowsArchiveError<CAcGePath2d>(manyRecords.bytes));
  ByteImage manyMembers;
  manyMembers.Box(0, 0, 0, 0).I32(0).F64(0).I32(0).I32(0).Zeros(44).I32(1000000);
  EXPECT_TRUE(LoadThrowsArchiveError<CAcGePath2d>(manyMembers.bytes));
}

TEST(PathFiling, MembersMustBeCurves) {
  // A member of a class that is not a curve is refused by the archive.
  CAcGeVertex2d vertex(1, 2, 3);
  ByteImage img;
  img.Box(0, 0, 0, 0).I32(0).F64(0).I32(0).I32(0).Zeros(44).I32(1);
  img.NewClass("CAcGeVertex2d").F64(1).F64(2).F64(3);
  EXPECT_TRUE(LoadThrowsArchiveError<CAcGePath2d>(img.bytes));
}

TEST(PathFiling, NestingIsBoundedAsDocumentsNest) {
  // A path holding a path of plain curves loads; one level deeper is an invalid file, whatever the
  // deepest path holds.
  const auto nested = [](int depth, bool innermostEmpty) {
    auto* inner = new CAcGePath2d;
    if (!innermostEmpty) inner->AddCurve(new CAcGeLine2d(CAcGePoint2d(0, 0), CAcGePoint2d(1, 0)));
    for (int i = 1; i < depth; ++i) {
      auto* outer = new CAcGePath2d;
      outer->AddCurve(inner);
      inner = outer;
    }
    std::unique_ptr<CAcGePath2d> top(inner);
    return StoreSerialize(*top);
  };
  struct Case {
    int depth;
    bool empty;
    bool loads;
  } cases[] = {{1, false, true}, {2, false, true}, {2, true, true}, {3, false, false}, {3, true, false}, {50, false, false}};
  for (const Case& c : cases) {
    const auto bytes = nested(c.depth, c.empty);
    if (c.loads) {
      CAcGePath2d back;
      LoadSerialize(back, bytes);
      EXPECT_EQ(StoreSerialize(back), bytes) << c.depth;
    } else {
      EXPECT_TRUE(LoadThrowsArchiveError<CAcGePath2d>(bytes)) << c.depth;
    }
  }
  // The bound holds across the two kinds of curve that own members: a gear's outline in a path
  // loads, in a path within a path it does not.
  const auto withGear = [](bool twice) {
    auto* gear = new CAcGeGear2d;
    gear->SetValidTeethNum(3);
    gear->BuildExternal();
    auto* path = new CAcGePath2d;
    path->AddCurve(gear);
    CAcGePath2d top;
    if (twice) top.AddCurve(path);
    else top.CopyFrom(*path);
    if (!twice) delete path;
    return StoreSerialize(top);
  };
  CAcGePath2d back;
  LoadSerialize(back, withGear(false));
  EXPECT_EQ(back.GetCount(), 1);
  EXPECT_TRUE(LoadThrowsArchiveError<CAcGePath2d>(withGear(true)));
}
