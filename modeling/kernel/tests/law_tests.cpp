// Laws read from text: the points they give, the faults they are refused
// for, and the edges and faces that follow them.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "kernel/CurveEval.h"
#include "kernel/FaceQueries.h"
#include "kernel/Laws.h"
#include "kernel/Topology.h"

namespace {

using kern::Pt;

// One text with the values it is worked out at and the point it has to give. A law of one input
// reads u alone, so those rows leave v at 0.
struct PointCase {
  const char* text;
  int inputs;
  double u, v;
  Pt want;
};

// Each row pins a rule of the text's grammar by a number. The case of letters does not count, a
// number may stand straight before a function or a bracketless name (2sin(v), 2pi), and a vec of
// two parts has z = 0. The power binds before the sign, so -2^2 is -4, not 4. ln is the natural
// logarithm and log the decimal one, so log(100) is 2, and 1.5e1 is 15 rather than a product with
// e. For 2*vec(x, -x, 1) / 4 at x = 2 the point goes (2, -2, 1), (4, -4, 2), (1, -1, 0.5).
TEST(Laws, TextsGiveTheirPoints) {
  const double pi = std::numbers::pi;
  const PointCase cases[] = {
      {"vec(x, 2*x, 3)", 1, 1.5, 0, {1.5, 3, 3}},
      {"VEC(T, T^2)", 1, 3, 0, {3, 9, 0}},
      {"vec(cos(t),sin(t),0)", 1, pi / 2, 0, {std::cos(pi / 2), 1, 0}},
      {"vec(2sin(v), 3cos(u)*cos(v), u)", 2, 0, pi / 2, {2, 3 * std::cos(pi / 2), 0}},
      {"vec(u, v, u*v) + vec(1, 1, 1)", 2, 2, 3, {3, 4, 7}},
      {"2*vec(x, -x, 1) / 4", 1, 2, 0, {1, -1, 0.5}},
      {"vec(-2^2, (1+2)*3, sqrt(16) + abs(-1))", 1, 0, 0, {-4, 9, 5}},
      {"vec(ln(e), log(100), exp(0))", 1, 0, 0, {1, 2, 1}},
      {"vec(2pi, 1.5e1, .5)", 1, 0, 0, {2 * pi, 15, 0.5}},
  };
  for (const PointCase& c : cases) {
    SCOPED_TRACE(c.text);
    std::unique_ptr<kern::Law> law;
    const kern::Outcome parsed = kern::ParseLaw(c.text, c.inputs, law);
    ASSERT_TRUE(parsed.ok()) << parsed.text;
    // Both values are handed over whatever the count of inputs, in the order u, v.
    const double in[2] = {c.u, c.v};
    Pt p;
    ASSERT_TRUE(law->Evaluate(in, p));
    EXPECT_NEAR(p.x, c.want.x, 1e-12);
    EXPECT_NEAR(p.y, c.want.y, 1e-12);
    EXPECT_NEAR(p.z, c.want.z, 1e-12);
  }
}

// A refusal has three parts here: the error code, a text holding the words that tell this fault
// from the others, and a law pointer still null. The same name can be right or wrong by the count
// of inputs: y is unknown to a law of one input, w to a law of two. The last row has a sound text
// and is refused for its count of 3 alone.
TEST(Laws, FaultyTextsAreRefusedWithTheirPlace) {
  struct Case {
    const char* text;
    int inputs;
    const char* says;
  } const cases[] = {
      {"", 1, "character 1"},
      {"x", 1, "not a point"},
      {"vec(x)", 1, "comma"},
      {"vec(x, y, 0)", 1, "\"y\""},
      {"vec(u, w, 0)", 2, "\"w\""},
      {"vec(x, x, 0", 1, "closing bracket"},
      {"vec(x, x, 0) + 1", 1, "points added"},
      {"vec(x, x, 0) * vec(1, 1, 1)", 1, "a point times a number"},
      {"vec(sin x, 0)", 1, "bracket after sin"},
      {"vec(1,2,3) 4", 1, "end"},
      {"vec(1e999, 0)", 1, "a number"},
      {"vec(x, x, 0)", 3, "one or two"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::unique_ptr<kern::Law> law;
    const kern::Outcome parsed = kern::ParseLaw(c.text, c.inputs, law);
    EXPECT_EQ(parsed.error, kern::err::BadArgument);
    EXPECT_NE(parsed.text.find(c.says), std::string::npos) << parsed.text;
    EXPECT_EQ(law, nullptr);
  }
  // The text is vec( followed by 500 opening brackets and a 1, so the parser meets the depth long
  // before it could miss a closing bracket. The call has to come back with a fault rather than use
  // up the stack.
  std::string deep;
  for (int i = 0; i < 500; ++i) deep += "(";
  std::unique_ptr<kern::Law> law;
  EXPECT_FALSE(kern::ParseLaw("vec(" + deep + "1", 1, law).ok()) << "deep nesting is refused, not followed";
}

// Each curve is checked by a quantity it keeps all along, not by the point at a given t, so the
// check holds however the edge is parametrised. The helix, for example, keeps 3 from the z axis
// while its height climbs to 4 pi over two turns.
TEST(Laws, EdgesFollowTheirLaw) {
  const double pi = std::numbers::pi;
  struct Case {
    const char* text;
    double t0, t1;
    double (*radius)(const Pt&);  // distance from the axis the curve keeps
    double want;
  } const cases[] = {
      {"vec(cos(t), sin(t), 0)", 0, 2 * pi, [](const Pt& p) { return std::hypot(p.x, p.y); }, 1},
      {"vec(3cos(t), 3sin(t), t)", 0, 4 * pi, [](const Pt& p) { return std::hypot(p.x, p.y); }, 3},
      {"vec(x, 2, x^3)", -1, 1, [](const Pt& p) { return p.y; }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    kern::BodyPtr edge;
    const kern::Outcome made = kern::EdgeFromLaw(c.text, c.t0, c.t1, edge);
    ASSERT_TRUE(made.ok()) << made.text;
    const std::vector<kern::Ref> edges = kern::Edges(*edge);
    ASSERT_EQ(edges.size(), 1u);
    // The parameter runs from 0 to 1 for every row, whatever t0 and t1 are.
    for (int i = 0; i <= 40; ++i) {
      Pt p, d, k;
      ASSERT_TRUE(kern::EdgeDerivatives(edges[0], i / 40.0, p, d, k).ok());
      EXPECT_NEAR(c.radius(p), c.want, 1e-4) << i;
    }
  }
  // The two codes part the faults: BadArgument for an empty range or a text that does not parse,
  // AlgorithmError for a law that parses but gives no edge over the range. sin(1000*t) over 0 to
  // 100 makes about 15900 full swings.
  kern::BodyPtr edge;
  EXPECT_EQ(kern::EdgeFromLaw("vec(x, x, 0)", 1, 1, edge).error, kern::err::BadArgument) << "an empty range";
  EXPECT_EQ(kern::EdgeFromLaw("vec(x, ln(x), 0)", -1, 1, edge).error, kern::err::AlgorithmError)
      << "no point for x below 0";
  EXPECT_EQ(kern::EdgeFromLaw("vec(1, 2, 3)", 0, 1, edge).error, kern::err::AlgorithmError) << "one point only";
  EXPECT_EQ(kern::EdgeFromLaw("vec(sin(1000*t), t, 0)", 0, 100, edge).error, kern::err::AlgorithmError)
      << "swings faster than it can be followed";
  EXPECT_EQ(kern::EdgeFromLaw("vec(x", 0, 1, edge).error, kern::err::BadArgument);
}

// With u from 0 to pi the law is the half of a cylinder of radius 2 on the side where y = 2 sin(u)
// is not negative.
TEST(Laws, FacesFollowTheirLaw) {
  const double pi = std::numbers::pi;
  kern::BodyPtr sheet;
  const kern::Outcome made = kern::FaceFromLaw("vec(2cos(u), 2sin(u), v)", 0, pi, 0, 3, sheet);
  ASSERT_TRUE(made.ok()) << made.text;
  const std::vector<kern::Ref> faces = kern::Faces(*sheet);
  ASSERT_EQ(faces.size(), 1u);
  // The samples are spread over the face's own parameter range, read back from it, so the test
  // does not need it to equal the law's 0 to pi by 0 to 3.
  kern::ParamBox box;
  ASSERT_TRUE(kern::FaceParamBox(faces[0], box).ok());
  for (int i = 0; i <= 10; ++i)
    for (int j = 0; j <= 10; ++j) {
      Pt p, n;
      const double u = box.uLow + (box.uHigh - box.uLow) * i / 10.0, v = box.vLow + (box.vHigh - box.vLow) * j / 10.0;
      ASSERT_TRUE(kern::FacePointAndNormal(faces[0], u, v, p, n).ok());
      EXPECT_NEAR(std::hypot(p.x, p.y), 2, 1e-4);
      // The radius alone would also pass on a face running the whole way round, where y reaches
      // -2. The small slack takes up rounding at the two straight sides, where y is 0.
      EXPECT_GE(p.y, -1e-6);
    }
  // The v range from 2 to 2 is empty, which is a bad argument. In the next call the range is sound
  // but sqrt(u) has no value for u below 0, so the fault comes from the law itself.
  EXPECT_EQ(kern::FaceFromLaw("vec(u, v, 0)", 0, 1, 2, 2, sheet).error, kern::err::BadArgument);
  EXPECT_EQ(kern::FaceFromLaw("vec(u, v, sqrt(u))", -1, 1, 0, 1, sheet).error, kern::err::AlgorithmError);
  EXPECT_EQ(kern::FaceFromLaw("vec(u, v, sin(100*u)*cos(100*v))", 0, 10, 0, 10, sheet).error,
            kern::err::AlgorithmError)
      << "a swing that the midpoints of the samples alone would miss";
}

}  // namespace
