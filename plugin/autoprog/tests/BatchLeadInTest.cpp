// The batch commands and a lead-in through the part: the 40 x 30 plate of the shared lead-in
// cases cut outside, threaded at a start hole in the plate, entered on its bottom edge straight
// below the hole: the lead-in crosses the edge at (20,0), the command line names the place and a
// Yes/No box asks; No, its default (no answer given), adds no path for the plate, Yes makes it.
// Threaded at a start hole below the plate, nothing is asked and the path is made. The threading
// points, the place and whether the way crosses come from the shared table
// (common/path/testing/LeadInCases.h).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/path/testing/LeadInCases.h"
#include "plugin/autoprog/CmdCreateAutoPath.h"
#include "plugin/autoprog/CmdCreateAutoPath4Axis.h"
#include "plugin/autoprog/tests/BatchTestEnv.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

enum class Batch { Path2Axis, PathTaper };

// The shared rows of the plate cut outside and entered in the middle of its bottom edge from a
// threading point off the outline: a start hole can be drawn there.
std::vector<kes::reach::LeadInCase> PlateRowsCutOutside() {
  std::vector<kes::reach::LeadInCase> out;
  for (const kes::reach::LeadInCase& c : kes::reach::LeadInCases()) {
    bool inside = false;
    if (c.outline == kes::reach::LeadInPlate() && c.right && c.ccw && c.edge == 0 && c.at == 0.5 &&
        kes::reach::PlateEdgeDistance(c.tx, c.ty, inside) > 0.5)
      out.push_back(c);
  }
  return out;
}

// The lead direction code (45-degree steps counter-clockwise from +X) from the threading point
// to the entry.
int LeadCodeTo(double tx, double ty, double ex, double ey) {
  const int k = static_cast<int>(std::lround(std::atan2(ey - ty, ex - tx) / (kPi / 4)));
  return (k + 8) % 8;
}

class BatchLeadInTest : public BatchCommandTest {
 protected:
  // The plate, a start hole of radius 0.3 at the threading point, the lead code in both batches'
  // sections, outer shapes chosen in the dialog, everything selected; the answer queued when given.
  void Run(Batch batch, const kes::reach::LeadInCase& c, const char* answer) {
    const auto& o = kes::reach::LeadInPlate();
    for (size_t i = 0; i < o.size(); ++i)
      AddLine(o[i].first, o[i].second, o[(i + 1) % o.size()].first, o[(i + 1) % o.size()].second);
    AddCircle(c.tx, c.ty, 0.3);
    const int code = LeadCodeTo(c.tx, c.ty, 20, 0);
    const std::string lead = std::to_string(code);
    WritePrivateProfileString("AutoPath", "m_Au_nLeadType", lead.c_str(), IniFile().c_str());
    WritePrivateProfileString("AutoPath4Axis_P", "m_Au4Axis_nLeadType", lead.c_str(), IniFile().c_str());
    driver->OnDialog([](kes::ui::DialogAccess& d) {
      d.Click(207, nullptr);  // outer shapes
      d.Click(IDOK, nullptr);
    });
    SelectAll();
    if (answer) Script({answer});
    if (batch == Batch::Path2Axis) {
      CCmdCreateAutoPath cmd;
      cmd.RunCommand();
    } else {
      g_pGlobalParam->m_bTaperVersion_Mid = false;
      CCmdCreateAutoPath4Axis cmd;
      cmd.m_nTaperType = 1;
      cmd.RunCommand();
    }
    EXPECT_TRUE(driver->AtEnd());
  }

  // The way the wire goes of the path made, on the level the plate is drawn on: the threading
  // point, then the points of its first pass; empty when no path was made.
  std::vector<AcGePoint2d> MadeWay(Batch batch) {
    std::vector<AcGePoint2d> way;
    if (batch == Batch::Path2Axis) {
      CAcDbPath* p = FirstPath(*db, AcDb::kForRead);
      if (p == nullptr) return way;
      way.emplace_back(p->m_ptStart.x, p->m_ptStart.y);
      const auto tracks = Tracks(*p);
      if (!tracks.empty()) way.insert(way.end(), tracks[0].begin(), tracks[0].end());
      p->close();
      return way;
    }
    auto paths = OpenTaperPaths();
    if (paths.empty()) return way;
    const CAcDbPath4AxisNew& p = *paths[0];
    way.push_back(p.m_ptStartLower);
    if (!p.m_listTrack.IsEmpty()) {
      const CAcDbTrack4Axis* track = p.m_listTrack.GetHead();
      for (POSITION pos = track->m_listTrackPoint.GetHeadPosition(); pos;) {
        const CAcDbTrack4AxisNode* n = track->m_listTrackPoint.GetNext(pos);
        way.emplace_back(n->m_ptLower.x, n->m_ptLower.y);
      }
    }
    CloseAll(paths);
    return way;
  }
};

TEST_F(BatchLeadInTest, ALeadInThroughThePartIsMadeOnlyOnYes) {
  const std::vector<kes::reach::LeadInCase> rows = PlateRowsCutOutside();
  ASSERT_FALSE(rows.empty());
  bool anyCrosses = false, anyClear = false;
  for (const Batch batch : {Batch::Path2Axis, Batch::PathTaper})
    for (const kes::reach::LeadInCase& c : rows) {
      anyCrosses = anyCrosses || c.crosses;
      anyClear = anyClear || !c.crosses;
      // A way clear of the part asks nothing: no answer is queued for it.
      const std::vector<const char*> answers =
          c.crosses ? std::vector<const char*>{nullptr, "%answer no", "%answer yes"} : std::vector<const char*>{nullptr};
      for (const char* answer : answers) {
        SCOPED_TRACE(std::string(batch == Batch::Path2Axis ? "2-axis batch, " : "taper batch, ") + c.name + ", " +
                     (answer ? answer : "no answer"));
        TearDown();
        SetUp();
        Run(batch, c, answer);
        const bool made = !c.crosses || (answer != nullptr && std::string(answer) == "%answer yes");
        char place[64];
        std::snprintf(place, sizeof place, "切入线在(%.3f, %.3f)处穿过图形", c.x, c.y);
        const std::string said = Output(), log = driver->LogText();
        EXPECT_EQ(said.find(std::string(place) + "。") != std::string::npos, c.crosses) << said;
        EXPECT_EQ(log.find(std::string(place) + ", 仍然生成轨迹吗?") != std::string::npos, c.crosses) << log;
        const std::vector<AcGePoint2d> way = MadeWay(batch);
        if (!made) {
          EXPECT_TRUE(way.empty()) << "a path was made";
          continue;
        }
        ASSERT_GE(way.size(), 4u) << "no path made";
        // The threading point is the start hole; the lead-in's ends lie on two sides of the
        // outline exactly when the question was asked; the pass runs outside the plate.
        EXPECT_LE(way[0].distanceTo(AcGePoint2d(c.tx, c.ty)), 1e-6);
        size_t k = 1;
        while (k < way.size() && way[k].distanceTo(way[0]) < 1e-9) ++k;
        ASSERT_LT(k, way.size());
        bool threadIn = false, startIn = false;
        kes::reach::PlateEdgeDistance(way[0].x, way[0].y, threadIn);
        kes::reach::PlateEdgeDistance(way[k].x, way[k].y, startIn);
        EXPECT_EQ(threadIn != startIn, c.crosses);
        for (size_t i = k; i < way.size(); ++i) {
          bool in = false;
          const double d = kes::reach::PlateEdgeDistance(way[i].x, way[i].y, in);
          if (way[i].distanceTo(way[0]) < 1e-9) continue;  // back to the threading point
          EXPECT_FALSE(in) << i << ": " << way[i].x << "," << way[i].y;
          EXPECT_LE(d, 5.0) << i << ": " << way[i].x << "," << way[i].y;
        }
      }
    }
  // The table holds both kinds of way.
  EXPECT_TRUE(anyCrosses);
  EXPECT_TRUE(anyClear);
}

}  // namespace
