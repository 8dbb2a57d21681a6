#pragma once
// Dialogs over a document the test owns: the toolkit, an application context
// and a current entity list; and the count of an entity's display facets.
#include "acis/EntityFacets.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "math/FaceList.h"
#include "ui/tests/toolkit_fixture.h"

namespace dialogtest {

class DocumentDialogTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    saved_ = globals;
    globals = &context_;
    gEntList = &list_;
  }
  void TearDown() override {
    list_.Clear(true);
    gEntList = nullptr;
    globals = saved_;
    ToolkitTest::TearDown();
  }

  AppContext context_;
  EntListClass list_;

 private:
  AppContext* saved_ = nullptr;
};

inline int FacetCountOf(const EntityFacets& facets) {
  FaceListClass* faces = facets.Faces();
  int vertices = 0, count = 0, normals = 0;
  if (faces) faces->GatherArrays(&vertices, &count, &normals, nullptr, nullptr, nullptr);
  return count;
}

}  // namespace dialogtest
