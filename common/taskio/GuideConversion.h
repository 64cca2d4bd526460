// The 4-axis conversion both programs share: from a taper node's wire points on the upper and
// the lower surface of the workpiece and the machine geometry to the positions of the lower guide
// (X, Y) and of the upper guide relative to it (U, V). Plain functions, lengths in millimetres.
#pragma once

// Machine geometry of a taper pass.
struct TaperGuideGeometry {
  double H1 = 0.0;   // upper to lower guide wheel
  double H2 = 0.0;   // lower guide wheel to the programming plane (the workpiece's lower surface)
  double h = 0.0;    // workpiece height
  double R1 = 0.0;   // upper guide wheel radius
  double R2 = 0.0;   // lower guide wheel radius
};

// The wire of one node: its point on the upper and on the lower surface.
struct TaperWirePoints {
  double xu = 0.0, yu = 0.0;
  double xl = 0.0, yl = 0.0;
};

// Guide positions relative to the task origin (X, Y) and upper relative to lower guide (U, V).
struct TaperGuideAxes {
  double X = 0.0, Y = 0.0, U = 0.0, V = 0.0;
};

// Guide error of a swinging guide of radius R for the wire of a node. With the small-radius rule
// a radius below 1 gives 0. A height of 0 (a wire lying flat) gives 0: there is no error to
// correct on a wire the machine cannot hold.
double TaperGuideError(double h, double R, const TaperWirePoints& w, bool smallRadiusRule = true);

// True when the geometry can be converted at all: a non-zero, finite workpiece height.
bool TaperGeometryIsValid(const TaperGuideGeometry& g);

// Guide type 1: the lower guide turns about the X axis and the upper guide swings (radius R1).
// False, with the output untouched, for an invalid geometry or a result that is not finite.
bool TaperGuideAxes_Swing(const TaperGuideGeometry& g, const TaperWirePoints& w, double x0, double y0,
                          TaperGuideAxes& out);
// Every other guide type: the lower guide stays and the upper guide translates (radius R2).
bool TaperGuideAxes_Slide(const TaperGuideGeometry& g, const TaperWirePoints& w, double x0, double y0,
                          TaperGuideAxes& out);
// By guide type: 1 swings, anything else slides.
bool TaperGuideAxes_ByType(int guideType, const TaperGuideGeometry& g, const TaperWirePoints& w, double x0,
                           double y0, TaperGuideAxes& out);

// Both wheel radii at once (the stand-alone program's taper records): the lower guide corrected
// by R2, the upper by R1, and for guide type 1 the swing error added to X.
bool TaperGuideAxes_BothRadii(int guideType, const TaperGuideGeometry& g, const TaperWirePoints& w, double x0,
                              double y0, TaperGuideAxes& out);
