#pragma once
// Putting pieces that each run from a start to an end into one chain.
#include <vector>

#include "math/pt3d.h"

struct PieceEnds {
  Pt3D start, end;
};

struct ChainPlace {
  int piece = 0;
  bool turned = false;  // the piece runs from its end to its start here
};

// The pieces in chain order from the first: each next piece is the first
// unused one with an end within the tolerance of where the chain has got
// to, turned when it is its end that meets. Pieces that meet no end follow
// in their own order, unturned.
std::vector<ChainPlace> ChainEndToEnd(const std::vector<PieceEnds>& pieces, double tolerance);
