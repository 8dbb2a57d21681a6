#pragma once
// A current document seen from the top through a window view of 72 pixels
// per inch on a device of 72 pixels per inch, so that one inch of the model
// is one PostScript point per 1/72 inch on the page; with the drawing
// exchange file types registered and a folder for their files.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "base/document/tests/document_fixture.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntList.h"
#include "display/view/View.h"
#include "files/filters/AiExport.h"
#include "files/filters/ExchangeFileTypes.h"

class DrawingExchangeTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    view_.SetScreenRect(0, 720, 0, 720);
    ASSERT_TRUE(view_.SetStandardOrientation(3, false));
    view_.ShowOriginAtScale(1.0);
    savedWindow_ = gWinView;
    savedCurrent_ = gCurView;
    gWinView = gCurView = &view_;
    SetAiPixelsPerInchHook([] { return 72.0; });
    InstallExchangeFileTypes();
  }
  void TearDown() override {
    SetAiPixelsPerInchHook(nullptr);
    gWinView = savedWindow_;
    gCurView = savedCurrent_;
    DocumentTest::TearDown();
  }

  FileSpec Spec(const std::string& name) const { return FileSpec(dir.c_str(), name.c_str()); }
  void WriteFile(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir + name, std::ios::binary) << bytes;
  }
  EntData* AddLine(std::vector<Pt3D> points, RGBColor colour = {0, 0, 0}) {
    EntData* line = nullptr;
    EXPECT_EQ(EntApi::NewLine(points.data(), static_cast<int>(points.size()), &line), EntApi::kDone);
    if (!line) return nullptr;
    line->SetColor(colour);
    gEntList->Append(line);
    return line;
  }
  // The live top-level entities of the list.
  static std::vector<EntData*> TopLevel() {
    std::vector<EntData*> out;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (!e->GetEnt()->Header.Deleted && e->GetEnt()->Header.Member == 0) out.push_back(e->GetEnt());
    return out;
  }
  // The document emptied, for reading back what was written.
  void ClearDocument() {
    gEntList = nullptr;
    list_ = std::make_unique<EntListClass>();
    layers_ = std::make_unique<LayerClass>(true, false);
    Publish();
  }

  ViewClass view_;
  ViewClass* savedWindow_ = nullptr;
  ViewClass* savedCurrent_ = nullptr;
};
