#pragma once
// Checking a body for damage.
#include <string>
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

struct Problem {
  int code = 0;          // the checker's status number
  std::string text;      // its name
  Ref item;              // the faulty part; null for the body itself
};

// Runs the checker over every part of the body, which is left unchanged.
// The outcome fails only when the check could not run.
Outcome Check(Body& body, std::vector<Problem>& problems);

// Whether faces of the body cross one another (or one crosses itself) away
// from the edges and vertices they share: a body the checker may pass.
// crossing is left false where the question could not be asked.
Outcome FacesCross(const Body& body, bool& crossing);

}  // namespace kern
