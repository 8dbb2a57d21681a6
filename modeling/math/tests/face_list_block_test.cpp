// The face list's block in both stream forms: what survives a save and load,
// the binary layout, and damaged counts and indices refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>

#include "files/stream/ModelStream.h"
#include "files/stream/tests/stream_fixture.h"
#include "math/FaceList.h"

namespace {

constexpr int kTri[4] = {0, 1, 2, -1};
constexpr int kQuad[4] = {0, 1, 2, 3};

// The parameter is the stream form, so each test body runs once as text and once as binary.
class FaceListBlock : public StreamTest, public ::testing::WithParamInterface<short> {
 protected:
  short Kind() const { return GetParam(); }
  // The length written; the text reader starts afresh, as on opening.
  long End() {
    // To be called after writing and before reading: the size becomes the limit handed to Read.
    const std::string bytes = Contents();
    ModelTextResetLevel();
    return static_cast<long>(bytes.size());
  }
};

// Face 4: a quadrilateral with an extra block; face 1: one vertex, its own
// colour, no normal or facet list.
FaceListClass TwoFaces() {
  FaceListClass list;
  list.AddFace(4, 4, 4, 1);
  for (int i = 0; i < 4; ++i) {
    // These values are exact as floats, so the loaded ones can be compared for equality in the
    // text form too.
    list.AddVertex(4, static_cast<float>(i) + 0.25f, -1.5f, 1e6f);
    list.AddNormal(4, 0.f, 0.f, static_cast<float>(i));
  }
  // Normal indices run against the vertex indices, so a mix-up of the two lists in a facet would
  // show.
  const int normals[4] = {3, 2, 1, 0};
  list.AddFacet(4, kQuad, normals);
  const std::uint8_t block[kFaceExtraBytes] = {1, 2, 3};
  list.SetExtra(4, block);
  FaceRecord bare;
  bare.vertices.emplace_back(7.f, 8.f, 9.f);
  // The flags, not empty lists, say what a record has; a list marked absent must come back marked
  // absent.
  bare.hasNormals = bare.hasFacets = false;
  bare.color = RGBColor{10, 20, 30};
  list.AppendRecord(bare);
  return list;
}

TEST_P(FaceListBlock, SaveAndLoadKeepWhatIsStoredOnly) {
  const FaceListClass saved = TwoFaces();
  ASSERT_EQ(saved.Write(stream_, Kind()), 1);
  const long end = End();

  FaceListClass loaded;
  ASSERT_EQ(loaded.Read(stream_, Kind(), end), 1);
  ASSERT_EQ(loaded.GetCount(), 2);
  const FaceRecord& quad = loaded.Face(0);
  EXPECT_EQ(quad.faceId, 4);
  EXPECT_EQ(quad.color, (RGBColor{255, 255, 255}));
  ASSERT_EQ(quad.vertices.size(), 4u);
  EXPECT_EQ(quad.vertices[3].x, 3.25f);
  EXPECT_EQ(quad.vertices[3].z, 1e6f);
  ASSERT_EQ(quad.facets.size(), 1u);
  EXPECT_EQ(quad.facets[0].vertex[3], 3);
  EXPECT_EQ(quad.facets[0].normal[0], 3);
  // In memory this word carries the face's id, as set when the facet was added; after a load it is
  // 0.
  EXPECT_EQ(quad.facets[0].extra[0], 0) << "the face id word is not stored";
  EXPECT_EQ(loaded.GetExtra(4), nullptr) << "the extra block is not stored";
  const FaceRecord& bare = loaded.Face(1);
  EXPECT_EQ(bare.faceId, 1);
  EXPECT_EQ(bare.color, (RGBColor{10, 20, 30}));
  EXPECT_TRUE(bare.hasVertices);
  EXPECT_FALSE(bare.hasNormals);
  EXPECT_FALSE(bare.hasFacets);
  EXPECT_EQ(bare.vertices.size(), 1u);
  // Loaded records must also be found by id, not just by position.
  EXPECT_EQ(loaded.FindFace(1), &loaded.Face(1));

  // Records read are added to those held.
  std::rewind(stream_);
  // The second pass needs the stream and the text reader's level both back at the start. Reading
  // then appends the same two records, so ids 4 and 1 are each held twice.
  ModelTextResetLevel();
  ASSERT_EQ(loaded.Read(stream_, Kind(), end), 1);
  EXPECT_EQ(loaded.GetCount(), 4);
}

TEST_P(FaceListBlock, NullStreamDoesNothing) {
  FaceListClass list = TwoFaces();
  EXPECT_EQ(list.Write(nullptr, Kind()), 0);
  EXPECT_EQ(list.Read(nullptr, Kind(), 0), 0);
  EXPECT_EQ(list.GetCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(BothForms, FaceListBlock, ::testing::Values(kModelStreamText, kModelStreamBinary));

// Binary: the values alone, big-endian; facet words 8 and 9 and the extra
// block take no room.
class FaceListLayout : public StreamTest {};

TEST_F(FaceListLayout, BinaryHoldsTheValuesAlone) {
  ASSERT_EQ(TwoFaces().Write(stream_, kModelStreamBinary), 1);
  const std::string bytes = Contents();
  // The head is 10 bytes: a 2-byte version and two 4-byte values. A chunk opens with 25: version
  // 2, face id 4, colour 3 and four flags of 4 bytes each.
  const std::size_t head = 2 + 4 + 4, chunk = 2 + 4 + 3 + 4 * 4;
  // Each list is a 4-byte count and its items: 12 bytes a point and 32 a facet, which is eight
  // index words. That makes 165 bytes here.
  const std::size_t quad = chunk + 4 + 4 * 12 + 4 + 4 * 12 + 4 + 32;
  // Absent lists write no count either, so the bare face takes 25 + 4 + 12 = 41 bytes and the
  // whole block 216.
  const std::size_t bare = chunk + 4 + 12;
  ASSERT_EQ(bytes.size(), head + quad + bare);
  // The length is given because the text holds zero bytes, at which a plain literal would end.
  EXPECT_EQ(bytes.substr(0, 10), std::string("\0\1\0\0\0\1\0\0\0\2", 10));
}

// A hand-made block of one chunk with three vertices, three normals and
// one facet; each case spoils one value.
struct Damage {
  // The defaults describe a sound block; a case changes only what it is about. The facet holds
  // four vertex indices and then four normal indices, with -1 for no fourth corner.
  const char* name;
  std::int16_t blockVersion = 1;
  std::int16_t chunkVersion = 1;
  std::int32_t records = 1;
  std::int32_t vertices = 3;
  std::int32_t facets = 1;
  int facet[8] = {0, 1, 2, -1, 0, 1, 2, -1};
  short expected = -1;
};

class FaceListDamage : public StreamTest, public ::testing::WithParamInterface<std::tuple<short, Damage>> {};

TEST_P(FaceListDamage, IsRefusedWithoutReadingPastTheEnd) {
  // The block is written value by value, not by FaceListClass, since that is how counts and
  // indices can disagree with the data that follows them.
  const auto& [kind, d] = GetParam();
  ModelWriteSectionBegin(stream_, kind, "FaceListClass");
  ModelWriteShort(stream_, kind, d.blockVersion);
  ModelWriteULong(stream_, kind, 1);
  ModelWriteLong(stream_, kind, d.records);
  ModelWriteSectionBegin(stream_, kind, "PerFaceInfo");
  ModelWriteShort(stream_, kind, d.chunkVersion);
  ModelWriteLong(stream_, kind, 0);
  RGBColor{}.Write(stream_, kind);
  // Three lists are marked present and written below; the fourth flag is 0 and nothing follows for
  // it.
  for (std::uint32_t present : {1u, 1u, 1u, 0u}) ModelWriteULong(stream_, kind, present);
  for (int list = 0; list < 2; ++list) {
    // Only the count is spoiled: three points are written whatever it says, so the reader has to
    // weigh the count against the bytes left.
    ModelWriteLong(stream_, kind, list == 0 ? d.vertices : 3);
    for (int i = 0; i < 3; ++i) DPt3D(1.f, 2.f, 3.f).Write(stream_, kind);
  }
  ModelWriteLong(stream_, kind, d.facets);
  for (int word : d.facet) ModelWriteLong(stream_, kind, word);
  ModelWriteSectionEnd(stream_, kind);
  ModelWriteSectionEnd(stream_, kind);
  const long end = static_cast<long>(Contents().size());
  ModelTextResetLevel();

  FaceListClass list;
  // Three answers are told apart: 1 for a block read, 0 for a later version and -1 for damaged
  // data.
  EXPECT_EQ(list.Read(stream_, kind, end), d.expected) << d.name;
  // Holds for refused blocks as well: a bad count must not carry the reader beyond the limit.
  EXPECT_LE(std::ftell(stream_), end) << d.name;
  if (d.expected == 1) {
    EXPECT_EQ(list.FacetCount(), 1u);
  }
}

// The changes are lambdas without captures, which convert to the plain function pointer.
Damage Case(const char* name, short expected, void (*spoil)(Damage&)) {
  Damage d;
  d.name = name;
  d.expected = expected;
  spoil(d);
  return d;
}

// At 12 bytes a vertex, 1 << 28 of them is over 3 GB, and 1 << 26 facets of 32 bytes is exactly
// 2^31; both are past what a signed 32-bit size can hold. Indices are checked for range only, so
// the quadrilateral may repeat corner 2. A triangle's fourth normal may be 0, which exists, but
// not 3, as there are three normals.
const Damage kDamages[] = {
    Case("sound", 1, [](Damage&) {}),
    Case("quadrilateral", 1, [](Damage& d) { d.facet[3] = d.facet[7] = 2; }),
    Case("triangle vertices with a fourth normal", 1, [](Damage& d) { d.facet[7] = 0; }),
    Case("block of a later version", 0, [](Damage& d) { d.blockVersion = 2; }),
    Case("chunk of a later version", 0, [](Damage& d) { d.chunkVersion = 2; }),
    Case("more records than the stream holds", -1, [](Damage& d) { d.records = 100000; }),
    Case("second record missing", -1, [](Damage& d) { d.records = 2; }),
    Case("negative record count", -1, [](Damage& d) { d.records = -1; }),
    Case("vertex count beyond the stream", -1, [](Damage& d) { d.vertices = 1 << 28; }),
    Case("negative vertex count", -1, [](Damage& d) { d.vertices = -3; }),
    Case("facet count beyond the stream", -1, [](Damage& d) { d.facets = 1 << 26; }),
    Case("vertex index past the end", -1, [](Damage& d) { d.facet[2] = 3; }),
    Case("-1 as a first corner", -1, [](Damage& d) { d.facet[0] = -1; }),
    Case("fourth corner below -1", -1, [](Damage& d) { d.facet[3] = -2; }),
    Case("normal index past the end", -1, [](Damage& d) { d.facet[5] = 7; }),
    Case("fourth normal past the end", -1, [](Damage& d) { d.facet[7] = 3; }),
};

// Sixteen cases in two forms make 32 tests.
INSTANTIATE_TEST_SUITE_P(BothForms, FaceListDamage,
                         ::testing::Combine(::testing::Values(kModelStreamText, kModelStreamBinary),
                                            ::testing::ValuesIn(kDamages)));

}  // namespace
