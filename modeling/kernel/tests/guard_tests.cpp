// Every failure inside the modelling library reaches the caller as an error
// outcome; nothing throws out of the kernel layer and failed operations leave
// their inputs unchanged.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

#include "kernel/Booleans.h"
#include "kernel/Kernel.h"
#include "kernel/Primitives.h"
#include "kernel/Storage.h"
#include "kernel_fixture.h"

namespace {

std::string SavedBlock(kern::DataFormat format) {
  kern::BodyPtr block;
  EXPECT_TRUE(kern::Block(1, 1, 1, block).ok());
  std::ostringstream out(std::ios::binary);
  EXPECT_TRUE(kern::SaveBodies({block.get()}, out, format).ok());
  return out.str();
}

kern::Outcome Restore(const std::string& bytes, kern::DataFormat format) {
  std::istringstream in(bytes, std::ios::binary);
  std::vector<kern::BodyPtr> bodies;
  kern::Outcome o = kern::RestoreBodies(in, format, bodies);
  EXPECT_TRUE(o.ok() || bodies.empty());
  return o;
}

struct FailureCase {
  const char* name;
  std::function<kern::Outcome()> run;
  int error;
};

TEST(KernelGuard, FailuresArriveAsOutcomes) {
  ASSERT_TRUE(kern::Start().ok());
  const std::string binary = SavedBlock(kern::DataFormat::Binary);
  const std::string text = SavedBlock(kern::DataFormat::Text);
  std::string badShape = binary;
  for (size_t i = 40; i < badShape.size() && i < 400; ++i) badShape[i] = static_cast<char>(0xA5);
  std::string badText = text;
  badText.replace(badText.find("Locations"), 9, "Lxcations");
  kern::BodyPtr body;

  const FailureCase cases[] = {
      {"flat block", [&] { return kern::Block(0, 1, 1, body); }, kern::err::KernelException},
      {"negative sphere", [&] { return kern::Sphere({0, 0, 0}, -1, body); }, kern::err::BadArgument},
      // The library itself accepts these and returns shapes without volume.
      {"flat torus", [&] { return kern::Torus({0, 0, 0}, 2, 0, body); }, kern::err::BadArgument},
      {"zero radius cylinder",
       [&] { return kern::CylinderCone({0, 0, 0}, {0, 0, 1}, 0, 1, 0, nullptr, body); },
       kern::err::BadArgument},
      {"cylinder without axis",
       [&] { return kern::CylinderCone({0, 0, 0}, {0, 0, 0}, 1, 1, 1, nullptr, body); },
       kern::err::BadArgument},
      {"cone with negative ratio",
       [&] { return kern::CylinderCone({0, 0, 0}, {0, 0, 1}, 1, -1, 2, nullptr, body); },
       kern::err::BadArgument},
      {"save as SAT", [&] { std::ostringstream o; return kern::SaveBodies({}, o, kern::DataFormat::Sat); },
       kern::err::SatUnavailable},
      {"SAT text", [&] { return Restore("700 0 1 0\n@7 unknown 0 \n", kern::DataFormat::Text); },
       kern::err::SatUnavailable},
      {"binary SAT", [&] { return Restore("ACIS BinaryFile 7000", kern::DataFormat::Binary); },
       kern::err::SatUnavailable},
      {"restore as SAT", [&] { return Restore(text, kern::DataFormat::Sat); }, kern::err::SatUnavailable},
      {"text read as binary", [&] { return Restore(text, kern::DataFormat::Binary); }, kern::err::BadData},
      {"binary read as text", [&] { return Restore(binary, kern::DataFormat::Text); }, kern::err::BadData},
      {"cut short binary", [&] { return Restore(binary.substr(0, binary.size() - 3), kern::DataFormat::Binary); },
       kern::err::BadData},
      {"huge length", [&] { return Restore(std::string("KBDY\0\1\0\0\xff\xff\xff\xff", 12), kern::DataFormat::Binary); },
       kern::err::BadData},
      {"unknown envelope version",
       [&] { std::string b = binary; b[5] = 9; return Restore(b, kern::DataFormat::Binary); }, kern::err::BadData},
  };
  for (const FailureCase& c : cases) {
    kern::Outcome o;
    EXPECT_NO_THROW(o = c.run()) << c.name;
    EXPECT_EQ(o.error, c.error) << c.name << ": " << o.text;
    EXPECT_FALSE(o.text.empty()) << c.name;
  }
  // Damaged shape data may fail in the reader or in the library: either way
  // an outcome, never an exception.
  for (const auto& [name, bytes, format] :
       {std::tuple{"cut short text", text.substr(0, text.size() / 2), kern::DataFormat::Text},
        std::tuple{"damaged binary shape", badShape, kern::DataFormat::Binary},
        std::tuple{"damaged text shape", badText, kern::DataFormat::Text}}) {
    kern::Outcome o;
    EXPECT_NO_THROW(o = Restore(bytes, format)) << name;
    EXPECT_FALSE(o.ok()) << name;
  }
}

TEST(KernelGuard, ExceptionTextNamesTheLibraryError) {
  kern::BodyPtr body;
  const kern::Outcome o = kern::Block(1, 0, 1, body);
  EXPECT_EQ(o.error, kern::err::KernelException);
  EXPECT_NE(o.text.find("Standard_DomainError"), std::string::npos) << o.text;
  EXPECT_EQ(body, nullptr);
}

TEST(KernelGuard, FailedBooleanLeavesBothInputsUnchanged) {
  kern::BodyPtr block, emptied, other;
  ASSERT_TRUE(kern::Block(2, 2, 2, block).ok());
  ASSERT_TRUE(kern::Sphere({5, 0, 0}, 1, other).ok());
  ASSERT_TRUE(kern::Block(1, 1, 1, emptied).ok());
  kern::BodyPtr tool;
  ASSERT_TRUE(kern::Block(1, 1, 1, tool).ok());
  ASSERT_TRUE(kern::Unite(*tool, *emptied).ok());  // tool is now empty
  kerntest::NumberItems(*block, 1, 101);
  const auto generation = block->Generation();

  EXPECT_EQ(kern::Unite(*tool, *block).error, kern::err::EmptyBody);
  EXPECT_EQ(kern::Subtract(*block, *block).error, kern::err::BadArgument);
  EXPECT_EQ(block->Generation(), generation);
  EXPECT_EQ(kerntest::FaceIds(*block), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_FALSE(other->IsEmpty());
}

TEST(KernelGuard, StaleReferencesAreRefused) {
  kern::BodyPtr block, tool;
  ASSERT_TRUE(kern::Block(2, 2, 2, block).ok());
  ASSERT_TRUE(kern::Sphere({1, 1, 1}, 0.5, tool).ok());
  const kern::Ref face = kern::Faces(*block)[0];
  ASSERT_TRUE(kern::SetId(face, 4).ok());
  ASSERT_TRUE(kern::Subtract(*tool, *block).ok());
  EXPECT_FALSE(kern::IsValid(face));
  EXPECT_EQ(kern::SetId(face, 5).error, kern::err::StaleReference);
  EXPECT_EQ(kern::GetId(face), kern::NoId);
  EXPECT_TRUE(kern::EdgeFaces(face).empty());
}

// The library's shape readers carry on with stale values after a failed
// read and take stored orientations as they are: text cut at any line and a
// binary shape cut or damaged at any byte end as outcomes, without hanging
// or crashing.
TEST(KernelGuard, ShapesCutOrDamagedAnywhereEndAsOutcomes) {
  ASSERT_TRUE(kern::Start().ok());
  const std::string text = SavedBlock(kern::DataFormat::Text);
  for (size_t at = text.find("CASCADE"); at != std::string::npos && at + 1 < text.size();
       at = text.find('\n', at + 1))
    EXPECT_FALSE(Restore(text.substr(0, at), kern::DataFormat::Text).ok()) << "text cut at " << at;

  // The binary block: 12 bytes of envelope ending in the payload length, the
  // units, the body count, kind, tag and colour flag, then the shape length
  // and the shape.
  const std::string binary = SavedBlock(kern::DataFormat::Binary);
  constexpr size_t kShapeLength = 30, kShape = 34;
  const auto put = [](std::string& s, size_t at, size_t v) {
    for (size_t i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * (3 - i))) & 0xFF);
  };
  size_t shapeSize = 0;
  for (size_t i = 0; i < 4; ++i) shapeSize = (shapeSize << 8) | static_cast<unsigned char>(binary[kShapeLength + i]);
  ASSERT_LT(kShape + shapeSize, binary.size());
  for (size_t keep = 0; keep < shapeSize; ++keep) {
    std::string b = binary.substr(0, kShape + keep) + binary.substr(kShape + shapeSize);
    put(b, kShapeLength, keep);
    put(b, 8, b.size() - 12);
    EXPECT_FALSE(Restore(b, kern::DataFormat::Binary).ok()) << "shape cut to " << keep;
  }
  // A damaged byte may still leave a shape that reads (a changed number):
  // then it is one whole body; otherwise an error that says why, and none.
  int refused = 0;
  for (size_t at = kShape; at < kShape + shapeSize; ++at) {
    std::string b = binary;
    b[at] = static_cast<char>(0xA5);
    std::istringstream in(b, std::ios::binary);
    std::vector<kern::BodyPtr> bodies;
    kern::Outcome o;
    EXPECT_NO_THROW(o = kern::RestoreBodies(in, kern::DataFormat::Binary, bodies)) << "damaged at " << at;
    if (o.ok()) {
      EXPECT_EQ(bodies.size(), 1u) << "damaged at " << at;
      EXPECT_TRUE(bodies.size() != 1 || bodies[0]) << "damaged at " << at;
    } else {
      ++refused;
      EXPECT_TRUE(bodies.empty()) << "damaged at " << at;
      EXPECT_FALSE(o.text.empty()) << "damaged at " << at;
    }
  }
  EXPECT_GT(refused, 0) << "no damage was noticed";
}

// Each sign before a subshape's index in the text changed to one the reader
// does not know: refused, or read as one whole body.
TEST(KernelGuard, UnknownOrientationSignsInTextEndAsOutcomes) {
  ASSERT_TRUE(kern::Start().ok());
  const std::string text = SavedBlock(kern::DataFormat::Text);
  const size_t shapes = text.find("TShapes");
  ASSERT_NE(shapes, std::string::npos);
  int changed = 0;
  for (size_t at = shapes; at + 1 < text.size(); ++at) {
    if (std::string_view("+-ie").find(text[at]) == std::string_view::npos || text[at - 1] != ' ' ||
        !std::isdigit(static_cast<unsigned char>(text[at + 1])))
      continue;
    for (const char sign : {'x', '9', '\0'}) {
      std::string damaged = text;
      damaged[at] = sign;
      std::istringstream in(damaged, std::ios::binary);
      std::vector<kern::BodyPtr> bodies;
      kern::Outcome o;
      EXPECT_NO_THROW(o = kern::RestoreBodies(in, kern::DataFormat::Text, bodies)) << "sign at " << at;
      EXPECT_EQ(bodies.size(), o.ok() ? 1u : 0u) << "sign at " << at;
    }
    ++changed;
  }
  EXPECT_GT(changed, 10);
}

TEST(KernelOptions, KnownNamesOnly) {
  ASSERT_TRUE(kern::Start().ok());
  double value = -1;
  ASSERT_TRUE(kern::SetOption("lop_repair_self_int", 1).ok());
  ASSERT_TRUE(kern::GetOption("lop_repair_self_int", value).ok());
  EXPECT_EQ(value, 1);
  EXPECT_EQ(kern::SetOption("no_such_option", 1).error, kern::err::BadArgument);
  {
    kern::ResAbsScope relaxed(1e-4);
    EXPECT_EQ(kern::ResAbs(), 1e-4);
  }
  EXPECT_EQ(kern::ResAbs(), kern::DefaultResAbs);
}

}  // namespace
