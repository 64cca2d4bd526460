// The 2-axis path entity: filed with the drawing (rapid-link flags back at 1, bad images fail
// cleanly), its DXF records, the 3-pixel hit test, the GL vertices and its picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcGeCircle2d.h"
#include "standalone/model/AcGeMath.h"
#include "standalone/model/AcGeParamCurves.h"
#include "standalone/model/NcDrawingPng.h"
#include "standalone/model/NcViewport.h"
#include "standalone/model/tests/DocumentTestUtil.h"
#include "standalone/model/tests/PictureTestUtil.h"
#include "standalone/path/NcPathClasses.h"
#include "standalone/path/tests/PathTestUtil.h"

namespace {

std::string DxfOf(CAcDbEntity& e) {
  const std::string path = ::testing::TempDir() + "path_entity.dxf";
  {
    CStdioFile f;
    EXPECT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
    e.WriteDxf(&f);
    f.Close();
  }
  const std::string out = ReadFileBytes(path);
  std::remove(path.c_str());
  return out;
}

// The (code, value) pairs of DXF text.
std::vector<std::pair<std::string, std::string>> DxfPairs(const std::string& text) {
  std::vector<std::string> lines;
  EXPECT_TRUE(SplitCrLf(text, lines));
  std::vector<std::pair<std::string, std::string>> out;
  for (size_t i = 0; i + 1 < lines.size(); i += 2) out.emplace_back(lines[i], lines[i + 1]);
  return out;
}

// Appends a curve moved so that it starts where the contour ends.
void AppendMoved(CAcGePath2d& c, CAcGeCurve2d* curve) {
  CAcGePoint2d end, start;
  ASSERT_TRUE(c.GetEndPoint(end) && curve->GetStartPoint(start));
  curve->TranslateBy(end - start);
  ASSERT_GE(c.AddCurve(curve), 0);
}

// Lead line, arc, an ellipse, a circle: every kind the DXF records treat apart.
std::unique_ptr<CAcDbPath> MixedPath() {
  auto path = MakePath(0, 0, {{10, 0}, {20, 0, true, 15, 0, 0}}, false, 2, 4.0);
  auto* ellipse = new CAcGeParamEllipse;
  ellipse->m_doA = 4;
  ellipse->m_doB = 2;
  AppendMoved(*path->GetGePath(), ellipse);
  AppendMoved(*path->GetGePath(), new CAcGeCircle2d(CAcGePoint2d(0, 0), 2.5));
  return path;
}

}  // namespace

TEST(PathEntity, FiledWithTheDrawingRapidLinkFlagsBackAtOne) {
  CAcDbDatabase db;
  FillEveryKind(db);
  std::vector<CAcDbPath*> mine;
  for (auto make : {+[] { return MixedPath(); }, +[] { return MakeSquare(3, 4, 5); }}) {
    CAcDbPath* p = make().release();
    p->m_nId = db.NewId();
    p->m_bRapidLink = 0;
    p->SetLayerName("Paths");
    db.Add(p);
    mine.push_back(p);
  }
  const auto bytes = SaveBody(db);
  CAcDbDatabase back;
  LoadBody(back, bytes);
  ASSERT_EQ(back.GetCount(), db.GetCount());
  std::vector<CAcDbPath*> loaded;
  const CAcDbEntityList& list = back.GetEntityList();
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    CObject* ob = list.GetNext(pos);
    if (ob->IsKindOf(RUNTIME_CLASS(CAcDbPath))) loaded.push_back(static_cast<CAcDbPath*>(ob));
  }
  ASSERT_EQ(loaded.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    CAcGePath2d &a = *mine[i]->GetGePath(), &b = *loaded[i]->GetGePath();
    EXPECT_EQ(loaded[i]->m_bRapidLink, 1);
    EXPECT_EQ(loaded[i]->m_nId, mine[i]->m_nId);
    EXPECT_STREQ(loaded[i]->m_szLayer, "Paths");
    EXPECT_EQ(b.GetCount(), a.GetCount());
    EXPECT_EQ(b.GetSide(), a.GetSide());
    EXPECT_EQ(b.GetOffset(), a.GetOffset());
    EXPECT_EQ(b.IsClosed(), a.IsClosed());
    double la = 0, lb = 0;
    a.GetLength(la);
    b.GetLength(lb);
    EXPECT_NEAR(la, lb, 1e-9);
    EXPECT_TRUE(AcDbIsPath(loaded[i]));
  }
  // The same bytes again: nothing is recomputed on the way.
  EXPECT_EQ(SaveBody(back), bytes);
  // A clone is a deep copy with the flag.
  std::unique_ptr<CAcDbEntity> clone(mine[0]->Clone());
  auto* pc = static_cast<CAcDbPath*>(clone.get());
  EXPECT_EQ(pc->m_bRapidLink, 0);
  EXPECT_NE(pc->GetGePath()->GetAt(0), mine[0]->GetGePath()->GetAt(0));
  EXPECT_EQ(pc->GetGePath()->GetCount(), 4);
  EXPECT_EQ(pc->GetGeCurve(), pc->GetGePath());
  int n = 0;
  EXPECT_EQ(NcPathFiledClasses(n)[0], RUNTIME_CLASS(CAcDbPath));
  EXPECT_EQ(n, 4);
  EXPECT_STREQ(NcPathFiledClasses(n)[1]->m_lpszClassName, "CAcDbPathNTimes");
  EXPECT_STREQ(NcPathFiledClasses(n)[2]->m_lpszClassName, "CAcDbPath4AxisEx");
  EXPECT_STREQ(NcPathFiledClasses(n)[3]->m_lpszClassName, "CAcDbPathConic");
}

TEST(PathEntity, BadImagesFailCleanly) {
  CAcDbDatabase db;
  CAcDbPath* p = MixedPath().release();
  p->m_nId = db.NewId();
  db.Add(p);
  const auto bytes = SaveBody(db);
  auto loadFails = [](const std::vector<unsigned char>& image) {
    CAcDbDatabase back;
    try {
      LoadBody(back, image);
    } catch (CArchiveException* e) {
      e->Delete();
      return true;
    }
    return false;
  };
  // Every cut of the image is an archive error, never a crash or a half path taken as whole.
  for (size_t n = 0; n < bytes.size(); n += 7) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(loadFails(std::vector<unsigned char>(bytes.begin(), bytes.begin() + n)));
  }
  // Counts that the data does not hold: the member count and the record count of the contour.
  // The contour block follows the entity header and the curve box; find it by the member count 4.
  size_t at = 0;
  for (size_t i = 0; i + 4 <= bytes.size(); ++i) {
    int32_t v;
    std::memcpy(&v, bytes.data() + i, 4);
    if (v == 4 && i >= 64) {
      int32_t side;
      std::memcpy(&side, bytes.data() + i - 64, 4);
      if (side == 2) {
        at = i;
        break;
      }
    }
  }
  ASSERT_NE(at, 0u);
  for (int32_t bad : {-1, 5, 0x7fffffff}) {
    SCOPED_TRACE(bad);
    auto image = bytes;
    std::memcpy(image.data() + at, &bad, 4);
    EXPECT_TRUE(loadFails(image));
  }
  for (int32_t records : {1, 0x7fffffff}) {
    SCOPED_TRACE(records);
    auto image = bytes;
    std::memcpy(image.data() + at - 64 + 16, &records, 4);
    EXPECT_TRUE(loadFails(image));
  }
}

TEST(PathEntity, DxfRecordsOfItsMembers) {
  // Two lines and an arc: two LINE and one ARC, all on the path layer, chained end to start.
  auto path = MakePath(0, 0, {{10, 0}, {20, 0, true, 15, 0, 0}, {20, 5}}, false);
  const auto pairs = DxfPairs(DxfOf(*path));
  int lines = 0, arcs = 0, layers = 0;
  for (const auto& [code, value] : pairs) {
    lines += code == "  0" && value == "LINE";
    arcs += code == "  0" && value == "ARC";
    if (code == "8") {
      ++layers;
      EXPECT_EQ(value, "Brennic_Path");
    }
  }
  EXPECT_EQ(lines, 2);
  EXPECT_EQ(arcs, 1);
  EXPECT_EQ(layers, 3);
  // The arc's record: centre, radius and angles put its ends on the two lines' ends.
  std::map<std::string, double> arc;
  bool inArc = false;
  for (const auto& [code, value] : pairs) {
    if (code == "  0") inArc = value == "ARC";
    else if (inArc) arc[code] = std::atof(value.c_str());
  }
  const double r = arc["40"];
  const CAcGePoint2d c(arc["10"], arc["20"]);
  const CAcGePoint2d a0 = c + CAcGeVector2d(r * std::cos(arc["50"] * kAcGePi / 180), r * std::sin(arc["50"] * kAcGePi / 180));
  const CAcGePoint2d a1 = c + CAcGeVector2d(r * std::cos(arc["51"] * kAcGePi / 180), r * std::sin(arc["51"] * kAcGePi / 180));
  EXPECT_LT(std::min(a0.DistanceTo(CAcGePoint2d(10, 0)), a1.DistanceTo(CAcGePoint2d(10, 0))), 1e-5);
  EXPECT_LT(std::min(a0.DistanceTo(CAcGePoint2d(20, 0)), a1.DistanceTo(CAcGePoint2d(20, 0))), 1e-5);

  struct Case {
    const char* name;
    std::function<std::unique_ptr<CAcDbPath>()> make;
    std::string dxf;
  } cases[] = {
      {"an empty contour writes nothing", [] { return std::make_unique<CAcDbPath>(); }, ""},
      {"a clockwise arc: end angle first",
       [] { return MakePath(10, 0, {{0, 10, true, 0, 0, 1}}, false); },
       "  0\r\nARC\r\n8\r\nBrennic_Path\r\n10\r\n0.000000\r\n20\r\n0.000000\r\n30\r\n0.000000\r\n"
       "40\r\n10.000000\r\n50\r\n90.000000\r\n51\r\n0.000000\r\n"},
      {"a line",
       [] { return MakePath(1, 2, {{3.5, -4}}, false); },
       "  0\r\nLINE\r\n8\r\nBrennic_Path\r\n10\r\n1.000000\r\n20\r\n2.000000\r\n30\r\n0.000000\r\n"
       "11\r\n3.500000\r\n21\r\n-4.000000\r\n31\r\n0.000000\r\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto p = k.make();
    EXPECT_EQ(DxfOf(*p), k.dxf);
  }
  // Parametric members write nothing, a circle member its CIRCLE.
  const auto mixed = DxfPairs(DxfOf(*MixedPath()));
  std::vector<std::string> kinds;
  for (const auto& [code, value] : mixed)
    if (code == "  0") kinds.push_back(value);
  EXPECT_EQ(kinds, (std::vector<std::string>{"LINE", "ARC", "CIRCLE"}));
}

TEST(PathEntity, HitWithinThreePixels) {
  // Scale 10: one pixel is 0.1 world units.
  CAcDbDatabase db;
  CNcViewport vp;
  db.SetViewport(&vp);
  auto path = MakePath(0, 0, {{10, 0}, {10, 10}}, false);
  struct Case {
    double x, y;
    bool hit;
  } cases[] = {
      {5, 0, true},       {5, 0.3, true},  {5, 0.39, true},  // truncated to 3 pixels
      {5, 0.41, false},   {5, -2, false},  {10.2, 5, true},   {0, 0.25, true},
      {-0.29, 0, true},   {10, 10.3, true}, {10, 10.45, false}, {30, 30, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(path->IsPointOnInView(CAcGePoint2d(c.x, c.y), vp), c.hit ? 1 : 0);
    // Through the drawing's viewport, as the picking does.
    EXPECT_EQ(path->IsPointOn(CAcGePoint2d(c.x, c.y)), c.hit ? 1 : 0);
  }
  vp.SetScale(1.0);  // now a pixel is one unit
  EXPECT_EQ(path->IsPointOnInView(CAcGePoint2d(5, 3.5), vp), 1);
  CAcDbPath empty;
  EXPECT_EQ(empty.IsPointOnInView(CAcGePoint2d(0, 0), vp), 0);
}

TEST(PathEntity, GLVerticesFollowTheContourFromItsStart) {
  auto square = MakeSquare(2, 3, 4);
  std::vector<NcGLVertex> v;
  square->DrawGL(1.5, v);
  // Closed: the end first, then the start and each corner, relative to the start.
  const double expect[][2] = {{0, 0}, {0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}};
  ASSERT_EQ(v.size(), std::size(expect));
  for (size_t i = 0; i < v.size(); ++i) {
    EXPECT_NEAR(v[i].x, expect[i][0], 1e-12);
    EXPECT_NEAR(v[i].y, expect[i][1], 1e-12);
    EXPECT_EQ(v[i].z, 1.5);
  }
  // An arc gives 21 points on its circle, from its start to its end.
  auto arc = MakePath(10, 0, {{-10, 0, true, 0, 0, 0}}, false);
  v.clear();
  arc->DrawGL(0.0, v);
  ASSERT_EQ(v.size(), 22u);
  for (size_t i = 1; i < v.size(); ++i) EXPECT_NEAR(std::hypot(v[i].x + 10, v[i].y), 10.0, 1e-9);
  EXPECT_NEAR(v.back().x, -20.0, 1e-9);
  EXPECT_NEAR(v[11].y, 10.0, 1e-9);  // the middle sample at the top
  CAcDbPath empty;
  v.clear();
  empty.DrawGL(0.0, v);
  EXPECT_TRUE(v.empty());
}

// A 200 x 100 picture at scale 10, origin in the middle: world (x, y) is pixel (100 + 10x, 50 - 10y).
TEST(PathEntity, PictureShowsMarksArrowsAndTheMembersItDraws) {
  CAcDbDatabase db;
  CNcViewport vp;
  auto add = [&](CAcDbEntity* e) {
    e->m_nId = db.NewId();
    db.Add(e);
  };
  // A lead line, then a line along y = -2 with the compensation on the left.
  add(MakePath(-8, 2, {{-8, -2}, {6, -2}}, false, 1, 0.1).release());
  // A lone circle member: written to DXF, never drawn.
  auto* ring = new CAcDbPath;
  ASSERT_GE(ring->GetGePath()->AddCurve(new CAcGeCircle2d(CAcGePoint2d(5, 3), 1.5)), 0);
  add(ring);
  const std::string png = ::testing::TempDir() + "path_picture.png";
  ASSERT_TRUE(NcRenderDrawingToPng(db, vp, 200, 100, png.c_str()));
  Picture pic(png);
  ASSERT_TRUE(pic.Ok());
  EXPECT_EQ(pic.At(20, 40), RGB(255, 0, 0));    // the lead line (x -8, y 1), red
  EXPECT_EQ(pic.At(140, 70), RGB(0, 0, 255));   // the second member (x 4, y -2), blue
  EXPECT_EQ(pic.At(160, 70), RGB(255, 0, 0));   // the open end's filled marker (x 6, y -2)
  // The circle member leaves its place black: its top and bottom (its marks sit at its start and
  // its arrow at its middle, on the left).
  for (int x = 147; x <= 153; ++x)
    for (int y : {4, 5, 6, 34, 35, 36}) EXPECT_EQ(pic.At(x, y), RGB(0, 0, 0)) << x << "," << y;
  // Yellow arrow near the middle of the second member, green compensation arrow near the start.
  auto anyOf = [&](COLORREF colour, int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (pic.At(x, y) == colour) return true;
    return false;
  };
  EXPECT_TRUE(anyOf(RGB(255, 255, 0), 80, 60, 120, 80));
  EXPECT_TRUE(anyOf(RGB(0, 255, 0), 5, 15, 45, 50));
  std::remove(png.c_str());
}
