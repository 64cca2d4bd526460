// CCmdCreateLatheTsk: turning a round workpiece from the blank diameter D1 down to D2 over the
// length L: the wire moves in by the radial depth, runs along the axis while the workpiece turns
// L / feed times, and moves out again.
#pragma once
#include "plugin/autoprog/RotaryMoves.h"

class CCmdCreateLatheTsk {
 public:
  CCmdCreateLatheTsk();
  ~CCmdCreateLatheTsk() = default;

  // The dialog, then the task written as its points are made, after the record count is
  // checked (Write_TskAsMade).
  void RunCommand();
  bool Edit_Param(CString& file);
  void Calc_Points(CTskPointList& pts);
  // The number of records Calc_Points gives, counted without making them.
  double Count_Points() const;
  // The task file of Calc_Points written as the points are made (the memory of one buffer of
  // records, however long the cut). A task of more records than the file's header can count is
  // refused with a message before anything is written. False when refused or not written.
  bool Write_TskAsMade(CString file);
  void Set_Step(double step) { m_doStep = step; }
  // The process record edited in the factory database editor as a one-cut set.
  void Edit_ParamDatabase() { EditSpecialTaskParamDatabase(m_GY_oTrackParam, "本车削轨迹只取 第一刀 轨迹!"); }
  bool Write_Tsk(CString file, const CTskPointList& pts) {
    return WriteSpecialTsk(file, pts, m_GY_oTrackParam, "Lathe");
  }

  INT m_nTarget = kTargetVirtual;
  double m_doD1 = 18.0;
  double m_doD2 = 17.8;
  double m_doL = 30.0;
  double m_doXLength_OneTurn = 0.5;
  double m_doWLength_OneTurn = 6.28318531;
  CTrackParam m_GY_oTrackParam;
  double m_doStep = 0.01;
};
