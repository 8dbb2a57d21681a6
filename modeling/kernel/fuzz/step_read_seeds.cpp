// Writes the seed corpus of the STEP reader's fuzz target with the layer's
// own writer: a block, a block with a hole through it and a sphere beside
// a block, in colours.
//   step_read_seeds <folder>
#include <cstdio>
#include <string>

#include "kernel/Attributes.h"
#include "kernel/Booleans.h"
#include "kernel/Kernel.h"
#include "kernel/Primitives.h"
#include "kernel/Step.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: step_read_seeds <folder>\n");
    return 2;
  }
  if (!kern::Start().ok()) return 1;
  const std::string folder = argv[1];
  kern::BodyPtr block, holed, hole, sphere;
  if (!kern::Block({0, 0, 0}, {1, 2, 3}, block).ok() || !kern::Block({0, 0, 0}, {4, 4, 2}, holed).ok() ||
      !kern::CylinderCone({2, 2, -1}, {2, 2, 3}, 1, 1, 1, nullptr, hole).ok() || !kern::Subtract(*hole, *holed).ok() ||
      !kern::Sphere({6, 0, 0}, 2, sphere).ok())
    return 1;
  kern::SetBodyColour(*sphere, kern::Rgb{0.8, 0.2, 0.1});
  const bool written = kern::WriteStep({block.get()}, folder + "/block.stp").ok() &&
                       kern::WriteStep({holed.get()}, folder + "/holed.stp").ok() &&
                       kern::WriteStep({sphere.get(), block.get()}, folder + "/sphere.stp").ok();
  return written ? 0 : 1;
}
