// A model saved and opened again keeps its entities, layers and views under
// every locale, in both forms.
#include <string>

#include "base/document/FileSaveDispatcher.h"
#include "files/NativeModel.h"
#include "files/tests/native_fixture.h"
#include "testing/ModelSaveTypes.h"

namespace {

TEST_F(NativeFileTest, ModelsComeBackWholeUnderEveryLocale) {
  for (const std::string& locale : zoltest::TestLocales()) {
    const zoltest::LocaleScope scope(locale);
    for (const short type : {1, 2}) {
      SCOPED_TRACE("form " + std::to_string(type) + " under " + scope.Name());
      ClearDocument();
      MakeDocument();
      ASSERT_EQ(FILE_SaveFile(Spec("model"), type, kWholeModel), 1);
      ClearDocument();
      FileSpec spec = Spec("model");
      ASSERT_EQ(FILE_ReadModel(&spec, type, kOpenNewDocument), 1);
      EXPECT_EQ(Count(), 2);
      EXPECT_NE(gLayers->FindLayerByName("Parts", true, kRootLayer), kNoLayer);
      ASSERT_EQ(CurrentDocumentViews().views.size(), 1u);
      EXPECT_EQ(CurrentDocumentViews().views[0].lensAngle, 35.5);
      Pt3D first, second;
      gEntList->FirstEntity()->GetPts(&first, 0);
      gEntList->FirstEntity()->GetPts(&second, 1);
      EXPECT_EQ(first.x, 1.0 / 3.0);
      EXPECT_EQ(second.z, 6e12);
    }
  }
}

}  // namespace
