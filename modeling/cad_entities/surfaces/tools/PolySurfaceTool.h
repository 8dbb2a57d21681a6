#pragma once
// The conic sweep tool: seven makers of the surfaces whose inputs are
// LINK_POLY_SURF parents, chosen in the status line (choice list 13): the
// conic sweeps between two rails and the net of conics. Each maker picks its
// curves (and surfaces), adds a straight rho-law line where its type reads
// one, builds the surface and records it with that line in one undo step.
// It has no palette item; command group kConicSurfaceGroup runs it.
#include <cstdint>

class EntData;

constexpr short kConicSurfaceGroup = 121;
constexpr std::uint8_t kConicMakerList = 13;

// The chosen maker, 1 to 7 (its whole part); kept until the program ends.
extern double gPolySurfaceOption;

void PolySurfaceTool();
// The maker an option value runs: its whole part 1 to 7, any other 2.
int PolySurfaceMakerOf(double option);

// A level line at the height 100 * rho (so that it gives rho as a law) in
// the plane y = 0: along the x range of the curve's first two defining
// points when the curve starts along x, else from x = 0 to 10. Owned (not
// drawn by itself) and appended; null when none can be made.
EntData* MakeRhoLawLine(EntData* curve, double rho);

