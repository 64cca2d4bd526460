// CCmdCreateDentalFileTsk: the task of a dental file, a helical groove of one to four starts
// along a tapered body whose pitch grows evenly per turn from P1 at the small end to P2 at the
// large end. Each start is one pass along the groove and a return clear of the work that turns
// the file on to the next start.
#pragma once
#include "plugin/autoprog/SpecialTask.h"

class CCmdCreateDentalFileTsk {
 public:
  CCmdCreateDentalFileTsk();
  ~CCmdCreateDentalFileTsk() = default;

  void RunCommand() { RunSpecialTask(*this); }
  // Runs the dialog; on confirmation takes its values and derives what the geometry needs.
  bool Edit_Param(CString& file);
  // The derived values from the dialog's: the angle in radians, a and N.
  void Derive(double angleDegrees);
  void Calc_Points(CTskPointList& pts);
  bool Write_Tsk(CString file, const CTskPointList& pts);

  // Turns after which the groove has advanced u along the axis (c = u / cos A along the slant).
  double Calc_Turns(double u) const;
  void Calc_ThreadPass(CTskPointList& pts);
  void Calc_ReturnPass(CTskPointList& pts, int k);
  // Points of a line in the plane at the constant W, from its start, one step apart.
  void Add_Line(double x0, double y0, double x1, double y1, double w, CTskPointList& pts) const;
  static void Negate_List(std::vector<double>& list);
  void Set_Step(double step) { m_doStep = step; }

  INT m_nTarget = kTargetVirtual;
  double m_doLw = 15.0;
  double m_doA = 0.0;  // radians
  INT m_nWhorledNumber = 1;
  INT m_nRotationDir = 0;
  INT m_nMethod = 0;
  double m_doWLength_OneTurn = 6.28318531;
  BYTE m_bUPulse_StartToWhorled = 1;
  double m_doTurns = 0.0;
  double m_doPitchInc = 0.0;
  double m_doPitch_Min = 1.0;
  double m_doPitch_Max = 4.0;
  double m_doRetract = 3.0;
  double m_doStep = 0.01;
  double m_doTotalTurns = 0.0;

 private:
  double m_doW = 0.0;  // W accumulator of the passes
};
