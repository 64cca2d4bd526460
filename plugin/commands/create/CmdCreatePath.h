// CCmdCreatePath: the one-pass path command (_VoskCreatePath, WCP). Asks the one-pass cutting
// parameters, then picks the contour with the shared picking jig (threading point, entry point,
// directions, exit point), generates the tracks and appends the path on layer "Brennic".
// The command handler builds it on its stack and calls Run once.
#pragma once
#include "plugin/commands/create/AcDbEntityJig.h"
#include "plugin/commands/create/PickJigContour.h"

class CCmdCreatePath : public CCurveSearch {
 public:
  CCmdCreatePath();
  ~CCmdCreatePath() override;

  void Run();

  // The path entity the last Run appended (null when it appended none).
  AcDbObjectId m_idPath;

  AcDbEntity* entity() const override { return const_cast<CAcDbEntityJig*>(&m_entPreview); }

 protected:
  void OnArrows(const std::vector<PickArrow>& arrows, int selected) override;

 private:
  // Runs the dialog chosen by skin and language; true on OK.
  bool RunParamDialog();
  bool AppendPath();

  CAcDbEntityJig m_entPreview;
};
