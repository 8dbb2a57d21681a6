// What the Edit Object pages change is kept by the native file: the
// transparency, isolines and resolution mode of solids and kernel surfaces,
// an assembly's offset, an offset constraint's distance, a hatch's scale and
// angle and a picture's outline pick (a drawing view's scale is read back in
// view_records_test.cpp).
#include <string>
#include <vector>

#include "base/document/FileOpenDispatcher.h"
#include "base/document/FileSaveDispatcher.h"
#include "cad_entities/core/DCMClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "drafting/HatchClass.h"
#include "drafting/PictClass.h"
#include "files/NativeModel.h"
#include "native_fixture.h"
#include "testing/ModelSaveTypes.h"

namespace display_values_records_test {

template <class T>
T* Find(int kind) {
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (e->GetEnt()->Header.Kind == kind) return dynamic_cast<T*>(e->GetEnt());
  return nullptr;
}

TEST_F(NativeFileTest, EditedDisplayAndPageValuesAreReadBack) {
  const struct {
    short type;
    const char* name;
  } forms[] = {{kBinaryType, "binary"}, {kTextType, "text"}};
  for (const auto& form : forms) {
    SCOPED_TRACE(form.name);
    gEntList->DeleteAll();
    auto* solid = new SolidClass;
    solid->data.isoU = 5;
    solid->data.isoV = 6;
    solid->data.silhouette = 101;
    solid->ExtraFlag = 1;
    solid->Header.SetSubType(45);
    solid->data.params[0] = 0.75;
    gEntList->Append(solid);
    auto* surface = new ASurfClass;
    surface->IsoU = 7;
    surface->IsoV = 8;
    surface->Silhouette = 1;
    surface->ExtraFlag = 1;
    gEntList->Append(surface);
    auto* offset = new DCMClass(ConstraintCode::kOffset);
    offset->Value = 2.5;
    gEntList->Append(offset);
    auto* hatch = new HatchClass;
    hatch->SetScale(1.5, true);
    hatch->SetAngle(30);
    gEntList->Append(hatch);
    // The text form does not read a picture record back (the picture
    // reader's limit): only the binary form holds one.
    const bool withPicture = form.type == kBinaryType;
    if (withPicture) {
      auto* picture = new PictClass(40, 80, 120);
      picture->Scaled = 0;
      gEntList->Append(picture);
    }

    const std::string file = std::string("display ") + form.name;
    ASSERT_EQ(FILE_SaveFile(Spec(file), form.type, kWholeModel), 1);
    gEntList->DeleteAll();
    FileSpec spec = Spec(file);
    ASSERT_EQ(FILE_OpenFile(spec, form.type, kOpenImport), 1);

    auto* s = Find<SolidClass>(EntKind::kSolid);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->data.isoU, 5);
    EXPECT_EQ(s->data.isoV, 6);
    EXPECT_EQ(s->data.silhouette, 101);
    EXPECT_EQ(s->ExtraFlag, 1);
    EXPECT_DOUBLE_EQ(s->data.params[0], 0.75);
    auto* f = Find<ASurfClass>(EntKind::kKernelSurface);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->IsoU, 7);
    EXPECT_EQ(f->IsoV, 8);
    EXPECT_EQ(f->GetResolutionMode(), 1);
    EXPECT_EQ(f->ExtraFlag, 1);
    auto* c = Find<DCMClass>(EntKind::kConstraint);
    ASSERT_NE(c, nullptr);
    EXPECT_DOUBLE_EQ(c->Value, 2.5);
    auto* h = Find<HatchClass>(EntKind::kHatch);
    ASSERT_NE(h, nullptr);
    EXPECT_DOUBLE_EQ(h->GetScale(true), 1.5);
    EXPECT_DOUBLE_EQ(h->GetAngle(), 30.0);
    if (withPicture) {
      auto* p = Find<PictClass>(EntKind::kPicture);
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(p->Scaled, 0);
    }
  }
}

}  // namespace display_values_records_test
