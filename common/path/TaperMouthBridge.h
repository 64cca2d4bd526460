// The mouths of a taper pass's features that the straight wire cannot enter. A feature of the part
// (a slot, a notch) narrows from one face to the other by twice the lean; the wire, straight
// between its two points, enters it only where it fits at every height, so it is narrowest at the
// face where the part is largest. A pass whose faces were each offset on their own enters such a
// feature at the face where it is wide enough and goes across it at the other, so that the wire
// between them runs through the feature's walls. Here the face where the part is largest goes over
// the circles of its compensation about the mouth's two corners, down to where they cross
// (MouthRounding.h), and the other face follows over the same records, the wire keeping its lean:
// the pass pair keeps a node of each face for every node of the other. A feature closed at the
// face where the part is largest (its walls passed each other there) is no mouth: the pass there,
// which runs down into it and back over its own way, goes on from where it crosses it
// (CrossedWalls.h), and the other face follows at the wire's lean, also over the records beside
// it where, paired element by element, it stood at a corner of its own mouth or ran to one.
#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "common/path/PassClearance.h"
#include "common/path/TaperWireClearance.h"

namespace passclear {

class TaperMouthBridge {
public:
  // The part's contour at the lower and the upper face, each in the path's direction (closed when
  // they run round), the wire on side sideSign (1 right, -1 left). A closed contour the wire runs
  // inside (a hole) has no feature to bridge here: a neck of its scrap is the check's to name.
  // Given the largest compensation it will be asked about (reach), the pairs of corners near
  // enough to make a mouth are found once for every pass.
  TaperMouthBridge(const std::vector<Piece>& lower, const std::vector<Piece>& upper, bool closed, int sideSign,
                   double reach = 0);
  ~TaperMouthBridge();
  TaperMouthBridge(const TaperMouthBridge&) = delete;
  TaperMouthBridge& operator=(const TaperMouthBridge&) = delete;

  // Whether some face has a mouth narrower than the path of a wire at compensation d (or than
  // path, where given: the pass's own path, narrower than 2d), or a feature closed.
  bool Any(double d, double path = 0) const;

  // The records of one pass (its nodes in cutting order, without leads) at compensation d at both
  // faces, with each mouth of the face where the part is largest rounded and the other face
  // following it. True when a mouth was bridged.
  bool Bridge(std::vector<WireNode>& recs, double d) const { return Bridge(recs, d, d); }
  // The same where the faces run at compensations of their own (a wire kept square to its
  // offset stands further from the contour at a face the more it leans across it).
  // Given the width of the pass's path (twice its offset) where a face stands off further than
  // half of it, a mouth that path fits is none. A pass with no record at a mouth's feet (its
  // offsets of the walls crossed and trimmed off, its records along an arc standing inside it by
  // the sag of their chords) is rounded from the feet put on that face as records of their own.
  bool Bridge(std::vector<WireNode>& recs, double dLower, double dUpper, double path = 0) const;

  // The records of one pass (as above) with each stretch of the face where the part is largest
  // that stands nearer that face's contour than the pass's offset taken down the slot's middle
  // (SlotMiddle.h): where that face's compensation stands further off than the offset, the
  // walls' offsets of a slot as wide as the pass's path cross there. True when one was.
  bool PushDownSlots(std::vector<WireNode>& recs, double offset) const;

  // The records of one pass (as above) where the face where the part is largest stands on one
  // point over several records while the other face moves: a feature closed at that face, whose
  // elements its offset dropped, entered at the other. The other face follows the wire across it:
  // straight from its point at the first record of that face's stop to its point at the last, the
  // records between left out (a stop over a closed pass's start and end is one, the pass then
  // starting where it ends). Nothing for a closed contour the wire runs inside, nor where that
  // face stands on one of the points `kept` (where its offset turns back at the end of a slot exactly
  // as wide as the wire's path: the other face goes round that end). Where the other face beside
  // such a stop stood at a corner of its own mouth while this face went on round its way, or ran
  // to one, it follows this face at the wire's lean over those records too. True when records
  // were left out.
  bool FollowClosedFeatures(std::vector<WireNode>& recs, const std::vector<std::pair<double, double>>& kept = {}) const;

private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace passclear
