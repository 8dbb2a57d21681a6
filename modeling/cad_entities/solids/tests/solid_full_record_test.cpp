// The solid's record in every version the file versions ask for, in both
// stream forms: what each version carries comes back, the body follows the
// compact-file rule, and damaged records fail cleanly.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "cad_entities/core/EntKernelBody.h"
#include "cad_entities/core/IdMapper.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/SketchKinds.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "cad_entities/solids/SolidRecordVersions.h"
#include "cad_entities/solids/SolidSubtypes.h"
#include "files/stream/ModelLength.h"
#include "files/stream/ModelTextCodec.h"
#include "preferences/PrefsMgr.h"

namespace {

// Sentinel that EndAndRewind writes straight after the record. A test that reads it back after a
// load proves the loader consumed exactly the record's bytes, neither fewer nor more.
constexpr std::int32_t kMarker = 777;

// Fixture for save and load round trips through one temporary file. The usual order is Reopen,
// SaveData, EndAndRewind, LoadData, then a read of the marker. SaveData is not handed any
// preferences, yet the tests steer what it writes through prefs_.filePrefs.CompactFile, so that
// value has to be set before the save.
class SolidFullRecordTest : public zoltest::KernelDocumentTest {
 protected:
  void SetUp() override {
    KernelDocumentTest::SetUp();
    ModelTextClose(nullptr);
    Reopen();
  }
  void TearDown() override {
    if (stream_) std::fclose(stream_);
    ModelTextClose(nullptr);
    KernelDocumentTest::TearDown();
  }
  // Swaps in an empty temporary file. Each case needs its own, because writing a short record over
  // a longer one would leave the tail of the old bytes behind it. The file closed here is removed
  // by the C library.
  void Reopen() {
    if (stream_) std::fclose(stream_);
    stream_ = std::tmpfile();
    ASSERT_NE(stream_, nullptr);
  }
  // Must be called with the mode the record was written in, since the marker is read back in that
  // mode. The text level is reset so that reading starts afresh and not at the state the writer
  // ended in.
  void EndAndRewind(short mode) {
    ModelWriteLong(stream_, mode, kMarker);
    ModelTextResetLevel();
    // C requires a flush or a reposition between writing to a stream and reading from the same
    // one.
    std::fflush(stream_);
    std::rewind(stream_);
  }
  // Reads the whole file, marker included when there is one, and leaves the position at the end.
  // Callers that load afterwards have to rewind first, or LoadData would meet the end of the file
  // at once.
  std::string Contents() {
    std::fflush(stream_);
    std::rewind(stream_);
    std::string bytes;
    // The character stays an int until it has been compared, so a 0xFF byte in a binary record is
    // not mistaken for EOF.
    for (int c = std::fgetc(stream_); c != EOF; c = std::fgetc(stream_)) bytes += static_cast<char>(c);
    return bytes;
  }
  // Puts hand-altered bytes in place of the saved record. Going through Reopen matters for
  // truncated input: the file then really ends where the bytes end.
  void Replace(const std::string& bytes) {
    Reopen();
    std::fwrite(bytes.data(), 1, bytes.size(), stream_);
    std::fflush(stream_);
    std::rewind(stream_);
  }

  // A block with every field of the record set.
  static void Fill(SolidClass& s) {
    SolidData& d = s.data;
    d.auxValue = 5;
    d.auxIndex = 6;
    d.S2 = 2, d.S3 = 3, d.S4 = 4;
    // Gives every parameter a value that names its index, so a parameter read from the wrong slot
    // shows: params[6] is 6.5 and params[9] is 9.5. The first three are then overwritten with 2, 3
    // and 4.
    for (std::size_t i = 0; i < d.params.size(); ++i) d.params[i] = 0.5 + static_cast<double>(i);
    d.params[0] = 2, d.params[1] = 3, d.params[2] = 4;  // the block's sizes
    d.point1 = {1, 2, 3};
    d.point4 = {-4, 0, 4};
    d.S5 = 55, d.S6 = 66;
    d.L1 = 111, d.L2 = -222;
    d.shade.flags = {1, 0, 1};
    d.shade.percentages = {10, 20, 30};
    d.faceColors[7] = RGBColor{10, 20, 30};
    d.faceColors[3] = RGBColor{1, 2, 3};
    d.auxId1 = 41, d.auxId2 = 42;
    d.flipFlag = 1;
    SolidFeature f;
    f.featureId = 9;
    f.value1 = 1.25, f.value4 = 4.5;
    f.int4 = 44;
    f.short1 = 300;  // one byte survives
    d.features.push_back(f);
    d.isoU = 3, d.isoV = 4;
    d.edgeIds = {1, 2, 3};
    d.faceIds = {10, 20};
    d.text1 = "first text";
    d.materialIndex = 12;
    d.density = 7.5;
  }

  std::FILE* stream_ = nullptr;
  PrefsMgr prefs_;
};

struct VersionCase {
  short fileVersion;
  short recordVersion;
};

// Saves a filled block for each file version and compares every field with the record version that
// introduced it. File version 3, for example, asks for record version 9: the text (from 8) and
// value4 (from 9) come back, while the material index (from 10) reads -1. The fields introduced
// from 12 to 19 are all first seen at file version 9, because file version 8 still writes record
// version 11.
TEST_F(SolidFullRecordTest, EachVersionCarriesItsFields) {
  prefs_.filePrefs.CompactFile = 0;
  const VersionCase cases[] = {{1, 4}, {2, 6}, {3, 9}, {4, 10}, {5, 10}, {6, 11}, {8, 11}, {9, 19}, {10, 19}};
  const Pt3D base{0, 0, 0};
  for (short mode : {kModelStreamText, kModelStreamBinary}) {
    for (const VersionCase& c : cases) {
      SCOPED_TRACE(std::to_string(mode) + " file version " + std::to_string(c.fileVersion));
      EXPECT_EQ(SolidRecordVersionFor(c.fileVersion), c.recordVersion);
      Reopen();
      BlockClass solid(&base, 2.0, 3.0, 4.0);
      Fill(solid);
      // Set here because the mark sits on the solid itself, while Fill touches only the solid's
      // data.
      solid.NonUniformScale = 1;
      ASSERT_EQ(solid.SaveData(stream_, mode, c.fileVersion), kEntKeep);
      EndAndRewind(mode);
      SolidClass loaded;
      loaded.Header.SubType = 120;
      ASSERT_EQ(loaded.LoadData(stream_, mode), kEntKeep);
      EXPECT_EQ(ModelReadLong(stream_, mode), kMarker) << "the reader ends at the record's end";
      const SolidData& d = loaded.data;
      const short v = c.recordVersion;
      EXPECT_EQ(d.auxIndex, 6);
      EXPECT_EQ(d.S4, 4);
      EXPECT_DOUBLE_EQ(d.params[6], 6.5);
      EXPECT_EQ(d.flipFlag, 1);
      EXPECT_EQ(d.features.size(), 1u);
      // The size check above is an EXPECT and does not stop the test, so the index into the list
      // needs its own guard.
      if (!d.features.empty()) {
        // Fill stored 300, which is 256 + 44. Only the low byte is kept, so 44 comes back in every
        // version.
        EXPECT_EQ(d.features[0].short1, 44);
        EXPECT_EQ(d.features[0].int4, 44);
        EXPECT_DOUBLE_EQ(d.features[0].value4, v >= 9 ? 4.5 : 0);
      }
      EXPECT_EQ(d.isoV, 4);
      // From here on, a field that the record is too old to hold must read as its empty value: an
      // empty list or text, 0, 100 for a shade percentage, or -1 for the material index and
      // auxiliary id.
      EXPECT_EQ(d.edgeIds, (v >= 4 ? std::vector<std::int32_t>{1, 2, 3} : std::vector<std::int32_t>{}));
      EXPECT_EQ(d.text1, v >= 8 ? "first text" : "");
      EXPECT_EQ(d.materialIndex, v >= 10 ? 12 : -1);
      EXPECT_DOUBLE_EQ(d.point4.z, v >= 12 ? 4 : 0);
      EXPECT_EQ(d.L2, v >= 13 ? -222 : 0);
      EXPECT_DOUBLE_EQ(d.shade.percentages[2], v >= 14 ? 30 : 100);
      EXPECT_EQ(d.faceColors.size(), v >= 15 ? 2u : 0u);
      EXPECT_DOUBLE_EQ(d.params[9], v >= 16 ? 9.5 : 0);
      EXPECT_EQ(d.auxId2, v >= 17 ? 42 : -1);
      EXPECT_EQ(loaded.NonUniformScale, v >= 19 ? 1 : 0) << "older records read no mark";
      // From version 11 the body is in the record; below, the kernel block
      // holds it and the record only says so.
      if (v >= 11) {
        EXPECT_NE(GetAcisEntity(&loaded), nullptr);
      } else {
        EXPECT_EQ(GetAcisEntity(&loaded), nullptr);
        EXPECT_TRUE(HasAcisBodyPlaceholder(&loaded));
        SetAcisBodyPlaceholder(&loaded, false);
      }
    }
  }
}

// A sketch solid keeps its frame, support and layers from record version
// 18; older records load it with the frame of a new sketch.
TEST_F(SolidFullRecordTest, SketchSolidsKeepTheirFrameFromVersion18) {
  // The threshold at record version 18 falls between file version 8, which writes 11, and file
  // version 9, which writes 19. The solid has no body here, and the save must still answer
  // kEntKeep. The values differ from one another, so two swapped fields would be noticed.
  SketchFrame saved;
  saved.normal = {0, -1, 0};
  saved.xDir = {1, 0, 0};
  saved.offset = 0.25;
  saved.supportFaceId = 31;
  saved.supportFaceU = 0.5, saved.supportFaceV = -1.5;
  // The -1 in the middle has to come back as it is; saving and loading do not translate layer ids.
  // That is the separate step RemapSolidLayerIds does.
  saved.layerIds = {11, 12, -1, 14};
  saved.layerShown = {1, 0};
  const SketchFrame fresh;
  const struct {
    short fileVersion;
    bool kept;
  } cases[] = {{2, false}, {6, false}, {8, false}, {9, true}, {10, true}};
  for (short mode : {kModelStreamText, kModelStreamBinary}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(mode) + " file version " + std::to_string(c.fileVersion));
      Reopen();
      SolidClass sketch;
      sketch.Header.SubType = kSolidSubtypeSketchSolid;
      sketch.data.sketch = saved;
      ASSERT_EQ(sketch.SaveData(stream_, mode, c.fileVersion), kEntKeep);
      EndAndRewind(mode);
      SolidClass loaded;
      loaded.Header.SubType = kSolidSubtypeSketchSolid;
      ASSERT_EQ(loaded.LoadData(stream_, mode), kEntKeep);
      EXPECT_EQ(ModelReadLong(stream_, mode), kMarker) << "the reader ends at the record's end";
      const SketchFrame& want = c.kept ? saved : fresh;
      const SketchFrame& got = loaded.data.sketch;
      EXPECT_DOUBLE_EQ(got.normal.y, want.normal.y);
      EXPECT_DOUBLE_EQ(got.normal.z, want.normal.z);
      EXPECT_DOUBLE_EQ(got.xDir.x, want.xDir.x);
      EXPECT_DOUBLE_EQ(got.offset, want.offset);
      EXPECT_EQ(got.supportFaceId, want.supportFaceId);
      EXPECT_DOUBLE_EQ(got.supportFaceU, want.supportFaceU);
      EXPECT_DOUBLE_EQ(got.supportFaceV, want.supportFaceV);
      EXPECT_EQ(got.layerIds, want.layerIds);
      EXPECT_EQ(got.layerShown, want.layerShown);
    }
  }
}

// A load moves a sketch's four layer ids onto the layers it made; a layer
// the file did not hold is dropped, and the sketch still loads.
TEST_F(SolidFullRecordTest, SketchLayerIdsFollowTheLoadsLayers) {
  // The mapper turns ids from the file into ids of the loaded layers: 11 to 21, 12 to 22 and 14 to
  // 24. Id 13 is left out, so it becomes 0 and the call answers false, but the other three slots
  // are still moved. An id of 0 means no layer and is not counted as missing, although the mapper
  // has no entry for it. The same id may stand in several slots.
  IdMapper mapper;
  mapper.Add(11, 21);
  mapper.Add(12, 22);
  mapper.Add(14, 24);
  const struct {
    const char* name;
    std::array<std::int16_t, 4> ids, expected;
    bool all;
  } cases[] = {
      {"every layer in the file", {11, 12, 14, 11}, {21, 22, 24, 21}, true},
      {"a layer missing", {11, 13, 14, 12}, {21, 0, 24, 22}, false},
      {"no layers yet", {0, 0, 0, 0}, {0, 0, 0, 0}, true},
  };
  for (const auto& c : cases) {
    SolidClass sketch;
    sketch.Header.SubType = kSolidSubtypeSketchSolid;
    sketch.data.sketch.layerIds = c.ids;
    EXPECT_EQ(RemapSolidLayerIds(&sketch, mapper), c.all) << c.name;
    EXPECT_EQ(sketch.data.sketch.layerIds, c.expected) << c.name;
  }
}

// Compact files leave out only bodies a rebuild really makes again.
TEST_F(SolidFullRecordTest, CompactFilesLeaveOutRebuildableBodiesOnly) {
  const Pt3D base{0, 0, 0};
  // The body is left out only when three things hold together: the file is compact, the subtype is
  // one that Rebuild can make, and the defining points are there. Each of the last three cases
  // breaks one of these conditions, and the body must come back.
  struct Case {
    const char* name;
    std::int16_t compact;
    std::uint8_t subtype;  // 0: keep the block's
    bool withPoints;
    bool bodyBack;
  } cases[] = {
      {"primitive, compact", 1, 0, true, false},
      {"primitive, not compact", 0, 0, true, true},
      {"primitive without its points", 1, 0, false, true},
      {"body solid", 1, 16, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prefs_.filePrefs.CompactFile = c.compact;
    Reopen();
    BlockClass solid(&base, 1.0, 1.0, 1.0);
    if (c.subtype) solid.Header.SubType = c.subtype;
    // Empties the point list. A rebuild would then have no position to start from, so leaving the
    // body out would lose the solid.
    if (!c.withPoints) solid.AssignPoints(nullptr, 0);
    ASSERT_EQ(solid.SaveData(stream_, kModelStreamBinary, 10), kEntKeep);
    EndAndRewind(kModelStreamBinary);
    SolidClass loaded;
    // The subtype has to be set by hand before the load; the rebuild further down relies on it to
    // know what to make.
    loaded.Header.SubType = solid.Header.SubType;
    ASSERT_EQ(loaded.LoadData(stream_, kModelStreamBinary), kEntKeep);
    EXPECT_EQ(GetAcisEntity(&loaded) != nullptr, c.bodyBack);
    if (!c.bodyBack) {
      // The rebuild makes it from the record's points and sizes.
      loaded.AssignPoints(&base, 1);
      ASSERT_GT(loaded.Rebuild(), 0);
      EXPECT_NE(GetAcisEntity(&loaded), nullptr);
    }
  }
}

// Two rules of the loader. A record version it does not know answers kEntSkip, which differs from
// kEntLoadFailed for a damaged record. A sweep, subtype 3, comes back with S2 in the range 1 to 3
// whatever was saved.
TEST_F(SolidFullRecordTest, UnknownVersionsAreSkippedAndSweepOptionsMended) {
  const short mode = kModelStreamBinary;
  for (short version : {0, 20, 99, 103}) {
    SCOPED_TRACE(version);
    Reopen();
    // The returned position belongs to ModelWriteLengthEnd, so the two calls must bracket
    // everything that counts as the record.
    const long field = ModelWriteLengthBegin(stream_, mode);
    ModelWriteShort(stream_, mode, version);
    // Plenty of zero bytes follow the version, so the skip is decided by the version number and
    // not by a record that is too short.
    for (int i = 0; i < 200; ++i) ModelWriteLong(stream_, mode, 0);
    ModelWriteLengthEnd(stream_, mode, field);
    EndAndRewind(mode);
    SolidClass loaded;
    EXPECT_EQ(loaded.LoadData(stream_, mode), kEntSkip);
  }
  // A sweep's S2 outside 1..3 becomes 1.
  for (std::int16_t s2 : {0, 2, 7}) {
    Reopen();
    SolidClass sweep;
    sweep.Header.SubType = 3;
    sweep.data.S2 = s2;
    ASSERT_EQ(sweep.SaveData(stream_, mode, 10), kEntKeep);
    EndAndRewind(mode);
    SolidClass loaded;
    loaded.Header.SubType = 3;
    ASSERT_EQ(loaded.LoadData(stream_, mode), kEntKeep);
    EXPECT_EQ(loaded.data.S2, s2 == 2 ? 2 : 1) << s2;
  }
}

// Counts, lengths and ids that the record cannot hold fail it without
// reading past it; truncated and flipped records never crash.
TEST_F(SolidFullRecordTest, DamagedRecordsFailCleanly) {
  const short mode = kModelStreamBinary;
  const Pt3D base{0, 0, 0};
  BlockClass solid(&base, 1.0, 1.0, 1.0);
  Fill(solid);
  prefs_.filePrefs.CompactFile = 1;  // no body: every byte is the record's own
  ASSERT_EQ(solid.SaveData(stream_, mode, 10), kEntKeep);
  EndAndRewind(mode);
  // Holds the record followed by the four bytes of the marker, which is why the loops below leave
  // the last four bytes out of their reckoning.
  const std::string good = Contents();

  // Truncations of the record end in a failure or a skip, never a crash.
  for (std::size_t cut = 1; cut + 4 < good.size(); cut += 7) {
    // Drops the marker and then `cut` more bytes from the end. The loop condition keeps at least
    // one byte. The length field at the front still promises the full record, so the loader has to
    // notice the early end itself.
    std::string bytes = good.substr(0, good.size() - 4 - cut);
    Replace(bytes);
    SolidClass loaded;
    EXPECT_NE(loaded.LoadData(stream_, mode), kEntKeep) << cut;
  }
  // Flipped bytes: a clean answer every time.
  for (std::size_t at = 6; at + 4 < good.size(); ++at) {
    std::string bytes = good;
    // Inverts all eight bits of one byte and leaves the rest as saved. The loop begins after the
    // first six bytes and stops before the marker. A changed byte may still be a valid value, so a
    // kept record is as acceptable as a skipped or failed one.
    bytes[at] = static_cast<char>(~bytes[at]);
    Replace(bytes);
    SolidClass loaded;
    const short result = loaded.LoadData(stream_, mode);
    EXPECT_TRUE(result == kEntKeep || result == kEntSkip || result == kEntLoadFailed) << at;
  }
}

TEST_F(SolidFullRecordTest, HugeCountsAndBadIdsAreRefused) {
  const short mode = kModelStreamBinary;
  // A hand-written version-17 record up to the feature count.
  const auto write = [&](std::int32_t featureCount, double auxId, std::int32_t textLength) {
    Reopen();
    const long field = ModelWriteLengthBegin(stream_, mode);
    // Version 17 is the first with the auxiliary ids, and it comes before the sketch frame of 18
    // and the scale mark of 19. The writes below must follow the loader's order exactly: one value
    // too many or too few shifts everything after it.
    ModelWriteShort(stream_, mode, 17);
    for (int i = 0; i < 5; ++i) ModelWriteLong(stream_, mode, 0);
    for (int i = 0; i < 4; ++i) ModelWriteShort(stream_, mode, 0);
    for (int i = 0; i < 6 + 12; ++i) ModelWriteDouble(stream_, mode, 0);  // frame, points 1-4
    for (int i = 0; i < 2; ++i) ModelWriteShort(stream_, mode, 0);
    for (int i = 0; i < 2; ++i) ModelWriteLong(stream_, mode, 0);
    ModelWriteShort(stream_, mode, 1);
    for (int i = 0; i < 3; ++i) ModelWriteBool(stream_, mode, false);
    for (int i = 0; i < 3; ++i) ModelWriteDouble(stream_, mode, 100);
    ModelWriteLong(stream_, mode, 0);                                    // face colours
    for (int i = 0; i < 3; ++i) ModelWriteDouble(stream_, mode, 0);     // params 7-9
    // This id is stored as a double, so a file can hold values that no 32-bit integer can.
    // Converting a NaN or 1e300 straight to an integer is undefined in C++; the loader has to
    // check first and fall back to -1.
    ModelWriteDouble(stream_, mode, auxId);
    ModelWriteDouble(stream_, mode, 1);
    for (int i = 0; i < 7; ++i) ModelWriteDouble(stream_, mode, 1);     // params 0-6
    for (int i = 0; i < 3; ++i) ModelWriteChar(stream_, mode, 0);
    ModelWriteULong(stream_, mode, 0);  // facet marker
    ModelWriteULong(stream_, mode, 0);  // body key
    // No feature data follows, whatever the count says. Any count above 0 therefore claims bytes
    // that belong to the later fields or lie beyond the record.
    ModelWriteLong(stream_, mode, featureCount);
    ModelWriteShort(stream_, mode, 0);
    ModelWriteShort(stream_, mode, 0);
    ModelWriteLong(stream_, mode, 0);  // edge ids
    ModelWriteLong(stream_, mode, 0);  // face ids
    ModelWriteChar(stream_, mode, 0);
    ModelWriteChar(stream_, mode, 0);  // reference mode
    ModelWriteLong(stream_, mode, 0);  // references
    // The length and the text are written independently of each other. With 1 << 19 the record
    // promises 524288 bytes but holds six, and with a negative length no text is written at all.
    ModelWriteLong(stream_, mode, textLength);
    if (textLength > 0) ModelWriteBlock(stream_, mode, "abcdef", 6);  // no NUL
    ModelWriteLong(stream_, mode, 0);
    ModelWriteShort(stream_, mode, 0);
    ModelWriteDouble(stream_, mode, 0);
    ModelWriteShort(stream_, mode, 0);  // no body
    ModelWriteLengthEnd(stream_, mode, field);
    EndAndRewind(mode);
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The last column is compared only for records that load; the 0 in the failing rows is a filler.
  // A count of 5000 is within the limit and has to be refused for lack of bytes, while 1000001 is
  // refused by the limit itself.
  struct Case {
    const char* name;
    std::int32_t features;
    double auxId;
    std::int32_t text;
    short expected;
    std::int32_t auxIdBack;
  } cases[] = {
      {"sound", 0, 5, 6, kEntKeep, 5},
      {"feature count above the limit", 1000001, 5, 6, kEntLoadFailed, 0},
      {"feature count beyond the record", 5000, 5, 6, kEntLoadFailed, 0},
      {"negative feature count", -3, 5, 6, kEntLoadFailed, 0},
      {"id not a number", 0, nan, 6, kEntKeep, -1},
      {"id beyond 32 bits", 0, 1e300, 6, kEntKeep, -1},
      {"text longer than the record", 0, 5, 1 << 19, kEntLoadFailed, 0},
      {"negative text length", 0, 5, -6, kEntLoadFailed, 0},
  };
  for (const Case& c : cases) {
    write(c.features, c.auxId, c.text);
    SolidClass loaded;
    EXPECT_EQ(loaded.LoadData(stream_, mode), c.expected) << c.name;
    // After a failure nothing is promised about the stream position or the fields, so the
    // remaining checks apply to kept records only.
    if (c.expected != kEntKeep) continue;
    EXPECT_EQ(ModelReadLong(stream_, mode), kMarker) << c.name;
    EXPECT_EQ(loaded.data.auxId1, c.auxIdBack) << c.name;
    EXPECT_EQ(loaded.data.text1, "abcdef") << c.name << ": a text without its NUL is ended";
  }
}

// Saving for the oldest file version builds the solid and what it is linked
// to first; a cycle of links in a damaged model still ends.
TEST_F(SolidFullRecordTest, OldestSaveBuildsLinkedSolidsOnceEach) {
  const Pt3D base{0, 0, 0};
  BlockClass a(&base, 1.0, 1.0, 1.0), b(&base, 2.0, 2.0, 2.0);
  LINK_AddLink(&a, &b, 1, 0, 1);
  LINK_AddLink(&b, &a, 1, 0, 1);
  // Releasing hands the body over and deleting frees it, so b has none when a is saved. If b has a
  // body afterwards, the save of a must have built it by way of the link.
  DeleteAcisEntity(ReleaseAcisEntity(&b));
  ASSERT_EQ(a.SaveData(stream_, kModelStreamBinary, 0), kEntKeep);
  EXPECT_NE(GetAcisEntity(&b), nullptr) << "the linked solid was built";
  // The link records of both solids point at the other solid. They have to go while a and b, which
  // are local objects, still exist.
  LINK_RemoveLinks(&a, false, false);
  LINK_RemoveLinks(&b, false, false);
}

}  // namespace

namespace {

// What a record reads back saves to the same bytes.
TEST_F(SolidFullRecordTest, ARecordReadBackSavesTheSameBytes) {
  for (short mode : {kModelStreamText, kModelStreamBinary}) {
    SCOPED_TRACE(mode);
    Reopen();
    SolidClass* solid = BlockSolid({0, 0, 0}, {1, 2, 3}, kSolidSubtypeBodySolid);
    Fill(*solid);
    // Fill put in invented edge and face ids. They are cleared so that SyncAttachedLists fills the
    // lists from the body, and the record then lists ids the body's edges really carry.
    solid->data.edgeIds.clear();
    solid->data.faceIds.clear();
    solid->SyncAttachedLists(0);
    ASSERT_EQ(solid->SaveData(stream_, mode, 10), kEntKeep);
    // No marker is written here, because the two saves are compared byte for byte. The text level
    // still needs resetting before the next use of the stream.
    ModelTextResetLevel();
    const std::string first = Contents();
    std::rewind(stream_);
    SolidClass loaded;
    loaded.Header.SubType = kSolidSubtypeBodySolid;
    ASSERT_EQ(loaded.LoadData(stream_, mode), kEntKeep);
    const std::vector<std::int32_t> edges = loaded.data.edgeIds;
    // Takes the lists from the loaded body again. If the ids had not been stored along with the
    // edges, the lists would change here and the second save would differ from the first.
    loaded.SyncAttachedLists(0);
    EXPECT_EQ(loaded.data.edgeIds, edges) << "the body's edges carry the ids the record listed";
    Reopen();
    ASSERT_EQ(loaded.SaveData(stream_, mode, 10), kEntKeep);
    ModelTextResetLevel();
    const std::string second = Contents();
    std::size_t at = 0;
    while (at < first.size() && at < second.size() && first[at] == second[at]) ++at;
    // Both checks are needed: when the first record is merely the beginning of the second, every
    // byte of it matches and only the sizes tell them apart.
    EXPECT_EQ(first.size(), second.size());
    EXPECT_EQ(at, first.size()) << "first difference at " << at;
  }
}

// Two faces of facets: a triangle and a quadrilateral.
void AddFacets(SolidClass& s) {
  EntityFacets& facets = s.data.faceList;
  // Makes face 13 with three vertices and face 14 with four. Vertex i has x equal to i, so a
  // vertex stored in the wrong place is easy to spot.
  for (int corners : {3, 4}) {
    ASSERT_TRUE(facets.StartFace(0, 10 + corners, corners, 1));
    for (int i = 0; i < corners; ++i)
      ASSERT_TRUE(facets.AddVertex(Pt3D{static_cast<double>(i), 0.5, 1}, DPt3D(0.f, 0.f, 1.f)));
    // Corner indices count from 0 within their own face. A triangle has -1 as its fourth corner.
    ASSERT_TRUE(facets.AddFacet(0, 1, 2, corners == 4 ? 3 : -1));
  }
}

// Full files keep the facets of a solid drawn by itself in its record,
// compact files do not.
TEST_F(SolidFullRecordTest, FullFilesKeepTheFacets) {
  const Pt3D base{0, 0, 0};
  struct Case {
    const char* name;
    std::int16_t compact;
    short fileVersion;
    std::uint8_t owned;
    bool facetsBack;
  } cases[] = {
      {"full file", 0, 10, 0, true},
      {"compact file", 1, 10, 0, false},
      {"owned solid", 0, 10, 1, false},
      {"older facet arrays", 0, 2, 0, false},
  };
  for (short mode : {kModelStreamText, kModelStreamBinary}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(mode) + " " + c.name);
      prefs_.filePrefs.CompactFile = c.compact;
      Reopen();
      BlockClass solid(&base, 2.0, 3.0, 4.0);
      solid.Header.Member = c.owned;
      AddFacets(solid);
      ASSERT_EQ(solid.SaveData(stream_, mode, c.fileVersion), kEntKeep);
      EndAndRewind(mode);
      const std::string withFacets = Contents();
      // Contents has read to the end of the file, so the load needs the position moved back.
      std::rewind(stream_);
      SolidClass loaded;
      loaded.Header.SubType = 120;
      ASSERT_EQ(loaded.LoadData(stream_, mode), kEntKeep);
      EXPECT_EQ(ModelReadLong(stream_, mode), kMarker) << "the reader ends at the record's end";
      const FaceListClass* faces = loaded.data.faceList.Faces();
      ASSERT_EQ(faces != nullptr, c.facetsBack);
      if (faces) {
        ASSERT_EQ(faces->GetCount(), 2);
        EXPECT_EQ(faces->GetFaceId(1), 14);
        EXPECT_EQ(faces->Face(1).vertices.size(), 4u);
        ASSERT_EQ(faces->Face(1).facets.size(), 1u);
        EXPECT_EQ(faces->Face(1).facets[0].vertex[3], 3);
        EXPECT_EQ(faces->Face(0).facets[0].vertex[3], -1);
        EXPECT_FLOAT_EQ(faces->Face(1).vertices[2].x, 2.f);
        EXPECT_FALSE(loaded.data.faceList.Ensure(&loaded)) << "loaded facets are not made again";
      }
      // Saved again without facets: the record differs only when facets
      // were written.
      Reopen();
      solid.data.faceList.Free();
      ASSERT_EQ(solid.SaveData(stream_, mode, c.fileVersion), kEntKeep);
      EndAndRewind(mode);
      // The bytes stay equal only where no facets were written, in compact files and owned solids.
      // The older file version is different: the facets are in its record, so the bytes differ,
      // but the load does not bring them back.
      EXPECT_EQ(Contents() == withFacets, c.compact != 0 || c.owned != 0);
    }
  }
}

// A damaged facet block fails the record; one of a later version skips it.
TEST_F(SolidFullRecordTest, DamagedFacetBlocksFailTheRecord) {
  const short mode = kModelStreamBinary;
  const Pt3D base{0, 0, 0};
  // Saves the same block twice. The compact record has neither facets nor body, the full one has
  // both, and the two are compared below to find where the facet block begins.
  const auto record = [&](bool facets) {
    prefs_.filePrefs.CompactFile = facets ? 0 : 1;
    Reopen();
    BlockClass solid(&base, 2.0, 3.0, 4.0);
    if (facets) AddFacets(solid);
    EXPECT_EQ(solid.SaveData(stream_, mode, 10), kEntKeep);
    EndAndRewind(mode);
    return Contents();
  };
  const std::string plain = record(false), full = record(true);
  // The marker is the first difference past the length field and counts.
  std::size_t at = 32;
  while (at < plain.size() && plain[at] == full[at]) ++at;
  ASSERT_LT(at, plain.size());
  // Numbers are stored with the high byte first, as the version bytes 0 and 1 checked below show.
  // The marker therefore differs from the plain record's zero in its last byte, and the block
  // starts one byte further on.
  const std::size_t block = at + 1;
  ASSERT_EQ(full.substr(block, 2), std::string("\0\1", 2)) << "block version after the marker";
  struct Case {
    const char* name;
    // Counted from the block version. The record count is at 6, the first face starts at 10, and
    // its vertex count is 25 bytes into it. Past that lie two runs of three 12-byte triples with
    // their counts, the facet count and two 4-byte corners, which puts the third corner at 127.
    // Writing 3 there is one past the triangle's last vertex, 2.
    std::size_t offset;
    // Bytes that include a NUL are given with an explicit length, because a string made from a
    // bare literal ends at the first NUL.
    std::string bytes;
    short expected;
  } cases[] = {
      {"sound", 0, "", kEntKeep},
      {"block of a later version", 0, std::string("\0\2", 2), kEntSkip},
      {"record count beyond the record", 6, "\x7f\xff\xff\xff", kEntLoadFailed},
      {"vertex count beyond the record", 10 + 25, "\x7f\xff\xff\xff", kEntLoadFailed},
      {"corner past the vertices", 10 + 25 + 4 + 3 * 12 + 4 + 3 * 12 + 4 + 8, std::string("\0\0\0\3", 4),
       kEntLoadFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = full;
    // Overwrites as many bytes as it inserts, so the length field stays right and nothing after
    // the change moves. An empty string leaves the record sound.
    bytes.replace(block + c.offset, c.bytes.size(), c.bytes);
    Replace(bytes);
    SolidClass loaded;
    EXPECT_EQ(loaded.LoadData(stream_, mode), c.expected);
  }
}

}  // namespace
