#include <GL/gl.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "display/view/ShadedRenderOptions.h"
#include "gl_fixture.h"
#include "math/gl/GLDraw.h"
#include "math/gl/GLState.h"
#include "math/gl/GLStoredLines.h"

using zoltest::GLPassTest;

namespace {

// One polyline of the scene and the pen it is drawn with.
struct Stroke {
  RGBColor color;
  short width;
  bool stipple;
  bool transparent;
  bool floats;
  std::vector<Pt3D> points;
};

const std::vector<Stroke>& Strokes() {
  static const std::vector<Stroke> strokes = {
      {{255, 0, 0}, 1, false, false, false, {{-30, -20, 0}, {30, 20, 0}}},
      {{255, 0, 0}, 1, false, false, false, {{-30, 20, 0}, {0, -5, 0}, {30, 18, 0}}},
      {{255, 0, 0}, 1, false, false, true, {{-25, -22, 0}, {-25, 22, 0}}},
      {{0, 128, 0}, 1, false, false, false, {{-30, 0.25, 0}, {30, 0.25, 0}}},
      {{0, 128, 0}, 3, false, false, false, {{-20, -10, 0}, {20, -10, 0}, {20, 10, 0}, {-20, 10, 0}, {-20, -10, 0}}},
      {{0, 0, 255}, 3, true, false, false, {{-28, 5, 0}, {28, 7, 0}}},
      {{0, 0, 255}, 1, true, false, false, {{-28, 9, 0}, {28, 9, 0}, {28, -9, 0}}},
      {{0, 0, 255}, 1, true, false, true, {{-10, -23, 0}, {10, 23, 0}}},
      {{200, 100, 0}, 2, false, true, false, {{-31, 15, 0}, {31, -15, 0}}},
      {{200, 100, 0}, 2, false, true, false, {{5, -20, 0}, {5, 20, 0}}},
      {{90, 0, 90}, 1, false, false, false, {{0, 0, 0}}},
      {{90, 0, 90}, 1, false, false, false, {{12, -18, 0}, {12, -18, 0}, {24, -18, 0}}},
      {{90, 0, 90}, 5, false, false, true, {{-15, 18, 0}, {15, 18, 0}}},
      {{90, 0, 90}, 1, false, true, false, {{-15, 21, 0}, {15, 21, 0}}},
      {{90, 0, 90}, 1, false, false, false, {{-15, 22, 0}, {15, 22, 0}}},
      // Runs of single segments between longer strips, touching and
      // crossing, steep and shallow, wide and stippled.
      {{0, 0, 0}, 1, false, false, false, {{-31, -23, 0}, {-19, -11, 0}}},
      {{0, 0, 0}, 1, false, false, false, {{-19, -11, 0}, {-7, -23, 0}}},
      {{0, 0, 0}, 1, false, false, false, {{-26, -23, 0}, {-24.5, 23, 0}}},
      {{0, 0, 0}, 1, false, false, false, {{-31, 1.5, 0}, {31, 3.5, 0}}},
      {{0, 0, 0}, 1, false, false, false, {{-7, -7, 0}, {-7, -7, 0}}},
      {{0, 0, 0}, 1, false, false, false, {{3, -23, 0}, {9, -3, 0}, {21, -23, 0}}},
      {{0, 0, 0}, 1, false, false, false, {{21, -23, 0}, {29, -15, 0}}},
      {{0, 0, 0}, 1, false, false, false, {{29, -15, 0}, {29.5, -3, 0}}},
      {{0, 0, 0}, 2, false, false, false, {{16, 2, 0}, {30, 14, 0}}},
      {{0, 0, 0}, 2, false, false, false, {{16, 14, 0}, {30, 2, 0}}},
      {{0, 0, 0}, 1, true, false, false, {{-30, -14, 0}, {30, -13, 0}}},
      {{0, 0, 0}, 1, true, false, false, {{-30, -16, 0}, {30, -15, 0}}},
      {{0, 0, 0}, 1, false, false, true, {{-30, 12, 0}, {-2, 16, 0}}},
      {{0, 0, 0}, 1, false, false, true, {{-2, 16, 0}, {26, 12, 0}}},
  };
  return strokes;
}

// How the strokes' points reach OpenGL.
enum class Feed { kAtOnce, kBatched, kStored };

void DrawStroke(const Stroke& s, GLLinesId stored) {
  GL_SetColor(s.color);
  GL_SetLineWidth(s.width);
  GL_SetLineStipple(s.stipple ? 1 : 0);
  if (s.transparent)
    GL_UseObjectTransparency();
  else
    GL_UseClipPlaneTransparency();
  const int n = static_cast<int>(s.points.size());
  if (stored) {
    GL_DrawStoredLines(stored);
  } else if (s.floats) {
    std::vector<DPt3D> f;
    for (const Pt3D& p : s.points) f.emplace_back(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
    GL_DrawPolylineF(f.data(), n);
  } else {
    GL_DrawPolyline(s.points.data(), n);
  }
}

class GLLineBatchTest : public GLPassTest {
 protected:
  // The scene's picture as 0xRRGGBB, row by row, drawn with the lines
  // batched or each at once, and the colour OpenGL is left with.
  std::vector<std::uint32_t> Picture(Feed feed, bool antiAlias, std::array<float, 4>* color) {
    ShadedRenderOptions options;
    options.AntiAlias = antiAlias;
    gRenderOptions = &options;
    const bool was = GL_SetLineBatching(feed != Feed::kAtOnce);
    const std::vector<Stroke>& strokes = Strokes();
    std::vector<GLLinesId> stored(strokes.size(), 0);
    if (feed == Feed::kStored) StoreStrokes(&stored);
    GL_SetFaceTransparencyPercent(50);
    GL_SetTransparencyPercent(0);
    EXPECT_EQ(GL_Control(1, &view, 1), 1);
    globals->DrawingInGL = 1;
    for (std::size_t i = 0; i < strokes.size(); ++i) {
      DrawStroke(strokes[i], stored[i]);
      // Other drawing between the lines must land after the ones before it.
      if (i == 4) {
        GL_SetColor({0, 200, 200});
        const Pt3D normal{0, 0, 1};
        GL_DrawQuad({-6, -6, 0}, {6, -6, 0}, {6, 6, 0}, {-6, 6, 0}, &normal);
      }
      if (i == 8) GL_DrawPointMarker(4, {-18, -16, 0});
    }
    GL_FlushLines();
    glGetFloatv(GL_CURRENT_COLOR, color->data());
    GL_SetLineStipple(0);
    GL_SetLineWidth(1);
    GL_Control(2, &view, 1);
    globals->DrawingInGL = 0;
    GL_SetLineBatching(was);
    gRenderOptions = nullptr;
    for (GLLinesId id : stored) GL_ReleaseLines(id);
    return Pixels();
  }

  // Each stroke as a stored piece. The pieces are first stored with other
  // points, some of other lengths, so that they are replaced in place and
  // moved, and lie apart from their neighbours in the scene.
  static void StoreStrokes(std::vector<GLLinesId>* ids) {
    const std::vector<Stroke>& strokes = Strokes();
    std::vector<GLLinesId> spacers;
    for (std::size_t i = 0; i < strokes.size(); ++i) {
      const std::vector<DPt3D> wrong(strokes[i].points.size() + i % 2, DPt3D{-31, -23, 0});
      const int count = static_cast<int>(wrong.size());
      (*ids)[i] = GL_StoreLines(0, wrong.data(), &count, 1);
      if (i % 3 == 0) spacers.push_back(GL_StoreLines(0, wrong.data(), &count, 1));
    }
    for (GLLinesId id : spacers) GL_ReleaseLines(id);
    for (std::size_t i = 0; i < strokes.size(); ++i) {
      std::vector<DPt3D> f;
      for (const Pt3D& p : strokes[i].points)
        f.emplace_back(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
      const int count = static_cast<int>(f.size());
      EXPECT_EQ(GL_StoreLines((*ids)[i], f.data(), &count, 1), (*ids)[i]) << "stroke " << i << " keeps its id";
    }
  }

  // Lines of several widths and colours, some apart (their order may change)
  // and some crossing (it may not), around a long stored zigzag, drawn
  // batched or each at once.
  std::vector<std::uint32_t> WidthsPicture(bool batched, bool antiAlias) {
    ShadedRenderOptions options;
    options.AntiAlias = antiAlias;
    gRenderOptions = &options;
    const bool was = GL_SetLineBatching(batched);
    std::vector<DPt3D> zigzag;
    for (int i = 0; i < 300; ++i) zigzag.emplace_back(-31.0f + 0.2f * static_cast<float>(i), i % 2 ? 9.0f : 13.0f, 0.0f);
    const int zigzagCount = static_cast<int>(zigzag.size());
    const GLLinesId stored = GL_StoreLines(0, zigzag.data(), &zigzagCount, 1);
    struct Line {
      RGBColor color;
      short width;
      Pt3D a, b;
    };
    const Line before[] = {
        {{255, 0, 0}, 1, {-30, -22, 0}, {-20, -12, 0}},  // far from the next: may wait with later lines of its width
        {{0, 0, 255}, 2, {10, 10, 0}, {28, 20, 0}},
        {{0, 160, 0}, 1, {-30, -4, 0}, {-20, -10, 0}},
        {{0, 0, 0}, 3, {-30, 0, 0}, {30, 2, 0}},
        {{255, 128, 0}, 1, {0, -20, 0}, {2, 20, 0}},  // crosses the wide black line after it
        {{128, 0, 128}, 2, {-10, -18, 0}, {12, 18, 0}},
        {{255, 0, 0}, 1, {14, -20, 0}, {24, -10, 0}},
        {{0, 0, 255}, 1, {14, -20, 0}, {24, -10, 0}},  // the same pixels in another colour: drawn last
    };
    const Line after[] = {
        {{255, 0, 255}, 1, {-26, 6, 0}, {-22, 16, 0}},  // over the zigzag, apart from the first lines
        {{0, 128, 128}, 3, {20, 4, 0}, {20, 16, 0}},
        {{200, 200, 0}, 1, {18, 8, 0}, {30, 12, 0}},
    };
    const auto draw = [](const Line& line) {
      GL_SetColor(line.color);
      GL_SetLineWidth(line.width);
      const Pt3D points[2] = {line.a, line.b};
      GL_DrawPolyline(points, 2);
    };
    EXPECT_EQ(GL_Control(1, &view, 1), 1);
    globals->DrawingInGL = 1;
    for (const Line& line : before) draw(line);
    GL_SetColor({0, 120, 200});
    GL_SetLineWidth(2);
    GL_DrawStoredLines(stored);
    for (const Line& line : after) draw(line);
    GL_FlushLines();
    GL_SetLineWidth(1);
    GL_Control(2, &view, 1);
    globals->DrawingInGL = 0;
    GL_SetLineBatching(was);
    GL_ReleaseLines(stored);
    gRenderOptions = nullptr;
    return Pixels();
  }
};

// The camera the scene is seen through.
struct SceneView {
  const char* what;
  Pt3D eye, up;
  std::uint8_t perspective;
};

const SceneView kSceneViews[] = {
    {"from the top", {0, 0, 10}, {0, 1, 0}, 0},
    {"turned", {6, -4, 9}, {0, 0, 1}, 0},
    {"in perspective", {6, -4, 9}, {0, 0, 1}, 1},
};

// The batched lines go out as one draw per run; the lines drawn at once
// each on their own; stored lines from the stored vertices.
TEST_F(GLLineBatchTest, BatchedAndStoredLinesGiveTheSamePictureAsLinesDrawnAtOnce) {
  for (const SceneView& scene : kSceneViews) {
    view.eye = scene.eye;
    view.up = scene.up;
    view.perspective = scene.perspective;
    for (bool antiAlias : {false, true})
      for (Feed feed : {Feed::kBatched, Feed::kStored}) {
        SCOPED_TRACE(std::string(scene.what) + (antiAlias ? ", smoothed" : "") +
                     (feed == Feed::kStored ? ", stored" : ""));
        std::array<float, 4> singleColor{}, batchedColor{};
        const std::vector<std::uint32_t> single = Picture(Feed::kAtOnce, antiAlias, &singleColor);
        const std::vector<std::uint32_t> batched = Picture(feed, antiAlias, &batchedColor);
        EXPECT_EQ(batchedColor, singleColor) << "colour left behind";
        GLint shading = 0;
        glGetIntegerv(GL_SHADE_MODEL, &shading);
        EXPECT_EQ(shading, GL_SMOOTH) << "shading left behind";
        ExpectSamePicture(batched, single);
      }
  }
}

TEST_F(GLLineBatchTest, LinesOfManyWidthsChangeTheirOrderOnlyWhereTheyShareNoPixel) {
  for (const SceneView& scene : kSceneViews) {
    view.eye = scene.eye;
    view.up = scene.up;
    view.perspective = scene.perspective;
    for (bool antiAlias : {false, true}) {
      SCOPED_TRACE(std::string(scene.what) + (antiAlias ? ", smoothed" : ""));
      const std::vector<std::uint32_t> single = WidthsPicture(false, antiAlias);
      ExpectSamePicture(WidthsPicture(true, antiAlias), single);
    }
  }
}

}  // namespace
