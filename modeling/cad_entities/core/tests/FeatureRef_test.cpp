#include <gtest/gtest.h>

#include <string>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/FeatureRef.h"
#include "files/stream/ModelTextCodec.h"
#include "files/stream/tests/stream_fixture.h"

namespace {

FeatureRef Sample(int i) {
  FeatureRef r;
  r.P0 = {1.5 * i, -2, 3};
  r.P1 = {0, 0, 1};
  r.P2 = {0.25, 0.5, 0.75};
  r.P3 = {-1, 0, 0};
  r.Id1 = 11 * i;
  r.Id2 = 12;
  r.Size = 9.75;
  r.Type = 2;
  r.TopoId = 100 + i;
  r.Count = 24;
  return r;
}

class FeatureRefRecordTest : public StreamTest, public ::testing::WithParamInterface<short> {};

TEST_P(FeatureRefRecordTest, ListRoundTrips) {
  const short mode = GetParam();
  FeatureRefList list;
  list.Add(Sample(1));
  list.Add(Sample(2));
  WriteFeatureRefs(list, stream_, mode, 3);
  ModelWriteLong(stream_, mode, 4242);
  ModelTextResetLevel();
  Contents();
  FeatureRefList read;
  ASSERT_TRUE(ReadFeatureRefs(read, stream_, mode));
  EXPECT_EQ(ModelReadLong(stream_, mode), 4242);
  ASSERT_EQ(read.Refs.size(), 2u);
  EXPECT_TRUE(read.Present);
  const FeatureRef& r = read.Refs[1];
  EXPECT_DOUBLE_EQ(r.P0.x, 3);
  EXPECT_DOUBLE_EQ(r.P2.z, 0.75);
  EXPECT_DOUBLE_EQ(r.P3.x, -1);
  EXPECT_EQ(r.Id1, 22);
  EXPECT_DOUBLE_EQ(r.Size, 9.75);
  EXPECT_EQ(r.Type, 2);
  EXPECT_EQ(r.TopoId, 102);
  EXPECT_EQ(r.Count, 24);
}

TEST_P(FeatureRefRecordTest, FormatVersionZeroWritesNothing) {
  EXPECT_EQ(Sample(1).Write(stream_, GetParam(), 0), 1);
  EXPECT_EQ(Sample(1).Write(stream_, GetParam(), 2), kEntKeep);
}

INSTANTIATE_TEST_SUITE_P(Forms, FeatureRefRecordTest, ::testing::Values(kModelStreamText, kModelStreamBinary),
                         [](const auto& info) { return info.param == kModelStreamText ? "Text" : "Binary"; });

class FeatureRefDamageTest : public StreamTest {};

TEST_F(FeatureRefDamageTest, CountsBeyondTheRecordOrTheLimitAreRefused) {
  const short mode = kModelStreamBinary;
  for (std::int32_t count : {1000001, -1, 50}) {
    Replace("");
    ModelWriteLong(stream_, mode, count);
    Sample(1).Write(stream_, mode, 1);  // one record where more are claimed
    Contents();
    FeatureRefList read;
    EXPECT_FALSE(ReadFeatureRefs(read, stream_, mode)) << count;
    EXPECT_TRUE(read.Refs.empty());
    EXPECT_FALSE(read.Present);
  }
}

TEST_F(FeatureRefDamageTest, RecordCutShortIsRefused) {
  const short mode = kModelStreamBinary;
  ModelWriteLong(stream_, mode, 1);
  Sample(1).Write(stream_, mode, 1);
  std::string bytes = Contents();
  bytes.resize(bytes.size() - 6);
  Replace(bytes);
  FeatureRefList read;
  EXPECT_FALSE(ReadFeatureRefs(read, stream_, mode));
  EXPECT_TRUE(read.Refs.empty());
}

}  // namespace
