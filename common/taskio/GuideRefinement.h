// Refinement of a taper pass for a swinging guide, shared by both programs: middle nodes are
// put into every span where the guide error changes by kTaperErrorStep or more between
// neighbours, or where the wire's slant in X or in Y is not of one strict sign at both ends.
// Free of either program's node class: the caller says what the wire of a node is, makes a
// middle node and receives the nodes in order.
#pragma once
#include <cmath>

#include "common/taskio/GuideConversion.h"

// The change of the guide error that divides a span.
constexpr double kTaperErrorStep = 0.005;
// Deepest halving of one span; a span still too coarse there is taken as it is, so one span
// gains at most 2^16 nodes whatever its errors.
constexpr int kRefineSpanMaxDepth = 16;

// Both ends of a span slant the same strict way in X and in Y.
inline bool TaperSameSlant(const TaperWirePoints& a, const TaperWirePoints& b) {
  return (a.xu - a.xl) * (b.xu - b.xl) > 0.0 && (a.yu - a.yl) * (b.yu - b.yl) > 0.0;
}

// Appends what follows p up to q: q itself, preceded by middle nodes where needed (a and b are
// the errors at p and q). wire(node) gives a node's TaperWirePoints, error(node) its guide error,
// mid(p, q) a new node halfway between, append(node) takes each node in order.
template <class Node, class Wire, class Error, class Mid, class Append>
void TaperRefineSpan(const Node* p, Node* q, double a, double b, int depth, Wire& wire, Error& error, Mid& mid,
                     Append& append) {
  // 1. A span slanting the same way at both ends with a small change of error stays as it is;
  //    so does one halved as deep as allowed.
  if ((TaperSameSlant(wire(*p), wire(*q)) && std::fabs(a - b) < kTaperErrorStep) || depth >= kRefineSpanMaxDepth) {
    append(q);
    return;
  }
  // 2. Its middle node and the error there.
  Node* r = mid(*p, *q);
  const double c = error(*r);
  // 3. The first half.
  if (std::fabs(a - c) < kTaperErrorStep)
    append(r);
  else
    TaperRefineSpan(p, r, a, c, depth + 1, wire, error, mid, append);
  // 4. The second half.
  if (std::fabs(b - c) < kTaperErrorStep)
    append(q);
  else
    TaperRefineSpan(r, q, c, b, depth + 1, wire, error, mid, append);
}

// Refines a whole list of node pointers (IsEmpty, GetHeadPosition, GetNext, AddTail, RemoveAll,
// as the class library's typed pointer lists have them): the old nodes stay in order
// with the new ones between them.
template <class List, class Wire, class Error, class Mid>
void TaperRefineList(List& nodes, Wire& wire, Error& error, Mid& mid) {
  if (nodes.IsEmpty()) return;
  List refined(10);
  auto append = [&](auto* n) { refined.AddTail(n); };
  auto pos = nodes.GetHeadPosition();
  auto* p = nodes.GetNext(pos);
  refined.AddTail(p);
  double a = error(*p);
  while (pos != nullptr) {
    auto* q = nodes.GetNext(pos);
    const double b = error(*q);
    TaperRefineSpan(p, q, a, b, 0, wire, error, mid, append);
    p = q;
    a = b;
  }
  nodes.RemoveAll();
  nodes.AddTail(&refined);
  refined.RemoveAll();
}
