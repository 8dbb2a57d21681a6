/*
 * Adds a current entity list to the layer table fixture, together with an entity that tallies the
 * build, extent and draw calls reaching it, so a test can change a layer and then read the counts.
 */
#pragma once
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerTableAccess.h"
#include "layer_fixture.h"

// An entity that counts what the layer table asks of it.
class ProbeEntity : public EntData {
 public:
  explicit ProbeEntity(bool curve = true) : curve_(curve) { Header.SetKind(EntKind::kLine); }
  short HasCurveBlock() const override { return curve_ ? 1 : 0; }
  void BuildDisplayPoints(short mode, short, short) override {
    ++builds;
    lastBuildMode = mode;
    const Pt3D pts[2] = {{0, 0, 0}, {1, 0, 0}};
    AssignDisplayPoints(pts, kDispPolyline, 2);
  }
  void ComputeExtents(short flags) override {
    ++extents;
    lastExtentFlags = flags;
  }
  void Draw(short mode) override { draws.push_back(mode); }
  int builds = 0;
  // -1 means no build has happened yet; lastExtentFlags starts the same way.
  short lastBuildMode = -1;
  int extents = 0;
  short lastExtentFlags = -1;
  std::vector<short> draws;

 private:
  bool curve_;
};

// An active document: a layer table, an entity list, and the table as the
// entities' layer access.
class LayerEntitiesTest : public LayerTableTest {
 protected:
  void SetUp() override {
    LayerTableTest::SetUp();
    previousAccess_ = gEntLayers;
    gEntLayers = &access_;
    gEntList = &list_;
  }
  void TearDown() override {
    // The list is emptied while the layer access and the table are still installed, since the base
    // TearDown destroys the table.
    list_.Clear(true);
    gEntList = nullptr;
    gEntLayers = previousAccess_;
    LayerTableTest::TearDown();
  }
  template <typename E = ProbeEntity>
  E* Add(LayerId layer) {
    auto* e = new E;
    // A type whose constructor already chose a kind keeps it; a kind of 0 becomes a line.
    if (!e->Header.Kind) e->Header.SetKind(EntKind::kLine);
    // Set before Append, so the entity enters the list already on its layer.
    e->Header.LayerId = static_cast<std::int16_t>(layer);
    list_.Append(e);
    return e;
  }
  static LayerId LayerOf(const EntData* e) { return static_cast<LayerId>(e->GetLayer()); }

  EntListClass list_;
  LayerTableAccess access_;
  EntLayerAccess* previousAccess_ = nullptr;
};
