// The check of binary shapes before the modelling library reads them: every
// shape the layer makes passes, and damaged counts fail cleanly without the
// library allocating from them.
#include <BinTools.hxx>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "kernel/Booleans.h"
#include "kernel/Kernel.h"
#include "kernel/Primitives.h"
#include "kernel/Spline.h"
#include "kernel/Storage.h"
#include "kernel/Transform.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/ShapeCheck.h"

namespace {

using kern::BodyPtr;

std::string ShapeBytes(const kern::Body& body) {
  std::ostringstream out(std::ios::binary);
  BinTools::Write(kern::detail::Data(body).shape, out, Standard_False, Standard_False,
                  BinTools_FormatVersion_VERSION_3);
  return out.str();
}

std::string Saved(const kern::Body& body, kern::DataFormat format = kern::DataFormat::Binary) {
  std::ostringstream out(std::ios::binary);
  EXPECT_TRUE(kern::SaveBodies({&body}, out, format).ok());
  return out.str();
}

kern::Outcome ShapeCheckRestore(const std::string& bytes, kern::DataFormat format = kern::DataFormat::Binary) {
  std::istringstream in(bytes, std::ios::binary);
  std::vector<BodyPtr> bodies;
  return kern::RestoreBodies(in, format, bodies);
}

kern::Xform Moved(double x, double angle) {
  kern::Xform map;
  map.m[0][0] = map.m[1][1] = std::cos(angle);
  map.m[0][1] = std::sin(angle);
  map.m[1][0] = -std::sin(angle);
  map.m[2][2] = 1;
  map.t = {x, 0, 0};
  return map;
}

// Bodies of every kind of geometry the layer writes: analytic and spline
// surfaces, trimmed curves, split faces, and placements composed of several
// moves.
std::vector<std::pair<std::string, BodyPtr>> SampleBodies() {
  std::vector<std::pair<std::string, BodyPtr>> bodies;
  const auto add = [&](const char* name, const std::function<kern::Outcome(BodyPtr&)>& make) {
    BodyPtr body;
    EXPECT_TRUE(make(body).ok()) << name;
    if (body) bodies.emplace_back(name, std::move(body));
  };
  add("block", [](BodyPtr& b) { return kern::Block(10, 6, 4, b); });
  add("sphere", [](BodyPtr& b) { return kern::Sphere({1, 2, 3}, 5, b); });
  add("torus", [](BodyPtr& b) { return kern::Torus({0, 0, 0}, 5, 1, b); });
  add("cone", [](BodyPtr& b) { return kern::CylinderCone({0, 0, 0}, {0, 0, 8}, 3, 0.5, 3, nullptr, b); });
  add("cut block", [](BodyPtr& b) {
    BodyPtr tool;
    if (auto o = kern::Block(20, 20, 20, b); !o.ok()) return o;
    if (auto o = kern::CylinderCone({10, -5, 10}, {10, 25, 10}, 4, 1, 4, nullptr, tool); !o.ok()) return o;
    return kern::Subtract(*tool, *b);
  });
  add("spline", [](BodyPtr& b) {
    BodyPtr torus;
    if (auto o = kern::Torus({0, 0, 0}, 5, 2, torus); !o.ok()) return o;
    return kern::ConvertToSpline(*torus, b);
  });
  add("moved thrice", [](BodyPtr& b) {
    if (auto o = kern::Block(2, 3, 4, b); !o.ok()) return o;
    for (int i = 1; i <= 3; ++i)
      if (auto o = kern::Transform(*b, Moved(i, 0.3 * i)); !o.ok()) return o;
    return kern::Outcome{};
  });
  return bodies;
}

TEST(ShapeCheck, EveryShapeTheLayerWritesFits) {
  ASSERT_TRUE(kern::Start().ok());
  for (const auto& [name, body] : SampleBodies()) {
    const std::string bytes = ShapeBytes(*body);
    EXPECT_TRUE(kern::detail::BinaryShapeFits(bytes.data(), bytes.size())) << name;
    EXPECT_TRUE(ShapeCheckRestore(Saved(*body)).ok()) << name;
    // Anything short of the whole shape does not.
    EXPECT_FALSE(kern::detail::BinaryShapeFits(bytes.data(), bytes.size() - 1)) << name;
    // The text form, which the kernel data of older saves holds.
    const std::string text = Saved(*body, kern::DataFormat::Text);
    EXPECT_TRUE(ShapeCheckRestore(text, kern::DataFormat::Text).ok()) << name;
    EXPECT_FALSE(ShapeCheckRestore(text.substr(0, text.find("TShapes")), kern::DataFormat::Text).ok()) << name;
  }
}

// Offsets of the decimal counts of the tables and of the first int that
// follows each table's count line.
std::vector<std::size_t> CountOffsets(const std::string& shape) {
  std::vector<std::size_t> offsets;
  for (const char* word : {"Locations ", "Curve2ds ", "Curves ", "Surfaces ", "TShapes "}) {
    const std::size_t at = shape.find(word);
    if (at != std::string::npos) offsets.push_back(at + std::strlen(word));
  }
  return offsets;
}

// Runs the damaged restores in a child process whose address space is
// bounded to a gigabyte more than it has and whose time is bounded too: a restore that allocates from a
// damaged count fails there instead of taking the machine's memory. The
// child answers 0 when every restore ended as a clean failure or a body.
int RunBounded(const std::function<bool()>& work) {
  const pid_t child = ::fork();
  if (child == 0) {
    std::ifstream status("/proc/self/status");
    unsigned long long sizeKb = 0;
    for (std::string line; std::getline(status, line);)
      if (line.rfind("VmSize:", 0) == 0) sizeKb = std::stoull(line.substr(7));
    const rlim_t limit = (sizeKb << 10) + (1ull << 30);
    const rlimit bound{limit, limit};
    if (::setrlimit(RLIMIT_AS, &bound) != 0) ::_exit(3);
    // A restore that never ends fails the test instead of holding it up.
    ::alarm(120);
    ::_exit(work() ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

bool CleanEnd(const kern::Outcome& o, const std::string& what) {
  const bool clean = o.ok() || (o.error != kern::err::OutOfMemory && o.text.find("Memory") == std::string::npos);
  if (!clean) std::fprintf(stderr, "%s: %s\n", what.c_str(), o.text.c_str());
  return clean;
}

struct Damage {
  const char* name;
  // Changes the shape at an offset; false when there is nothing to change.
  std::function<bool(std::string& shape, std::size_t at)> apply;
  // The offsets to damage in a shape.
  std::function<std::vector<std::size_t>(const std::string& shape)> where;
  bool mustFail;
};

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

void Put32(std::string& s, std::size_t at, std::uint32_t v) { std::memcpy(&s[at], &v, sizeof v); }

const Damage kDamages[] = {
    {"table count raised",
     [](std::string& s, std::size_t at) {
       std::size_t end = at;
       while (end < s.size() && s[end] >= '0' && s[end] <= '9') ++end;
       s.replace(at, end - at, "999999999");
       return true;
     },
     CountOffsets, true},
    {"int raised",
     [](std::string& s, std::size_t at) {
       if (at + 4 > s.size()) return false;
       Put32(s, at, 0x3FFFFFF0u);
       return true;
     },
     [](const std::string& s) {
       std::vector<std::size_t> all;
       for (std::size_t at = s.find("Curve2ds"); at < s.size(); ++at) all.push_back(at);
       return all;
     },
     false},
    {"one bit flipped",
     [](std::string& s, std::size_t at) {
       s[at] = static_cast<char>(s[at] ^ (1 << (at % 8)));
       return true;
     },
     [](const std::string& s) {
       std::vector<std::size_t> all;
       for (std::size_t at = 0; at < s.size(); ++at) all.push_back(at);
       return all;
     },
     false},
};

class DamagedShape : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedShape, FailsCleanlyWithinBoundedMemory) {
  ASSERT_TRUE(kern::Start().ok());
  const Damage& damage = GetParam();
  // The body data: envelope, units, count, kind, tag, colour flag, the shape
  // length at 30 and the shape from 34 on.
  constexpr std::size_t kShapeLength = 30, kShape = 34;
  std::vector<std::string> saved;
  for (const auto& [name, body] : SampleBodies())
    if (name == "spline" || name == "moved thrice" || name == "cut block") saved.push_back(Saved(*body));
  ASSERT_EQ(saved.size(), 3u);
  const int result = RunBounded([&] {
    bool clean = true;
    for (const std::string& data : saved) {
      std::uint32_t length = 0;
      for (int i = 0; i < 4; ++i) length = (length << 8) | static_cast<unsigned char>(data[kShapeLength + i]);
      const std::string shape = data.substr(kShape, length);
      for (std::size_t at : damage.where(shape)) {
        std::string bad = shape;
        if (!damage.apply(bad, at)) continue;
        const bool fits = kern::detail::BinaryShapeFits(bad.data(), bad.size());
        if (damage.mustFail && fits) {
          std::fprintf(stderr, "%s at %zu passed the check\n", damage.name, at);
          clean = false;
        }
        // Through the whole restore, with the lengths around the shape fixed up.
        std::string whole = data.substr(0, kShape) + bad + data.substr(kShape + length);
        const auto put = [&](std::size_t pos, std::size_t v) {
          for (int i = 0; i < 4; ++i) whole[pos + i] = static_cast<char>((v >> (8 * (3 - i))) & 0xFF);
        };
        put(kShapeLength, bad.size());
        put(8, whole.size() - kern::BinaryEnvelopeSize);
        clean = CleanEnd(ShapeCheckRestore(whole), std::string(damage.name) + " at " + std::to_string(at)) && clean;
      }
    }
    return clean;
  });
  EXPECT_EQ(result, 0) << damage.name;
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedShape, ::testing::ValuesIn(kDamages), [](const auto& info) {
  std::string name = info.param.name;
  for (char& c : name)
    if (c == ' ') c = '_';
  return name;
});

// Every integer of a text shape raised, and every token changed by a
// character: the text reader allocates from its counts as the binary one
// does.
TEST(DamagedTextShape, FailsCleanlyWithinBoundedMemory) {
  ASSERT_TRUE(kern::Start().ok());
  std::vector<std::string> saved;
  for (const auto& [name, body] : SampleBodies())
    if (name == "spline" || name == "moved thrice" || name == "cut block")
      saved.push_back(Saved(*body, kern::DataFormat::Text));
  ASSERT_EQ(saved.size(), 3u);
  const int result = RunBounded([&] {
    bool clean = true;
    for (const std::string& data : saved) {
      const std::size_t shape = data.find("CASCADE");
      for (std::size_t at = shape; at < data.size(); ++at) {
        if (at > 0 && data[at - 1] != ' ' && data[at - 1] != '\n') continue;  // token starts only
        std::size_t end = at;
        while (end < data.size() && data[end] != ' ' && data[end] != '\n') ++end;
        if (end == at) continue;
        const std::string token = data.substr(at, end - at);
        const bool integer = token.find_first_not_of("0123456789") == std::string::npos;
        for (const std::string& replacement : {integer ? std::string("999999999") : std::string(),
                                               token.substr(0, token.size() - 1) + "x", std::string("nan")}) {
          if (replacement.empty()) continue;
          std::string bad = data;
          bad.replace(at, end - at, replacement);
          clean = CleanEnd(ShapeCheckRestore(bad, kern::DataFormat::Text), token + " at " + std::to_string(at)) && clean;
        }
      }
    }
    return clean;
  });
  EXPECT_EQ(result, 0);
}

}  // namespace
