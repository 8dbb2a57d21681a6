#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LayerNotify.h"
#include "files/stream/ModelTextCodec.h"

// A scratch model stream on which the text codec starts afresh.
struct ScratchModelFile {
  ScratchModelFile() {
    ModelTextClose(nullptr);
    file = std::tmpfile();
  }
  ~ScratchModelFile() {
    if (file) std::fclose(file);
    ModelTextClose(nullptr);
  }
  ScratchModelFile(const ScratchModelFile&) = delete;
  ScratchModelFile& operator=(const ScratchModelFile&) = delete;
  std::FILE* file = nullptr;
};

// Records what the layer table tells the windows of the program.
class RecordingLayerHost : public LayerHost {
 public:
  void LayerTableChanged(const LayerChangeEffects& effects) override { changes.push_back(effects.kind); }
  void DeselectAll() override { ++deselects; }
  bool PaletteColor(int index, RGBColor* out) override {
    *out = RGBColor{static_cast<std::uint8_t>(index * 10), 0, 0};
    return true;
  }
  int FindPaletteColor(RGBColor c) override { return c.g == 0 && c.b == 0 && c.r % 10 == 0 ? c.r / 10 : -1; }
  std::vector<short> changes;
  int deselects = 0;
};

// A document's layer table made active, with the window side recorded.
class LayerTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLayerHost(&host_);
    table_ = std::make_unique<LayerClass>(false, false);
    gLayers = table_.get();
  }
  void TearDown() override {
    table_.reset();
    gLayers = nullptr;
    SetLayerHost(nullptr);
  }
  void MakeDefaults() {
    table_->Reset(true, false);
    host_.changes.clear();
  }
  LayerClass& T() { return *table_; }
  RecordingLayerHost host_;
  std::unique_ptr<LayerClass> table_;
};
