// The commands that rebuild a taper path's passes hold them to the drawn contour as a new path's
// are, and take the decision a new path of the same parameters gets: on the 40 x 30 plate whose
// top edge holds a slot 8 deep (left wall x 20), cut outside at 0.1 with a negative taper of 3
// degrees 1.5 high (the slot narrows by 0.157 towards the upper face), a slot the wire cannot
// enter at some height is gone across at both faces and named with its width where it is
// narrowest, also where the angle 6 or the height 3 closes it at the upper face (the new path made
// so at once, or the path edited to it); an edit that leaves room is kept the same way. Kept paths
// are counted a success and their passes held to the part by the project's check and by the
// taper oracle of its own. The batch edit's compensation, larger or smaller, leaves the engine
// room to go across the slot or into it: kept, also at a compensation of exactly half the slot's
// width, where the lower face's offset loses the slot's floor and the faces' passes must stay
// paired past it. A hole of two squares joined by a neck 0.45 wide, cut inside with the part
// growing into it upwards, cannot be cut where the angle 6 or the height 3 closes the neck to the
// wire at the upper face, nor at a compensation of 0.25: refused with the place, as a new path or
// as an edit, the path keeping what it had and the usage log counting a failure. A variable taper drawn at mid-height whose
// slot wall is given 3 degrees leans that wall about the drawn level and leaves the slot open to
// the wire: kept, its passes held to the part worked out at every height from the records. A
// variable taper's faces are held to the part at each face as well: the hole's neck closed at the
// upper face by one wall's larger angle is refused with the place, and a rounded rectangle whose
// steeper edges leave an arc between them no room at a face is cut there as a corner between the
// edges, each as the oracle of its own has it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "platform/cad/ed/HostWindows.h"
#include "plugin/commands/create/CmdCreatePath4AxisNew.h"
#include "plugin/commands/edit/CmdEditPathWhole.h"
#include "plugin/commands/edit/CmdEditTaperPath.h"
#include "plugin/commands/edit/CmdVariableTaper.h"
#include "plugin/commands/edit/DlgCmdEditOffsetNode.h"
#include "common/path/testing/SlotPlate.h"
#include "common/path/testing/TaperEdge.h"
#include "plugin/commands/edit/tests/TaperEditFixture.h"
#include "plugin/geometry/offset/OffsetNode.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/path/AcDbTrack4Axis.h"
#include "plugin/taper/tests/TaperOraclePasses.h"
#include "plugin/taper/tests/TaperPathFixture.h"
#include "plugin/taper/tests/ConeAndPlaneCorner.h"
#include "plugin/taper/tests/RoundedRectanglePart.h"
#include "plugin/trackgen/TaperPassClearance.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
const AcGePoint2d kThreading(10, -1.6);

// The taper kind whose part grows towards the wire from the lower face to the upper: negative
// for a part cut outside, positive for a hole cut inside.
INT GrowingKind(bool inner) { return inner ? kTaperPositive : kTaperNegative; }

// A figure counter-clockwise as a path of a taper of 3 degrees 1.5 high drawn at the lower face
// whose part grows towards the wire upwards, compensation 0.1 on the wire's side (outside, or
// inside for an inner hole), threaded at the point given.
CAcDbPath4AxisNew* FigurePath(const std::vector<kes::reach::Pt>& v, bool inner, const AcGePoint2d& threading) {
  CAcDbPath4AxisNew* p = taperfix::NewPath(GrowingKind(inner));
  p->m_GY_nOffsetType = inner ? 1 : 2;
  p->m_GY_bIsNeiKong = inner;
  p->m_GY_doOffset = 0.1;
  p->m_zd_doh = 1.5;
  p->m_zd_doAngle = 3;
  taperfix::Curves c;
  for (size_t i = 0; i < v.size(); ++i)
    c.Line({v[i].x, v[i].y}, {v[(i + 1) % v.size()].x, v[(i + 1) % v.size()].y});
  CCurveHelper::MoveList_Curve(c.curves, p->m_listCurve);
  CCurveHelper::MoveList_Bool(c.flags, p->m_listCurveDir);
  p->m_ptStartLower = p->m_ptStartUpper = p->m_ptEndLower = p->m_ptEndUpper = threading;
  return p;
}

// The slot plate counter-clockwise with a slot of width w, cut outside, threaded at (10, -1.6)
// below the plate.
CAcDbPath4AxisNew* SlotPlatePath(double w) {
  return FigurePath(kes::reach::SlotPlate({{20, w, 8}}), false, kThreading);
}

// A hole of two 4 x 4 squares 1 apart joined by a neck w wide about y 2, counter-clockwise from
// (0, 0): the scrap the wire runs in is narrowest at the neck.
std::vector<kes::reach::Pt> NeckedHole(double w) {
  const double lo = 2 - w / 2, hi = 2 + w / 2;
  return {{0, 0}, {4, 0}, {4, lo}, {5, lo}, {5, 0}, {9, 0}, {9, 4}, {5, 4}, {5, hi}, {4, hi}, {4, 4}, {0, 4}};
}
const AcGePoint2d kHoleThreading(2, 2);

// A figure as a variable taper of FigurePath's, every element's record upright (0 degrees, left):
// drawn at mid-height (0.75 above the lower face), or at the lower face.
CAcDbPath4AxisNew* VariableFigurePath(const std::vector<kes::reach::Pt>& v, bool inner, const AcGePoint2d& threading,
                                      bool midHeight) {
  CAcDbPath4AxisNew* p = FigurePath(v, inner, threading);
  p->m_nTaperType = kTaperVariable;
  p->m_nBaseLevelType = midHeight ? 2 : 0;
  p->m_doBaseLevel_ToBottom = midHeight ? 0.75 : 0.0;
  taperfix::AddOffsetNodes(p, 0.0);
  return p;
}

// The slot plate as a variable taper drawn at mid-height.
CAcDbPath4AxisNew* VariableSlotPlatePath(double w) {
  return VariableFigurePath(kes::reach::SlotPlate({{20, w, 8}}), false, kThreading, true);
}

// The passes as the oracle takes them.
kes::reach::TaperPath OraclePasses(const CAcDbPath4AxisNew& p, const AcGePoint2d& threading = kThreading) {
  return taperfix::OraclePasses(p, threading);
}

struct Faces {
  double angle, height, offset;
  std::vector<AcGePoint3d> lower, upper;
};

Faces FacesOf(const CAcDbPath4AxisNew& p) {
  Faces f{p.m_zd_doAngle, p.m_zd_doh, p.m_GY_doOffset, {}, {}};
  for (POSITION t = p.m_listTrack.GetHeadPosition(); t;) {
    const CAcDbTrack4Axis* track = p.m_listTrack.GetNext(t);
    for (POSITION q = track->m_listTrackPoint.GetHeadPosition(); q;) {
      const CAcDbTrack4AxisNode* n = track->m_listTrackPoint.GetNext(q);
      f.lower.push_back(n->m_ptLower);
      f.upper.push_back(n->m_ptUpper);
    }
  }
  return f;
}

// The same parameters and passes, node for node.
bool Same(const Faces& a, const Faces& b) {
  if (a.angle != b.angle || a.height != b.height || a.offset != b.offset || a.lower.size() != b.lower.size())
    return false;
  for (size_t k = 0; k < a.lower.size(); ++k)
    if (a.lower[k].distanceTo(b.lower[k]) > 1e-12 || a.upper[k].distanceTo(b.upper[k]) > 1e-12) return false;
  return true;
}

// The walls of a figure of lines at a height share s of a variable taper whose contour is drawn
// at the share `drawnAt`: each wall i is the drawn one moved by (s - drawnAt) x height x lean i
// (the tangent of its angle), to the left of the contour's direction for a positive lean, to the
// right for a negative one; the corners are where the moved walls meet (the part's walls are
// planes).
kes::reach::Contour LeanedFigure(const std::vector<kes::reach::Pt>& v, const std::vector<double>& lean, double s,
                                 double drawnAt, double h) {
  const size_t n = v.size();
  auto moved = [&](size_t i, kes::reach::Pt& a, kes::reach::Pt& b) {
    const kes::reach::Pt p = v[i], q = v[(i + 1) % n];
    const double len = std::hypot(q.x - p.x, q.y - p.y);
    const double d = (s - drawnAt) * h * lean[i];
    const double nx = -(q.y - p.y) / len * d, ny = (q.x - p.x) / len * d;  // left of the direction
    a = {p.x + nx, p.y + ny};
    b = {q.x + nx, q.y + ny};
  };
  kes::reach::Contour c;
  for (size_t i = 0; i < n; ++i) {
    kes::reach::Pt a0, a1, b0, b1;
    moved((i + n - 1) % n, a0, a1);
    moved(i, b0, b1);
    const double ux = a1.x - a0.x, uy = a1.y - a0.y, vx = b1.x - b0.x, vy = b1.y - b0.y;
    const double den = ux * vy - uy * vx;
    const double t = ((b0.x - a0.x) * vy - (b0.y - a0.y) * vx) / den;
    c.v.push_back({a0.x + ux * t, a0.y + uy * t, 0});
  }
  return c;
}

// The slot plate's walls so.
kes::reach::Contour LeanedSlotPlate(double w, const std::vector<double>& lean, double s, double drawnAt, double h) {
  return LeanedFigure(kes::reach::SlotPlate({{20, w, 8}}), lean, s, drawnAt, h);
}

class TaperEditClearance : public TaperEditFixture {
 protected:
  void SetUp() override {
    TaperEditFixture::SetUp();
    savedMid = g_pGlobalParam->m_bTaperVersion_Mid;
    g_pGlobalParam->m_bTaperVersion_Mid = false;
  }
  void TearDown() override {
    g_pGlobalParam->m_bTaperVersion_Mid = savedMid;
    TaperEditFixture::TearDown();
  }
  bool savedMid = false;
};

// The first newer taper path of the drawing; a null id when there is none.
AcDbObjectId FirstTaperId() {
  AcDbBlockTableRecord* ms = nullptr;
  AcDbObjectId found;
  if (acdbOpenObject(ms, acdbHostApplicationServices()->workingDatabase()->modelSpaceId(), AcDb::kForRead) !=
      Acad::eOk)
    return found;
  for (const auto& id : ms->kesEntities()) {
    AcDbObject* obj = nullptr;
    if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk) continue;
    const bool taper = obj->isA() == CAcDbPath4AxisNew::desc();
    obj->close();
    if (taper) {
      found = id;
      break;
    }
  }
  ms->close();
  return found;
}

TEST_F(TaperEditClearance, AnEditIsKeptOrRefusedAsANewPathOfItsParametersIs) {
  enum Command { kCreate, kTaperParams, kWholeBatch, kVariable };
  struct Row {
    const char* name;
    Command command;
    bool hole;     // the necked hole cut inside, else the slot plate cut outside
    double w;      // the slot's width, or the hole's neck's
    int field;     // the dialog's field edited: 223 the angle, 219 the height, 216 the compensation;
                   // the variable taper's record of the slot's left wall (its angle)
    const char* value;
    bool refused;
    double named;  // the width the slot is named with as gone across; negative when it is entered
  };
  const Row rows[] = {
      // A slot that the wire cannot enter at the upper face is gone across at both faces and named,
      // whether the path is made with the angle or the height at once or edited to it.
      {"new path at angle 6, slot 0.25", kCreate, false, 0.25, 223, "6", false, 0},
      {"new path at height 3, slot 0.25", kCreate, false, 0.25, 219, "3", false, 0},
      {"angle 3 to 6, slot 0.25", kTaperParams, false, 0.25, 223, "6", false, 0},
      {"angle 3 to 5, slot 0.45", kTaperParams, false, 0.45, 223, "5", false, 0.188},
      {"height 1.5 to 3, slot 0.25", kTaperParams, false, 0.25, 219, "3", false, 0},
      {"height 1.5 to 2, slot 0.45", kTaperParams, false, 0.45, 219, "2", false, -1},
      {"compensation 0.1 to 0.05, slot 0.25", kWholeBatch, false, 0.25, 216, "0.05", false, 0.093},
      {"compensation 0.1 to 0.03, slot 0.25", kWholeBatch, false, 0.25, 216, "0.03", false, -1},
      {"compensation 0.1 to 0.15, slot 0.45", kWholeBatch, false, 0.45, 216, "0.15", false, 0.293},
      {"compensation 0.1 to 0.08, slot 0.45", kWholeBatch, false, 0.45, 216, "0.08", false, -1},
      {"compensation 0.1 to 0.15, slot 0.3", kWholeBatch, false, 0.3, 216, "0.15", false, 0.143},
      {"variable taper at mid-height, slot wall 0 to 3 degrees, slot 0.45", kVariable, false, 0.45,
       IDC_ON_START_ANGLE, "3", false, -1},
      // A hole's neck narrower than the wire's path at a face cannot be gone across: the wire would
      // cut through the part to reach the hole's far square.
      {"new hole at angle 6, neck 0.45", kCreate, true, 0.45, 223, "6", true, -1},
      {"hole angle 3 to 6, neck 0.45", kTaperParams, true, 0.45, 223, "6", true, -1},
      {"hole height 1.5 to 3, neck 0.45", kTaperParams, true, 0.45, 219, "3", true, -1},
      {"new hole at compensation 0.25, neck 0.45", kCreate, true, 0.45, 216, "0.25", true, -1},
      {"hole compensation 0.1 to 0.25, neck 0.45", kWholeBatch, true, 0.45, 216, "0.25", true, -1},
      {"hole angle 3 to 5, neck 0.6", kTaperParams, true, 0.6, 223, "5", false, -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TearDown();
    SetUp();
    const std::vector<kes::reach::Pt> figure = r.hole ? NeckedHole(r.w) : kes::reach::SlotPlate({{20, r.w, 8}});
    const AcGePoint2d threading = r.hole ? kHoleThreading : kThreading;
    AcDbObjectId id;
    Faces before{};
    size_t shown = 0;
    if (r.command == kCreate) {
      // The figure drawn as lines and picked; the dialog's answers those of the paths edited below
      // but for the field of the row.
      AddLayer("Brennic");
      for (size_t i = 0; i < figure.size(); ++i)
        AddLine(figure[i].x, figure[i].y, figure[(i + 1) % figure.size()].x, figure[(i + 1) % figure.size()].y);
      driver->OnDialog([&r](kes::ui::DialogAccess& d) {
        ASSERT_TRUE(d.SetText(208, "1", nullptr));
        ASSERT_TRUE(d.SetText(216, "0.1", nullptr));
        ASSERT_TRUE(d.SetCheck(r.hole ? 210 : 207, true, nullptr));
        ASSERT_TRUE(d.SetText(209, "0", nullptr));
        ASSERT_TRUE(d.SetText(219, "1.5", nullptr));
        ASSERT_TRUE(d.SetText(223, "3", nullptr));
        ASSERT_TRUE(d.SetCheck(220, true, nullptr));  // counter-clockwise
        ASSERT_TRUE(d.SetText(r.field, r.value, nullptr));
        ASSERT_TRUE(d.Click(IDOK, nullptr));
      });
      Script({Pt(threading.x, threading.y).c_str(), r.hole ? "2,0" : "10,0"});
      CCmdCreatePath4AxisNew cmd;
      cmd.m_nPathType = GrowingKind(r.hole);
      cmd.RunCommand();
      id = FirstTaperId();
    } else {
      CAcDbPath4AxisNew* made =
          r.command == kVariable ? VariableSlotPlatePath(r.w) : FigurePath(figure, r.hole, threading);
      ASSERT_TRUE(made->Calc_Track());
      ASSERT_TRUE(Accept_TaperPath(*made)) << Output();  // a new path of it is made
      before = FacesOf(*made);
      id = Add(made);
      shown = Output().size();
      if (r.command == kTaperParams) {
        Script({r.hole ? "2,0" : "10,0"});
      } else if (r.command == kWholeBatch) {
        std::ofstream(dir / "VoskArx.INI")
            << "[EditPath_General]\r\nm_bEnableEditTimes=0\r\nm_bEnableEditOffset=1\r\nm_bEnableEditCutDir=0\r\n"
               "m_bEnableEditTaiJie=0\r\n";
        Script({r.hole ? "2,0" : "10,0", ""});
      } else {
        Script({"20,26"});  // the slot's left wall
      }
      driver->OnDialog([&r](kes::ui::DialogAccess& d) {
        ASSERT_TRUE(d.SetText(r.field, r.value, nullptr));
        ASSERT_TRUE(d.Click(IDOK, nullptr));
      });
      if (r.command == kTaperParams) {
        CCmdEditTaperPath().RunCommand();
      } else if (r.command == kWholeBatch) {
        CCmdEditPath_General().RunCommand();
      } else {
        Script({""});
        CCmdVariableTaper_New().RunCommand();
      }
    }
    EXPECT_TRUE(driver->AtEnd());  // every pick and the dialog answered
    const std::string said = Output().substr(shown);
    // Counted once, as a failure when refused.
    EXPECT_EQ(LogCounter("总次数:"), 1);
    EXPECT_EQ(LogCounter("成功次数:"), r.refused ? 0 : 1);
    EXPECT_EQ(LogCounter("失败或退出次数:"), r.refused ? 1 : 0);
    // The oracle of its own: the figure's walls lean by the height times the tangent of the angle,
    // the part growing towards the wire from the lower face to the upper, at the row's parameters
    // (those a refused edit did not keep); a kept path's passes clear of the part at every height,
    // nothing left that the wire could take; a refused one has nothing the wire could cut.
    const auto given = [&r](int field, double otherwise) { return r.field == field ? std::stod(r.value) : otherwise; };
    kes::reach::Taper t;
    for (const kes::reach::Pt& q : figure) t.contour.v.push_back({q.x, q.y, 0});
    t.side = r.hole ? kes::reach::Side::Left : kes::reach::Side::Right;
    t.comp = given(216, 0.1);
    t.drawn = 0;
    t.growth = given(219, 1.5) * std::tan(given(223, 3) * kPi / 180);
    // The features gone across, named with their width where it is narrowest.
    static const std::regex gone("图形在\\((-?[0-9.]+), (-?[0-9.]+)\\)处宽度只有([0-9.]+), 电极丝轨迹需要([0-9.]+), 已跨过");
    std::vector<std::smatch> named;
    for (std::sregex_iterator m(said.begin(), said.end(), gone), end; m != end; ++m) named.push_back(*m);
    if (r.refused) {
      // Named at a place of the drawing; a width named is one narrower than the wire's path.
      EXPECT_NE(said.find("会切入工件!"), std::string::npos) << said;
      static const std::regex width("宽度只有([0-9.]+), 电极丝轨迹需要([0-9.]+)");
      for (std::sregex_iterator m(said.begin(), said.end(), width), end; m != end; ++m)
        EXPECT_LT(std::stod((*m)[1].str()), std::stod((*m)[2].str())) << said;
      EXPECT_TRUE(named.empty()) << said;
      EXPECT_EQ(kes::reach::JudgeTaper(t, {threading.x, 0}, true, {}), "");
      if (r.command == kCreate) {
        EXPECT_TRUE(id.isNull()) << "a path was made";
        continue;
      }
    }
    if (id.isNull()) {
      ADD_FAILURE() << "no path: " << said;
      continue;
    }
    CAcDbPath4AxisNew* p = OpenNew(id);
    ASSERT_NE(p, nullptr);
    const Faces after = FacesOf(*p);
    if (r.refused) {
      EXPECT_TRUE(Same(after, before));
      p->close();
      continue;
    }
    EXPECT_EQ(said.find("会切入工件!"), std::string::npos) << said;
    EXPECT_FALSE(after.lower.empty());
    if (r.command == kTaperParams || r.command == kWholeBatch) {
      EXPECT_TRUE(after.angle != before.angle || after.height != before.height || after.offset != before.offset);
    }
    if (r.named < 0) {
      EXPECT_TRUE(named.empty()) << said;
    } else if (named.size() != 1) {
      ADD_FAILURE() << named.size() << " features named: " << said;
    } else {
      // On the slot's walls or floor, with the wire's path at the compensation.
      const double x = std::stod(named[0][1]), y = std::stod(named[0][2]);
      EXPECT_TRUE(x >= 20 - 0.0006 && x <= 20 + r.w + 0.0006 && y >= 22 - 0.0006 && y <= 30 + 0.0006) << said;
      EXPECT_NEAR(std::stod(named[0][3]), r.named, 0.0011) << said;
      EXPECT_NEAR(std::stod(named[0][4]), 2 * t.comp, 0.0006) << said;
    }
    LeadInContour drawn;
    std::vector<passclear::BridgedFeature> bridged;
    ASSERT_TRUE(TaperPathDrawnContour(*p, drawn));
    EXPECT_TRUE(Check_TaperPassClearance(drawn, *p, bridged));
    const kes::reach::TaperPath passes = OraclePasses(*p, threading);
    if (r.command == kVariable) {
      // The slot's left wall (the contour's sixth element) now leans 3 degrees to the left of
      // its direction (into the part) about the drawn level, halfway up; the oracle's part at
      // each height is worked out from that.
      std::vector<double> lean(8, 0.0);
      int k = 0;
      for (POSITION pos = p->m_listOffsetNode.GetHeadPosition(); pos != nullptr; ++k) {
        const COffsetNode* n = p->m_listOffsetNode.GetNext(pos);
        if (k == 5) {
          EXPECT_EQ(n->m_dStartAngle, 3.0);
          EXPECT_EQ(n->m_nStartSide, -1);
        }
        lean[k] = -n->m_nStartSide * std::tan(n->m_dStartAngle * kPi / 180);
      }
      EXPECT_EQ(kes::reach::JudgeSections(
                    passes,
                    [&](double s) {
                      const kes::reach::Contour c = LeanedSlotPlate(r.w, lean, s, 0.5, 1.5);
                      return kes::reach::TaperSection{c, c, {10, 0}};
                    },
                    kes::reach::Side::Right, 0.1, kes::reach::Shares(16)),
                "");
    } else {
      // The lean the passes show on the plate's bottom edge is the one the oracle's part has.
      for (const auto& run : passes)
        for (const kes::reach::WirePair& wp : run)
          if (!r.hole && wp.lower.x > 5 && wp.lower.x < 15 && wp.lower.y < 0 && wp.lower.y > -1) {
            EXPECT_NEAR(wp.lower.y - wp.upper.y, t.growth, 0.002);
          }
      EXPECT_EQ(kes::reach::JudgeTaper(t, {threading.x, 0}, false, passes), "");
    }
    p->close();
  }
}
}  // namespace

namespace {
// A taper path's attached track is the user's own wire path, drawn where the user wants the wire:
// an edit of the path is held to the drawn contour by its generated passes, not by it. On the
// slot plate a track attached at (20, -0.1) on the lower face's pass runs 2.1 up into the part (a
// notch the user cuts deliberately, its upper face leaning with the path's). With the slot 0.45
// the angle edited from 3 to 5 leaves room in the slot; with the slot 0.25 the angle 6 closes it
// at the upper face and it is gone across, named: either way kept, the attached track still
// there, the generated passes clear of the part.
TEST_F(TaperEditClearance, AnAttachedTrackDoesNotRefuseAnEditOfThePath) {
  struct Row {
    double w;
    const char* angle;
    bool named;  // the slot named as gone across
  };
  const Row rows[] = {{0.45, "5", true}, {0.25, "6", true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.w);
    TearDown();
    SetUp();
    CAcDbPath4AxisNew* made = SlotPlatePath(r.w);
    const double lean = 1.5 * std::tan(3 * kPi / 180);
    made->m_nAttachCount = 1;
    made->m_ptAttachLower[0] = AcGePoint3d(20, -0.1, 0);
    made->m_ptAttachUpper[0] = AcGePoint3d(20, -0.1 + lean, 1.5);
    made->m_listAttachLower[0].AddTail(new AcDbLine(AcGePoint3d(20, -0.1, 0), AcGePoint3d(20, 2, 0)));
    made->m_listAttachUpper[0].AddTail(
        new AcDbLine(AcGePoint3d(20, -0.1 + lean, 1.5), AcGePoint3d(20, 2 + lean, 1.5)));
    ASSERT_TRUE(made->Calc_Track());
    const AcDbObjectId id = Add(made);
    const size_t shown = Output().size();
    Script({"10,0"});
    driver->OnDialog([&r](kes::ui::DialogAccess& d) {
      ASSERT_TRUE(d.SetText(223, r.angle, nullptr));
      ASSERT_TRUE(d.Click(IDOK, nullptr));
    });
    CCmdEditTaperPath().RunCommand();
    EXPECT_TRUE(driver->AtEnd());
    const std::string said = Output().substr(shown);
    EXPECT_EQ(said.find("会切入工件!"), std::string::npos) << said;
    EXPECT_EQ(said.find("已跨过") != std::string::npos, r.named) << said;
    EXPECT_EQ(LogCounter("成功次数:"), 1);
    CAcDbPath4AxisNew* p = OpenNew(id);
    ASSERT_NE(p, nullptr);
    const Faces after = FacesOf(*p);
    // The attached track goes out to (20, 2) at the lower face and back.
    bool notch = false;
    for (const AcGePoint3d& at : after.lower)
      if (at.distanceTo(AcGePoint3d(20, 2, 0)) < 1e-9) notch = true;
    EXPECT_TRUE(notch);
    EXPECT_EQ(p->m_zd_doAngle, std::stod(r.angle));
    LeadInContour drawn;
    std::vector<passclear::BridgedFeature> bridged;
    ASSERT_TRUE(TaperPathDrawnContour(*p, drawn));
    EXPECT_TRUE(Check_TaperPassClearance(drawn, *p, bridged));
    p->close();
  }
}
}  // namespace

// A variable taper whose contour is drawn at mid-height (0.75 above the lower face of the 1.5
// plate) leans each wall by its own record about the drawn level: the wire, compensated 0.1
// outside, keeps 0.1 from the part at every height and leaves nothing it could take. Held to the
// oracle of its own, the part's contour at every sixteenth of the height worked out from the
// records.
TEST_F(TaperEditClearance, AVariableTaperDrawnAtMidHeightLeansAboutTheDrawnLevel) {
  struct Row {
    const char* name;
    double w;                     // the slot's width
    std::vector<int> elements;    // the walls given the angle (by contour order; 5 the slot's left wall)
    double angle;                 // degrees
    int side;                     // -1 left, 1 right
  };
  const Row rows[] = {
      {"the slot's left wall 3 degrees left", 0.45, {5}, 3, -1},
      {"the slot's left wall 3 degrees right", 0.45, {5}, 3, 1},
      {"the plate's right wall 5 degrees right", 0.45, {1}, 5, 1},
      {"every wall 2 degrees left", 0.45, {0, 1, 2, 3, 4, 5, 6, 7}, 2, -1},
      {"every wall 2 degrees right", 0.45, {0, 1, 2, 3, 4, 5, 6, 7}, 2, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::unique_ptr<CAcDbPath4AxisNew> p(VariableSlotPlatePath(r.w));
    std::vector<double> lean(8, 0.0);
    int k = 0;
    for (POSITION pos = p->m_listOffsetNode.GetHeadPosition(); pos != nullptr; ++k) {
      COffsetNode* n = p->m_listOffsetNode.GetNext(pos);
      for (int e : r.elements)
        if (e == k) {
          n->m_dStartAngle = n->m_dEndAngle = r.angle;
          n->m_nStartSide = n->m_nEndSide = r.side;
          lean[k] = -r.side * std::tan(r.angle * kPi / 180);
        }
    }
    ASSERT_TRUE(p->Calc_Track());
    LeadInContour drawn;
    std::vector<passclear::BridgedFeature> bridged;
    ASSERT_TRUE(TaperPathDrawnContour(*p, drawn));
    // The project's own check lets it be cut.
    EXPECT_TRUE(Check_TaperPassClearance(drawn, *p, bridged));
    const kes::reach::TaperPath passes = OraclePasses(*p);
    ASSERT_FALSE(passes.empty());
    EXPECT_EQ(kes::reach::JudgeSections(
                  passes,
                  [&](double s) {
                    const kes::reach::Contour c = LeanedSlotPlate(r.w, lean, s, 0.5, 1.5);
                    return kes::reach::TaperSection{c, c, {10, (s - 0.5) * 1.5 * lean[0]}};
                  },
                  kes::reach::Side::Right, 0.1, kes::reach::Shares(16)),
              "");
  }
}

namespace {
// A variable taper of the hole of two squares joined by a neck 0.45 wide, drawn at the lower face
// and cut inside at 0.1, every wall upright: the neck's lower wall given a larger angle by the
// variable taper command leans into the neck towards the upper face. At 12 degrees the neck is
// 0.45 - 1.5 tan 12 = 0.131 wide at the upper face, narrower than the wire's path (0.2): the
// upper face's offset has no way from one square to the other, and the edit is refused with the
// place at the neck, the path keeping its records and passes, the usage log counting a failure.
// The oracle of its own agrees: the hole's shrunk scrap side at the upper face falls apart. At 6
// degrees the neck keeps 0.292 there: kept, its passes held to the part worked out at every
// height from the records.
TEST_F(TaperEditClearance, AVariableTaperWhoseWallClosesAHolesNeckAtTheUpperFaceIsRefused) {
  struct Row {
    const char* angle;  // the neck's lower wall's
    bool refused;
  };
  const double w = 0.45, lo = 2 - w / 2;
  const Row rows[] = {{"12", true}, {"6", false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.angle);
    TearDown();
    SetUp();
    const std::vector<kes::reach::Pt> figure = NeckedHole(w);
    CAcDbPath4AxisNew* made = VariableFigurePath(figure, true, kHoleThreading, false);
    ASSERT_TRUE(made->Calc_Track());
    ASSERT_TRUE(Accept_TaperPath(*made)) << Output();  // upright, the neck is open at both faces
    const Faces before = FacesOf(*made);
    const AcDbObjectId id = Add(made);
    const size_t shown = Output().size();
    kes::ed::SetViewCenter(4.5, 2, 10);  // the pick's tolerance well under the neck's length
    Script({Pt(4.5, lo).c_str()});  // the neck's lower wall, the contour's third element
    driver->OnDialog([&r](kes::ui::DialogAccess& d) {
      ASSERT_TRUE(d.SetText(IDC_ON_START_ANGLE, r.angle, nullptr));
      ASSERT_TRUE(d.Click(IDOK, nullptr));
    });
    Script({""});
    CCmdVariableTaper_New().RunCommand();
    EXPECT_TRUE(driver->AtEnd());
    const std::string said = Output().substr(shown);
    EXPECT_EQ(LogCounter("成功次数:"), r.refused ? 0 : 1);
    EXPECT_EQ(LogCounter("失败或退出次数:"), r.refused ? 1 : 0);
    // The part at a height share: the neck's lower wall leans by the tangent of its angle into the
    // neck (to the left of its direction), the other walls stand upright.
    std::vector<double> lean(figure.size(), 0.0);
    lean[2] = std::tan(std::stod(r.angle) * kPi / 180);
    const auto part = [&](double s) { return LeanedFigure(figure, lean, s, 0, 1.5); };
    const kes::reach::Pt entry{2, 0};
    CAcDbPath4AxisNew* p = OpenNew(id);
    ASSERT_NE(p, nullptr);
    if (r.refused) {
      // Named at the neck, with its width at the upper face.
      static const std::regex narrow("\\((-?[0-9.]+), (-?[0-9.]+)\\)处宽度只有([0-9.]+), 电极丝轨迹需要([0-9.]+), 会切入工件!");
      std::smatch m;
      if (!std::regex_search(said, m, narrow)) {
        ADD_FAILURE() << "no narrow place named: " << said;
      } else {
        const double x = std::stod(m[1]), y = std::stod(m[2]);
        EXPECT_TRUE(x >= 4 - 0.0006 && x <= 5 + 0.0006 && y >= lo - 0.0006 && y <= 2 + w / 2 + 0.0006) << said;
        EXPECT_NEAR(std::stod(m[3]), w - 1.5 * lean[2], 0.0011) << said;
        EXPECT_NEAR(std::stod(m[4]), 0.2, 0.0006) << said;
      }
      EXPECT_TRUE(Same(FacesOf(*p), before));
      int k = 0;
      for (POSITION pos = p->m_listOffsetNode.GetHeadPosition(); pos != nullptr; ++k)
        EXPECT_EQ(p->m_listOffsetNode.GetNext(pos)->m_dStartAngle, 0.0) << k;
      // The oracle: the lower face can be cut, the upper one cannot.
      EXPECT_EQ(kes::reach::ReachableEdge(part(0), kes::reach::Side::Left, 0.1, entry).verdict, kes::reach::Verdict::Cut);
      const kes::reach::Reach upper = kes::reach::ReachableEdge(part(1), kes::reach::Side::Left, 0.1, entry);
      EXPECT_NE(upper.verdict, kes::reach::Verdict::Cut) << kes::reach::Describe(upper);
      EXPECT_FALSE(upper.marginal);
    } else {
      EXPECT_EQ(said.find("会切入工件!"), std::string::npos) << said;
      EXPECT_FALSE(Same(FacesOf(*p), before));
      EXPECT_EQ(kes::reach::JudgeSections(
                    OraclePasses(*p, kHoleThreading),
                    [&](double s) {
                      const kes::reach::Contour c = part(s);
                      return kes::reach::TaperSection{c, c, entry};
                    },
                    kes::reach::Side::Left, 0.1, kes::reach::Shares(16)),
                "");
    }
    p->close();
  }
}
}  // namespace

namespace {
// The rounded rectangle (0, 0)-(40, 30) of corner radius 3 as the variable taper the shell's Test4
// makes of it: 20 high, drawn at the lower face, cut outside at 0.1 from the threading point
// (-5, 15), entered at (0, 15) and run counter-clockwise; its nine elements (the left edge's lower
// half, the lower left arc, the bottom edge, the lower right arc, the right edge, the upper right
// arc, the top edge, the upper left arc, the left edge's upper half) leaning inwards towards the
// upper face by the angles given. As a hole (inner) it is cut inside from (5, 15), the part
// growing into it upwards; drawn at the upper face, the lower face lies inwards of the drawn
// contour instead (the records' side), the upper face on it.
CAcDbPath4AxisNew* RoundedRectangleVariablePath(const double (&angle)[9], bool inner = false,
                                               bool drawnAtUpper = false) {
  CAcDbPath4AxisNew* p = taperfix::NewPath(kTaperVariable);
  p->m_GY_nOffsetType = inner ? 1 : 2;
  p->m_GY_bIsNeiKong = inner;
  p->m_nBaseLevelType = drawnAtUpper ? 1 : 0;
  p->m_doBaseLevel_ToBottom = drawnAtUpper ? 20 : 0;
  p->m_GY_doOffset = 0.1;
  p->m_zd_doh = 20;
  p->m_zd_doAngle = 1.5;
  taperfix::Curves c;
  c.Line({0, 15}, {0, 3}).Arc({3, 3}, 3, kPi, 1.5 * kPi).Line({3, 0}, {37, 0}).Arc({37, 3}, 3, 1.5 * kPi, 2 * kPi);
  c.Line({40, 3}, {40, 27}).Arc({37, 27}, 3, 0, 0.5 * kPi).Line({37, 30}, {3, 30}).Arc({3, 27}, 3, 0.5 * kPi, kPi);
  c.Line({0, 27}, {0, 15});
  CCurveHelper::MoveList_Curve(c.curves, p->m_listCurve);
  CCurveHelper::MoveList_Bool(c.flags, p->m_listCurveDir);
  p->m_ptStartLower = p->m_ptStartUpper = p->m_ptEndLower = p->m_ptEndUpper =
      inner ? AcGePoint2d(5, 15) : AcGePoint2d(-5, 15);
  CGeEnt2dList ents;
  CCurveHelper::Trans_CurveListToEnt(ents, p->m_listCurve, p->m_listCurveDir);
  int k = 0;
  for (POSITION pos = ents.GetHeadPosition(); pos != nullptr; ++k) {
    CGeEnt2d* e = ents.GetNext(pos);
    COffsetNode* n = new COffsetNode;
    n->m_nIndex = k + 1;
    n->m_bIsLine = e->m_nType == GE_KIND_LINE ? 1 : 0;
    n->m_bSameAngle = 1;
    n->m_dStartAngle = n->m_dEndAngle = angle[k];
    n->m_nStartSide = n->m_nEndSide = -1;
    e->GetMidPoint(n->m_dPosX, n->m_dPosY);
    p->m_listOffsetNode.AddTail(n);
  }
  DeleteList(ents);
  return p;
}

// A variable taper whose arcs keep a smaller angle than the edges beside them: each face's passes
// are held to the part's contour at that face, the answer agreeing with the oracle's there. The
// bottom edge at 6 degrees cuts the lower right arc (1.5 degrees) short at the upper face; with
// the right edge above 1.9824 degrees the two edges meet inside the arc's circle there, the arc is
// gone from the part and its corner sharp: the face drops the arc and its neighbours meet at
// their crossing, as at a corner between them, and the passes cut that corner (at 8 degrees the
// shell's Test4 edit). So too where the arc is lost at the lower face (the contour drawn at the
// upper face) or the rectangle is a hole cut inside; where a micrometre of the arc is left it is
// kept between the edges, and the top edge at 8 degrees only cuts its arcs short. Between the
// faces the wire is held to the part too: where a cone and a plane of different leans meet, their
// meeting is no straight line and the wall bends inwards across it, so that no straight wire
// between the faces' contours follows it (see the corner's own test below), and the passes cut
// into the part beside the meeting at some height (the oracle, judging every sixteenth of the
// height, finds the same): refused with a place on the drawing beside the arc, the path not kept.
TEST_F(TaperEditClearance, AVariableTapersFacesAreHeldToThePartAtEachFace) {
  // The right edge's angle at which a micrometre of the lower right arc is left at the upper face
  // beside the bottom edge's 6 degrees: the arc (radius 3 - 20 tan 1.5) from where the bottom
  // edge crosses it on by 0.001.
  const double radius = 3 - 20 * std::tan(1.5 * kPi / 180), below = 3 - 20 * std::tan(6 * kPi / 180);
  const double end = -std::asin(below / radius) + 0.001 / radius;
  const double justKept = std::atan((3 - radius * std::cos(end)) / 20) * 180 / kPi;
  struct Row {
    const char* name;
    double right, top;  // the right and the top edge's angles
    bool inner, drawnAtUpper;
    bool lost;  // the lower right arc, at the face away from the drawn contour
    bool refused;
    double bottom = 6;  // the bottom edge's angle
  };
  // Cut outside, the bottom edge at 6 degrees beside the lower left arc's 1.5 has the wire cut into
  // the part beside their meeting (named at (2.963, 0)), as at 1.6; at 1.52 the two hardly part and
  // the wire keeps its distance. Cut inside the hole, the wire keeps it at every height.
  const Row rows[] = {{"right edge 8 (the shell's edit)", 8, 1.5, false, false, true, true},
                      {"right edge 1.9", 1.9, 1.5, false, false, false, true},
                      {"right edge 2.1", 2.1, 1.5, false, false, true, true},
                      {"right edge 8, drawn at the upper face", 8, 1.5, false, true, true, true},
                      {"right edge 8, a hole", 8, 1.5, true, false, true, false},
                      {"a micrometre of the arc left", justKept, 1.5, false, false, false, true},
                      {"top edge 8", 1.5, 8, false, false, false, true},
                      {"bottom edge 1.6 alone", 1.5, 1.5, false, false, false, true, 1.6},
                      {"bottom edge 1.52 alone", 1.5, 1.5, false, false, false, false, 1.52}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const double angle[9] = {1.5, 1.5, r.bottom, 1.5, r.right, 1.5, r.top, 1.5, 1.5};
    std::unique_ptr<CAcDbPath4AxisNew> p(RoundedRectangleVariablePath(angle, r.inner, r.drawnAtUpper));
    ASSERT_TRUE(p->Calc_Track());
    const size_t shown = Output().size();
    const bool kept = Accept_TaperPath(*p);
    EXPECT_EQ(kept, !r.refused);
    const std::string said = Output().substr(shown);
    EXPECT_EQ(said.find("会切入工件!") == std::string::npos, kept) << said;
    // The lower right arc at the moved face: a point at the corner where it is lost, else an arc
    // of its moved radius.
    const CCurvePtrList& face = r.drawnAtUpper ? p->m_listCurveLower : p->m_listCurveUpper;
    const POSITION at = face.FindIndex(3);
    ASSERT_NE(at, nullptr);
    const AcDbCurve* arc = face.GetAt(at);
    ASSERT_TRUE(arc->isA() == AcDbArc::desc());
    EXPECT_EQ(static_cast<const AcDbArc*>(arc)->radius() < 0.001, r.lost);
    // The share of the way from the face on the drawn contour to the other one.
    const auto moved = [&](double s) { return r.drawnAtUpper ? 1 - s : s; };
    const auto judged = [&](const std::vector<double>& shares) {
      return kes::reach::JudgeSections(
          OraclePasses(*p, r.inner ? AcGePoint2d(5, 15) : AcGePoint2d(-5, 15)),
          [&](double s) {
            const kes::reach::Contour part = taperfix::RoundedRectanglePart(angle, moved(s));
            return kes::reach::TaperSection{part, part, {moved(s) * 20 * std::tan(1.5 * kPi / 180), 15}};
          },
          r.inner ? kes::reach::Side::Left : kes::reach::Side::Right, 0.1, shares);
    };
    EXPECT_EQ(judged({0.0, 1.0}), "");
    // Between the faces: refused exactly where the wire comes too near the part at some height.
    const std::string between = judged(kes::reach::Shares(16));
    EXPECT_EQ(between.find("from the contour (compensation 0.1)\n") == std::string::npos &&
                  between.find(" is only ") == std::string::npos,
              kept)
        << between;
    if (kept) continue;
    // Named on the drawing beside an arc whose lean differs from an edge beside it.
    static const std::regex place("\\((-?[0-9.]+), (-?[0-9.]+)\\)处");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(said, m, place)) << said;
    const double x = std::stod(m[1]), y = std::stod(m[2]);
    double nearest = 1e300;
    for (const auto& c : {std::pair{3.0, 3.0}, {37.0, 3.0}, {37.0, 27.0}, {3.0, 27.0}})
      nearest = std::min(nearest, std::fabs(std::hypot(x - c.first, y - c.second) - 3));
    const bool onEdge = std::fabs(x) < 0.0006 || std::fabs(x - 40) < 0.0006 || std::fabs(y) < 0.0006 ||
                        std::fabs(y - 30) < 0.0006;
    EXPECT_TRUE(nearest < 0.0006 || onEdge) << said;
    EXPECT_LT(std::min({std::hypot(x - 3, y), std::hypot(x - 37, y), std::hypot(x - 40, y - 3),
                        std::hypot(x - 40, y - 27), std::hypot(x - 37, y - 30), std::hypot(x - 3, y - 30),
                        std::hypot(x, y - 27), std::hypot(x, y - 3)}),
              3.0)
        << said;
  }
}

// The rounded rectangle's variable taper whose bottom edge keeps 1.52 degrees beside arcs of 1.5,
// cut outside: its passes are kept as built. The same passes with each node's upper point taken
// from the node three on (paired off across the faces wrongly) sweep across the part between the
// faces: refused with a place on the drawing, as the oracle of its own finds the wire too near the
// part at some height.
TEST_F(TaperEditClearance, AVariableTapersWirePairedOffAcrossTheFacesIsRefused) {
  const double angle[9] = {1.5, 1.5, 1.52, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5};
  for (const int shift : {0, 3}) {
    SCOPED_TRACE(shift);
    std::unique_ptr<CAcDbPath4AxisNew> p(RoundedRectangleVariablePath(angle));
    ASSERT_TRUE(p->Calc_Track());
    // The nodes of the passes, the threading point's left out, their upper points moved on.
    std::vector<CAcDbTrack4AxisNode*> nodes;
    for (POSITION t = p->m_listTrack.GetHeadPosition(); t;) {
      CAcDbTrack4Axis* track = p->m_listTrack.GetNext(t);
      for (POSITION q = track->m_listTrackPoint.GetHeadPosition(); q;) {
        CAcDbTrack4AxisNode* n = track->m_listTrackPoint.GetNext(q);
        if (AcGePoint2d(n->m_ptLower.x, n->m_ptLower.y).distanceTo(AcGePoint2d(-5, 15)) >= 0.001) nodes.push_back(n);
      }
    }
    ASSERT_GT(nodes.size(), 10u);
    std::vector<AcGePoint3d> upper;
    for (const CAcDbTrack4AxisNode* n : nodes) upper.push_back(n->m_ptUpper);
    for (size_t i = 0; i < nodes.size(); ++i) nodes[i]->m_ptUpper = upper[(i + shift) % nodes.size()];
    const size_t shown = Output().size();
    const bool kept = Accept_TaperPath(*p);
    const std::string said = Output().substr(shown);
    EXPECT_EQ(kept, shift == 0) << said;
    const std::string wrong = kes::reach::JudgeSections(
        OraclePasses(*p, AcGePoint2d(-5, 15)),
        [&](double s) {
          const kes::reach::Contour part = taperfix::RoundedRectanglePart(angle, s);
          return kes::reach::TaperSection{part, part, {s * 20 * std::tan(1.5 * kPi / 180), 15}};
        },
        kes::reach::Side::Right, 0.1, kes::reach::Shares(16));
    EXPECT_EQ(wrong.find(" is only ") != std::string::npos, shift != 0) << wrong;
    if (kept) continue;
    // Named on the drawing: on an edge of the rectangle or on one of its corner arcs.
    static const std::regex place("\\((-?[0-9.]+), (-?[0-9.]+)\\)处");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(said, m, place)) << said;
    const double x = std::stod(m[1]), y = std::stod(m[2]);
    double nearest = std::min({std::fabs(x), std::fabs(x - 40), std::fabs(y), std::fabs(y - 30)});
    for (const auto& c : {std::pair{3.0, 3.0}, {37.0, 3.0}, {37.0, 27.0}, {3.0, 27.0}})
      nearest = std::min(nearest, std::fabs(std::hypot(x - c.first, y - c.second) - 3));
    EXPECT_LT(nearest, 0.0006) << said;
  }
}
// Where the bottom edge leans more than the arc beside it, the edge's plane cuts the arc's cone
// along a curve up the part, and the part's wall bends inwards across it: a straight wire from a
// point of the lower face's contour to one of the upper face's runs inside the bend. The refusal
// stands where no wire from some lower point, to any upper point, keeps the distance at every
// height (each face cut on its compensation), and only there: the path is kept exactly when every
// lower point of the corner has such a wire, the lower point named where none has.
TEST_F(TaperEditClearance, AVariableTapersRefusalStandsOnlyWhereNoStraightWireFollowsThePart) {
  struct Row {
    double bottom;  // the bottom edge's angle; the arcs and the other edges keep 1.5
    bool cut;
  };
  const Row rows[] = {{6, false}, {1.6, false}, {1.52, true}, {1.5, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.bottom);
    const taperfix::CornerReach reach = taperfix::ConeAndPlaneCornerReach(r.bottom, 0.1, 0.002);
    EXPECT_EQ(reach.cut, r.cut) << "no wire from " << reach.worst << " degrees keeps more than " << reach.nearest;
    const double angle[9] = {1.5, 1.5, r.bottom, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5};
    std::unique_ptr<CAcDbPath4AxisNew> p(RoundedRectangleVariablePath(angle));
    ASSERT_TRUE(p->Calc_Track());
    const size_t shown = Output().size();
    EXPECT_EQ(Accept_TaperPath(*p), reach.cut) << Output().substr(shown);
  }
}
}  // namespace
