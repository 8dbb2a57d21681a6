/*
 * Links the pieces greedily and never goes back on a choice. Each hit starts the scan again at
 * piece 1, so the work can grow with the square of the count.
 */
#include "math/EndToEnd.h"

std::vector<ChainPlace> ChainEndToEnd(const std::vector<PieceEnds>& pieces, double tolerance) {
  std::vector<ChainPlace> chain;
  if (pieces.empty()) return chain;
  std::vector<bool> used(pieces.size(), false);
  chain.push_back({0, false});
  used.front() = true;
  Pt3D reached = pieces.front().end;
  for (bool found = true; found && chain.size() < pieces.size();) {
    found = false;
    for (std::size_t i = 1; i < pieces.size() && !found; ++i) {
      if (used[i]) continue;
      // The start is tried first, so a piece with both ends in reach stays unturned.
      const bool forward = Pt3DDistance(pieces[i].start, reached) <= tolerance;
      if (!forward && Pt3DDistance(pieces[i].end, reached) > tolerance) continue;
      reached = forward ? pieces[i].end : pieces[i].start;
      chain.push_back({static_cast<int>(i), !forward});
      used[i] = found = true;
    }
  }
  for (std::size_t i = 1; i < pieces.size(); ++i)
    if (!used[i]) chain.push_back({static_cast<int>(i), false});
  return chain;
}
