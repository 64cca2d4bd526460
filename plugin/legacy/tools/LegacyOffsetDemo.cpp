// legacy_offset_demo: reads the first closed polyline of a DXF drawing as a contour, builds the
// legacy builder's pass contour around it with a straight lead, and writes the contour (layer
// "Contour") and the pass contour (layer "Path") as LINE and ARC entities of a DXF file.
//
//   legacy_offset_demo IN.dxf OUT.dxf [offset [side [passes [thread-x thread-y]]]]
//
// side is -1 (left), 0 (none) or 1 (right); the threading point defaults to the middle of the
// contour's box. Exit status 0 when the pass contour was built and runs without a gap.
//
//   legacy_offset_demo --run IN.dxf OUT.dxf SCRIPT
//
// runs the automatic path command on the drawing with the script's answers (threading point,
// entry point, branch, compensation, lead parameters, one a line), makes its pass track and
// writes the chained contour (layer "Contour") and the track (layer "Path"). Exit status 0 when
// a track was made and runs without a gap.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/cad/cad.h"
#include "platform/cad/ed/ed.h"
#include "platform/mfc/ui/ScriptDriver.h"
#include "plugin/geometry/PlineSeen.h"
#include "plugin/legacy/CmdKVCreatePath.h"
#include "plugin/legacy/EntArc2d.h"
#include "plugin/legacy/EntLine2d.h"
#include "plugin/legacy/Polygon2d.h"
#include "plugin/path/AcDbPath.h"

namespace {

// One polyline segment p -> q as a legacy line or arc.
CEntity* SegmentEntity(const CPoint2d& p, const CPoint2d& q, double bulge) {
  if (std::fabs(bulge) < 1e-12) return new CEntLine2d(p, q);
  auto* arc = new CEntArc2d(CEntArc2d::CalcArcCenter(p, q, bulge), p, q);
  arc->m_nDir = bulge > 0 ? ARC_CCW : ARC_CW;
  arc->m_doRadius = arc->GetMeanRadius();
  arc->m_doBulge = bulge;
  arc->CalcAngles();
  return arc;
}

// The polyline's segments as legacy lines and arcs, in the order of its vertices.
bool LoadContour(const char* path, CEntList& out) {
  AcDbDatabase db;
  std::string msg;
  if (db.dxfIn(path, &msg) != Acad::eOk) {
    std::fprintf(stderr, "cannot read %s: %s\n", path, msg.c_str());
    return false;
  }
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead) != Acad::eOk) return false;
  for (const AcDbObjectId& id : ms->kesEntities()) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk) continue;
    AcDbPolyline* pl = AcDbPolyline::cast(ent);
    if (pl != nullptr && pl->isClosed() && out.IsEmpty()) {
      const unsigned n = pl->numVerts();
      for (unsigned i = 0; i < n; ++i) {
        AcGePoint2d a, b;
        double bulge = 0;
        a = kesgeo::PlineVertex(*pl, i);
        b = kesgeo::PlineVertex(*pl, (i + 1) % n);
        bulge = kesgeo::PlineBulge(*pl, i);
        out.AddTail(SegmentEntity(CPoint2d(a.x, a.y), CPoint2d(b.x, b.y), bulge));
      }
    }
    ent->close();
  }
  ms->close();
  if (out.IsEmpty()) std::fprintf(stderr, "%s holds no closed polyline\n", path);
  return !out.IsEmpty();
}

void WriteEntities(std::ofstream& dxf, const CEntList& list, const char* layer) {
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    const CEntity* e = list.GetNext(pos);
    if (e->m_nType == ENT_LINE) {
      auto* l = static_cast<const CEntLine2d*>(e);
      dxf << "0\nLINE\n8\n" << layer << "\n10\n" << l->m_ptStart.x << "\n20\n" << l->m_ptStart.y << "\n11\n"
          << l->m_ptEnd.x << "\n21\n" << l->m_ptEnd.y << "\n";
    } else if (e->m_nType == ENT_ARC) {
      auto* a = static_cast<const CEntArc2d*>(e);
      // DXF arcs run counter-clockwise: a clockwise arc is written from its end.
      const CPoint2d& from = a->m_nDir == ARC_CW ? a->m_ptEnd : a->m_ptStart;
      const CPoint2d& to = a->m_nDir == ARC_CW ? a->m_ptStart : a->m_ptEnd;
      auto deg = [&](const CPoint2d& p) { return std::atan2(p.y - a->m_ptCenter.y, p.x - a->m_ptCenter.x) * 180 / M_PI; };
      dxf << "0\nARC\n8\n" << layer << "\n10\n" << a->m_ptCenter.x << "\n20\n" << a->m_ptCenter.y << "\n40\n"
          << a->GetRadius() << "\n50\n" << deg(from) << "\n51\n" << deg(to) << "\n";
    }
  }
}

double MaxGap(const CEntList& list) {
  double gap = 0;
  CPoint2d prevEnd;
  bool first = true;
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    const CEntity* e = list.GetNext(pos);
    CPoint2d s, t;
    e->GetStartPoint(s);
    e->GetEndPoint(t);
    if (!first) gap = std::max(gap, prevEnd.DistanceTo(s));
    prevEnd = t;
    first = false;
  }
  return gap;
}

// The track's polyline as lines and arcs, for the DXF.
void TrackToEntities(AcDbPolyline& pl, CEntList& out) {
  for (unsigned i = 0; i + 1 < pl.numVerts(); ++i) {
    AcGePoint2d a, b;
    double bulge = 0;
    a = kesgeo::PlineVertex(pl, i);
    b = kesgeo::PlineVertex(pl, i + 1);
    bulge = kesgeo::PlineBulge(pl, i);
    out.AddTail(SegmentEntity(CPoint2d(a.x, a.y), CPoint2d(b.x, b.y), bulge));
  }
}

// The command run on the drawing as a framed handler would run it, answered by the script.
int RunCommand(const char* in, const char* out, const char* script) {
  AcDbDatabase db;
  std::string msg;
  if (db.dxfIn(in, &msg) != Acad::eOk) {
    std::fprintf(stderr, "cannot read %s: %s\n", in, msg.c_str());
    return 1;
  }
  kes::ui::ScriptDriver driver;
  if (!driver.LoadFile(script)) {
    std::fprintf(stderr, "cannot read %s\n", script);
    return 1;
  }
  kes::ui::UiDriver* previous = kes::ui::SetDriver(&driver);
  kes::ed::InitHost();
  acdbHostApplicationServices()->setWorkingDatabase(&db);
  kes::ed::SetDocumentOpen(true);
  int status = 1;
  {
    CCmdKVCreatePath cmd;
    cmd.Run();
    if (cmd.Make_PathTrack()) {
      CEntList track;
      TrackToEntities(cmd.m_pPath->m_listTrack.GetHead()->m_oPolyline, track);
      std::ofstream dxf(out);
      dxf.precision(12);
      dxf << "0\nSECTION\n2\nENTITIES\n";
      WriteEntities(dxf, cmd.m_lstChain, "Contour");
      WriteEntities(dxf, track, "Path");
      dxf << "0\nENDSEC\n0\nEOF\n";
      const double gap = MaxGap(track);
      std::printf("%s contour of %d elements, track of %d elements, largest gap %.3g\n",
                  cmd.m_bInternalHole ? "inner" : (cmd.m_bClosed ? "outer" : "open"), cmd.m_lstChain.GetCount(),
                  track.GetCount(), gap);
      status = gap < 1e-6 ? 0 : 1;
      legacy::DeleteEntList(track);
    } else {
      std::fprintf(stderr, "no track was made\n");
    }
  }
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  kes::ui::SetDriver(previous);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--run") return RunCommand(argv[2], argv[3], argv[4]);
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s IN.dxf OUT.dxf [offset [side [passes [thread-x thread-y]]]]\n", argv[0]);
    return 2;
  }
  const double offset = argc > 3 ? std::atof(argv[3]) : 0.2;
  const int side = argc > 4 ? std::atoi(argv[4]) : -1;
  const int passes = argc > 5 ? std::atoi(argv[5]) : 1;
  CCmdKVCreatePath cmd;
  if (!LoadContour(argv[1], cmd.m_lstChain)) return 1;
  CPolygon2d polygon;
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  for (POSITION pos = cmd.m_lstChain.GetHeadPosition(); pos;) {
    CPoint2d p;
    cmd.m_lstChain.GetNext(pos)->GetStartPoint(p);
    polygon.AddVertex(p);
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  const CPoint2d thread = argc > 7 ? CPoint2d(std::atof(argv[6]), std::atof(argv[7])) : CPoint2d((x0 + x1) / 2, (y0 + y1) / 2);
  cmd.m_ptThread = cmd.m_ptRetreat = AcGePoint3d(thread.x, thread.y, 0);
  cmd.m_nLeadType = 0;  // straight: nothing is asked

  std::ofstream dxf(argv[2]);
  dxf.precision(12);
  dxf << "0\nSECTION\n2\nENTITIES\n";
  WriteEntities(dxf, cmd.m_lstChain, "Contour");
  const bool inside = polygon.Judge_IsPtInside(thread);
  const bool built = inside ? cmd.Build_InnerHoleContour(passes, side, offset, 1)
                            : cmd.Build_OuterContour(passes, 0, 1, side, offset, 1);
  if (built) WriteEntities(dxf, cmd.m_lstPath, "Path");
  dxf << "0\nENDSEC\n0\nEOF\n";
  if (!built) {
    std::fprintf(stderr, "the pass contour could not be built\n");
    return 1;
  }
  const double gap = MaxGap(cmd.m_lstPath);
  std::printf("%s contour, %d elements in, %d out, largest gap %.3g\n", inside ? "inner" : "outer",
              polygon.m_lstVertex.GetCount(), cmd.m_lstPath.GetCount(), gap);
  return gap < 1e-6 ? 0 : 1;
}
