/*
 * Writes points and transforms to a model stream and reads them back, running the parameterized
 * tests once in text form and once in binary. Each of those tests writes through the fixture's
 * stream_, calls Rewind() to get the bytes and start again at the front, then reads in the order
 * written, since the records follow one another without an index. Binary must come back exactly;
 * text may differ by 1e-15. Two plain tests cover the text of an identity transform and null
 * streams.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "files/stream/ModelStream.h"
#include "files/stream/ModelTextCodec.h"
#include "files/stream/tests/stream_fixture.h"
#include "math/Xform3D.h"
#include "math/XformBuilders.h"

namespace {

class StreamForms : public StreamTest, public ::testing::WithParamInterface<short> {
 protected:
  std::string Rewind() { return Contents(); }
  bool Binary() const { return GetParam() == kModelStreamBinary; }
};

// Compares the bytes, so unlike == it tells 0.0 from -0.0.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_P(StreamForms, PointsRoundTripPlainAndTagged) {
  const short kind = GetParam();
  const Pt3D p(1.0 / 3.0, -2.5e-7, 123456.125);
  const DPt3D f(0.1f, -7.25f, 3e5f);
  EXPECT_EQ(p.Write(stream_, kind), 1);
  EXPECT_EQ(p.WriteTagged(stream_, kind, "Origin"), 1);
  EXPECT_EQ(f.Write(stream_, kind), 1);
  EXPECT_EQ(f.WriteTagged(stream_, kind, "Tip"), 1);
  const std::string bytes = Rewind();
  if (Binary()) {
    // Two points of three doubles and two of three floats make 48 + 24 = 72 bytes, so a tag adds
    // nothing in binary.
    EXPECT_EQ(bytes.size(), 6 * 8 + 6 * 4u);
  } else {
    EXPECT_NE(bytes.find("# Origin"), std::string::npos);
  }

  Pt3D plain, tagged;
  DPt3D fplain, ftagged;
  plain.Read(stream_, kind);
  tagged.ReadTagged(stream_, kind);
  fplain.Read(stream_, kind);
  ftagged.ReadTagged(stream_, kind);
  // With a tolerance of 0, EXPECT_NEAR demands equality.
  const double tolerance = Binary() ? 0 : 1e-15;
  for (const Pt3D* q : {&plain, &tagged}) {
    EXPECT_NEAR(q->x, p.x, tolerance);
    EXPECT_NEAR(q->y, p.y, tolerance);
    // 123456.125 is a short exact decimal, so even the text form must return it unchanged; 1/3 has
    // no such form.
    EXPECT_EQ(q->z, p.z);
  }
  for (const DPt3D* q : {&fplain, &ftagged}) {
    EXPECT_EQ(q->x, f.x);
    EXPECT_EQ(q->y, f.y);
    EXPECT_EQ(q->z, f.z);
  }
  if (Binary()) {
    EXPECT_TRUE(SameBits(plain.x, p.x));
  }
}

TEST_P(StreamForms, TransformRecordRoundTripsWithTypeAndCache) {
  const short kind = GetParam();
  Xform3D r;
  Xform3DRotation({1, 2, 3}, {1, 1, 0}, 33.3, &r);
  r.ScaleUniform(1.5);
  // Gives the cached Y axis a value of its own, so the read shows that the axes are stored and not
  // derived from the matrix.
  r.SetYAxis({0, 0.2, 0.1});
  ASSERT_EQ(r.WriteTagged(stream_, kind, "xform"), 1);
  const std::string bytes = Rewind();
  if (Binary())
    EXPECT_EQ(bytes.size(), 16 * 8 + 2 + 2 * 8 + 9 * 8u);
  else
    EXPECT_NE(bytes.find("# type, scalar, angle"), std::string::npos);

  Xform3D back;
  ASSERT_EQ(back.ReadTagged(stream_, kind), 1);
  const double tolerance = Binary() ? 0 : 1e-15;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(back.m[i][j], r.m[i][j], tolerance) << i << j;
  EXPECT_EQ(back.GetType(), XformType::kRotation);
  EXPECT_EQ(back.GetScale(), 1.5);
  EXPECT_NEAR(back.GetAngle(), 33.3, tolerance);
  EXPECT_NEAR(back.GetXAxis().x, r.GetXAxis().x, tolerance);
  EXPECT_NEAR(back.GetYAxis().y, 0.2, tolerance);
  EXPECT_EQ(back.GetOrigin().z, 3);
}

// Builds by hand a record that ends after the type section. Read must then leave the axes and
// origin alone, and must not swallow what follows: the 777 has to be still there for the next
// read.
TEST_P(StreamForms, OlderTransformRecordWithoutAxesKeepsTheCachedPoints) {
  const short kind = GetParam();
  for (int r = 0; r < 4; ++r) {
    ModelWriteSectionBegin(stream_, kind, "row");
    for (int c = 0; c < 4; ++c) ModelWriteDouble(stream_, kind, r == c ? 1 : 0);
    ModelWriteSectionEnd(stream_, kind);
  }
  ModelWriteSectionBegin(stream_, kind, "type, scalar, angle");
  ModelWriteShort(stream_, kind, XformType::kTranslation);
  ModelWriteDouble(stream_, kind, 2);
  ModelWriteDouble(stream_, kind, 45);
  ModelWriteSectionEnd(stream_, kind);
  ModelWriteLong(stream_, kind, 777);
  Rewind();
  Xform3D back;
  // Set before the read, so the 5 checked below can only be this value surviving.
  back.SetOrigin({4, 5, 6});
  back.Read(stream_, kind);
  EXPECT_EQ(back.GetType(), XformType::kTranslation);
  EXPECT_EQ(back.GetScale(), 2);
  EXPECT_EQ(back.GetOrigin().y, 5);
  EXPECT_EQ(ModelReadLong(stream_, kind), 777);
}

TEST(StreamFormsText, IdentityTypeShowsWithBitFifteen) {
  ModelTextClose(nullptr);
  std::FILE* stream = std::tmpfile();
  Xform3D().Write(stream, kModelStreamText);
  std::rewind(stream);
  std::string text;
  for (int c = std::fgetc(stream); c != EOF; c = std::fgetc(stream)) text += static_cast<char>(c);
  std::fclose(stream);
  EXPECT_NE(text.find("\n# row 1\n"), std::string::npos);
  // As a signed 16-bit number, -32736 is -32768 + 32: bit fifteen is set, which makes the printed
  // value negative.
  EXPECT_NE(text.find("-32736 "), std::string::npos);
  EXPECT_NE(text.find("\n# XAxis\n"), std::string::npos);
}

TEST(StreamFormsNull, NullStreamWritesNothing) {
  EXPECT_EQ(Pt3D().Write(nullptr, kModelStreamBinary), 0);
  EXPECT_EQ(DPt3D().ReadTagged(nullptr, kModelStreamText), 0);
  EXPECT_EQ(Xform3D().Read(nullptr, kModelStreamBinary), 0);
}

INSTANTIATE_TEST_SUITE_P(BothForms, StreamForms, ::testing::Values(kModelStreamText, kModelStreamBinary),
                         [](const auto& info) { return info.param == kModelStreamText ? "Text" : "Binary"; });

}  // namespace
