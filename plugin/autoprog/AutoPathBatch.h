// The selection and shape loop every batch command shares: the user selects shapes (small circles
// become start holes), and each closed shape in selection order goes through the threading and
// entry point rules; the command makes its path from each result.
#pragma once
#include <functional>

#include "plugin/autoprog/AutoPathRules.h"

// Called for every shape the rules gave a path, with its number in the selection (from 0).
using AutoPathShapeSink = std::function<void(AutoPathShape& shape, int index)>;

// Selects with the start-hole radius and runs the rules over every shape; the number of shapes the
// selection found (0: cancelled or nothing closed, and no shape was made).
int RunAutoPathBatch(double rStartHole, const AutoPathRuleParams& params, const AutoPathShapeSink& make);

// Names a shape of the batch whose path was added though its tracks could not be generated.
void ReportShapeTrackFailed(int index, const AcGePoint3d& cutIn);
