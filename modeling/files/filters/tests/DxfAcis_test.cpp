// The 3D solids and regions of drawings this project did not write (the
// DWG twins' DXF files, and a cube that ezdxf made in every DXF version)
// come in as solids and surfaces equal to what ezdxf, an independent reader,
// makes of the same ACIS records: faces, edges and vertices, areas and
// volumes.
#include <gtest/gtest.h>

#include <algorithm>

#include "files/filters/tests/dxf_acis_oracle.h"

namespace {

using dxfacistest::AcisMeasures;

using DxfAcisTest = dxfacistest::EzdxfDocumentTest;

// The solid's volume and each region's area as ezdxf's loops give them;
// the same faces, edges and vertices.
TEST_F(DxfAcisTest, TheTwinsSolidAndRegionsComeInAsEzdxfReadsThem) {
  const std::vector<std::string> paths = {ZOL_DATA_SOURCE_DIR "/../modeling/files/tests/dwg/example_2000.dxf",
                                          ZOL_DATA_SOURCE_DIR "/../modeling/files/tests/dwg/example_2018.dxf"};
  const std::vector<dxfacistest::EzdxfReading> readings = dxfacistest::EzdxfReadings(paths, dir + "oracle.txt");
  for (std::size_t file = 0; file < paths.size(); ++file) {
    const std::string& path = paths[file];
    SCOPED_TRACE(path.substr(path.rfind('/') + 1));
    std::vector<AcisMeasures> expected = readings[file].measures;
    ASSERT_EQ(expected.size(), 3u);
    std::vector<AcisMeasures> got = dxfacistest::ImportedMeasures(path);
    ASSERT_EQ(got.size(), expected.size());
    const auto order = [](const AcisMeasures& a, const AcisMeasures& b) {
      return a.type != b.type ? a.type < b.type : a.area < b.area;
    };
    std::sort(expected.begin(), expected.end(), order);
    std::sort(got.begin(), got.end(), order);
    for (std::size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE(expected[i].type);
      EXPECT_EQ(got[i].type, expected[i].type);
      EXPECT_EQ(got[i].faces, expected[i].faces);
      EXPECT_EQ(got[i].edges, expected[i].edges);
      EXPECT_EQ(got[i].vertices, expected[i].vertices);
      EXPECT_NEAR(got[i].area, expected[i].area, 1e-9 * expected[i].area);
      if (expected[i].type == "3DSOLID") {
        EXPECT_NEAR(got[i].volume, expected[i].volume, 1e-9 * expected[i].volume);
      }
    }
  }
}

// The cube of side 2 that ezdxf wrote in each version (SAT text to 2010,
// SAB in the ACDSDATA section from 2013) comes in beside the drawing's line.
TEST_F(DxfAcisTest, EzdxfsCubeComesInFromEveryVersion) {
  const std::vector<std::string> versions = {"R2000", "R2004", "R2007", "R2010", "R2013", "R2018"};
  std::vector<std::string> paths;
  for (const std::string& version : versions)
    paths.push_back(ZOL_DATA_SOURCE_DIR "/../modeling/sat/tests/fixtures/solid_" + version + ".dxf");
  const std::vector<dxfacistest::EzdxfReading> readings = dxfacistest::EzdxfReadings(paths, dir + "oracle.txt");
  for (std::size_t file = 0; file < paths.size(); ++file) {
    SCOPED_TRACE(versions[file]);
    const std::string& path = paths[file];
    const std::vector<AcisMeasures>& expected = readings[file].measures;
    ASSERT_EQ(expected.size(), 1u);
    int lines = 0;
    const std::vector<AcisMeasures> got = dxfacistest::ImportedMeasures(path, &lines);
    EXPECT_EQ(lines, 1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, "3DSOLID");
    EXPECT_EQ(got[0].faces, expected[0].faces);
    EXPECT_EQ(got[0].edges, expected[0].edges);
    // ezdxf's text gives six digits; its cube's are whole.
    EXPECT_NEAR(got[0].volume, expected[0].volume, 1e-9 * expected[0].volume);
  }
}

}  // namespace
