#pragma once
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>

#include "base/document/FileDocumentHooks.h"
#include "base/FileSpec.h"
#include "base/FileVersions.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/curves/EllipseClass.h"
#include "display/view/ModelWindowData.h"
#include "drafting/PolyClass.h"
#include "files/ModelSections.h"
#include "files/stream/ModelFile.h"
#include "files/stream/ModelLength.h"
#include "testing/test_env.h"
#include "undo/UndoManager.h"

// A record of a class the reader has no class for: its class data is
// wrapped in a length field, as every class's is.
class UnreadKindEntity : public EntData {
 public:
  explicit UnreadKindEntity(int kind) { Header.SetKind(kind); }
  short SaveData(ModelStream* stream, short mode, short) override {
    const long field = ModelWriteLengthBegin(stream, mode);
    ModelWriteDouble(stream, mode, 0.1);
    ModelWriteStdString(stream, mode, "kept\nas is");
    ModelWriteLengthEnd(stream, mode, field);
    return kEntKeep;
  }
};

// A current document (entities, layers, undo, views) in a temporary folder,
// with a fixed clock for the header's date.
class NativeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetSilentMessages(true);
    ModelSetHeaderClock([]() -> std::time_t { return 1000000000; });
    FILE_SetSaveVersion(kDefaultSaveVersion);
    ModelResetSectionHandlers();
    FILE_SetDocumentHooks(FileDocumentHooks{});
    list_ = std::make_unique<EntListClass>();
    layers_ = std::make_unique<LayerClass>(true, false);
    undo_ = std::make_unique<UndoManager>();
    gEntList = list_.get();
    gLayers = layers_.get();
    gUndo = undo_.get();
    CurrentDocumentViews() = DocumentViews{};
    // A load names the current document after its file.
    CurrentFileSpec() = FileSpec();
    folder_ = zoltest::MakeTempFolder("native");
  }
  void TearDown() override {
    gUndo = nullptr;
    gLayers = nullptr;
    gEntList = nullptr;
    undo_.reset();
    layers_.reset();
    list_.reset();
    ModelSetHeaderClock(nullptr);
    ModelResetSectionHandlers();
    FILE_SetDocumentHooks(FileDocumentHooks{});
    FILE_SetSaveVersion(kDefaultSaveVersion);
    SetSilentMessages(false);
  }

  EntData* AddEntity(int kind = EntKind::kUnclassed, const char* name = nullptr) {
    EntData* entity = kind == EntKind::kUnclassed ? new EntData : new UnreadKindEntity(kind);
    entity->Header.SetKind(kind);
    const Pt3D points[2] = {{1.0 / 3.0, 2, 3}, {-4, 5e-7, 6e12}};
    entity->AssignPoints(points, 2);
    if (name) entity->SetName(name);
    gEntList->Append(entity);
    return entity;
  }

  // Entities, a layer of the user's and a stored view.
  void MakeDocument() {
    AddEntity(EntKind::kUnclassed, "first");
    AddEntity(EntKind::kUnclassed);
    gLayers->CreateLayer("Parts", kRootLayer, false);
    ViewData view;
    view.SetName("Front");
    view.lensAngle = 35.5;
    CurrentDocumentViews().views.push_back(view);
  }

  // An elliptic arc from 20 to 250 degrees, drawn by centre, side and corner.
  EllipseClass* AddEllipse() {
    auto* ellipse = new EllipseClass;
    ellipse->Header.SetSubType(EllipseSubType::kCentreSideCorner);
    const Pt3D corners[3] = {{1, 1, 0}, {2.5, 0.5, 0}, {3.5, 1.5, 0}};
    ellipse->AssignPoints(corners, 3);
    ellipse->SetStartAngle(20);
    ellipse->SetEndAngle(250);
    ellipse->Regenerate();
    gEntList->Append(ellipse);
    return ellipse;
  }

  // A closed rectangle filled with pattern 27 in a red.
  PolyClass* AddFilledPolygon() {
    auto* polygon = new PolyClass;
    polygon->Header.SubType = PolyClass::kSubtypeAlongCurves;
    const Pt3D square[5] = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}, {0, 0, 0}};
    polygon->AssignPoints(square, 5);
    polygon->SetFillColor({200, 40, 10});
    polygon->SetFillPattern(27);
    gEntList->Append(polygon);
    return polygon;
  }

  FileSpec Spec(const std::string& name) const { return FileSpec(folder_.c_str(), name.c_str()); }
  std::string Path(const std::string& name) const { return folder_ + name; }
  int Count() const { return gEntList->Count(); }
  void ClearDocument() {
    gEntList->DeleteAll();
    gLayers->Reset(false, false);
    CurrentDocumentViews() = DocumentViews{};
  }

  std::unique_ptr<EntListClass> list_;
  std::unique_ptr<LayerClass> layers_;
  std::unique_ptr<UndoManager> undo_;
  std::string folder_;
};
