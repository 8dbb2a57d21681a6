#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "cad_entities/core/IdMapper.h"
#include "cad_entities/core/LinkMgr.h"
#include "layer_entities_fixture.h"
#include "testing/log_capture.h"

namespace {

constexpr short kRecordVersion = 10;

std::string PathOf(const LayerClass& t, LayerId id) {
  char path[512];
  const char* p = t.GetLayerPath(id, path, sizeof path, '\\');
  return p ? p : "<none>";
}

// A document saved the way the native writer saves it (layers prepared, the
// entity headers, the layers section) and opened again into a new window.
class LayerEntitySectionTest : public LayerEntitiesTest,
                               public ::testing::WithParamInterface<std::tuple<short, short>> {
 protected:
  void SetUp() override {
    LayerEntitiesTest::SetUp();
    ASSERT_NE(file_, nullptr);
  }
  void TearDown() override {
    loadedList_.Clear(true);
    gLayers = table_.get();
    loaded_.reset();
    LayerEntitiesTest::TearDown();
  }
  short Kind() const { return std::get<0>(GetParam()); }
  short Version() const { return std::get<1>(GetParam()); }

  // The layer ids the entity records carry.
  std::vector<short> Save() {
    std::vector<short> written;
    T().Save(nullptr, 0, Version());
    ModelWriteLong(file_, Kind(), list_.Count());
    for (EntListElement* e = list_.Head(); e; e = e->Next()) {
      written.push_back(e->GetEnt()->Header.LayerId);
      e->GetEnt()->Header.Write(file_, Kind(), kRecordVersion);
    }
    T().Save(file_, Kind(), Version());
    return written;
  }
  bool Open() {
    std::rewind(file_);
    ModelTextClose(nullptr);
    loaded_ = std::make_unique<LayerClass>(true, false);
    gLayers = loaded_.get();
    gEntList = &loadedList_;
    const int count = ModelReadLong(file_, Kind());
    for (int i = 0; i < count; ++i) {
      auto* e = new EntData;
      e->Header.Read(file_, Kind());
      loadedList_.Append(e);
    }
    loaded_->Reset(false, false);
    return loaded_->Load(file_, Kind(), nullptr, Version(), nullptr, true);
  }
  EntData* Loaded(int index) const {
    EntListElement* e = loadedList_.Head();
    while (e && index-- > 0) e = e->Next();
    return e ? e->GetEnt() : nullptr;
  }
  std::string LoadedPath(int index) const { return PathOf(*loaded_, LayerOf(Loaded(index))); }

  ScratchModelFile scratch_;
  std::FILE* file_ = scratch_.file;
  std::unique_ptr<LayerClass> loaded_;
  EntListClass loadedList_;
};

TEST_P(LayerEntitySectionTest, EveryEntityStaysOnItsLayer) {
  // Ids out of tree order, so that the file's ids differ from the new ones.
  const LayerId z = T().CreateLayer("Z", kRootLayer, false);
  const LayerId a = T().CreateLayer("A", kRootLayer, false);
  const LayerId b = T().CreateLayer("B", a, false);
  const LayerId c = T().CreateLayer("C", b, false);
  T().SetCurrentLayer(b);
  const std::vector<LayerId> layers = {c, z, a, b, a, c};
  std::vector<std::string> paths;
  for (LayerId id : layers) {
    Add(id);
    paths.push_back(PathOf(T(), id));
  }

  const std::vector<short> written = Save();
  int i = 0;
  for (EntListElement* e = list_.Head(); e; e = e->Next(), ++i)
    EXPECT_EQ(LayerOf(e->GetEnt()), layers[static_cast<size_t>(i)]) << "the saved document keeps its layers";
  if (Version() <= 5) {
    EXPECT_EQ(written, (std::vector<short>{3, 0, 1, 2, 1, 3})) << "slot numbers in the file";
  }

  ASSERT_TRUE(Open());
  ASSERT_EQ(loadedList_.Count(), static_cast<int>(layers.size()));
  for (size_t k = 0; k < layers.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(LoadedPath(static_cast<int>(k)), paths[k]);
    EXPECT_EQ(loaded_->GetLayerKind(LayerOf(Loaded(static_cast<int>(k)))), kLayerKindUser);
  }
  EXPECT_EQ(PathOf(*loaded_, loaded_->CurrentLayerId()), PathOf(T(), b));
}

TEST_P(LayerEntitySectionTest, EntitiesWithoutTheirLayerGoToLostLayers) {
  const LayerId a = T().CreateLayer("A", kRootLayer, false);
  const LayerId s = T().CreateSystemLayer("S", kRootLayer, false);
  T().SetCurrentLayer(a);
  Add(static_cast<LayerId>(40));
  Add(a);
  Add(static_cast<LayerId>(40));
  Add(static_cast<LayerId>(41));
  Add(static_cast<LayerId>(41))->Header.Member = 1;
  Add(s);
  zoltest::LogCapture log;
  Save();
  ASSERT_TRUE(Open());

  const LayerId lost0 = LayerOf(Loaded(0));
  const LayerId lost3 = LayerOf(Loaded(3));
  EXPECT_EQ(LoadedPath(1), "A");
  EXPECT_EQ(lost0, LayerOf(Loaded(2))) << "one lost layer per old id";
  EXPECT_NE(lost0, lost3);
  const LayerId gathering = loaded_->GetParentLayer(lost0);
  EXPECT_EQ(loaded_->GetParentLayer(lost3), gathering);
  EXPECT_EQ(loaded_->GetParentLayer(gathering), kRootLayer);
  const std::string name40 = loaded_->GetLayerName(lost0, nullptr, 0);
  EXPECT_EQ(name40.substr(name40.size() - 3), "_40");
  EXPECT_EQ(LoadedPath(4), "A") << "a member goes to the current layer";
  if (Version() <= 5) {
    EXPECT_EQ(loaded_->GetParentLayer(LayerOf(Loaded(5))), gathering) << "system layers have no slot";
  } else {
    EXPECT_EQ(LoadedPath(5), "S");
  }
}

INSTANTIATE_TEST_SUITE_P(FormsAndVersions, LayerEntitySectionTest,
                         ::testing::Combine(::testing::Values(kModelStreamText, kModelStreamBinary),
                                            ::testing::Values(short{5}, short{10})),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) == kModelStreamText ? "Text" : "Binary") +
                                  (std::get<1>(info.param) <= 5 ? "Flat" : "Tree");
                         });

// Loading into the active document: the entities read are those after the
// last one that was there before.
class LayerLoadTest : public LayerEntitiesTest {
 protected:
  void SetUp() override {
    LayerEntitiesTest::SetUp();
    ASSERT_NE(file_, nullptr);
    // A file whose layers are P and Q below it.
    LayerClass source(false, false);
    gLayers = &source;
    const LayerId p = source.CreateLayer("P", kRootLayer, false);
    const LayerId q = source.CreateLayer("Q", p, false);
    source.SetCurrentLayer(p);
    filed_[0] = p;
    filed_[1] = q;
    source.Save(file_, kModelStreamBinary, 10);
    std::rewind(file_);
    gLayers = table_.get();
    MakeDefaults();
  }

  bool Load(EntData* first, const char* importName, bool remap) {
    return T().Load(file_, kModelStreamBinary, first, 10, importName, remap);
  }
  ScratchModelFile scratch_;
  std::FILE* file_ = scratch_.file;
  LayerId filed_[2] = {kNoLayer, kNoLayer};
};

TEST_F(LayerLoadTest, OnlyTheEntitiesReadAreMoved) {
  EntData* before = Add(filed_[1]);
  EntData* read = Add(filed_[1]);
  const LayerId current = T().CurrentLayerId();
  ASSERT_TRUE(Load(before, "Part", true));
  EXPECT_EQ(LayerOf(before), filed_[1]);
  EXPECT_EQ(PathOf(T(), LayerOf(read)), "Part\\P\\Q");
  EXPECT_EQ(T().CurrentLayerId(), current) << "an import keeps the current layer";
}

TEST_F(LayerLoadTest, WithoutRemapEverythingGoesToTheCurrentLayerAndTheImportLayersGo) {
  EntData* before = Add(3);
  EntData* read = Add(filed_[1]);
  const int layers = T().CountLayers(kAllLayerKinds, true, kNoLayer);
  ASSERT_TRUE(Load(before, "Part", false));
  EXPECT_EQ(LayerOf(read), T().CurrentLayerId());
  EXPECT_EQ(T().CountLayers(kAllLayerKinds, true, kNoLayer), layers);
}

TEST_F(LayerLoadTest, NothingReadAfterTheLastEntityLeavesTheEntitiesAlone) {
  EntData* last = Add(7);
  ASSERT_TRUE(Load(last, nullptr, true));
  EXPECT_EQ(LayerOf(last), 7);
}

TEST_F(LayerLoadTest, DimensionsOfAViewTakeTheViewsLayer) {
  T().Reset(false, false);
  EntData* view = Add(filed_[1]);
  view->Header.SetKind(EntKind::kAuxView);
  EntData* dimension = Add(kRootLayer);
  dimension->Header.SetKind(EntKind::kDimension);
  dimension->Header.Owner = 5;
  LINK_AddLink(dimension, view, LINK_AUXVIEW_DIMENSION, 1, 1);
  EntData* loose = Add(kRootLayer);
  loose->Header.SetKind(EntKind::kDimension);
  loose->Header.Owner = 1;
  ASSERT_TRUE(Load(nullptr, nullptr, true));
  EXPECT_EQ(PathOf(T(), LayerOf(view)), "P\\Q");
  EXPECT_EQ(LayerOf(dimension), LayerOf(view));
  EXPECT_EQ(LayerOf(loose), kRootLayer) << "without a view the dimension keeps its layer";
}

TEST(RemapSolidLayerIds, SketchDrivenSolidsAreReportedUntranslated) {
  IdMapper mapper;
  mapper.Add(4, 9);
  EntData line;
  line.Header.SetKind(EntKind::kLine);
  line.Header.SubType = 237;
  EntData solid;
  solid.Header.SetKind(EntKind::kSolid);
  EXPECT_TRUE(RemapSolidLayerIds(&line, mapper));
  EXPECT_TRUE(RemapSolidLayerIds(&solid, mapper));
  solid.Header.SubType = 237;
  zoltest::LogCapture log;
  EXPECT_FALSE(RemapSolidLayerIds(&solid, mapper));
  EXPECT_TRUE(log.Contains("sketch-driven solid"));
}

}  // namespace
