// A model of every kind of body, drawn shaded by the OpenGL view and then
// rendered through the Render command in every mode and through Render to
// File: each body covers, in each picture, the pixels where the view draws
// it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "RenderWindowOutput.h"
#include "acis/AcisBinding.h"
#include "acis/KernelImport.h"
#include "base/FileSpec.h"
#include "base/document/FileDialog.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "dialogs/zolRenFileDlgC.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "drafting/PictClass.h"
#include "drafting/RenderImage.h"
#include "kernel/Blends.h"
#include "kernel/Discs.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "math/gl/GLContext.h"
#include "math/gl/GLModuleState.h"
#include "plat/window.h"
#include "renderkit/LiKit.h"
#include "preferences/ColorPrefs.h"
#include "rurarivadev/RenderExecution.h"
#include "rurarivadev/RenderSession.h"
#include "rurarivadev/zolRenderWorld.h"
#include "testing/test_env.h"
#include "ui/commands/RenderCommand.h"
#include "ui/commands/RenderFileOutput.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolControl.h"
#include "windows/system/RenderWindowSurface.h"
#include "windows/system/Window.h"
#include "windows/tests/ShellFixture.h"
#include "windows/tests_gl/render_window_fixture.h"

namespace {

// A picture's pixels, row 0 at the top.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> rgb;
  std::uint32_t At(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
};

Picture FromPict(const PictClass& pict) {
  Picture p{pict.Width, pict.Height, {}};
  // The picture keeps its rows from the bottom up.
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const std::uint8_t* q = &pict.Pixels[(static_cast<std::size_t>(p.height - 1 - y) * p.width + x) * 4];
      p.rgb.push_back((std::uint32_t{q[0]} << 16) | (std::uint32_t{q[1]} << 8) | q[2]);
    }
  return p;
}

Picture FromImage(const RenderImage& image) {
  Picture p{image.GetWidth(), image.GetHeight(), {}};
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      std::uint8_t c[3] = {};
      image.GetPixel(x, y, c);
      p.rgb.push_back((std::uint32_t{c[0]} << 16) | (std::uint32_t{c[1]} << 8) | c[2]);
    }
  return p;
}

bool Differs(std::uint32_t a, std::uint32_t b) {
  for (int shift : {0, 8, 16}) {
    const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (d > 6 || d < -6) return true;
  }
  return false;
}

std::string gFilePath;

class RenderEveryKindTest : public RenderWindowTest {
 protected:
  void SetUp() override {
    RenderWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SetRenderFileDialogRunner([](zolRenFileDlgC& dialog) -> std::int16_t {
      uitest::OpenShown(dialog);
      uitest::PressButton(dialog, kIdOk);
      return dialog.GetResult();
    });
    gFilePath = zoltest::MakeTempFolder("every_kind") + "every.bmp";
    ChooseFile(gFilePath);
    MakeModel();
  }
  EntData* Keep(EntData* e, const char* kind) {
    EXPECT_NE(e, nullptr) << kind;
    if (!e) return nullptr;
    if (!e->Header.Shown) e->Header.Shown = 1;
    bodies_.push_back({kind, e});
    return e;
  }
  EntData* Append(EntData* e, const char* kind) {
    gEntList->Append(e);
    return Keep(e, kind);
  }
  EntData* Import(kern::BodyPtr body, const char* kind) {
    EXPECT_EQ(ImportKernelEntity(std::move(body)), 1) << kind;
    return Keep(gEntList->LastEntity(), kind);
  }
  // Two rows of five, four units apart, each body about two units across.
  void MakeModel() {
    const Pt3D corner{-1, -1, 0};
    Append(new BlockClass(&corner, 2, 2, 2), "block");
    Append(new SphereClass({4, 0, 1}, 1.1), "sphere");
    Append(new CylinderClass({8, 0, 0}, 1, 1, 2), "cylinder");
    Append(new ConeClass({12, 0, 0}, 1.1, 2), "cone");
    Append(new TorusClass({16, 0, 0.5}, 1.1, 0.45), "torus");
    Append(new EllipsoidClass({0, 5, 0.8}, 1.3, 0.9, 0.7), "ellipsoid");
    kern::BodyPtr l;
    ASSERT_TRUE(kern::Slab({{3, 4, 0}, {5.2, 4, 0}, {5.2, 4.8, 0}, {3.8, 4.8, 0}, {3.8, 6.2, 0}, {3, 6.2, 0}},
                           {0, 0, 1}, 1.5, 0, l)
                    .ok());
    Import(std::move(l), "extrusion");
    kern::BodyPtr block, rounded;
    ASSERT_TRUE(kern::Block({7, 4, 0}, {9, 6, 2}, block).ok());
    std::vector<kern::FilletEdge> edges;
    for (const kern::Ref& edge : kern::Edges(*block)) edges.push_back({edge, 0.4, 0.4});
    ASSERT_TRUE(kern::Fillet(*block, edges, rounded).ok());
    Import(std::move(rounded), "filleted body");
    // Each side a quad whose last two corners meet at the apex, as meshes
    // read from files often hold faces of no area.
    auto* mesh = new MeshClass;
    const Pt3D apex{12, 5, 1.8}, a{11, 4, 0}, b{13, 4, 0}, c{13, 6, 0}, d{11, 6, 0};
    for (const auto& [p, q] : {std::pair{a, b}, {b, c}, {c, d}, {d, a}}) mesh->AddFacePts(p, q, apex, apex);
    Append(mesh, "mesh");
    kern::BodyPtr disc;
    ASSERT_TRUE(kern::Disc({16, 5, 1}, {0, -1, 1}, 1.2, disc).ok());
    EntData* surface = Import(std::move(disc), "surface");
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->Header.Kind, EntKind::kKernelSurface);
    // A view from above and aside that shows every body whole.
    ASSERT_NE(gWinView, nullptr);
    ASSERT_TRUE(gWinView->LookAt({4, -14, 14}, {8, 2.5, 0.8}, {0, 0, 1}));
    gWinView->DoCommand(25);
  }

  // Only the one body shown; none with null.
  void ShowOnly(const EntData* shown) {
    for (auto& [kind, e] : bodies_) e->Header.Shown = e == shown ? 1 : 0;
  }
  void ShowAll() {
    for (auto& [kind, e] : bodies_) e->Header.Shown = 1;
  }
  Picture Paint() const {
    plat::InvalidateRect(glWnd, nullptr, false);
    plat::UpdateWindow(glWnd);
    const plat::ImageView s = plat::GetSurface(glWnd);
    Picture p{s.width, s.height, {}};
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x) p.rgb.push_back(s.Pixel(x, y) & 0xFFFFFFu);
    return p;
  }
  // The pixels the view draws each body on, each body shown alone.
  std::vector<std::vector<int>> ViewMasks() {
    options_.CurrentMode = 2;  // shaded
    ShowOnly(nullptr);
    const Picture empty = Paint();
    std::vector<std::vector<int>> masks;
    for (auto& [kind, e] : bodies_) {
      ShowOnly(e);
      const Picture drawn = Paint();
      std::vector<int> mask;
      for (int i = 0; i < static_cast<int>(drawn.rgb.size()); ++i)
        if (Differs(drawn.rgb[static_cast<std::size_t>(i)], empty.rgb[static_cast<std::size_t>(i)])) mask.push_back(i);
      masks.push_back(mask);
    }
    ShowAll();
    return masks;
  }
  Picture RenderWindow(std::int16_t mode) {
    ren2_MenuRender(mode, 0, 0);
    const PictClass* last = REN2_pRenderWorld->LastPicture();
    EXPECT_NE(last, nullptr) << "mode " << mode;
    return last ? FromPict(*last) : Picture{};
  }
  Picture RenderFile() {
    std::remove(gFilePath.c_str());
    ren2_MenuRender(0, 1, 0);
    const RenderImage image(gFilePath.c_str());
    EXPECT_TRUE(image.IsValid()) << gFilePath;
    return FromImage(image);
  }

  std::vector<std::pair<const char*, EntData*>> bodies_;
};

TEST_F(RenderEveryKindTest, EveryBodyCoversWhereTheViewDrawsItInEveryPicture) {
  struct Road {
    const char* name;
    std::int16_t mode;  // of the Render command; the file road when -2
    double share;       // of the view's pixels of a body that it must cover
  } const roads[] = {
      {"preview", 1, 0.8},
      {"preview with shadows", 2, 0.8},
      {"ray traced", 3, 0.8},
      {"ray traced with shadows", 4, 0.8},
      {"smoothed", 6, 0.8},
      {"shaded smooth", 11, 0.8},
      {"shaded flat", 12, 0.8},
      {"sketch", 14, 0.05},  // its lines only
      {"photorealistic", -1, 0.8},
      {"render to file", -2, 0.8},
  };
  // Each picture against the same picture of no body: what differs is
  // covered.
  std::vector<std::pair<Picture, Picture>> pictures;
  for (const Road& road : roads) {
    const bool toFile = road.mode == -2;
    ShowOnly(nullptr);
    Picture empty = toFile ? RenderFile() : RenderWindow(road.mode);
    ShowAll();
    Picture full = toFile ? RenderFile() : RenderWindow(road.mode);
    pictures.emplace_back(std::move(full), std::move(empty));
  }
  const std::vector<std::vector<int>> masks = ViewMasks();
  ASSERT_EQ(masks.size(), 10u);
  for (std::size_t k = 0; k < masks.size(); ++k)
    ASSERT_GT(masks[k].size(), 100u) << bodies_[k].first << ": the view draws it";
  const plat::ImageView surface = plat::GetSurface(glWnd);

  for (std::size_t r = 0; r < std::size(roads); ++r) {
    SCOPED_TRACE(roads[r].name);
    const auto& [full, empty] = pictures[r];
    ASSERT_GT(full.width, 0);
    ASSERT_EQ(full.rgb.size(), empty.rgb.size());
    // The file's width may be the window's rounded by its proportions.
    EXPECT_LE(std::abs(full.width - surface.width), 1);
    EXPECT_LE(std::abs(full.height - surface.height), 1);
    for (std::size_t k = 0; k < masks.size(); ++k) {
      std::size_t covered = 0;
      for (int i : masks[k]) {
        const int x = std::min(full.width - 1, i % surface.width), y = std::min(full.height - 1, i / surface.width);
        if (Differs(full.At(x, y), empty.At(x, y))) ++covered;
      }
      EXPECT_GE(static_cast<double>(covered), roads[r].share * static_cast<double>(masks[k].size()))
          << bodies_[k].first << ": " << covered << " of " << masks[k].size() << " pixels";
    }
  }
}

}  // namespace
