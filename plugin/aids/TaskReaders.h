// Development readers, reached by no command: a task file's points and a WBN step file as point
// markers, two models that turn XYUV micrometre values into points of the lower and upper
// workpiece surface, and checks of XYUV data against the reference points of one test setup.
#pragma once
#include <cstdint>

#include "platform/cad/cad.h"
#include "platform/mfc/mfc.h"

class CCmdLoadWBN {
 public:
  CCmdLoadWBN();
  ~CCmdLoadWBN() {}

  // Asks for the file, then a marker at (0,0) and one after every byte's step (±1 µm in X, Y).
  BOOL LoadWBN();
  // The steps of the bytes as markers (the first at the origin); the number of markers.
  int LoadSteps(CFile& file);
  void SetMachine(double p0, double p1, double p2, double p3, double p4);
  // XYUV in micrometres -> lower and upper surface points (mm).
  void XyuvToSurfaces0(double X, double Y, double U, double V, AcGePoint2d& lower, AcGePoint2d& upper) const;
  void XyuvToSurfaces1(double X, double Y, double U, double V, AcGePoint2d& lower, AcGePoint2d& upper) const;
  void ShowWireLines(double p0, double p1, double p2, double p3, int model);
  void ShowSurfaceLines(double p0, double p1, double p2, double p3, int model);
  void CheckTextFile();
  void CheckTskFile();
  void TestConvert();
  void AddPointMarker(double x, double y);

  double m_doGuideDist;  // P0
  double m_doLowerH;     // P1
  double m_doThick;      // P2
  double m_doWheelR;     // P3
  double m_doWheelAdd;   // P4
  double m_doPi;

 private:
  // Converts with model 0 or 1; any other model leaves the points as they are.
  void Convert(int model, double X, double Y, double U, double V, AcGePoint2d& lower, AcGePoint2d& upper) const;
  void ShowLines(double p0, double p1, double p2, double p3, int model, bool surfaces);
  // Compares the converted records of the chosen file with the reference points of a check.
  void Check(bool taskFile);
  // Hands a line to the kernel's reserved query; nothing is drawn.
  static void BuildLine(const AcGePoint2d& a, const AcGePoint2d& b, int value);
};

// Four comma-separated numbers X, Y, U, V; false when a comma is missing.
bool ParseXYUVLine(const CString& line, double& x, double& y, double& u, double& v);

class CCmdLoadTskXYUV {
 public:
  CCmdLoadTskXYUV();
  ~CCmdLoadTskXYUV() {}

  // Reads m_strTaskFile and marks its points: plane records one marker each, XYUV records a
  // lower and an upper marker. FALSE when the file cannot be opened.
  BOOL LoadTask();
  void AddTaperMarkers(int32_t X, int32_t Y, int32_t U, int32_t V);
  void AddPointMarker(double x, double y, double z);
  void Ignore(int32_t X, int32_t Y, int32_t U, int32_t V) {}

  double m_doUnused1 = 0.0;
  double m_doUnused2 = 0.0;
  double m_doR;  // guide-wheel radius
  double m_doD;  // guide distance
  double m_doH;  // marker height
  double m_doT;  // upper offset
  CString m_strTaskFile;  // CN0.tsk in the Work folder below the data folder
};

// Appends a point entity to model space on the current layer.
void AppendPointMarker(const AcGePoint3d& at);
