#pragma once
// The symbol of a light in the current view, as strokes: its unit s is a
// fortieth of the view's width, so that it keeps its size on the screen at
// any zoom. The display draws the strokes; the box and the pick test take
// their construction points.
#include <vector>

#include "math/pt3d.h"

class LightClass;

struct LightStroke {
  // 0 a plain line, 1 with the arrow pen, 2 with the arrow pen whose start
  // is a plain arrowhead (the point light's axes).
  int pen = 0;
  std::vector<Pt3D> points;
};

struct LightSymbol {
  double unit = 0;
  std::vector<LightStroke> strokes;
  // The construction points the box holds.
  std::vector<Pt3D> extentPoints;
  // The light's point markers follow (distant and spot lights with their
  // points shown), or one marker at the position (point lights).
  bool pointMarkers = false;
  bool positionMarker = false;
};

constexpr double kLightSymbolFraction = 0.025;
constexpr int kLightCirclePoints = 13;

// The view width the symbol is made for: the current view's, 0 without one.
double LightSymbolViewWidth();
// Nothing for ambient lights, code 3, line lights of fewer than two points
// and area lights without faces (their outlines are drawn apart).
LightSymbol BuildLightSymbol(const LightClass& light, double viewWidth);
