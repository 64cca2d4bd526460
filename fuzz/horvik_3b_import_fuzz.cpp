// 3B import of the stand-alone program (`CNc3BImporter::ImportStream`): any text, every question
// answered Yes, draws blocks whose arcs keep their radius.
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>

#include "platform/mfc/ui/TestDriver.h"
#include "standalone/model/AcDbArc.h"
#include "standalone/path/Nc3BImporter.h"
#include "standalone/path/tests/ImportTestUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CImportView view;
  {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    kes::ui::TestDriver driver;  // every line-error question answered Yes
    for (int i = 0; i < 64; ++i) driver.Push("%answer yes");
    CNc3BImporter importer(nullptr, &view);
    if (importer.ImportStream(in) != 1) return 0;
  }
  // Every arc starts on its circle and ends on it.
  const CAcDbEntityList& list = view.db.GetEntityList();
  for (POSITION pos = list.GetHeadPosition(); pos;)
    if (auto* a = dynamic_cast<CAcDbArc*>(static_cast<CAcDbEntity*>(list.GetNext(pos)))) {
      CAcGePoint2d s, e;
      a->GetStartPoint(s);
      a->GetEndPoint(e);
      const CAcGeArc2d& g = a->GetGeArc();
      // Relative to the size of the numbers: far from the origin doubles hold fewer decimals.
      const double tol = 1e-6 * (1 + g.GetRadius() + std::fabs(g.Center().x) + std::fabs(g.Center().y));
      if (std::fabs(s.DistanceTo(g.Center()) - g.GetRadius()) > tol) __builtin_trap();
      if (std::fabs(e.DistanceTo(g.Center()) - g.GetRadius()) > tol) __builtin_trap();
    }
  return 0;
}
