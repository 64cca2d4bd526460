// The four values of a chamfer between two lines and how each follows from the others: the
// distances d1 and d2 on the two lines, the length L of the chamfer line and its angle A (degrees).
// The first pair says whether d1 or L is given, the second whether d2 or A is given.
#pragma once

struct NcChamferValues {
  double d1 = 3.0;
  double L = 0.0;
  double d2 = 3.0;
  double A = 0.0;
  int firstByL = 0;   // 0: d1 given, 1: L given
  int secondByA = 0;  // 0: d2 given, 1: A given

  // A and L from d1 and d2.
  void Derive();
  // What leaving each field does, with its lower limits.
  void LeaveD1();
  void LeaveD2();
  void LeaveA();
  void LeaveL();
};
