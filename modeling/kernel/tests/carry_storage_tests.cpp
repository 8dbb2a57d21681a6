// Attributes through a boolean that splits faces, and through save and
// restore in both data forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>

#include "kernel/Booleans.h"
#include "kernel/Kernel.h"
#include "kernel/Primitives.h"
#include "kernel/Storage.h"
#include "kernel_fixture.h"

namespace {

using kerntest::EdgeIds;
using kerntest::FaceIds;

constexpr int kTopFace = 6;  // the block's face at z = 2 in kernel order

// Gives every second holder of an id a derived id, as the bridge does after
// each operation.
void DeriveDuplicates(const std::vector<kern::Ref>& items) {
  std::map<int, int> seen;
  for (const kern::Ref& item : items) {
    const int id = kern::GetId(item);
    if (id == kern::NoId) continue;
    if (const int k = seen[id]++; k > 0) {
      ASSERT_TRUE(kern::SetId(item, id + k * 100000).ok());
    }
  }
}

int CountOf(const std::vector<int>& ids, int id) { return static_cast<int>(std::count(ids.begin(), ids.end(), id)); }

class GroovedBlock : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kern::Start().ok());
    ASSERT_TRUE(kern::Block({0, 0, 0}, {10, 4, 2}, block).ok());
    // A cylinder across the top face cuts a groove that splits it in two; its
    // seam lies above the block.
    const kern::Pt seamSide{5, -1, 3};
    ASSERT_TRUE(kern::CylinderCone({5, -1, 2}, {5, 5, 2}, 1, 1, 1, &seamSide, cutter).ok());
    kerntest::NumberItems(*block, 1, 101);
    kerntest::NumberItems(*cutter, 21, 201);
    ASSERT_EQ(FaceIds(*block)[5], kTopFace);
    ASSERT_TRUE(kern::SetColour(kern::Faces(*block)[5], kern::Rgb{0.25, 0.5, 1}).ok());
    ASSERT_TRUE(kern::SetSides(kern::Faces(*block)[0], 2).ok());
    kern::SetBodyTag(*block, 77);
    kern::SetBodyColour(*block, kern::Rgb{1, 0, 0});
    blockAddress = block.get();
    ASSERT_TRUE(kern::Subtract(*cutter, *block).ok());
  }

  kern::BodyPtr block, cutter;
  const kern::Body* blockAddress = nullptr;
};

TEST_F(GroovedBlock, SubtractCarriesFaceAndEdgeAttributes) {
  EXPECT_EQ(block.get(), blockAddress);
  EXPECT_TRUE(cutter->IsEmpty());
  EXPECT_EQ(kern::BodyTag(*block), 77);
  EXPECT_EQ(kern::BodyColour(*block), (kern::Rgb{1, 0, 0}));

  const std::vector<int> faces = FaceIds(*block);
  ASSERT_EQ(faces.size(), 8u);
  for (int id = 1; id <= 6; ++id) EXPECT_EQ(CountOf(faces, id), id == kTopFace ? 2 : 1) << id;
  EXPECT_EQ(CountOf(faces, 21), 1);  // the groove is the cutter's side
  EXPECT_EQ(CountOf(faces, 22) + CountOf(faces, 23), 0);

  // Both pieces of the top face keep its colour; the double-sided face stays so.
  int coloured = 0;
  for (const kern::Ref& f : kern::Faces(*block)) {
    const bool isTop = kern::GetId(f) == kTopFace;
    EXPECT_EQ(kern::GetColour(f, false).has_value(), isTop);
    coloured += isTop;
    EXPECT_EQ(kern::Sides(f), kern::GetId(f) == 1 ? 2 : 1);
    // Faces without a colour of their own inherit the body's.
    EXPECT_TRUE(kern::GetColour(f, true).has_value());
  }
  EXPECT_EQ(coloured, 2);

  // The two block edges crossed by the groove are split; the groove's own
  // edges are new.
  const std::vector<int> edges = EdgeIds(*block);
  EXPECT_EQ(CountOf(edges, kern::NoId), 4);
  int split = 0;
  for (int id = 101; id <= 112; ++id) {
    EXPECT_GE(CountOf(edges, id), 1) << id;
    split += CountOf(edges, id) == 2;
  }
  EXPECT_EQ(split, 2);

  DeriveDuplicates(kern::Faces(*block));
  DeriveDuplicates(kern::Edges(*block));
  std::vector<int> derived = FaceIds(*block);
  std::sort(derived.begin(), derived.end());
  EXPECT_EQ(derived, (std::vector<int>{1, 2, 3, 4, 5, 6, 21, 100006}));
}

// An edge without a colour of its own shows its first face's, a vertex its
// first edge's, in kernel order; asked of a body whose shape the boolean
// replaced, so that the holder lists are the new shape's.
TEST_F(GroovedBlock, EdgesAndVerticesTakeTheColourOfTheirFirstHolder) {
  const std::vector<kern::Ref> faces = kern::Faces(*block), edges = kern::Edges(*block);
  for (std::size_t i = 0; i < faces.size(); ++i)
    ASSERT_TRUE(kern::SetColour(faces[i], kern::Rgb{0, 0, (i + 1) / 10.0}).ok());
  const kern::Rgb own{0, 1, 0};
  ASSERT_TRUE(kern::SetColour(edges[3], own).ok());
  auto faceColour = [](const kern::Ref& edge) {
    const std::vector<kern::Ref> holders = kern::EdgeFaces(edge);
    return holders.empty() ? std::nullopt : kern::GetColour(holders.front(), false);
  };
  for (std::size_t i = 0; i < edges.size(); ++i)
    EXPECT_EQ(kern::GetColour(edges[i], true), i == 3 ? own : faceColour(edges[i])) << "edge " << i;
  for (const kern::Ref& vertex : kern::Vertices(*block)) {
    const kern::Ref first = kern::VertexEdges(vertex).front();
    const std::optional<kern::Rgb> expected =
        first == edges[3] ? std::optional<kern::Rgb>(own) : faceColour(first);
    EXPECT_EQ(kern::GetColour(vertex, true), expected) << "vertex " << vertex.index;
  }
}

TEST_F(GroovedBlock, BinaryRoundTripIsExact) {
  DeriveDuplicates(kern::Faces(*block));
  DeriveDuplicates(kern::Edges(*block));
  kern::BodyPtr empty;
  ASSERT_TRUE(kern::Copy(*cutter, empty).ok());  // an empty body travels too

  std::ostringstream saved(std::ios::binary);
  ASSERT_TRUE(kern::SaveBodies({block.get(), empty.get()}, saved, kern::DataFormat::Binary).ok());
  // The data delimits itself: what follows it in the stream stays unread.
  std::istringstream in(saved.str() + "NEXT", std::ios::binary);
  std::vector<kern::BodyPtr> back;
  ASSERT_TRUE(kern::RestoreBodies(in, kern::DataFormat::Binary, back).ok());
  std::string next;
  in >> next;
  EXPECT_EQ(next, "NEXT");

  ASSERT_EQ(back.size(), 2u);
  EXPECT_TRUE(back[1]->IsEmpty());
  kern::Body& restored = *back[0];
  EXPECT_EQ(FaceIds(restored), FaceIds(*block));
  EXPECT_EQ(EdgeIds(restored), EdgeIds(*block));
  EXPECT_EQ(kern::BodyTag(restored), 77);
  const auto faces = kern::Faces(restored), original = kern::Faces(*block);
  for (size_t i = 0; i < faces.size(); ++i) {
    EXPECT_EQ(kern::GetColour(faces[i], false), kern::GetColour(original[i], false));
    EXPECT_EQ(kern::Sides(faces[i]), kern::Sides(original[i]));
  }

  std::ostringstream again(std::ios::binary);
  ASSERT_TRUE(kern::SaveBodies({back[0].get(), back[1].get()}, again, kern::DataFormat::Binary).ok());
  EXPECT_EQ(again.str(), saved.str());
}

// Streams that can go back get the shapes written in place and their sizes
// put in afterwards; others get them gathered first. The bytes are the same
// either way, wherever in the stream the data starts.
class ForwardOnly : public std::streambuf {
 public:
  std::string bytes;

 protected:
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) bytes += static_cast<char>(c);
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    bytes.append(s, static_cast<size_t>(n));
    return n;
  }
};

TEST_F(GroovedBlock, BinaryDataIsTheSameInEveryKindOfStream) {
  kern::BodyPtr empty;
  ASSERT_TRUE(kern::Copy(*cutter, empty).ok());
  const std::vector<const kern::Body*> bodies{block.get(), empty.get(), cutter.get()};
  std::ostringstream plain(std::ios::binary);
  ASSERT_TRUE(kern::SaveBodies(bodies, plain, kern::DataFormat::Binary).ok());
  ForwardOnly buffer;
  std::ostream forward(&buffer);
  ASSERT_TRUE(kern::SaveBodies(bodies, forward, kern::DataFormat::Binary).ok());
  EXPECT_EQ(buffer.bytes, plain.str());
  std::stringstream later(std::ios::in | std::ios::out | std::ios::binary);
  later << "HEAD";
  ASSERT_TRUE(kern::SaveBodies(bodies, later, kern::DataFormat::Binary).ok());
  EXPECT_EQ(later.str(), "HEAD" + plain.str());
  EXPECT_EQ(kern::BinaryDataSize(plain.str().data()), plain.str().size());
}

TEST_F(GroovedBlock, TextRoundTripKeepsOrderIdsAndUnits) {
  kern::SetFileUnits(kern::InchUnits);
  std::ostringstream saved;
  ASSERT_TRUE(kern::SaveBodies({block.get()}, saved, kern::DataFormat::Text).ok());
  EXPECT_EQ(saved.str().substr(0, saved.str().find('\n')), "1 1 25400 0 KBREP");

  kern::SetFileUnits(1.0);
  // Line ends may have been changed to CRLF on the way.
  std::string crlf;
  for (char c : saved.str()) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  std::istringstream in(crlf);
  std::vector<kern::BodyPtr> back;
  ASSERT_TRUE(kern::RestoreBodies(in, kern::DataFormat::Text, back).ok());
  ASSERT_EQ(back.size(), 1u);
  EXPECT_DOUBLE_EQ(kern::FileUnits(), kern::InchUnits);
  EXPECT_EQ(FaceIds(*back[0]), FaceIds(*block));
  EXPECT_EQ(EdgeIds(*back[0]), EdgeIds(*block));

  std::ostringstream again;
  ASSERT_TRUE(kern::SaveBodies({back[0].get()}, again, kern::DataFormat::Text).ok());
  EXPECT_EQ(again.str(), saved.str());
}

TEST(KernelCopy, CarriesEveryAttributeInKernelOrder) {
  kern::BodyPtr torus, copy;
  ASSERT_TRUE(kern::Torus({1, 2, 3}, 5, 1, torus).ok());
  kerntest::NumberItems(*torus, 1, 50);
  ASSERT_TRUE(kern::SetColour(kern::Edges(*torus)[0], kern::Rgb{0, 1, 0}).ok());
  ASSERT_TRUE(kern::Copy(*torus, copy).ok());
  EXPECT_EQ(FaceIds(*copy), FaceIds(*torus));
  EXPECT_EQ(EdgeIds(*copy), EdgeIds(*torus));
  EXPECT_EQ(kern::GetColour(kern::Edges(*copy)[0], false), (kern::Rgb{0, 1, 0}));
  // The copy is independent of its source.
  ASSERT_TRUE(kern::SetId(kern::Faces(*copy)[0], 9).ok());
  EXPECT_EQ(kern::GetId(kern::Faces(*torus)[0]), 1);
}

TEST(KernelUnite, DropsTheIdsOfFacesThatVanish) {
  // Two blocks sharing the face x = 1: both copies of it vanish, every other
  // face keeps its id.
  kern::BodyPtr left, right;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {1, 1, 1}, left).ok());
  ASSERT_TRUE(kern::Block({1, 0, 0}, {2, 1, 1}, right).ok());
  kerntest::NumberItems(*left, 1, 101);
  kerntest::NumberItems(*right, 11, 201);
  ASSERT_TRUE(kern::Unite(*right, *left).ok());
  EXPECT_TRUE(right->IsEmpty());
  std::vector<int> faces = FaceIds(*left);
  std::sort(faces.begin(), faces.end());
  EXPECT_EQ(faces, (std::vector<int>{1, 3, 4, 5, 6, 12, 13, 14, 15, 16}));
  for (int id : EdgeIds(*left)) EXPECT_NE(id, kern::NoId);
}

}  // namespace
