// The polyline operations both gear builders share: the lands and flank of a half tooth, the
// tip and root fillets (offset, intersect, trim), the mirror into a whole tooth, the repetition
// of the tooth by the angular pitch and the appending of one polyline to another.
#pragma once
#include "platform/cad/cad.h"

class CGearOutline {
 public:
  CGearOutline() = default;
  // Deletes an outline nobody took.
  ~CGearOutline();
  CGearOutline(const CGearOutline&) = delete;
  CGearOutline& operator=(const CGearOutline&) = delete;

  // A new offset of the curve by distance (host sign), or null: below 0.003 in size, a failed
  // offset, or anything but exactly one polyline.
  static AcDbPolyline* Get_OffsetPline(double distance, const AcDbPolyline* curve);
  // The piece of the curve before (head) or after (tail) its first crossing with the cutter taken
  // as an unbounded line; null when there is none.
  static AcDbPolyline* Trim_KeepHead(const AcDbPolyline* curve, const AcDbCurve* cutter);
  static AcDbPolyline* Trim_KeepTail(const AcDbPolyline* curve, const AcDbCurve* cutter);
  // Appends the source's vertices and bulges to the target, forward or backward; the source's
  // first vertex in that direction is taken to be the target's last one.
  static void Append_Pline(const AcDbPolyline* source, AcDbPolyline* target, bool forward);

  // Rounds the corner where the outer land ends and the flank begins with the tip fillet radius
  // (a counter-clockwise arc), or the corner where the flank ends and the inner land begins
  // with the root fillet radius (a clockwise arc). A radius below 0.004 changes nothing and
  // succeeds; on failure both curves are left as they were.
  bool Fillet_Tip(AcDbPolyline& outerLand, AcDbPolyline& flank) const;
  bool Fillet_Root(AcDbPolyline& flank, AcDbPolyline& innerLand) const;

  // m_plTooth: the half tooth mirrored in the Y axis, backward, then the half tooth forward.
  bool Mirror_HalfTooth();
  // m_pOutline: m_nValidTeeth copies of the tooth, each turned by the angular pitch.
  bool Repeat_Teeth();

  int m_nTeeth = 0;
  int m_nValidTeeth = 0;
  double m_doRootFilletR = 0.0;
  double m_doTipFilletR = 0.0;
  AcDbPolyline m_plHalfTooth;
  AcDbPolyline m_plTooth;
  AcDbPolyline* m_pOutline = nullptr;

 protected:
  // The three pieces of a half tooth before rounding: the land on the outer circle from +Y to
  // the angle psiO, the flank (the involute of the base circle from the outer circle inwards,
  // with a radial segment down to the inner circle when that lies inside the base circle) and
  // the land on the inner circle from the flank's foot to the middle of the tooth space.
  struct HalfToothPieces {
    AcDbPolyline outerLand, flank, innerLand;
  };
  // The points and involute of a half tooth: A on +Y and T at psiO on the outer circle, the
  // flank's foot F and the space's middle G on the inner circle; the flank is the involute of
  // the base circle turned by angle from roll t0 to t1, followed by a radial segment to F when
  // radialFoot is set (the inner circle inside the base circle).
  struct HalfToothFrame {
    AcGePoint2d a, t, f, g;
    double t0 = 0.0, t1 = 0.0, angle = 0.0;
    bool radialFoot = false;
  };
  static void Calc_HalfToothFrame(double ro, double ri, double rb, double pitchAngle, double psiO, double phiI,
                                  double invI, HalfToothFrame& frame);
  // ro > ri; angles from +Y, counter-clockwise, radians.
  static void Build_HalfToothPieces(double ro, double ri, double rb, double pitchAngle, double psiO, double phiI,
                                    double invI, HalfToothPieces& pieces);
  // The involute function at radius r of the base circle rb: tan a - a with cos a = rb/r, 0 on
  // or inside the base circle.
  static double InvoluteAt(double r, double rb);
  // Start of a build: forgets an outline not taken; false when the effective tooth count lies
  // outside 1..z (fewer would give an empty outline, more would draw over the first teeth).
  bool BeginCreate();
  // A polyline's length along its segments.
  static double LengthOf(const AcDbPolyline& pline);
  // The effective tooth count lies between 1 and the tooth count.
  bool ValidTeethInRange() const { return m_nValidTeeth >= 1 && m_nValidTeeth <= m_nTeeth; }
};

// Appends the outline to the model space of the working drawing as it is (no layer or other
// property set) and closes it; deletes it when it cannot be appended.
bool Gear_AppendToModelSpace(AcDbPolyline* outline);
