// The drawing database read from the fixture drawings of every version, and
// from damaged or unusual text.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <numbers>
#include <random>
#include <sstream>

#include "files/dxf/DxfBinaryGroups.h"
#include "files/dxf/DxfGroups.h"
#include "files/dxf/OdDbDatabase.h"
#include "testing/ezdxf_present.h"
#include "test_paths.h"

namespace {

std::string FixturePath(const std::string& name) {
  return ZOL_DATA_SOURCE_DIR "/../modeling/files/dxf/tests/fixtures/" + name;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A small R12-style drawing: header variables, then the entity section.
std::string MiniDxf(const std::string& header, const std::string& entities) {
  return "0\nSECTION\n2\nHEADER\n" + header + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + entities +
         "0\nENDSEC\n0\nEOF\n";
}

std::vector<std::string> ClassNames(const OdDbBlockTableRecord& block) {
  std::vector<std::string> names;
  for (const auto& e : block.entities()) names.push_back(e->isA()->name());
  return names;
}

struct VersionCase {
  const char* file;
  const char* version;
  bool modern;     // R2000 or later: weights and hatches
  bool trueColor;  // R2004 or later
};

class DxfVersionFixture : public ::testing::TestWithParam<VersionCase> {};

TEST_P(DxfVersionFixture, ReadsHeaderTablesBlocksAndLayouts) {
  const VersionCase& c = GetParam();
  const auto db = OdDbDatabase::readFile(FixturePath(c.file));
  EXPECT_EQ(db->version(), c.version);
  EXPECT_EQ(db->getINSUNITS(), c.modern ? 4 : 0);  // R12 has no such variable

  // Layers with their states, colours, weights and line types.
  const OdDbLayerTableRecord* walls = db->findLayer("walls");
  ASSERT_NE(walls, nullptr);
  EXPECT_EQ(walls->color().colorIndex(), 1);
  EXPECT_EQ(walls->color().red(), 255);
  EXPECT_EQ(walls->linetypeName(), "DASHED");
  EXPECT_EQ(walls->lineWeight(), c.modern ? 25 : -3);
  ASSERT_NE(db->findLayer("Hidden"), nullptr);
  EXPECT_TRUE(db->findLayer("Hidden")->isOff());
  EXPECT_TRUE(db->findLayer("Frozen")->isFrozen());
  EXPECT_TRUE(db->findLayer("Locked")->isLocked());
  EXPECT_FALSE(db->findLayer("Locked")->isOff());
  // Texts arrive as UTF-8 whatever the file's code page.
  EXPECT_NE(db->findLayer("Gr\xC3\xB6\xC3\x9F" "e"), nullptr);

  const OdDbLinetypeTableRecord* dashed = db->findLinetype("DASHED");
  ASSERT_NE(dashed, nullptr);
  EXPECT_EQ(dashed->numDashes(), 2);
  EXPECT_DOUBLE_EQ(dashed->dashLengthAt(0), 0.5);
  EXPECT_DOUBLE_EQ(dashed->dashLengthAt(1), -0.25);
  EXPECT_EQ(db->findLinetype("LONG12")->numDashes(), 12);

  // The block and the spaces, spaces first.
  ASSERT_GE(db->blocks().size(), 3u);
  const OdDbBlockTableRecord* box = db->findBlock("BOX");
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->isLayout());
  EXPECT_DOUBLE_EQ(box->origin().x, 1.0);
  EXPECT_EQ(ClassNames(*box), (std::vector<std::string>{"OdDbLine", "OdDbLine", "OdDbLine"}));
  std::vector<std::string> model{"OdDbLine", "OdDbLine", "OdDbLine", "OdDbCircle", "OdDbBlockReference"};
  if (c.modern) model.push_back("OdDbHatch");
  ASSERT_NE(db->modelSpace(), nullptr);
  EXPECT_EQ(ClassNames(*db->modelSpace()), model);
  int paperLines = 0;
  for (const auto& block : db->blocks())
    if (block->isLayout() && block.get() != db->modelSpace()) paperLines += static_cast<int>(block->entities().size());
  EXPECT_EQ(paperLines, 1);

  // Entity common values and own values.
  const auto& first = *db->modelSpace()->entities()[0];
  EXPECT_EQ(first.layer(), "Walls");
  EXPECT_EQ(first.layerId(), walls->handle());
  EXPECT_TRUE(first.color().isByLayer());
  const auto* line = OdDbSafeCast<OdDbLine>(&first);
  EXPECT_DOUBLE_EQ(line->endPoint().x, 1.0);
  const auto& second = *db->modelSpace()->entities()[1];
  EXPECT_EQ(second.linetype(), "DASHED");
  EXPECT_DOUBLE_EQ(second.linetypeScale(), c.modern ? 2.5 : 1.0);
  if (c.modern) {
    if (c.trueColor) {
      EXPECT_EQ(second.color().colorMethod(), OdCmColor::Method::kByColor);
      EXPECT_EQ(second.color().green(), 20);
    } else {
      EXPECT_EQ(second.color().colorIndex(), 3);
    }
    EXPECT_EQ(second.lineWeight(), 50);
    // Handles and owners tie entities to their records.
    EXPECT_EQ(db->getObject(first.handle()), &first);
    EXPECT_EQ(first.ownerId(), db->modelSpace()->handle());
  } else {
    EXPECT_EQ(second.color().colorIndex(), 3);
  }
  const auto* insert = OdDbSafeCast<OdDbBlockReference>(db->modelSpace()->entities()[4].get());
  EXPECT_EQ(insert->blockName(), "BOX");
  EXPECT_DOUBLE_EQ(insert->position().x, 10.0);
}

INSTANTIATE_TEST_SUITE_P(Versions, DxfVersionFixture,
                         ::testing::Values(VersionCase{"r12.dxf", "AC1009", false, false},
                                           VersionCase{"r2000.dxf", "AC1015", true, false},
                                           VersionCase{"r2007.dxf", "AC1021", true, true},
                                           VersionCase{"r2018.dxf", "AC1032", true, true}));

// Reals read as the standard reader reads them, to the last bit: plain
// decimals of every length around the shortcut's limit, with and without a
// sign and a point, and texts the shortcut leaves alone.
TEST(DxfDatabase, RealsReadToTheBitAsTheStandardReaderReadsThem) {
  std::vector<std::string> texts{"0", "-0", "-0.0", ".5", "5.", "-.25", "007", "0.1", "0.3", "123456789012345",
                                 "1234567890123456", "0.000000000000001", "9007199254740993", "1e3", "1.5E-7",
                                 "-2.5e+300", "inf", "nan", "1e309"};
  std::mt19937 random(7);
  for (int n = 0; n < 20000; ++n) {
    const int length = 1 + static_cast<int>(random() % 18);
    std::string text = random() % 2 ? "-" : "";
    const int point = static_cast<int>(random() % (length + 1));
    for (int i = 0; i < length; ++i) {
      if (i == point) text += '.';
      text += static_cast<char>('0' + random() % 10);
    }
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    double expected = 0, read = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), expected);
    const bool standard = error == std::errc() && end == text.data() + text.size();
    ASSERT_EQ(DxfParseReal(text, read), standard) << text;
    if (standard && !std::isnan(expected)) {
      EXPECT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(expected)) << text;
    }
  }
}

TEST(DxfDatabase, ClassOfEachTypeNameFollowsItsOwnValues) {
  struct Case {
    const char* type;
    const char* values;
    const char* expected;
  };
  const Case cases[] = {
      {"POLYLINE", "70\n8\n", "OdDb3dPolyline"},       {"POLYLINE", "70\n1\n", "OdDb2dPolyline"},
      {"POLYLINE", "70\n16\n", "OdDbPolygonMesh"},     {"POLYLINE", "70\n64\n", "OdDbPolyFaceMesh"},
      {"DIMENSION", "70\n32\n", "OdDbRotatedDimension"}, {"DIMENSION", "70\n33\n", "OdDbAlignedDimension"},
      {"DIMENSION", "70\n2\n", "OdDb2LineAngularDimension"}, {"DIMENSION", "70\n3\n", "OdDbDiametricDimension"},
      {"DIMENSION", "70\n4\n", "OdDbRadialDimension"},  {"DIMENSION", "70\n5\n", "OdDb3PointAngularDimension"},
      {"DIMENSION", "70\n70\n", "OdDbOrdinateDimension"}, {"INSERT", "2\nB\n70\n3\n", "OdDbMInsertBlock"},
      {"INSERT", "2\nB\n", "OdDbBlockReference"},      {"ACAD_TABLE", "2\nB\n", "OdDbTable"},
      {"WIPEOUT", "", "OdDbWipeout"},                  {"MULTILEADER", "", "OdDbEntity"},
  };
  for (const Case& c : cases) {
    const auto db = OdDbDatabase::readText(MiniDxf("", std::string("0\n") + c.type + "\n8\n0\n" + c.values));
    ASSERT_EQ(db->modelSpace()->entities().size(), 1u) << c.type;
    EXPECT_STREQ(db->modelSpace()->entities()[0]->isA()->name(), c.expected) << c.type << " " << c.values;
  }
  // A type the database does not know is kept and counted.
  const auto db = OdDbDatabase::readText(MiniDxf("", "0\nMULTILEADER\n8\n0\n0\nMULTILEADER\n8\n0\n"));
  EXPECT_EQ(db->unknownObjects().at("entity MULTILEADER"), 2);
  // A table derives from the block reference, a wipeout from the raster image.
  EXPECT_TRUE(OdDbTable::desc()->isDerivedFrom(OdDbBlockReference::desc()));
  EXPECT_TRUE(OdDbWipeout::desc()->isDerivedFrom(OdDbRasterImage::desc()));
  EXPECT_THROW(OdDbSafeCast<OdDbLine>(db->modelSpace()->entities()[0].get()), OdError);
}

TEST(DxfDatabase, SubEntitiesBelongToTheirPolylineOrInsert) {
  const std::string entities =
      "0\nPOLYLINE\n8\n0\n66\n1\n70\n8\n0\nVERTEX\n8\n0\n10\n1\n0\nVERTEX\n8\n0\n10\n2\n0\nSEQEND\n8\n0\n"
      "0\nINSERT\n8\n0\n2\nB\n66\n1\n0\nATTRIB\n8\n0\n1\nvalue\n0\nSEQEND\n8\n0\n"
      // A vertex without its polyline is dropped.
      "0\nVERTEX\n8\n0\n0\nLINE\n8\n0\n";
  const auto db = OdDbDatabase::readText(MiniDxf("", entities));
  const auto& list = db->modelSpace()->entities();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0]->subEntities().size(), 2u);
  EXPECT_DOUBLE_EQ(list[0]->subEntities()[1]->real(10), 2.0);
  ASSERT_EQ(list[1]->subEntities().size(), 1u);
  EXPECT_EQ(list[1]->subEntities()[0]->text(1), "value");
  EXPECT_STREQ(list[2]->isA()->name(), "OdDbLine");
}

TEST(DxfDatabase, TextsBecomeUtf8ByCodePageAndEscapes) {
  struct Case {
    const char* version;
    const char* page;
    std::string raw;
    std::string utf8;
  };
  const Case cases[] = {
      {"AC1009", "ANSI_1251", "\xC4\xE0", "\xD0\x94\xD0\xB0"},      // Cyrillic De, a
      {"AC1015", "ANSI_1252", "caf\xE9", "caf\xC3\xA9"},
      {"AC1015", "ANSI_1250", "\x8A", "\xC5\xA0"},                   // S caron
      {"AC1018", "ANSI_1252", "x\\U+00E9y", "x\xC3\xA9y"},
      {"AC1021", "ANSI_1252", "caf\xC3\xA9", "caf\xC3\xA9"},          // UTF-8 stays
      {"AC1024", "ANSI_1252", "bad\xFF", "bad\xEF\xBF\xBD"},          // malformed UTF-8
      {"AC1015", "ANSI_9999", "\xE9", "\xC3\xA9"},                    // unknown page: Latin-1
  };
  for (const Case& c : cases) {
    const std::string header = std::string("9\n$ACADVER\n1\n") + c.version + "\n9\n$DWGCODEPAGE\n3\n" + c.page + "\n";
    const auto db = OdDbDatabase::readText(MiniDxf(header, "0\nLINE\n8\n" + c.raw + "\n"));
    EXPECT_EQ(db->modelSpace()->entities()[0]->layer(), c.utf8) << c.version << " " << c.page;
  }
}

// Reading the file's bytes fails with the code and a description that
// holds the reason.
void ExpectRefused(const char* what, const std::string& bytes, OdResult code, const char* reason) {
  try {
    OdDbDatabase::readText(bytes);
    ADD_FAILURE() << what << " was read";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), code) << what;
    EXPECT_NE(e.description().find(reason), std::string::npos) << what << ": " << e.description();
  }
}

TEST(DxfDatabase, DamagedInputIsRefusedWithItsReason) {
  struct Case {
    const char* what;
    std::string text;
    OdResult code;
    const char* reason;  // part of the description
  };
  const std::string good = MiniDxf("", "0\nLINE\n8\n0\n");
  const Case cases[] = {
      {"bad group code", "0\nSECTION\n2\nENTITIES\nXY\nLINE\n0\nENDSEC\n0\nEOF\n", eInvalidDxfCode, "Line 5"},
      {"code out of range", "0\nSECTION\n2\nENTITIES\n5000\nLINE\n0\nENDSEC\n0\nEOF\n", eInvalidDxfCode, "group code"},
      {"decimal comma", MiniDxf("", "0\nLINE\n8\n0\n10\n1,5\n"), eBadDxfFile, "\"1,5\" is not a number"},
      {"text for an integer", MiniDxf("", "0\nLINE\n8\n0\n62\nred\n"), eBadDxfFile, "group code 62"},
      {"empty coordinate", MiniDxf("", "0\nLINE\n8\n0\n20\n\n"), eBadDxfFile, "not a number"},
      {"unterminated section", "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n0\nEOF\n", eBadDxfFile, "ENTITIES has no end"},
      {"unterminated table", "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nA\n0\nENDSEC\n0\nEOF\n",
       eBadDxfFile, "LAYER has no end"},
      {"unterminated block", "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n0\nLINE\n8\n0\n0\nENDSEC\n0\nEOF\n",
       eBadDxfFile, "block B has no end"},
      {"empty", "", eEndOfFile, "cut short"},
      {"a code alone", "0\n", eEndOfFile, "cut short"},
      {"not a section", "0\nLINE\n8\n0\n0\nEOF\n", eBadDxfSequence, "section was expected"},
      {"dwg", "AC1015\x00\x00\x00", eDwgNotSupported, "DWG"},
  };
  for (const Case& c : cases) ExpectRefused(c.what, c.text, c.code, c.reason);
}

// A file cut short keeps the records before the one the cut fell in, and
// says where it ends; one cut before any section is refused.
TEST(DxfDatabase, ACutFileKeepsTheRecordsBeforeTheCut) {
  struct Case {
    const char* what;
    std::string text;
    std::size_t lines;
  };
  const std::string two = MiniDxf("", "0\nLINE\n8\n0\n10\n1\n0\nLINE\n8\n0\n10\n2\n");
  const std::size_t second = two.find("0\nLINE", two.find("0\nLINE") + 1);
  const Case cases[] = {
      {"no end marker", two.substr(0, two.size() - 6), 2},
      {"no section end", two.substr(0, two.find("0\nENDSEC", second)), 1},
      {"value missing", two.substr(0, second + 10), 1},
      {"value cut", two.substr(0, second + 15), 1},
      {"inside the second line's type", two.substr(0, second + 4), 1},
  };
  for (const Case& c : cases) {
    const auto db = OdDbDatabase::readText(c.text);
    EXPECT_EQ(db->modelSpace()->entities().size(), c.lines) << c.what;
    EXPECT_NE(db->endsEarly().find("at byte " + std::to_string(c.text.size())), std::string::npos)
        << c.what << ": " << db->endsEarly();
  }
  EXPECT_TRUE(OdDbDatabase::readText(two)->endsEarly().empty());
}

// Every cut of a drawing is refused or keeps what came before it: a longer
// cut never fewer entities than a shorter one.
void ExpectCutsKeepWhatCameBefore(const std::string& name, std::size_t step) {
  const std::string whole = ReadBytes(FixturePath(name));
  ASSERT_GT(whole.size(), 1000u);
  const std::size_t all = OdDbDatabase::readText(whole)->modelSpace()->entities().size();
  std::size_t most = 0;
  for (std::size_t cut = 0; cut + 8 < whole.size(); cut += step) {
    SCOPED_TRACE(name);
    try {
      const auto db = OdDbDatabase::readText(whole.substr(0, cut));
      const std::size_t n = db->modelSpace() ? db->modelSpace()->entities().size() : 0;
      EXPECT_FALSE(db->endsEarly().empty()) << "cut at " << cut;
      EXPECT_GE(n, most) << "cut at " << cut;
      EXPECT_LE(n, all) << "cut at " << cut;
      most = std::max(most, n);
    } catch (const OdError&) {
      EXPECT_EQ(most, 0u) << "cut at " << cut << " refused after a shorter cut was read";
    }
  }
  EXPECT_GT(most, 0u) << name;
}

TEST(DxfDatabase, EveryCutOfAFixtureKeepsWhatCameBefore) { ExpectCutsKeepWhatCameBefore("r2000.dxf", 97); }

TEST(DxfDatabase, LyingCountsAndOddOwnersAreTakenForWhatTheFileHolds) {
  const std::string tables =
      "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLTYPE\n70\n1\n"
      "0\nLTYPE\n2\nLIAR\n73\n40\n49\n0.5\n49\n-0.25\n"
      "0\nLTYPE\n2\nSHORT\n73\n1\n49\n0.5\n49\n-0.25\n0\nENDTAB\n0\nENDSEC\n";
  // An entity that names itself as its owner, and one owned by a handle no
  // record has, both go to the model space.
  const std::string entities = "0\nLINE\n5\nA1\n330\nA1\n8\n0\n0\nLINE\n5\nA2\n330\nFFFF\n8\n0\n";
  const std::string text = tables + "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
  const auto db = OdDbDatabase::readText(text);
  EXPECT_EQ(db->findLinetype("LIAR")->numDashes(), 2);
  EXPECT_EQ(db->findLinetype("SHORT")->numDashes(), 1);
  EXPECT_EQ(db->modelSpace()->entities().size(), 2u);
}

// A writer that closes the header early and goes on with its variables
// outside any section: they are still read as the header's.
TEST(DxfDatabase, HeaderVariablesAfterAnEarlyHeaderEndAreKept) {
  const std::string text =
      "999\ncomment\n0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n9\n$DIMASZ\n40\n3.0\n9\n"
      "$INSUNITS\n70\n4\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n0\nENDSEC\n0\nEOF\n";
  const auto db = OdDbDatabase::readText(text);
  EXPECT_EQ(db->version(), "AC1015");
  EXPECT_DOUBLE_EQ(db->headerReal("$DIMASZ", 0), 3.0);
  EXPECT_EQ(db->getINSUNITS(), 4);
  EXPECT_EQ(db->modelSpace()->entities().size(), 1u);
}

TEST(DxfDatabase, ExplodesGiveThePiecesOfTheirOutline) {
  const std::string hatch =
      "0\nHATCH\n8\nH\n100\nAcDbEntity\n8\nH\n62\n2\n100\nAcDbHatch\n10\n0\n20\n0\n30\n0\n2\nSOLID\n70\n1\n71\n0\n"
      "91\n2\n92\n2\n72\n0\n73\n1\n93\n3\n10\n0\n20\n0\n10\n4\n20\n0\n10\n4\n20\n4\n"
      "92\n1\n93\n3\n72\n1\n10\n0\n20\n0\n11\n1\n21\n1\n72\n2\n10\n0\n20\n0\n40\n1\n50\n0\n51\n90\n73\n1\n"
      "72\n2\n10\n5\n20\n0\n40\n2\n50\n0\n51\n90\n73\n0\n"
      "75\n0\n76\n1\n98\n0\n";
  const std::string mline = "0\nMLINE\n8\n0\n100\nAcDbMline\n71\n0\n72\n3\n11\n0\n21\n0\n31\n0\n11\n1\n21\n0\n31\n0\n"
                            "11\n1\n21\n1\n31\n0\n";
  const auto db = OdDbDatabase::readText(MiniDxf("", hatch + mline + "0\nLINE\n8\n0\n"));
  const auto& list = db->modelSpace()->entities();
  std::vector<std::unique_ptr<OdDbEntity>> pieces;
  ASSERT_TRUE(list[0]->explode(*db, pieces));
  // The polyline path as one closed polyline, then the line edge and the
  // arc edges; a clockwise edge's mirrored angles come back counter-clockwise.
  ASSERT_EQ(pieces.size(), 4u);
  const auto* outline = OdDbSafeCast<OdDbPolyline>(pieces[0].get());
  EXPECT_TRUE(outline->isClosed());
  ASSERT_EQ(outline->vertices().size(), 3u);
  EXPECT_DOUBLE_EQ(outline->vertices()[2].point.y, 4.0);
  EXPECT_DOUBLE_EQ(OdDbSafeCast<OdDbLine>(pieces[1].get())->endPoint().x, 1.0);
  const auto* ccw = OdDbSafeCast<OdDbArc>(pieces[2].get());
  EXPECT_DOUBLE_EQ(ccw->radius(), 1.0);
  EXPECT_DOUBLE_EQ(ccw->endAngle(), std::numbers::pi / 2);
  const auto* cw = OdDbSafeCast<OdDbArc>(pieces[3].get());
  EXPECT_DOUBLE_EQ(cw->startAngle(), 1.5 * std::numbers::pi);
  EXPECT_DOUBLE_EQ(cw->endAngle(), 2 * std::numbers::pi);
  EXPECT_DOUBLE_EQ(cw->center().x, 5.0);
  EXPECT_EQ(pieces[3]->layer(), "H");
  EXPECT_EQ(pieces[3]->color().colorIndex(), 2);
  pieces.clear();
  ASSERT_TRUE(list[1]->explode(*db, pieces));
  EXPECT_EQ(pieces.size(), 2u);
  pieces.clear();
  EXPECT_FALSE(list[2]->explode(*db, pieces));
}

// --- Binary files ----------------------------------------------------------------

// What ezdxf reads of a file: the lines of the listing script.
std::vector<std::string> EzdxfReading(const std::string& path) {
  const std::string command =
      "/usr/bin/python3 " ZOL_DATA_SOURCE_DIR "/../modeling/files/dxf/tests/list_read_dxf.py '" + path + "' 2>&1";
  std::vector<std::string> lines;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return lines;
  std::string line;
  for (int c; (c = std::fgetc(pipe)) != EOF;) {
    if (c != '\n') {
      line.push_back(static_cast<char>(c));
      continue;
    }
    lines.push_back(line);
    line.clear();
  }
  if (!line.empty()) lines.push_back(line);
  EXPECT_EQ(pclose(pipe), 0) << (lines.empty() ? "" : lines.back());
  return lines;
}

std::vector<std::string> SplitAt(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  return parts;
}

// Whether a real is the one a text gives, to the bit.
bool SameReal(double ours, const std::string& theirs) {
  double b = 0;
  return DxfParseReal(theirs, b) && std::bit_cast<std::uint64_t>(ours) == std::bit_cast<std::uint64_t>(b);
}
bool SameReal(std::string_view ours, const std::string& theirs) {
  double a = 0;
  return DxfParseReal(ours, a) && SameReal(a, theirs);
}

// One value ezdxf read, held against the entity: the common values through
// the entity's accessors, the others against the first pair of the code.
void ExpectValue(const OdDbEntity& e, const std::string& field, bool trueColor) {
  const std::size_t eq = field.find('=');
  const std::string key = field.substr(0, eq), value = field.substr(eq + 1);
  const bool text = value.size() >= 2 && value.front() == '|' && value.back() == '|';
  const std::string plain = text ? value.substr(1, value.size() - 2) : value;
  if (key == "vertices") {
    const auto* polyline = OdDbSafeCast<OdDbPolyline>(&e);
    const std::vector<std::string> points = SplitAt(plain, ';');
    const std::vector<OdDbPolylineVertex> vertices = polyline->vertices();
    ASSERT_EQ(vertices.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
      const std::vector<std::string> v = SplitAt(points[i], ',');
      ASSERT_EQ(v.size(), 5u);
      const double ours[5] = {vertices[i].point.x, vertices[i].point.y, vertices[i].startWidth, vertices[i].endWidth,
                              vertices[i].bulge};
      for (int k = 0; k < 5; ++k) EXPECT_TRUE(SameReal(ours[k], v[static_cast<std::size_t>(k)])) << i << " " << k;
    }
    return;
  }
  if (key == "contents") {
    EXPECT_EQ(OdDbSafeCast<OdDbMText>(&e)->contents(), plain);
    return;
  }
  const int code = std::stoi(key);
  long long n = 0;
  switch (code) {
    case 8: EXPECT_EQ(e.layer(), plain); return;
    case 6: EXPECT_EQ(e.linetype(), plain); return;
    case 62:
      if (!trueColor) {
        EXPECT_EQ(e.color().colorIndex(), std::stoi(plain));
      }
      return;
    case 420:
      EXPECT_EQ(e.color().colorMethod(), OdCmColor::Method::kByColor);
      EXPECT_EQ((e.color().red() << 16 | e.color().green() << 8 | e.color().blue()), std::stoi(plain));
      return;
    case 370: EXPECT_EQ(e.lineWeight(), std::stoi(plain)); return;
    case 48: EXPECT_TRUE(SameReal(e.linetypeScale(), plain)); return;
    case 67: EXPECT_EQ(e.inPaperSpace(), plain != "0"); return;
    default: break;
  }
  const DxfPair* pair = e.find(code);
  ASSERT_NE(pair, nullptr) << "code " << code;
  if (text) EXPECT_EQ(std::string(pair->value), plain) << "code " << code;
  else if (plain.find_first_of(".enaE") != std::string::npos) EXPECT_TRUE(SameReal(pair->value, plain)) << "code " << code << ": " << pair->value << " " << plain;
  else EXPECT_TRUE(DxfParseInt(pair->value, n) && n == std::stoll(plain)) << "code " << code << ": " << pair->value;
}

// The binary fixtures, one of each code width, read entity for entity as
// ezdxf reads them: every entity of every block with its type and each of
// its values, a polyline's vertices, no entity more.
TEST(DxfBinary, EveryEntityReadsAsEzdxfReadsIt) {
  if (!zoltest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  for (const char* name : {"binary_r12.dxf", "binary_r2018.dxf"}) {
    SCOPED_TRACE(name);
    const auto db = OdDbDatabase::readFile(FixturePath(name));
    const std::vector<std::string> lines = EzdxfReading(FixturePath(name));
    ASSERT_GT(lines.size(), 10u);
    EXPECT_EQ(lines[0], "audit 0");
    std::map<std::string, std::size_t> theirs, ours;
    for (std::size_t i = 1; i < lines.size(); ++i) {
      SCOPED_TRACE(lines[i]);
      const std::vector<std::string> f = SplitAt(lines[i], '\t');
      ASSERT_GE(f.size(), 3u);
      const OdDbHandle handle = DxfParseHandle(f[1]);
      const OdDbEntity* entity = nullptr;
      if (f[0][0] == '^') {
        const auto* parent = dynamic_cast<const OdDbEntity*>(db->getObject(DxfParseHandle(f[0].substr(1))));
        ASSERT_NE(parent, nullptr);
        for (const auto& sub : parent->subEntities())
          if (sub->handle() == handle) entity = sub.get();
      } else {
        entity = dynamic_cast<const OdDbEntity*>(db->getObject(handle));
        ++theirs[f[0]];
      }
      ASSERT_NE(entity, nullptr);
      EXPECT_EQ(entity->dxfName(), f[2]);
      const bool trueColor = lines[i].find("\t420=") != std::string::npos;
      for (std::size_t k = 3; k < f.size(); ++k) ExpectValue(*entity, f[k], trueColor);
    }
    for (const auto& block : db->blocks())
      if (!block->entities().empty()) ours[block->getName()] = block->entities().size();
    EXPECT_EQ(ours, theirs);
  }
}

// A binary file read as its ASCII twin is: the same pairs, the same
// values, reals to the bit, whichever width its codes take.
TEST(DxfBinary, ValuesOfEveryFormReadAsTheirText) {
  auto code2 = [](int code) { return std::string{static_cast<char>(code & 0xFF), static_cast<char>(code >> 8)}; };
  auto real = [](double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    std::string out;
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>(bits >> (8 * i)));
    return out;
  };
  auto text = [](const std::string& s) { return s + std::string(1, '\0'); };
  std::string body = std::string(kDxfBinarySentinel) + code2(0) + text("SECTION") + code2(2) + text("ENTITIES") +
                     code2(0) + text("LINE") + code2(8) + text("Walls") + code2(10) + real(1.0 / 3.0) + code2(20) +
                     real(-2.5e-300) + code2(62) + std::string("\xF9\xFF", 2) + code2(90) +
                     std::string("\xFE\xFF\xFF\x7F", 4) + code2(160) + std::string("\x01\0\0\0\0\0\0\x80", 8) +
                     code2(290) + std::string(1, '\x01') + code2(310) + std::string("\x03\x00\xAB\xFF", 4) +
                     code2(1071) + std::string("\x2A\0\0\0", 4) + code2(0) + text("ENDSEC") + code2(0) + text("EOF");
  const auto db = OdDbDatabase::readText(body);
  const auto& line = *db->modelSpace()->entities().at(0);
  EXPECT_EQ(line.layer(), "Walls");
  EXPECT_EQ(std::bit_cast<std::uint64_t>(line.real(10)), std::bit_cast<std::uint64_t>(1.0 / 3.0));
  EXPECT_EQ(line.real(20), -2.5e-300);
  EXPECT_EQ(line.color().colorIndex(), 7);  // -7: the layer is off, the colour is 7
  EXPECT_EQ(line.text(90), "2147483646");
  EXPECT_EQ(line.text(160), "-9223372036854775807");
  EXPECT_EQ(line.text(290), "1");
  EXPECT_EQ(line.text(310), "00ABFF");
  EXPECT_EQ(line.integer(1071), 42);
  // One-byte codes: 255 brings a code of two bytes.
  const std::string r12 = std::string(kDxfBinarySentinel) + '\0' + text("SECTION") + '\x02' + text("ENTITIES") +
                          '\0' + text("POINT") + '\x08' + text("0") + '\x0A' + real(4.5) + "\xFF" + code2(1001) +
                          text("APP") + "\xFF" + code2(1070) + std::string("\x05\0", 2) + '\0' + text("ENDSEC") +
                          '\0' + text("EOF");
  const auto old = OdDbDatabase::readText(r12);
  const auto& point = *old->modelSpace()->entities().at(0);
  EXPECT_EQ(point.real(10), 4.5);
  EXPECT_EQ(point.text(1001), "APP");
  EXPECT_EQ(point.integer(1070), 5);
}

// A damaged binary file is refused as its text twin would be, with the
// byte or group where it stopped; a cut one keeps what came before the cut.
TEST(DxfBinary, DamagedFilesAreRefusedWithTheirPlace) {
  const std::string sentinel(kDxfBinarySentinel);
  auto code2 = [](int code) { return std::string{static_cast<char>(code & 0xFF), static_cast<char>(code >> 8)}; };
  const std::string section = code2(0) + std::string("SECTION\0", 8) + code2(2) + std::string("ENTITIES\0", 9);
  struct Case {
    const char* what;
    std::string bytes;
    OdResult code;
    const char* reason;
  };
  const Case cases[] = {
      {"sentinel alone", sentinel, eEndOfFile, "end marker"},
      {"code out of range", sentinel + section + code2(5000), eInvalidDxfCode, "Byte 43: 5000 is not a group code"},
      {"code cut", sentinel + section + "\x0A", eBadDxfFile, "cut short"},
      {"real cut", sentinel + section + code2(10) + "\x01\x02", eBadDxfFile, "cut short"},
      {"text without end", sentinel + section + code2(0) + "LINE", eBadDxfFile, "cut short"},
      {"chunk cut", sentinel + section + code2(310) + "\x09\x01", eBadDxfFile, "cut short"},
      {"word for a number", sentinel + section + code2(80) + std::string("red\0", 4), eBadDxfFile,
       "\"red\" is not a number"},
      {"section without end", sentinel + section + code2(0) + std::string("EOF\0", 4), eBadDxfFile,
       "Group 1: the section ENTITIES has no end"},
  };
  for (const Case& c : cases) ExpectRefused(c.what, c.bytes, c.code, c.reason);
  for (const char* name : {"binary_r12.dxf", "binary_r2018.dxf"}) {
    ExpectCutsKeepWhatCameBefore(name, 89);
  }
}

}  // namespace
