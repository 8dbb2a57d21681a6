#pragma once
// A document with a top view of the square -10..10 inches shown on 200 x 200
// pixels, a drawing window whose file record the export can read, and the
// shell's open service counted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ShellOpen.h"
#include "base/document/tests/document_fixture.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/ListExtents.h"
#include "display/view/View.h"
#include "files/filters/PdfWriter.h"

class PdfExportFixture : public StringsDocumentTest {
 protected:
  void SetUp() override {
    StringsDocumentTest::SetUp();
    view.eye = {0, 0, 10};
    view.target = {0, 0, 0};
    view.up = {0, 1, 0};
    view.windowMin = {-10, -10, 0};
    view.windowMax = {10, 10, 0};
    view.screenLeft = 0;
    view.screenRight = 200;
    view.screenTop = 0;
    view.screenBottom = 200;
    gCurView = &view;
    Window() = FileSpec(dir.c_str(), "drawing.zol");
    Window().Untitled = 0;
    FileDocumentHooks hooks = FILE_DocumentHooks();
    hooks.windowFile = [] { return &Window(); };
    FILE_SetDocumentHooks(hooks);
    opened().clear();
    previousOpen_ = SetShellOpenService([](const std::string& path) {
      opened().push_back(path);
      return true;
    });
  }
  void TearDown() override {
    SetShellOpenService(previousOpen_);
    PdfResetState();
    gCurView = nullptr;
    StringsDocumentTest::TearDown();
  }
  static FileSpec& Window() {
    static FileSpec spec;
    return spec;
  }
  static std::vector<std::string>& opened() {
    static std::vector<std::string> paths;
    return paths;
  }
  // A line on the layer, or on the current one for -1.
  EntData* Line(Pt3D a, Pt3D b, std::int16_t layer = -1) {
    EntData* line = nullptr;
    EXPECT_EQ(EntApi::NewLineTwoPoints(&a, &b, &line), EntApi::kDone);
    line->Header.LayerId = layer >= 0 ? layer : static_cast<std::int16_t>(gLayers->CurrentLayerId());
    gEntList->Append(line);
    RefreshScreenExtents(1);
    return line;
  }

  ViewClass view;
  ShellOpenFn previousOpen_ = nullptr;
};
