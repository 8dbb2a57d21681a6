// The modelling library's sample IGES files (package occt-misc) imported
// with joining on: the solids and surfaces they become, their faces, edges
// and volumes. The figures were taken from the import as it sewed every face
// at a fixed gap; a gap taken from the file must make the same model.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "base/document/tests/document_fixture.h"
#include "base/tests/staged_strings.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntKernelBody.h"
#include "cad_entities/core/EntList.h"
#include "files/filters/IgesImport.h"
#include "files/filters/tests/filters_fixture.h"
#include "files/filters/zolIGSFilterC.h"
#include "kernel/MassProps.h"
#include "kernel/Topology.h"

namespace {

constexpr const char* kSampleFolder = "/usr/share/opencascade/data/iges/";

struct SampleEntity {
  int kind;
  std::size_t faces, edges, solids;
  double volume;  // in the model's lengths; 0 without solids
};

struct SampleModel {
  const char* file;
  std::vector<SampleEntity> entities;
};

class IgesSamplesTest : public StringsDocumentTest {};

TEST_F(IgesSamplesTest, JoinedSamplesKeepTheirSolidsFacesAndVolumes) {
  const SampleModel samples[] = {
      // Healed into one solid.
      {"hammer.iges", {{EntKind::kSolid, 45, 104, 1, 12567301.67}}},
      // Sewing leaves it open: its items one by one, unsewn.
      {"bearing.iges", {{EntKind::kKernelSurface, 213, 941, 0, 0.0}}},
  };
  for (const SampleModel& sample : samples) {
    SCOPED_TRACE(sample.file);
    if (!std::filesystem::exists(std::string(kSampleFolder) + sample.file))
      GTEST_SKIP() << "the sample files are not installed (package occt-misc)";
    gEntList->DeleteAll();
    zolIGSFilterC filter;
    filter.AutoHeal = 1;
    ASSERT_EQ(ImportIges(FileSpec(kSampleFolder, sample.file), &filter, false), 1);
    std::vector<SampleEntity> made;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
      kern::Body* body = GetAcisEntity(e->GetEnt());
      ASSERT_NE(body, nullptr);
      double volume = 0;
      ASSERT_TRUE(kern::Volume(*body, 1e-9, volume).ok());
      made.push_back({e->GetEnt()->Header.Kind, kern::Faces(*body).size(), kern::Edges(*body).size(),
                      kern::Lumps(*body).size(), volume});
    }
    ASSERT_EQ(made.size(), sample.entities.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
      SCOPED_TRACE(i);
      const SampleEntity& want = sample.entities[i];
      EXPECT_EQ(made[i].kind, want.kind);
      EXPECT_EQ(made[i].faces, want.faces);
      EXPECT_EQ(made[i].edges, want.edges);
      EXPECT_EQ(made[i].solids, want.solids);
      EXPECT_NEAR(made[i].volume, want.volume, std::fabs(want.volume) * 1e-6);
    }
  }
}

}  // namespace
