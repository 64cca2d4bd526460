// A small module for the host's tests: it registers commands under a group on initialisation
// and removes the group on unload, as a plug-in does. Its host symbols come from the program
// that loads it.
#include "platform/cad/AcDbLine.h"
#include "platform/cad/AcutPrint.h"
#include "platform/cad/ed/ed.h"

namespace {
const char* const kGroup = "CADHOSTTEST";

// Asks for a point and a keyword and prints both.
void AskPoint() {
  ads_point p;
  if (acedGetPoint(nullptr, "\nPick a point: ", p) != RTNORM) {
    acutPrintf("\n*Cancel*\n");
    return;
  }
  acedInitGet(RSG_NONULL, "L R _ Left Right");
  char kw[133];
  if (acedGetKword("\nSide [Left/Right]: ", kw) != RTNORM) {
    acutPrintf("\n*Cancel*\n");
    return;
  }
  acutPrintf("\nPOINT %.3f,%.3f KEYWORD %s\n", p[0], p[1], kw);
}

// Drags a line from a picked point to the point the user gives.
class DragLineJig : public AcEdJig {
 public:
  explicit DragLineJig(const AcGePoint3d& from) : m_line(new AcDbLine(from, from)), m_from(from) {}
  ~DragLineJig() override { delete m_line; }
  DragStatus sampler() override {
    setUserInputControls(static_cast<UserInputControls>(kAccept3dCoordinates));
    DragStatus s = acquirePoint(m_to, m_from);
    return s;
  }
  bool update() override { return m_line->setEndPoint(m_to) == Acad::eOk; }
  AcDbEntity* entity() const override { return m_line; }
  bool Keep() {
    if (append().isNull()) return false;
    m_line = nullptr;
    return true;
  }

 private:
  AcDbLine* m_line;
  AcGePoint3d m_from, m_to;
};

void DragLine() {
  ads_point p;
  if (acedGetPoint(nullptr, "\nFrom point: ", p) != RTNORM) return;
  DragLineJig jig(AcGePoint3d(p[0], p[1], p[2]));
  jig.setDispPrompt("\nTo point: ");
  if (jig.drag() == AcEdJig::kNormal && jig.Keep()) acutPrintf("\nLINE ADDED\n");
  else acutPrintf("\nNO LINE\n");
}
}  // namespace

extern "C" __attribute__((visibility("default"))) AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      acrxDynamicLinker->unlockApplication(pkt);
      acrxDynamicLinker->registerAppMDIAware(pkt);
      acedRegCmds->addCommand(kGroup, "_AskPoint", "ASKPT", ACRX_CMD_SESSION, AskPoint);
      acedRegCmds->addCommand(kGroup, "_DragLine", "DL", ACRX_CMD_SESSION, DragLine);
      acutPrintf("\nTest module loaded\n");
      break;
    case AcRx::kUnloadAppMsg:
      acedRegCmds->removeGroup(kGroup);
      acutPrintf("\nTest module unloaded\n");
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
