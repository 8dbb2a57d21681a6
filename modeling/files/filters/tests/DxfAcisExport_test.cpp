// Solids and kernel surfaces written to DXF: from 2000 on as 3D solids,
// regions and bodies of their ACIS data (SAT text to 2010, SAB in the
// ACDSDATA section from 2013), which ezdxf reads with the faces and edges
// and, flat, the volume and area the program has, and which the import
// brings back; in R12 as 3D faces.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "acis/KernelImport.h"
#include "files/filters/tests/dxf_acis_oracle.h"
#include "kernel/FacetBodies.h"
#include "kernel/Picks.h"
#include "kernel/Pieces.h"
#include "kernel/Primitives.h"

namespace {

using dxfacistest::AcisMeasures;

class DxfAcisExportTest : public dxfacistest::EzdxfDocumentTest {
 protected:
  void Add(kern::BodyPtr body) { ASSERT_EQ(ImportKernelEntity(std::move(body)), 1); }
  std::int16_t Export(const std::string& name, int versionEntry) {
    zolDXFFilterC filter;
    filter.modeFlag = 0;
    filter.ExportVersion = static_cast<std::int16_t>(versionEntry);
    filter.Units = 0;
    FileSpec file(dir.c_str(), name.c_str());
    return filter.Export(file);
  }
};

TEST_F(DxfAcisExportTest, SolidsAndSheetsGoOutAsTheirAcisData) {
  // A block, a cylinder, a flat sheet (a region) and the side of another
  // cylinder (a body).
  const auto addBodies = [&] {
    kern::BodyPtr block, cylinder, square, tube, side;
    ASSERT_TRUE(kern::Block(4, 3, 2, block).ok());
    ASSERT_TRUE(kern::CylinderCone({10, 0, 0}, {10, 0, 3}, 1, 1, 1, nullptr, cylinder).ok());
    ASSERT_TRUE(kern::PolygonSheet({{20, 0, 0}, {22, 0, 0}, {22, 3, 0}, {20, 3, 0}}, square).ok());
    ASSERT_TRUE(kern::CylinderCone({30, 0, 0}, {30, 0, 3}, 1, 1, 1, nullptr, tube).ok());
    for (const kern::Ref& face : kern::Faces(*tube))
      if (kern::FaceSurfaceKind(face) != 1) {
        ASSERT_TRUE(kern::PieceBody(face, side).ok());
      }
    Add(std::move(block));
    Add(std::move(cylinder));
    Add(std::move(square));
    Add(std::move(side));
  };
  const double blockVolume = 24, squareArea = 6;
  addBodies();
  // The version list: 0 R12, 3 2000, 4 2004, 7 2010, 8 2013, 5 2018. Every
  // version is written first, so that ezdxf reads them all in one run.
  const std::vector<int> entries = {3, 4, 7, 8, 5};
  std::vector<std::string> paths;
  for (const int entry : entries) {
    const std::string name = "acis" + std::to_string(entry) + ".dxf";
    ASSERT_EQ(Export(name, entry), 1) << entry;
    paths.push_back(dir + name);
  }
  // R12 holds no ACIS data: the faces of the facets go instead.
  ASSERT_EQ(Export("r12.dxf", 0), 1);
  paths.push_back(dir + "r12.dxf");
  const std::vector<dxfacistest::EzdxfReading> readings = dxfacistest::EzdxfReadings(paths, dir + "oracle.txt");
  for (std::size_t file = 0; file < entries.size(); ++file) {
    SCOPED_TRACE(entries[file]);
    EXPECT_EQ(readings[file].auditErrors, 0);
    const std::vector<AcisMeasures>& read = readings[file].measures;
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(read[0].type, "3DSOLID");
    EXPECT_EQ(read[0].faces, 6);
    EXPECT_NEAR(read[0].volume, blockVolume, 1e-9 * blockVolume);
    EXPECT_EQ(read[1].type, "3DSOLID");
    EXPECT_EQ(read[1].faces, 3);
    EXPECT_EQ(read[2].type, "REGION");
    EXPECT_NEAR(read[2].area, squareArea, 1e-9 * squareArea);
    EXPECT_EQ(read[3].type, "BODY");
    // And back through the import: the same measures.
    const std::vector<AcisMeasures> back = dxfacistest::ImportedMeasures(paths[file]);
    ASSERT_EQ(back.size(), 4u);
    EXPECT_NEAR(back[0].volume, blockVolume, 1e-9 * blockVolume);
    EXPECT_NEAR(back[1].volume, 3 * 3.14159265358979323846, 1e-9 * 10);
    EXPECT_NEAR(back[2].area, squareArea, 1e-9 * squareArea);
    EXPECT_EQ(back[3].faces, 1);
    EXPECT_NEAR(back[3].area, 6 * 3.14159265358979323846, 1e-9 * 20);
  }
  EXPECT_TRUE(readings.back().measures.empty());
  std::ifstream in(dir + "r12.dxf");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("3DFACE"), std::string::npos);
}

}  // namespace
