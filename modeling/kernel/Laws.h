#pragma once
// Laws: curves and surfaces given as text. A law maps its inputs (one for a
// curve, two for a surface) to a point, written as "vec(a, b, c)" of three
// scalar expressions; two components leave z at 0. Expressions know numbers
// in the C form, + - * / and ^ (power), a number written straight before a
// name or a bracket as a factor ("2sin(v)"), the constants pi and e, and
// the functions sin cos tan asin acos atan sinh cosh tanh exp ln log (base
// 10) sqrt abs. A curve's input is x, t or u; a surface's are u or x and v
// or y. Names are read without regard to case. Sums, differences and
// multiples of points are points.
#include <memory>
#include <string>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

class Law {
 public:
  virtual ~Law() = default;
  // The point at the inputs (as many as the law was read for); false when
  // the law has no finite point there.
  virtual bool Evaluate(const double* inputs, Pt& out) const = 0;
};

// Reads the text as a law of one or two inputs; BadArgument with the reason
// (the position of the fault and what was expected) when it is no law.
Outcome ParseLaw(const std::string& text, int inputs, std::unique_ptr<Law>& out);

// A free edge that follows the curve law from t0 to t1 within the kernel's
// fit tolerance. BadArgument for a bad law, equal or non-finite ends;
// AlgorithmError when the law has no point somewhere in the range or the
// curve cannot be followed closely enough.
Outcome EdgeFromLaw(const std::string& text, double t0, double t1, BodyPtr& out);

// A sheet of one face that follows the surface law over [u0, u1] x
// [v0, v1], with the same refusals.
Outcome FaceFromLaw(const std::string& text, double u0, double u1, double v0, double v1, BodyPtr& out);

}  // namespace kern
