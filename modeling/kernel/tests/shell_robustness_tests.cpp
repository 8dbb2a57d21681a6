// Kernel operations on user geometry either work or fail with a message and
// leave their inputs as they were: shells of rounded blocks, a fault inside
// guarded work, and seeded tables of shells, fillets, elliptical blends,
// bevels by points and booleans on small solids, of bevels past the bends
// of their edges, and of face replacements,
// lofts and skins, with picks and values drawn at random.
#include <gtest/gtest.h>

#include <Standard_ErrorHandler.hxx>
#include <Standard_Failure.hxx>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "kernel/Blends.h"
#include "kernel/Booleans.h"
#include "kernel/Check.h"
#include "kernel/EllipticalBlend.h"
#include "kernel/FaceQueries.h"
#include "kernel/FaceReplace.h"
#include "kernel/FacetBodies.h"
#include "kernel/Isolines.h"
#include "kernel/Kernel.h"
#include "kernel/Lofts.h"
#include "kernel/MassProps.h"
#include "kernel/NurbsCurve.h"
#include "kernel/Measure.h"
#include "kernel/Offsets.h"
#include "kernel/Picks.h"
#include "kernel/Pipes.h"
#include "kernel/Primitives.h"
#include "kernel/ShapeDescriptors.h"
#include "kernel/Skins.h"
#include "kernel/Sweeps.h"
#include "kernel/Topology.h"
#include "kernel/Transform.h"
#include "kernel/WireRevolve.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"
#include "kernel/src/SelfInterference.h"
#include "kernel_fixture.h"

namespace {

double ShellRobustnessVolumeOf(const kern::Body& body) {
  double v = 0;
  return kern::Volume(body, 1e-6, v).ok() ? v : -1;
}

// What a failed operation must leave of its input.
struct Fingerprint {
  std::size_t faces = 0, edges = 0;
  double volume = 0;
  bool operator==(const Fingerprint& o) const {
    return faces == o.faces && edges == o.edges && std::abs(volume - o.volume) < 1e-9 * (1 + std::abs(volume));
  }
};

Fingerprint Print(kern::Body& body) { return {kern::Faces(body).size(), kern::Edges(body).size(), ShellRobustnessVolumeOf(body)}; }

// A 4 x 3 x 1 block centred at the origin, its upright edges rounded by 0.25,
// with a hole of diameter 1 through it when asked.
kern::BodyPtr RoundedShellBlock(bool hole) {
  kern::BodyPtr block, rounded;
  EXPECT_TRUE(kern::Block(4, 3, 1, block).ok());
  std::vector<kern::FilletEdge> rounds;
  for (const kern::Ref& edge : kerntest::EdgesAt(*block, {{2, 1.5, 0}, {2, -1.5, 0}, {-2, 1.5, 0}, {-2, -1.5, 0}}))
    rounds.push_back({edge, 0.25, 0.25});
  EXPECT_EQ(rounds.size(), 4u);
  EXPECT_TRUE(kern::Fillet(*block, rounds, rounded).ok());
  if (hole) {
    kern::BodyPtr drill;
    EXPECT_TRUE(kern::CylinderCone({0, 0, -1}, {0, 0, 1}, 0.5, 1, 0.5, nullptr, drill).ok());
    EXPECT_TRUE(kern::Subtract(*drill, *rounded).ok());
  }
  return rounded;
}

// Seeded draws of values, picks and corners for the random tables.
struct Draws {
  std::mt19937 random;
  explicit Draws(std::uint32_t seed) : random(seed) {}
  double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); }
  std::size_t Pick(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random); }
  kern::Pt Corner() {
    const double x = Uniform(-0.5, 0.5), y = Uniform(-0.5, 0.5), z = Uniform(-0.5, 0.5);
    return {x, y, z};
  }
};

// A new body passes the check; a failure says why and makes nothing.
void ExpectCheckedOrSaid(const kern::Outcome& outcome, const kern::BodyPtr& out, int& made, int& refused) {
  if (outcome.ok()) {
    ++made;
    ASSERT_NE(out, nullptr);
    std::vector<kern::Problem> problems;
    ASSERT_TRUE(kern::Check(*out, problems).ok());
    EXPECT_TRUE(problems.empty()) << problems.front().text;
  } else {
    ++refused;
    EXPECT_FALSE(outcome.text.empty());
    EXPECT_EQ(out, nullptr);
  }
}

class KernelRobustness : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(kern::Start().ok()); }
};

// Walls thinner or thicker than the rounds open at the top; a wall as thick
// as a round is refused with a message naming a round, the part unchanged.
TEST_F(KernelRobustness, ARoundedBlockShellsOrNamesTheRoundItCannotOffset) {
  const struct {
    const char* name;
    bool hole;
    double wall;
    bool made;
  } rows[] = {
      {"plain, thin wall", false, 0.1, true},           {"hole, thin wall", true, 0.1, true},
      {"hole, wall past the round", true, 0.3, true},   {"plain, wall of the round", false, 0.25, false},
      {"hole, wall of the round", true, 0.25, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    kern::BodyPtr part = RoundedShellBlock(row.hole);
    ASSERT_TRUE(part);
    const Fingerprint before = Print(*part);
    const kern::Ref top = kerntest::FaceNear(*part, {1, 1, 0.5});
    kern::BodyPtr shell;
    const kern::Outcome outcome = kern::Hollow(*part, {top}, -row.wall, {}, shell);
    EXPECT_TRUE(Print(*part) == before) << "the part is left as it was";
    if (row.made) {
      ASSERT_TRUE(outcome.ok()) << outcome.text;
      std::vector<kern::Problem> problems;
      ASSERT_TRUE(kern::Check(*shell, problems).ok());
      EXPECT_TRUE(problems.empty()) << problems.front().text;
      EXPECT_GT(ShellRobustnessVolumeOf(*shell), 0);
      EXPECT_LT(ShellRobustnessVolumeOf(*shell), before.volume);
    } else {
      EXPECT_FALSE(outcome.ok());
      EXPECT_EQ(shell, nullptr);
      EXPECT_NE(outcome.text.find("radius of a rounded face"), std::string::npos) << outcome.text;
      ASSERT_EQ(outcome.culprit.kind, kern::RefKind::Face);
      kern::Pt n;
      EXPECT_FALSE(kern::PlanarFaceNormal(outcome.culprit, n).ok()) << "the culprit is a round";
    }
  }
}

// A fault inside guarded work ends the work with a message; the kernel goes
// on working, also when the fault happened in a guard inside another.
TEST_F(KernelRobustness, AFaultInGuardedWorkFailsTheWorkNotTheProgram) {
  volatile int* nowhere = nullptr;
  const kern::Outcome flat = kern::detail::Guard([&]() -> kern::Outcome {
    *nowhere = 1;
    return {};
  });
  EXPECT_EQ(flat.error, kern::err::KernelException);
  EXPECT_NE(flat.text.find("fault"), std::string::npos) << flat.text;
  const kern::Outcome nested = kern::detail::Guard([&]() -> kern::Outcome {
    return kern::detail::Guard([&]() -> kern::Outcome {
      raise(SIGFPE);
      return {};
    });
  });
  EXPECT_EQ(nested.error, kern::err::KernelException);
  // Inside the library's own signal block the fault is thrown on as its
  // failure, and the library's list of blocks is left whole.
  const kern::Outcome inLibrary = kern::detail::Guard([&]() -> kern::Outcome {
    try {
      OCC_CATCH_SIGNALS
      *nowhere = 3;
    } catch (const Standard_Failure&) {
      throw;
    }
    return {};
  });
  EXPECT_EQ(inLibrary.error, kern::err::KernelException);
  EXPECT_NE(inLibrary.text.find("fault"), std::string::npos) << inLibrary.text;
  EXPECT_FALSE(Standard_ErrorHandler::IsInTryBlock());
  kern::BodyPtr block;
  EXPECT_TRUE(kern::Block(1, 2, 3, block).ok()) << "the kernel still works";
  EXPECT_NEAR(ShellRobustnessVolumeOf(*block), 6, 1e-9);
}

// Outside guarded work a fault still reaches the handler installed before
// the kernel's trap (the program's crash guard).
TEST_F(KernelRobustness, AFaultOutsideGuardedWorkReachesTheEarlierHandler) {
  const pid_t pid = fork();
  if (pid == 0) {
    struct sigaction crashGuard {};
    crashGuard.sa_handler = [](int) { _exit(42); };
    sigemptyset(&crashGuard.sa_mask);
    sigaction(SIGSEGV, &crashGuard, nullptr);
    kern::detail::InstallFaultTrap();
    // Guarded work first: the trap takes it, and the process goes on.
    const kern::Outcome guarded = kern::detail::Guard([]() -> kern::Outcome {
      raise(SIGSEGV);
      return {};
    });
    if (guarded.ok()) _exit(1);
    volatile int* nowhere = nullptr;
    *nowhere = 2;
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 42);
}

// Small solids, picks and values from a fixed seed: every operation either
// gives a body or a failure with a text, and never changes what it was not
// to change. A boolean changes its blank only when it works.
TEST_F(KernelRobustness, RandomShellsFilletsBlendsAndBooleansWorkOrSayWhy) {
  Draws draws(20261230u);
  const auto solid = [&]() {
    kern::BodyPtr body;
    const kern::Pt at = draws.Corner();
    switch (draws.Pick(4)) {
      case 0: kern::Block(at, {at.x + draws.Uniform(0.2, 2), at.y + draws.Uniform(0.2, 2), at.z + draws.Uniform(0.2, 2)}, body); break;
      case 1: kern::CylinderCone(at, {at.x, at.y, at.z + draws.Uniform(0.2, 2)}, draws.Uniform(0.1, 1), 1, draws.Uniform(0.05, 1), nullptr, body); break;
      case 2: kern::Sphere(at, draws.Uniform(0.1, 1), body); break;
      default: {
        kern::BodyPtr block;
        kern::Block(at, {at.x + 2, at.y + 1.5, at.z + 1}, block);
        const std::vector<kern::Ref> edges = kern::Edges(*block);
        kern::Fillet(*block, {{edges[draws.Pick(edges.size())], 0.3, 0.3}}, body);
      }
    }
    return body;
  };
  int made = 0, refused = 0;
  for (int round = 0; round < 75; ++round) {
    kern::BodyPtr body = solid();
    ASSERT_TRUE(body) << "round " << round;
    const Fingerprint before = Print(*body);
    kern::BodyPtr out;
    kern::Outcome outcome;
    const int operation = round % 5;
    if (operation == 0) {
      const std::vector<kern::Ref> faces = kern::Faces(*body);
      std::vector<kern::Ref> open;
      if (draws.Pick(3) != 0) open.push_back(faces[draws.Pick(faces.size())]);
      if (draws.Pick(3) == 0) open.push_back(faces[draws.Pick(faces.size())]);
      outcome = kern::Hollow(*body, open, draws.Uniform(-0.6, 0.6), {}, out);
    } else if (operation == 1) {
      const std::vector<kern::Ref> edges = kern::Edges(*body);
      std::vector<kern::FilletEdge> rounds;
      for (std::size_t n = 1 + draws.Pick(3); n > 0; --n) {
        const double r = draws.Uniform(0.01, 1.2);
        rounds.push_back({edges[draws.Pick(edges.size())], r, draws.Pick(2) ? r : draws.Uniform(0.01, 1.2)});
      }
      outcome = kern::Fillet(*body, rounds, out);
    } else if (operation == 3) {
      // Elliptical blends of a distance each side, at times past the face.
      const std::vector<kern::Ref> edges = kern::Edges(*body);
      const kern::Ref edge = edges[draws.Pick(edges.size())];
      outcome = kern::EllipticalBlend(*body, {{edge, draws.Uniform(0.01, 1.5), draws.Uniform(0.01, 1.5)}}, out);
    } else if (operation == 4) {
      const std::vector<kern::Ref> edges = kern::Edges(*body);
      const kern::Ref edge = edges[draws.Pick(edges.size())];
      const double start = draws.Uniform(0.01, 1.5), middle = draws.Uniform(0, 1), there = draws.Uniform(0.01, 1.5);
      outcome = kern::VariableBevel(*body, edge, {{0, start}, {middle, there}, {1, draws.Uniform(0.01, 1.5)}}, out);
    } else {
      kern::BodyPtr tool = solid();
      ASSERT_TRUE(tool);
      const Fingerprint toolBefore = Print(*tool);
      switch (draws.Pick(3)) {
        case 0: outcome = kern::Unite(*tool, *body); break;
        case 1: outcome = kern::Subtract(*tool, *body); break;
        default: outcome = kern::Intersect(*tool, *body); break;
      }
      if (!outcome.ok()) {
        EXPECT_TRUE(Print(*tool) == toolBefore) << "round " << round;
      }
    }
    SCOPED_TRACE(testing::Message() << "round " << round << " operation " << operation << ": " << outcome.text);
    if (outcome.ok()) {
      ++made;
      if (operation != 2) {
        ASSERT_NE(out, nullptr);
        std::vector<kern::Problem> problems;
        ASSERT_TRUE(kern::Check(*out, problems).ok());
        EXPECT_TRUE(problems.empty()) << "a new body passes the check: " << problems.front().text;
        EXPECT_TRUE(Print(*body) == before) << "the input of a new body stays";
      }
    } else {
      ++refused;
      EXPECT_FALSE(outcome.text.empty());
      EXPECT_EQ(out, nullptr);
      EXPECT_TRUE(Print(*body) == before) << "a failure leaves the body as it was";
    }
  }
  EXPECT_GT(made, 0);
  EXPECT_GT(refused, 0) << "the table reaches failures too";
}

// Rims of rounded blocks and of round and elliptic cylinders, blended and
// bevelled by random distances, often past their corners' radii or the
// bends of the ellipse: each result checks clean and took material, each
// failure says why, and the inputs stay as they were.
TEST_F(KernelRobustness, RandomRimBlendsPastTheirBendsWorkOrSayWhy) {
  Draws draws(20270101u);
  int made = 0, refused = 0;
  for (int round = 0; round < 16; ++round) {
    kern::BodyPtr body;
    double top = 0.5;
    if (round % 2 == 0) {
      body = RoundedShellBlock(false);
    } else {
      top = draws.Uniform(0.5, 1.5);
      const double ratio = draws.Pick(2) ? 1 : draws.Uniform(0.4, 0.9);
      ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, top}, draws.Uniform(0.3, 1), ratio, 1, nullptr, body).ok());
    }
    ASSERT_TRUE(body);
    std::vector<kern::Ref> rim;
    for (const kern::Ref& edge : kern::Edges(*body)) {
      kern::Pt a, b;
      if (kern::EdgePointAt(edge, 0, a).ok() && kern::EdgePointAt(edge, 0.5, b).ok() && std::abs(a.z - top) < 1e-9 &&
          std::abs(b.z - top) < 1e-9)
        rim.push_back(edge);
    }
    ASSERT_FALSE(rim.empty());
    const kern::Ref edge = rim[draws.Pick(rim.size())];
    const Fingerprint before = Print(*body);
    const double first = draws.Uniform(0.05, 1.5), second = draws.Uniform(0.05, 1.5);
    kern::BodyPtr out;
    kern::Outcome outcome;
    switch (draws.Pick(3)) {
      case 0: outcome = kern::EllipticalBlend(*body, {{edge, first, second}}, out); break;
      case 1: outcome = kern::VariableBevel(*body, edge, {{0.5, first}}, out); break;
      default: outcome = kern::VariableBevel(*body, edge, {{0, first}, {1, second}}, out); break;
    }
    SCOPED_TRACE(testing::Message() << "round " << round << ": " << outcome.text);
    EXPECT_TRUE(Print(*body) == before) << "the input stays";
    ExpectCheckedOrSaid(outcome, out, made, refused);
    if (outcome.ok() && out) {
      EXPECT_LT(ShellRobustnessVolumeOf(*out), before.volume);
      EXPECT_GT(ShellRobustnessVolumeOf(*out), 0);
    }
  }
  EXPECT_GT(made, 0);
  EXPECT_GT(refused, 0);
}

// Bevels by points on the rims of random cylinders, cones (at times
// elliptic) and elliptic cylinders and on the edges of rounded blocks, with
// one distance or a changing one, often past the bend of their edge: each
// result checks clean and closed, or the bevel says why and leaves the body
// as it was.
TEST_F(KernelRobustness, RandomBevelsPastTheirBendsWorkOrSayWhy) {
  Draws draws(20270101u);
  int made = 0, refused = 0;
  // The bevel leaves the body as it was; what it makes checks clean and
  // closed, with some volume.
  const auto bevel = [&](kern::Body& body, const kern::Ref& edge, const std::vector<kern::BevelAt>& distances,
                         const std::string& label) {
    const Fingerprint before = Print(body);
    kern::BodyPtr out;
    const kern::Outcome outcome = kern::VariableBevel(body, edge, distances, out);
    SCOPED_TRACE(label + ": " + outcome.text);
    EXPECT_TRUE(Print(body) == before) << "the body stays as it was";
    ExpectCheckedOrSaid(outcome, out, made, refused);
    if (outcome.ok() && out) {
      EXPECT_TRUE(kern::IsClosed(*out));
      EXPECT_GT(ShellRobustnessVolumeOf(*out), 0);
    }
    if (!outcome.ok()) out.reset();
    return out;
  };
  for (int round = 0; round < 24; ++round) {
    kern::BodyPtr body;
    const double radius = draws.Uniform(0.3, 1.5), ratio = draws.Uniform(0.4, 0.8);
    const bool ellipticCone = round % 8 == 5;
    switch (round % 4) {
      case 0: kern::CylinderCone({0, 0, 0}, {0, 0, 2}, radius, 1, radius, nullptr, body); break;
      case 1:
        kern::CylinderCone({0, 0, 0}, {0, 0, 2}, radius, ellipticCone ? ratio : 1, draws.Uniform(0.2, 1) * radius,
                           nullptr, body);
        break;
      case 2: kern::CylinderCone({0, 0, 0}, {0, 0, 2}, radius, ratio, radius, nullptr, body); break;
      default: body = RoundedShellBlock(draws.Pick(2) == 0);
    }
    ASSERT_TRUE(body) << "round " << round;
    // Mostly the top rim of a shaft, with distances to twice its radius (an
    // elliptic one's to its smaller half axis, past its bends of ratio^2
    // of that).
    const std::vector<kern::Ref> edges = kern::Edges(*body);
    kern::Ref edge = edges[draws.Pick(edges.size())];
    const bool rim = round % 4 < 3 && draws.Pick(4) != 0;
    for (const kern::Ref& e : edges) {
      kern::Pt a, b;
      if (rim && kern::EdgePointAt(e, 0, a).ok() && kern::EdgePointAt(e, 0.5, b).ok() && std::abs(a.z - 2) < 1e-9 &&
          std::abs(b.z - 2) < 1e-9)
        edge = e;
    }
    const double scale = round % 4 == 2 || ellipticCone ? ratio * radius / 2 : round % 4 < 2 ? radius : 1;
    const double first = draws.Uniform(0.05, 2) * scale;
    std::vector<kern::BevelAt> distances{{0.5, first}};
    if (draws.Pick(3) == 0) distances = {{0, first}, {1, draws.Uniform(0.05, 2) * scale}};
    bevel(*body, edge, distances, "round " + std::to_string(round));
  }
  // The floor of a round or elliptic pocket (at times narrowing up over
  // it), at times thinner than the distance: the fill adds material, never
  // more than the pocket holds, and a round one's, short of its axis, its
  // ring to a millionth.
  for (int round = 0; round < 8; ++round) {
    const double radius = draws.Uniform(0.3, 1.5), ratio = round % 2 ? draws.Uniform(0.4, 0.8) : 1.0;
    const double floor = draws.Uniform(0.05, 0.6), narrowing = round % 4 == 3 ? 0.8 : 1.0;
    kern::BodyPtr body, pocket;
    ASSERT_TRUE(kern::Block({-3, -3, 0}, {3, 3, 2}, body).ok());
    ASSERT_TRUE(
        kern::CylinderCone({0, 0, floor}, {0, 0, 3}, radius, ratio, narrowing * radius, nullptr, pocket).ok());
    ASSERT_TRUE(kern::Subtract(*pocket, *body).ok());
    kern::Ref edge;
    for (const kern::Ref& e : kern::Edges(*body)) {
      kern::Pt a, b;
      if (kern::EdgePointAt(e, 0, a).ok() && kern::EdgePointAt(e, 0.5, b).ok() && std::abs(a.z - floor) < 1e-9 &&
          std::abs(b.z - floor) < 1e-9)
        edge = e;
    }
    ASSERT_FALSE(edge.IsNull()) << "pocket round " << round;
    const double distance = draws.Uniform(0.3, 1.2) * ratio * radius;
    const double before = ShellRobustnessVolumeOf(*body);
    if (const kern::BodyPtr out = bevel(*body, edge, {{0.5, distance}}, "pocket round " + std::to_string(round))) {
      EXPECT_GT(ShellRobustnessVolumeOf(*out), before);
      const double up = radius * (1 + (narrowing - 1) * (2 - floor) / (3 - floor));
      const double holds = std::numbers::pi * ratio * (2 - floor) / 3 * (radius * radius + radius * up + up * up);
      EXPECT_LT(ShellRobustnessVolumeOf(*out), before + holds);
      // A round pocket's fill short of its axis and of its top is a ring of
      // the distance's triangle, its volume by the path of its centroid.
      if (round % 2 == 0 && distance < radius && distance < 2 - floor) {
        double filled = 0, was = 0;
        ASSERT_TRUE(kern::Volume(*out, 1e-12, filled).ok() && kern::Volume(*body, 1e-12, was).ok());
        const double ring = std::numbers::pi * distance * distance * (radius - distance / 3);
        EXPECT_NEAR(filled - was, ring, 1e-6 * ring) << "pocket round " << round;
      }
    }
  }
  // The open rim of an elliptic shaft cut by a plane across its major axis
  // near the middle, or along it (the rim then ends in its bends), bevelled
  // past its bends: the bevel ends at the cut as an ordinary one does.
  int openMade = 0;
  for (int round = 0; round < 12; ++round) {
    const double radius = draws.Uniform(0.5, 1.5), ratio = draws.Uniform(0.4, 0.8);
    const bool across = round % 4 != 3;
    const double at = across ? draws.Uniform(-0.3, 0.1) * radius : 0;
    const kern::Pt towards{-1, 0, 0};
    kern::BodyPtr body, half;
    ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 2}, radius, ratio, radius, &towards, body).ok());
    ASSERT_TRUE((across ? kern::Block({-5, -5, -1}, {at, 5, 3}, half) : kern::Block({-5, -5, -1}, {5, 0, 3}, half)).ok());
    ASSERT_TRUE(kern::Subtract(*half, *body).ok());
    kern::Ref edge;
    for (const kern::Ref& e : kern::Edges(*body)) {
      kern::Pt a, b;
      if (kern::EdgePointAt(e, 0, a).ok() && kern::EdgePointAt(e, 0.5, b).ok() && std::abs(a.z - 2) < 1e-9 &&
          std::abs(b.z - 2) < 1e-9 && (across ? b.x > at + 1e-3 : b.y > 1e-3))
        edge = e;
    }
    ASSERT_FALSE(edge.IsNull()) << "open round " << round;
    const double first = draws.Uniform(0.5, 0.95) * ratio * radius;
    std::vector<kern::BevelAt> distances{{0.5, first}};
    // At times less towards the ends, one distance through the bend.
    if (round % 4 == 2) {
      const double end = draws.Uniform(0.3, 0.95) * first;
      distances = {{0, end}, {0.1, first}, {0.9, first}, {1, end}};
    }
    const double before = ShellRobustnessVolumeOf(*body);
    if (const kern::BodyPtr out = bevel(*body, edge, distances, "open round " + std::to_string(round))) {
      ++openMade;
      EXPECT_LT(ShellRobustnessVolumeOf(*out), before);
    }
  }
  EXPECT_GT(openMade, 0);
  EXPECT_GT(made, 0);
  EXPECT_GT(refused, 0);
}

// Face replacements between faces of random solids, lofts through circles
// with random direction laws and weights (some into a point), drafted skins
// from a square to an ellipse (at times on through a bent ring or a circle)
// at random angles and face lofts from a sphere's cap or a cylinder's or
// cone's side with random magnitudes: each result checks clean, each
// failure says why, and the inputs stay as they were.
TEST_F(KernelRobustness, RandomReplacementsLoftsAndSkinsWorkOrSayWhy) {
  Draws draws(20261231u);
  const auto solid = [&]() {
    kern::BodyPtr body;
    const kern::Pt at = draws.Corner();
    switch (draws.Pick(4)) {
      case 0: kern::Block(at, {at.x + draws.Uniform(0.5, 2), at.y + draws.Uniform(0.5, 2), at.z + draws.Uniform(0.5, 2)}, body); break;
      case 1: kern::CylinderCone(at, {at.x, at.y, at.z + draws.Uniform(0.5, 2)}, draws.Uniform(0.3, 1), 1, draws.Uniform(0, 1), nullptr, body); break;
      case 2: kern::Sphere(at, draws.Uniform(0.5, 2), body); break;
      default: kern::Torus(at, draws.Uniform(1, 2), draws.Uniform(0.2, 0.8), body); break;
    }
    return body;
  };
  const auto circle = [&](std::vector<kern::BodyPtr>& keep, double z) {
    kern::BodyPtr wire;
    EXPECT_TRUE(kern::MakeCircleWire({0, 0, z}, {0, 0, 1}, draws.Uniform(0.5, 2), wire).ok());
    kern::LoftSection section{kern::Edges(*wire)};
    const char* const laws[] = {"vec(0,0,1)", "vec(cos(t),sin(t),1)", "vec(-cos(t),-sin(t),0.5)", "vec(cos(t),0,1)"};
    if (draws.Pick(2)) {
      section.law = laws[draws.Pick(4)];
      section.lawHigh = 2 * M_PI;
    }
    section.weight = draws.Uniform(0, 2);
    keep.push_back(std::move(wire));
    return section;
  };
  // Round solids about the z axis through the origin: a pointed cone, a
  // ring with its hole turned about the axis and a sphere's cap; and round
  // targets, a spheroid and an elliptic cylinder among them, about axes near
  // it.
  const auto roundSolid = [&]() {
    kern::BodyPtr body, other;
    const double r = draws.Uniform(1, 2), h = draws.Uniform(1, 3);
    switch (draws.Pick(3)) {
      case 0: kern::CylinderCone({0, 0, 0}, {0, 0, h}, r, 1, 0, nullptr, body); break;
      case 1: {
        const double a = draws.Uniform(0, 2 * M_PI), hole = draws.Uniform(0.2, 0.9) * r;
        kern::CylinderCone({0, 0, 0}, {0, 0, h}, r, 1, r, nullptr, body);
        kern::CylinderCone({0, 0, -1}, {0, 0, h + 1}, hole, 1, hole, nullptr, other);
        kern::Transform(*other, kern::Xform{{{{std::cos(a), -std::sin(a), 0}, {std::sin(a), std::cos(a), 0}, {0, 0, 1}}}, {0, 0, 0}});
        kern::Subtract(*other, *body);
        break;
      }
      default:
        kern::Sphere({0, 0, 0}, r, body);
        kern::Block(kern::Pt{-5, -5, -5}, kern::Pt{5, 5, draws.Uniform(-0.8, 0.8) * r}, other);
        kern::Subtract(*other, *body);
        break;
    }
    return body;
  };
  const auto roundTarget = [&]() {
    kern::BodyPtr body;
    const kern::Pt at{draws.Uniform(-0.2, 0.2), draws.Uniform(-0.2, 0.2), draws.Uniform(-0.5, 1.5)};
    switch (draws.Pick(4)) {
      case 3: {
        kern::BodyPtr rim, disc;
        kern::EllipseEdge({at.x, at.y, at.z - 3}, {0, 0, 1}, {draws.Uniform(1, 4), 0, 0}, draws.Uniform(0.3, 1), 0, 0, rim);
        kern::CoverWireFacing(*rim, {0, 0, -1}, disc);
        kern::ExtrudeFace(kern::Faces(*disc).at(0), {0, 0, 8}, 0, body);
        break;
      }
      case 0: {
        kern::BodyPtr arc;
        kern::EllipseEdge(at, {0, 1, 0}, {0, 0, draws.Uniform(1, 4)}, draws.Uniform(0.3, 1), 0, M_PI, arc);
        kern::RevolveWireSheet(*arc, at, {0, 0, 1}, 2 * M_PI, body);
        break;
      }
      case 1: kern::CylinderCone({at.x, at.y, at.z - 3}, {at.x, at.y, at.z + draws.Uniform(1, 4)}, draws.Uniform(1, 4), 1, 0, nullptr, body); break;
      default: kern::Sphere(at, draws.Uniform(0.8, 3), body); break;
    }
    return body;
  };
  int made = 0, refused = 0;
  for (int round = 0; round < 60; ++round) {
    kern::BodyPtr out;
    kern::Outcome outcome;
    std::vector<kern::BodyPtr> keep;
    std::vector<std::pair<kern::Body*, Fingerprint>> inputs;
    const int operation = round < 48 ? round % 4 : 0;
    if (operation == 0 && round >= 48) {
      keep.push_back(roundSolid());
      keep.push_back(roundTarget());
      const std::vector<kern::Ref> faces = kern::Faces(*keep[0]), targets = kern::Faces(*keep[1]);
      inputs = {{keep[0].get(), Print(*keep[0])}, {keep[1].get(), Print(*keep[1])}};
      outcome = kern::ReplaceFace(*keep[0], faces[draws.Pick(faces.size())], targets[draws.Pick(targets.size())], out);
    } else if (operation == 0) {
      keep.push_back(solid());
      keep.push_back(solid());
      const std::vector<kern::Ref> faces = kern::Faces(*keep[0]), targets = kern::Faces(*keep[1]);
      inputs = {{keep[0].get(), Print(*keep[0])}, {keep[1].get(), Print(*keep[1])}};
      outcome = kern::ReplaceFace(*keep[0], faces[draws.Pick(faces.size())], targets[draws.Pick(targets.size())], out);
    } else if (operation == 1) {
      std::vector<kern::LoftSection> sections{circle(keep, 0), circle(keep, draws.Uniform(1, 3))};
      if (draws.Pick(2)) sections.push_back(circle(keep, draws.Uniform(3.5, 5)));
      if (draws.Pick(3) == 0) {
        kern::LoftSection apex;
        apex.isPoint = true;
        apex.point = {draws.Uniform(-0.5, 0.5), draws.Uniform(-0.5, 0.5), 6};
        sections.push_back(apex);
      }
      outcome = kern::LoftSections(sections, out);
    } else if (operation == 2) {
      const double half = draws.Uniform(0.3, 1.5);
      keep.push_back(nullptr);
      EXPECT_TRUE(kern::PolylineWire({{-half, -half, 0}, {half, -half, 0}, {half, half, 0}, {-half, half, 0}, {-half, -half, 0}},
                                     keep.back()).ok());
      keep.push_back(nullptr);
      EXPECT_TRUE(kern::EllipseEdge({draws.Uniform(-0.3, 0.3), 0, draws.Uniform(1, 3)}, {0, 0, 1}, {draws.Uniform(0.5, 2), 0, 0},
                                    draws.Uniform(0.2, 1), 0, 2 * M_PI, keep.back()).ok());
      // At times on through a ring bent up and down, and at times a circle.
      if (draws.Pick(2)) {
        const double r = draws.Uniform(0.3, 2), bend = draws.Uniform(0, 0.8), z = draws.Uniform(3.2, 5);
        std::vector<kern::Pt> points;
        for (int k = 0; k <= 64; ++k)
          points.push_back({r * std::cos(k * M_PI / 32), r * std::sin(k * M_PI / 32), z + bend * std::cos(k * M_PI / 16)});
        const kern::Pt along{0, 1, 0};
        keep.push_back(nullptr);
        EXPECT_TRUE(kern::InterpolatedEdge(points, &along, &along, keep.back()).ok());
      }
      if (draws.Pick(2)) {
        keep.push_back(nullptr);
        EXPECT_TRUE(kern::MakeCircleWire({0, 0, draws.Uniform(3, 7)}, {0, 0, 1}, draws.Uniform(0.3, 2), keep.back()).ok());
      }
      kern::SkinDraft draft;
      draft.startRadians = draws.Uniform(-0.3, 0.3);
      draft.endRadians = draws.Uniform(-0.3, 0.3);
      std::vector<const kern::Body*> sections;
      for (const kern::BodyPtr& section : keep) sections.push_back(section.get());
      outcome = kern::DraftedSkinWires(sections, draft, out);
    } else {
      kern::BodyPtr sphere, below, other;
      if (draws.Pick(2)) {
        // Cylinders and cones, whose sides are closed round between two
        // outlines, one above the other.
        EXPECT_TRUE(kern::CylinderCone({0, 0, -3}, {0, 0, -3 + draws.Uniform(0.5, 2)}, draws.Uniform(0.3, 2), 1,
                                       draws.Uniform(0.3, 2), nullptr, sphere).ok());
        const kern::Pt at{draws.Uniform(-0.5, 0.5), draws.Uniform(-0.5, 0.5), draws.Uniform(-3, 0)};
        EXPECT_TRUE(kern::CylinderCone(at, {at.x, at.y, at.z + draws.Uniform(0.5, 2)}, draws.Uniform(0.3, 3), 1,
                                       draws.Uniform(0.3, 3), nullptr, other).ok());
      } else {
        other = solid();
        EXPECT_TRUE(kern::Sphere({0, 0, -3}, draws.Uniform(1.5, 3), sphere).ok());
        EXPECT_TRUE(kern::Block(kern::Pt{-9, -9, -9}, kern::Pt{9, 9, -3 + draws.Uniform(0, 1)}, below).ok());
        EXPECT_TRUE(kern::Subtract(*below, *sphere).ok());
      }
      kern::Transform(*other, kern::Xform{{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {0, 0, 3}});
      const std::vector<kern::Ref> faces = kern::Faces(*sphere), others = kern::Faces(*other);
      inputs = {{sphere.get(), Print(*sphere)}, {other.get(), Print(*other)}};
      // Mostly a curved face, at times any.
      const auto pick = [&](const std::vector<kern::Ref>& from) {
        std::vector<kern::Ref> curved;
        for (const kern::Ref& face : from)
          if (kern::FaceSurfaceKind(face) != 1) curved.push_back(face);
        return curved.empty() || draws.Pick(3) == 0 ? from[draws.Pick(from.size())] : curved[draws.Pick(curved.size())];
      };
      const double magnitude = draws.Pick(3) ? draws.Uniform(0.2, 1.5) : 0;
      const kern::Ref start = pick(faces), end = pick(others);
      outcome = kern::LoftFaces(start, magnitude, end, magnitude > 0 ? draws.Uniform(0.2, 1.5) : 0, out);
      keep.push_back(std::move(sphere));
      keep.push_back(std::move(other));
    }
    SCOPED_TRACE(testing::Message() << "round " << round << " operation " << operation << ": " << outcome.text);
    for (const auto& [input, print] : inputs) EXPECT_TRUE(Print(*input) == print) << "the inputs stay";
    ExpectCheckedOrSaid(outcome, out, made, refused);
    // Drafted skins and face lofts refuse crossing faces themselves.
    if (outcome.ok() && out && operation == 0) {
      EXPECT_FALSE(kern::detail::SelfInterferes(kern::detail::Data(*out).shape)) << "crossing faces";
    }
  }
  EXPECT_GT(made, 0);
  EXPECT_GT(refused, 0) << "the table reaches failures too";
}

}  // namespace
