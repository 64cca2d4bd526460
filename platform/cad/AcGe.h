// Geometry of the host interface: tolerance, points, vectors, matrices, lines, arcs, arrays.
#pragma once
#include "platform/cad/AcAdesk.h"
#include "platform/cad/AcArray.h"
#include "platform/cad/AcGeTol.h"
#include "platform/cad/AcGe2d.h"
#include "platform/cad/AcGe3d.h"
#include "platform/cad/AcGeMatrix3d.h"
#include "platform/cad/AcGeLinear.h"
#include "platform/cad/AcGeCircArc.h"
#include "platform/cad/AcGeArrays.h"
