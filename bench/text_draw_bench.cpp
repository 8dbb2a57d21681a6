// Redrawing 10,000 texts of 20 characters on a 1280 x 1024 picture: half
// facing the viewer in the device font, half turned TrueType texts drawn
// from their kept outlines (filled). Against the same strings through
// DrawTextAt and the same outline points through DrawUtil::DrawPolyline in
// the same run (goal within 1.5 times), and the first draw, which builds the
// outlines, beside them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "cad_entities/core/draw/TextDraw.h"
#include "cad_entities/core/draw/tests/offscreen_device.h"
#include "cad_entities/misc/FontTable.h"
#include "display/DrawUtil.h"
#include "display/TextOutlines.h"
#include "display/Win2D.h"
#include "display/view/View.h"
#include "drafting/TextClass.h"
#include "plat/test.h"

namespace {

constexpr int kTexts = 10000;
constexpr int kWidth = 1280, kHeight = 1024;
constexpr short kDejaVu = 2;  // the first sorted entry of the table built below
constexpr double kTextHeight = 12;
constexpr int kColumns = 8;
constexpr int kScreenSamples = 5;

// A white 1280 x 1024 picture as the current device with a view of one
// model unit a pixel centred on the origin, the font table and the outline
// source, and the texts: even ones facing the viewer, odd ones turned by 30
// degrees with their outlines asked for.
class TextScene {
 public:
  TextScene() {
    plat::test::EnsureApplication();
    device_ = std::make_unique<OffscreenDevice>(kWidth, kHeight, Pt3D{-kWidth / 2.0, -kHeight / 2.0, 0},
                                                Pt3D{kWidth / 2.0, kHeight / 2.0, 0});
    FontTable::Build({{"DejaVu Sans", true}});
    LoadPatterns();
    saved_ = TextClass::GetHooks();
    TextClass::Hooks hooks;
    hooks.fetchOutlines = FetchTextGlyphs;
    TextClass::SetHooks(hooks);
    const int rows = kTexts / kColumns;
    texts_.reserve(kTexts);
    for (int i = 0; i < kTexts; ++i) {
      const Pt3D at{-620.0 + 160.0 * (i % kColumns), -500.0 + 1000.0 * (i / kColumns) / rows, 0};
      char string[32];
      std::snprintf(string, sizeof string, "Text number %08d", i);
      auto text = std::make_unique<TextClass>(at, string);
      text->SetFontId(kDejaVu);
      text->SetSize(kTextHeight, true);
      if (i % 2) {
        text->SetBoxFlag(0);
        text->SetAngle(30);
      }
      texts_.push_back(std::move(text));
    }
  }
  ~TextScene() {
    texts_.clear();
    TextClass::SetHooks(saved_);
    FontTable::Clear();
  }
  TextScene(const TextScene&) = delete;
  TextScene& operator=(const TextScene&) = delete;

  void Clear() { device_->Clear(); }
  void Flush() { device_->Flush(); }
  void DrawAll() {
    for (const auto& text : texts_) DrawTextGeometry(text.get(), 1);
  }
  const std::vector<std::unique_ptr<TextClass>>& Texts() const { return texts_; }

 private:
  std::unique_ptr<OffscreenDevice> device_;
  TextClass::Hooks saved_;
  std::vector<std::unique_ptr<TextClass>> texts_;
};

void BM_TextRedraw(benchmark::State& state) {
  TextScene scene;
  scene.DrawAll();  // builds the outlines once
  for (auto _ : state) {
    scene.Clear();
    scene.DrawAll();
    scene.Flush();
  }
  state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_TextRedraw)->Unit(benchmark::kMillisecond);

// The same strings in the same font at the same places, and the same
// flattened outline points as polylines (a fresh copy each pass: the
// polyline projects in place).
void BM_TextRedrawBaseline(benchmark::State& state) {
  TextScene scene;
  scene.DrawAll();
  struct Facing {
    Pt3D at;
    short pixels;
    std::string string;
  };
  std::vector<Facing> facing;
  std::vector<std::vector<Pt3D>> contours;
  for (const auto& text : scene.Texts()) {
    if (text->HasOutlines()) {
      for (const TextGlyph& glyph : text->Glyphs)
        for (const GlyphContour& contour : glyph.Contours) contours.push_back(FlattenContour(contour, kScreenSamples, false));
    } else {
      facing.push_back({text->Pts[0], TextSizeToPixels(kTextHeight), text->GetText()});
    }
  }
  std::vector<Pt3D> scratch;
  for (auto _ : state) {
    scene.Clear();
    for (const Facing& f : facing) {
      SelectFont(kDejaVu, f.pixels, 0);
      short x = 0, y = 0;
      ViewClass::ModelToScreen(gCurView, f.at, &x, &y);
      DrawTextAt(x, y, f.string.c_str());
    }
    for (const std::vector<Pt3D>& contour : contours) {
      scratch = contour;
      DrawUtil::DrawPolyline(static_cast<int>(scratch.size()), scratch.data(), nullptr, DrawUtil::kModelPoints);
    }
    scene.Flush();
  }
  state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_TextRedrawBaseline)->Unit(benchmark::kMillisecond);

// The first draw of every text: the turned ones build their outlines.
void BM_TextFirstDraw(benchmark::State& state) {
  TextScene scene;
  for (auto _ : state) {
    state.PauseTiming();
    for (const auto& text : scene.Texts()) text->Glyphs.clear();
    scene.Clear();
    state.ResumeTiming();
    scene.DrawAll();
    scene.Flush();
  }
  state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_TextFirstDraw)->Unit(benchmark::kMillisecond);

}  // namespace
