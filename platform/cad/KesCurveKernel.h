// Internal to the stand-in: curves broken into straight and circular pieces, for intersections
// and extents, and the numeric helpers the curve classes share.
#pragma once
#include <functional>
#include <vector>

#include "platform/cad/AcGeArrays.h"
#include "platform/cad/AcGeCircArc.h"

class AcDbCurve;
class AcDbExtents;

struct KesPiece {
  enum Kind { kSeg, kArc, kChord };
  Kind kind = kSeg;
  AcGePoint3d a, b;                 // segment or chord ends
  bool extendA = false, extendB = false;
  AcGeCircArc3d arc;                // kArc (full circle when extended)
  const AcDbCurve* owner = nullptr; // kChord: the curve it approximates, between params t0 and t1
  double t0 = 0.0, t1 = 0.0;
};

// Points where two piece lists meet, without repeats (distance below 1e-9).
void kesIntersectPieces(const std::vector<KesPiece>& a, const std::vector<KesPiece>& b, AcGePoint3dArray& out);
// Adds the pieces' extents.
void kesAddPieceExtents(const std::vector<KesPiece>& pieces, AcDbExtents& ext);
// Chords of a curve between two params (count per unit of parameter range given by n).
void kesChordPieces(const AcDbCurve* curve, double t0, double t1, int n, std::vector<KesPiece>& out);
// Integral of f over [a,b] by 8-point Gauss-Legendre on n equal parts.
double kesIntegrate(const std::function<double(double)>& f, double a, double b, int n);
// The parameter in [a,b] where f is least, searched from n samples then refined.
double kesMinimise(const std::function<double(double)>& f, double a, double b, int n);
// Distance below which a point counts as on a curve.
constexpr double kKesOnCurveTol = 1e-6;
