#pragma once
// Rendered movies: the Animation menu's four movie tools (a camera flying
// along a path looking ahead, along a path looking at a point, along one
// path looking at a point moving along another, and a fixed camera while the
// sun moves), the movie output settings they ask for, and the renderer that
// builds the scene once and appends one rendered frame per camera position.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "math/pt3d.h"
#include "renderkit/LiKit.h"

class EntData;
class zolRenderWorld;

// Animation menu items of the movie tools and the output settings kind each asks for.
constexpr short kMovieAlongPathItem = 1, kMovieLookAtPointItem = 2, kMovieTwoPathsItem = 3,
                kMovieFixedCameraItem = 14;
// Its VR items, rendered to a file by the render command.
constexpr short kObjectVrItem = 4, kPanoramicVrItem = 5;
constexpr std::int16_t kMovieOutputAlongPath = 39, kMovieOutputLookAtPoint = 40, kMovieOutputTwoPaths = 41,
                       kMovieOutputFixedCamera = 65;
constexpr std::int32_t kMovieFrameWidth = 320;
constexpr int kEscapeKey = 27;

// What the movie output settings show and give back.
struct MovieOutputSettings {
  std::int16_t kind = kMovieOutputAlongPath;
  std::int32_t width = kMovieFrameWidth, height = 240;
  double aspect = 4.0 / 3.0;  // the window's visible width over its height
  std::string outputText1, outputText2;
  Pt3D eye, target;           // the fixed camera's, in and out
  double viewAngle = 65.0;    // degrees
  std::int32_t renderMode = 1;
  std::int32_t frames = 30;
};
// The settings dialog: false when cancelled. Without one set the tools run
// the Render to File dialog forced to their kind.
using MovieOutputDialog = std::function<bool(MovieOutputSettings& settings)>;
void SetMovieOutputDialog(MovieOutputDialog dialog);
// The frame size proposed for a window aspect: 320 wide, the height by the
// aspect (at least 1).
void RND2_ProposeMovieFrame(double aspect, MovieOutputSettings* settings);

// One frame of the world into the kit image (allocated at the world's output
// size); 1 when it was rendered. Without a renderer the world renders it
// through the kit's image driver.
using MovieFrameRenderer = std::function<std::int16_t(zolRenderWorld& world, LiImage image, std::int16_t rebuildLights)>;
void SetMovieFrameRenderer(MovieFrameRenderer renderer);
std::int16_t RND2_RenderWorldFrame(zolRenderWorld& world, LiImage image, std::int16_t rebuildLights);
// Whether the Esc key waits; without a check installed nothing waits.
void SetMovieEscapeCheck(std::function<bool()> check);

// Runs the movie tool of an Animation menu item (1, 2, 3 or 14) when movies
// can be written, else says why not; raises the tool interrupt in every case.
std::int16_t RND2_MovieCommand(short item);
std::int16_t RND2_MovieAlongPath();
std::int16_t RND2_MovieLookAtPoint();
std::int16_t RND2_MovieTwoPaths();
std::int16_t RND2_MovieFixedCamera();
// What a movie tool picked: the path (the eye path of two), the reference
// path, the target point and the fixed camera's eye.
struct MoviePicks {
  std::vector<EntData*> path, referencePath;
  Pt3D target, eye;
};
// The rest of a tool of an output kind (39, 40, 41 or 65) after its picks:
// asks for the settings and renders the movie. 1 when a movie was finished.
std::int16_t RND2_MovieOfPicks(std::int16_t kind, const MoviePicks& picks);

// Renders the movie of the main world along the lists: one frame per eye
// point (reference points and, when given, up vectors at least as many;
// without up vectors (0, 0, 1)). Esc or the progress dialog's cancel ends it
// with the frames made so far. 1 when a movie was finished.
std::int16_t RND2_RenderMovie(const std::vector<Pt3D>* eye, const std::vector<Pt3D>* reference,
                              const std::vector<Pt3D>* up);
