// Surfaces through profiles that close a loop, by adaptive cross sections.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "acis/AcisBinding.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/curves/PointClass.h"
#include "cad_entities/curves/ProfileSections.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "curve_fixtures.h"
#include "kernel/Topology.h"

namespace {

// owned_ keeps the curves alive and profiles_ lists plain pointers to them, so the two have to be
// filled and emptied together.
class ProfileSectionsTest : public zoltest::KernelDocumentTest {
 protected:
  // Profiles round the z axis, every other one bulging outwards by the
  // bulge low down and drawn in high up, the first repeated at the end; all
  // meet at an apex with apex set.
  void Profiles(int count, double bulge, bool apex) {
    for (int i = 0; i < count; ++i) {
      const double a = 2 * M_PI * i / count, c = std::cos(a), s = std::sin(a);
      // Odd profiles take the bulge. With 0.5 they pass through radii 2, 2.5, 1.75, 2.5 and 2 at
      // heights 0 to 4, while even ones stay at 2; an apex sets the first radius to 0.
      const double r0 = apex ? 0.0 : 2.0, b = i % 2 ? bulge : 0.0;
      owned_.push_back(curvetest::Through(
          {{r0 * c, r0 * s, 0}, {(2 + b) * c, (2 + b) * s, 1}, {(2 - b / 2) * c, (2 - b / 2) * s, 2}, {(2 + b) * c, (2 + b) * s, 3}, {2 * c, 2 * s, 4}}));
      profiles_.Add(owned_.back().get());
    }
    // The first curve is listed again as the same object, so 6 curves give 7 entries and the last
    // one closes the loop.
    profiles_.Add(owned_.front().get());
  }
  std::vector<curvetest::Owned> owned_;
  zolList profiles_;
};

// At parameter 0 the profiles all pass through the origin, so the section shrinks to a point;
// halfway up they stand apart and a curve is made.
TEST_F(ProfileSectionsTest, AClosedApexGivesAPointSection) {
  Profiles(6, 0.5, true);
  std::unique_ptr<EntData> atApex = SECT_SectionAcrossProfiles(0, &profiles_);
  ASSERT_TRUE(atApex);
  EXPECT_TRUE(dynamic_cast<PointClass*>(atApex.get()));
  std::unique_ptr<EntData> across = SECT_SectionAcrossProfiles(0.5, &profiles_);
  ASSERT_TRUE(across);
  EXPECT_FALSE(dynamic_cast<PointClass*>(across.get()));
}

// The first two sections become the ends, 0.0001 and 1. Later ones are put in by parameter between
// them: 0.5 a second time is refused as a duplicate, and 1.5 because it lies past the end.
TEST_F(ProfileSectionsTest, SectionsAreInsertedSortedOnceWithinTheEnds) {
  ProfileSectionBuild build;
  const auto insert = [&](double t) {
    std::unique_ptr<EntData> section(PointClass::ConstructAt({t, 0, 0}));
    return SECT_InsertSection(t, section, build);
  };
  EXPECT_TRUE(insert(0.0001));  // the first end, whatever its parameter
  EXPECT_TRUE(insert(1));
  EXPECT_TRUE(insert(0.5));
  EXPECT_TRUE(insert(0.25));
  EXPECT_FALSE(insert(0.5));
  EXPECT_FALSE(insert(1.5));
  // Inserted as 0.0001, 1, 0.5, 0.25 and expected in rising order, with no trace of the two
  // refused values.
  EXPECT_EQ(build.parameters, (std::vector<double>{0.0001, 0.25, 0.5, 1}));
}

TEST_F(ProfileSectionsTest, SmoothProfilesNeedOnlyTheStartingSections) {
  SetSilentMessages(true);
  struct Case {
    const char* name;
    double bulge;
    int leastRebuilds, mostRebuilds;
  };
  const Case cases[] = {{"straight", 0, 1, 1}, {"gently uneven", 0.3, 1, 1}};
  for (const Case& c : cases) {
    owned_.clear();
    profiles_.Clear();
    Profiles(6, c.bulge, false);
    // Confirms that the repeated first profile is recognised as closing the loop before the
    // surface is built on that basis.
    ASSERT_TRUE(ProfilesCloseALoop(&profiles_));
    ASurfClass surface;
    int rebuilds = 0;
    ASSERT_EQ(SECT_SurfaceThroughProfiles(&profiles_, &surface, &rebuilds), 1) << c.name;
    // Both limits are 1 in both rows, so the surface must be accepted at its first build, with no
    // sections added for the uneven profiles.
    EXPECT_GE(rebuilds, c.leastRebuilds) << c.name;
    EXPECT_LE(rebuilds, c.mostRebuilds) << c.name;
    EXPECT_EQ(kern::Faces(*GetAcisEntity(&surface)).size(), 1u) << c.name;
  }
  SetSilentMessages(false);
}

}  // namespace
