// Writes the corner table's excursions as host curves into a drawing a person can look at:
// one row per corner and side, the four wire-change leads with their holes, then the seven
// corner-clearing shapes; contour elements in white, excursions in colour.
// The drawing goes to the test's folder of files to look at, and the committed one
// (testdata/curvetools/excursions.kdw, shown by "cadhost testdata/curvetools/excursions.kdw --png
// out/excursions.png") is checked to hold the same curves; after a change of the drawing file,
// the written drawing replaces the committed one by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/mfc/ui/TestDriver.h"
#include "platform/win/testing/OwnFolder.h"
#include "plugin/curvetools/tests/CornerTable.h"

using namespace curvetest;

namespace {

using H = CCurveHelper;
// Pitch of the grid in drawing units, used for columns, for rows and for the labels' distance to
// the left. An excursion reaching further than this from its corner runs into the neighbouring
// cell.
constexpr double kCell = 30.0;

using Excursion = std::function<void(const CornerCase&, CGeEnt2d* in, CGeEnt2d* out, int side, H::EntList&)>;

AcGeVector3d V3(double a) { return AcGeVector3d(std::cos(a), std::sin(a), 0.0); }

// The call fills two lists, one for each direction of the lead. The second is appended to the
// first, so the caller has a single list to draw and the local one ends up empty.
void Lead(int type, const CornerCase& c, int side, H::EntList& list) {
  const AcGeVector3d t1 = V3(c.a1), t2 = V3(c.a2);
  H::EntList back;
  H::CreateWireChangePath_ByType(type, &c.p, &t1, &t2, 1.0, 0.5, 2.0, side, 0.8, 0.3, list, back);
  H::MoveList_Ent(back, list);
}

// The order here is the column order of the drawing, and FillDrawing colours by index: 0 to 3 are
// leads, 4 to 10 clearing shapes. A lead added here also needs the limit of 4 there changed. The
// leads work from the corner's point and angles and ignore the two elements. The chamfer ignores
// the side, so its two rows look alike.
const std::vector<Excursion>& Columns() {
  static const std::vector<Excursion> columns = {
      [](const CornerCase& c, CGeEnt2d*, CGeEnt2d*, int s, H::EntList& l) { Lead(1, c, s, l); },
      [](const CornerCase& c, CGeEnt2d*, CGeEnt2d*, int s, H::EntList& l) { Lead(2, c, s, l); },
      [](const CornerCase& c, CGeEnt2d*, CGeEnt2d*, int s, H::EntList& l) { Lead(3, c, s, l); },
      [](const CornerCase& c, CGeEnt2d*, CGeEnt2d*, int s, H::EntList& l) { Lead(4, c, s, l); },
      [](const CornerCase&, CGeEnt2d* i, CGeEnt2d* o, int s, H::EntList& l) { H::ClearAngle_Bisector(i, o, 3.0, s, l); },
      [](const CornerCase&, CGeEnt2d* i, CGeEnt2d* o, int s, H::EntList& l) { H::ClearAngle_OuterSpiral(i, o, 1.5, s, l); },
      [](const CornerCase&, CGeEnt2d* i, CGeEnt2d* o, int s, H::EntList& l) { H::ClearAngle_Extension(i, o, 3.0, s == 1, l); },
      [](const CornerCase&, CGeEnt2d* i, CGeEnt2d* o, int s, H::EntList& l) { H::ClearAngle_V(i, o, 2.0, 3.0, s, l); },
      [](const CornerCase&, CGeEnt2d* i, CGeEnt2d* o, int s, H::EntList& l) { H::ClearAngle_SemiCircle(i, o, 2.0, s, l); },
      [](const CornerCase&, CGeEnt2d* i, CGeEnt2d* o, int, H::EntList& l) { H::ClearAngle_Chamfer(i, o, 2.0, 2.0, l); },
      [](const CornerCase&, CGeEnt2d* i, CGeEnt2d* o, int s, H::EntList& l) { H::ClearAngle_Groove(i, o, 2.0, 3.0, s, l); },
  };
  return columns;
}

// Shifts the elements themselves, not copies, so a list passed twice would be shifted twice. The
// count grows only for elements that became host curves.
void AppendCurves(AcDbBlockTableRecord* space, H::EntList& elements, double dx, double dy, Adesk::UInt16 color,
                  int& count) {
  for (POSITION pos = elements.GetHeadPosition(); pos;) {
    CGeEnt2d* e = elements.GetNext(pos);
    e->Move(dx, dy);
    AcDbCurve* curve = nullptr;
    bool asDrawn = true;
    if (!H::Trans_EntToCurve_Single(curve, asDrawn, 0.0, e) || curve == nullptr) continue;
    curve->setColorIndex(color);
    // Once appended, the curve belongs to the database, so it is closed and not deleted.
    space->appendAcDbEntity(curve);
    curve->close();
    ++count;
  }
}

// Fills the drawing; returns the number of curves.
int FillDrawing(AcDbDatabase& db) {
  AcDbBlockTableRecord* space = nullptr;
  EXPECT_EQ(acdbOpenObject(space, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  int count = 0, row = 0;
  for (const CornerCase& c : Corners()) {
    for (int side : {1, -1}) {
      // Rows run downwards, two to a corner: the third corner with side -1 is row 5, at y = -150.
      const double y = -kCell * row++;
      AcDbText* label = new AcDbText();
      label->setPosition(AcGePoint3d(-kCell, y, 0));
      label->setHeight(2.0);
      label->setTextString((std::string(c.name) + (side == 1 ? " +1" : " -1")).c_str());
      space->appendAcDbEntity(label);
      label->close();
      for (size_t col = 0; col < Columns().size(); ++col) {
        ChainOwner contour, excursion;
        CGeEnt2d* in = Incoming(c);
        CGeEnt2d* out = Outgoing(c);
        // The shape has to be computed before anything is shifted, while the elements still meet
        // at the corner's own point. Contour and excursion then get the same offset and stay
        // together.
        Columns()[col](c, in, out, side, excursion.list);
        contour.list.AddTail(in);
        contour.list.AddTail(out);
        // Brings the corner point to the cell's origin: a corner at (5, 5) in column 3 and row 2
        // gets the offset (85, -65) and lands on (90, -60).
        const double dx = kCell * col - c.p.x, dy = y - c.p.y;
        AppendCurves(space, contour.list, dx, dy, 7, count);
        AppendCurves(space, excursion.list, dx, dy, static_cast<Adesk::UInt16>(col < 4 ? 3 : 1), count);
      }
    }
  }
  space->close();
  return count;
}

// Labels are not curves and are left out, as in the count from FillDrawing. A failed open gives
// -1, which can't equal a count of written curves.
int CurveCount(AcDbDatabase& db) {
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db.modelSpaceId(), AcDb::kForRead) != Acad::eOk) return -1;
  int n = 0;
  for (const AcDbObjectId& id : space->kesEntities()) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) continue;
    if (ent->isKindOf(AcDbCurve::desc())) ++n;
    ent->close();
  }
  space->close();
  return n;
}

TEST(ExcursionsDrawing, CornerTableShapesAsHostCurves) {
  kes::ui::TestDriver driver;
  const std::filesystem::path committed = std::filesystem::path(KES_SOURCE_DIR) / "testdata/curvetools/excursions.kdw";
  const std::filesystem::path file = kes_testing::TestFilesFolder() / "excursions.kdw";
  int written = 0;
  {
    // The inner scope ends the database before the files are read back. It is the working database
    // while entities are made, and is unset first so that the host keeps no pointer to a destroyed
    // object.
    AcDbDatabase db;
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    written = FillDrawing(db);
    ASSERT_EQ(db.saveAs(file.string().c_str()), Acad::eOk);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  }
  // Without this, two empty drawings would agree with each other.
  EXPECT_GT(written, 0);
  for (const auto& path : {file, committed}) {
    SCOPED_TRACE(path.string());
    // readDwgFile needs a database built without the default drawing, hence the false.
    AcDbDatabase back(false, true);
    ASSERT_EQ(back.readDwgFile(path.string().c_str()), Acad::eOk);
    EXPECT_EQ(CurveCount(back), written);
  }
}

}  // namespace
