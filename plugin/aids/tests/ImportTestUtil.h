// What the importers drew: the entities of model space as plain shapes, and a file written
// below the test's drive D:.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "platform/cad/cad.h"
#include "plugin/aids/tests/AidsTestEnv.h"

namespace aids_test {

struct Drawn {
  enum Kind { kLine, kArc, kCircle, kPoint, kOther } kind = kOther;
  AcGePoint3d a, b;        // line ends; point position
  AcGePoint3d centre;
  double radius = 0, start = 0, end = 0;  // arc angles as the host keeps them
  std::string layer;
  std::string label;       // the "idx_0" text, empty when none
};

inline std::vector<Drawn> DrawnEntities() {
  std::vector<Drawn> out;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return out;
  for (const AcDbObjectId& id : ms->kesEntities()) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) continue;
    Drawn d;
    if (auto* l = AcDbLine::cast(ent)) {
      d.kind = Drawn::kLine, d.a = l->startPoint(), d.b = l->endPoint();
    } else if (auto* arc = AcDbArc::cast(ent)) {
      d.kind = Drawn::kArc, d.centre = arc->center(), d.radius = arc->radius();
      d.start = arc->startAngle(), d.end = arc->endAngle();
    } else if (auto* c = AcDbCircle::cast(ent)) {
      d.kind = Drawn::kCircle, d.centre = c->center(), d.radius = c->radius();
    } else if (auto* p = AcDbPoint::cast(ent)) {
      d.kind = Drawn::kPoint, d.a = p->position();
    }
    d.layer = ent->layerName();
    if (resbuf* x = ent->xData("idx_0")) {
      if (x->rbnext && x->rbnext->restype == 1000) d.label = x->rbnext->resval.rstring;
      acutRelRb(x);
    }
    ent->close();
    out.push_back(d);
  }
  ms->close();
  return out;
}

// The point of an arc at an angle.
inline AcGePoint3d ArcPoint(const Drawn& d, double angle) {
  return AcGePoint3d(d.centre.x + d.radius * std::cos(angle), d.centre.y + d.radius * std::sin(angle), 0);
}

inline void WriteText(const std::string& linuxPath, const std::string& text) {
  std::ofstream(linuxPath, std::ios::binary) << text;
}

// The aids fixture with input files in the data folder D:\DATA.
class ImportTest : public AidsTest {
 protected:
  // Writes the file and returns its drive-D: name.
  std::string File(const char* name, const std::string& text) {
    WriteText(m_root + "/d/DATA/" + name, text);
    return std::string("D:\\DATA\\") + name;
  }
};

}  // namespace aids_test
