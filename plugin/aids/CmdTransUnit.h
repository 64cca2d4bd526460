// Unit conversion of drawn geometry: scales the selected entities uniformly about the world
// origin by the factor given (1/25.4 millimetres to inches, 25.4 back).
#pragma once
#include "platform/cad/cad.h"

class CCmdTransUnit {
 public:
  explicit CCmdTransUnit(double doScale);
  ~CCmdTransUnit();

  // Asks for a selection (no filter) and scales it; nothing happens without a normal selection.
  void RunCommand();
  static void MakeIdentity(ads_matrix matrix);

  double m_doScale;
};

constexpr double kMMToInch = 1.0 / 25.4;
constexpr double kInchToMM = 25.4;
