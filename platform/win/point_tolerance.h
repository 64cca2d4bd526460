// The precision of a drawing: two points closer than this (in drawing units) are one point. The
// readers of both programs' drawings hold what must lie in one plane to it, so a drawing that one
// program takes as flat the other takes too.
#pragma once

namespace kes {
constexpr double kPointTolerance = 0.001;
}  // namespace kes
