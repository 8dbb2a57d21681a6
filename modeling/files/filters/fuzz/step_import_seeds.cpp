// Writes the seed corpus of the STEP import's fuzz target with the
// program's own writer: a coloured block, a loose face, a line, an arc, a
// spline and a point, all in one file and each alone.
//   step_import_seeds <folder>
#include <cstdio>
#include <string>
#include <vector>

#include "kernel/Attributes.h"
#include "kernel/EdgeMakers.h"
#include "kernel/Kernel.h"
#include "kernel/NurbsCurve.h"
#include "kernel/Pieces.h"
#include "kernel/Primitives.h"
#include "kernel/Step.h"
#include "kernel/Topology.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: step_import_seeds <folder>\n");
    return 2;
  }
  if (!kern::Start().ok()) return 1;
  const std::string folder = std::string(argv[1]) + "/";
  std::vector<kern::BodyPtr> bodies(6);
  if (!kern::Block({0, 0, 0}, {1, 2, 3}, bodies[0]).ok()) return 1;
  kern::SetBodyColour(*bodies[0], kern::Rgb{1.0, 0.0, 0.0});
  if (!kern::PieceBody(kern::Faces(*bodies[0]).front(), bodies[1]).ok()) return 1;
  if (!kern::LineEdge({0, 0, 0}, {4, 0, 0}, bodies[2]).ok()) return 1;
  if (!kern::ArcThroughPoints({0, 1, 0}, {1, 2, 0}, {2, 1, 0}, bodies[3]).ok()) return 1;
  if (!kern::InterpolatedEdge({{0, 0, 1}, {1, 2, 1}, {3, -1, 1}, {4, 1, 1}}, nullptr, nullptr, bodies[4]).ok()) return 1;
  if (!kern::PointBody({1, 2, 3}, bodies[5]).ok()) return 1;
  std::vector<const kern::Body*> all;
  for (const kern::BodyPtr& b : bodies) all.push_back(b.get());
  if (!kern::WriteStep(all, folder + "seed0.stp").ok()) return 1;
  int n = 1;
  for (const kern::BodyPtr& b : bodies)
    if (!kern::WriteStep({b.get()}, folder + "seed" + std::to_string(n++) + ".stp").ok()) return 1;
  return 0;
}
