// The generator's list routines: clones from a position, whole-chain offsets that keep short
// elements whatever the settings file says, and the release of owned items.
#include <filesystem>
#include <fstream>

#include "plugin/core/LangStrings.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/path/AcDbTrack4Axis.h"
#include "plugin/trackgen/EntListUtils.h"
#include "plugin/trackgen/tests/TrackGenTestUtil.h"

namespace {

using trackgen::EndPt;
using trackgen::StartPt;

CGeEnt2d* Line(double x1, double y1, double x2, double y2, int id) {
  CGeEnt2d* e = CCurveHelper::NewLine2d(AcGePoint2d(x1, y1), AcGePoint2d(x2, y2));
  e->m_nID = id;
  return e;
}

std::vector<int> Ids(const CGeEnt2dList& l) {
  std::vector<int> v;
  for (POSITION p = l.GetHeadPosition(); p;) v.push_back(l.GetNext(p)->m_nID);
  return v;
}

TEST(EntListUtils, ClonesFromAPosition) {
  CGeEnt2dList src;
  src.AddTail(static_cast<CGeEnt2d*>(nullptr));
  for (int k = 1; k <= 4; ++k) src.AddTail(Line(k, 0, k + 1, 0, k));
  struct Case {
    int n;
    bool advance;
    std::vector<int> ids;
    int restAt;  // id at the position afterwards; 0 for the null head, -1 for the end
  };
  const Case cases[] = {{2, true, {1, 2}, 3}, {2, false, {1, 2}, 0}, {9, true, {1, 2, 3, 4}, -1}, {0, true, {}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    CGeEnt2dList dest;
    POSITION pos = src.GetHeadPosition();
    CloneEntList_Head(nullptr, pos, c.n, c.advance, src, dest);
    EXPECT_EQ(Ids(dest), c.ids);
    if (c.restAt < 0) {
      EXPECT_EQ(pos, nullptr);
    } else {
      ASSERT_NE(pos, nullptr);
      CGeEnt2d* at = src.GetAt(pos);
      EXPECT_EQ(at ? at->m_nID : 0, c.restAt);
    }
    // Clones, not the source's own elements.
    for (POSITION p = dest.GetHeadPosition(); p;) {
      CGeEnt2d* e = dest.GetNext(p);
      for (POSITION q = src.GetHeadPosition(); q;) EXPECT_NE(src.GetNext(q), e);
    }
    FreeList_Ent(dest);
  }
  POSITION none = nullptr;
  CGeEnt2dList dest;
  CloneEntList_Head(nullptr, none, 3, true, src, dest);
  EXPECT_TRUE(dest.IsEmpty());
  // A whole-list clone skips the null entry; from an empty list nothing changes.
  CloneEntList(src, dest);
  EXPECT_EQ(Ids(dest), (std::vector<int>{1, 2, 3, 4}));
  CGeEnt2dList empty;
  CloneEntList(empty, dest);
  EXPECT_EQ(dest.GetCount(), 4);
  FreeList_Ent(dest);
  FreeList_Ent(src);
  EXPECT_TRUE(src.IsEmpty());

  CDoublePtrList values, copies;
  values.AddTail(static_cast<double*>(nullptr));
  for (double v : {1.5, 2.5, 3.5}) values.AddTail(new double(v));
  POSITION at = values.GetHeadPosition();
  CopyDoubleList_Head(nullptr, at, 2, true, values, copies);
  ASSERT_EQ(copies.GetCount(), 2);
  EXPECT_EQ(*copies.GetHead(), 1.5);
  EXPECT_EQ(*copies.GetTail(), 2.5);
  EXPECT_NE(copies.GetHead(), values.GetAt(values.FindIndex(1)));
  EXPECT_EQ(*values.GetAt(at), 3.5);
  FreeList_Double(copies);
  FreeList_Double(values);
  EXPECT_TRUE(values.IsEmpty());
}

TEST(EntListUtils, FreeRoutinesSkipNullsAndEmptyTheLists) {
  CList<AcGePoint3d*, AcGePoint3d*> p3;
  p3.AddTail(new AcGePoint3d(1, 2, 3));
  p3.AddTail(static_cast<AcGePoint3d*>(nullptr));
  FreeList_Point3d(p3);
  CList<AcGePoint2d*, AcGePoint2d*> p2;
  p2.AddTail(new AcGePoint2d(1, 2));
  FreeList_Point2d(p2);
  CList<bool*, bool*> flags;
  flags.AddTail(new bool(true));
  flags.AddTail(static_cast<bool*>(nullptr));
  FreeList_Bool(flags);
  CList<AcDbCurve*, AcDbCurve*> curves;
  curves.AddTail(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  FreeList_Curve(curves);
  CList<CAcDbTrack4AxisNode*, CAcDbTrack4AxisNode*> nodes;
  nodes.AddTail(new CAcDbTrack4AxisNode());
  FreeList_Track4AxisNode(nodes);
  EXPECT_TRUE(p3.IsEmpty() && p2.IsEmpty() && flags.IsEmpty() && curves.IsEmpty() && nodes.IsEmpty());
}

// A step 0.005 high in a 20 mm run: the offset keeps it although the settings file would delete
// every element under 0.5 mm; the clean-up form keeps the ids of the source, in order.
TEST(EntListUtils, OffsetKeepsShortElementsWhateverTheSettings) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("kes_entlist_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  CString saved = g_pLangStrings->m_strArxPath;
  g_pLangStrings->m_strArxPath = dir.string().c_str();
  {
    std::ofstream f(dir / "VoskArx.INI", std::ios::trunc);
    f << "[DefaultOffsetSettings]\r\nm_doThreshold_Delete=0.5\r\nm_bCrossCheck=0\r\n";
  }
  for (int mode = 0; mode < 2; ++mode) {
    SCOPED_TRACE(mode);
    CGeEnt2dList chain;
    chain.AddTail(Line(0, 0, 10, 0, 10000));
    chain.AddTail(Line(10, 0, 10, 0.005, 10100));
    chain.AddTail(Line(10, 0.005, 20, 0.005, 10200));
    if (mode == 0) OffsetEntList(chain, 0.1, -1);
    else OffsetEntList_Ex(chain, 0.1, -1);
    std::vector<int> ids = Ids(chain);
    EXPECT_NE(std::find(ids.begin(), ids.end(), 10100), ids.end());
    if (mode == 1) {
      EXPECT_EQ(ids, (std::vector<int>{10000, 10100, 10200}));
    }
    // The ends moved 0.1 to the left of the run.
    EXPECT_LT(StartPt(chain.GetHead()).distanceTo(AcGePoint2d(0, 0.1)), 1e-9);
    EXPECT_LT(EndPt(chain.GetTail()).distanceTo(AcGePoint2d(20, 0.105)), 1e-9);
    FreeList_Ent(chain);
  }
  fs::remove_all(dir);
  g_pLangStrings->m_strArxPath = saved;
}

}  // namespace
