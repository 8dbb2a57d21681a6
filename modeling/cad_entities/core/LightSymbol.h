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
// Without strokes only the construction points are gathered (the box).
LightSymbol BuildLightSymbol(const LightClass& light, double viewWidth, bool withStrokes = true);
// An area light's facets one at a time: the corners and, per corner, the
// normal arrow's tip (none for a normal outside the face).
// Facets that name a vertex outside their face are passed over.
template <class Visit>
void ForEachAreaFacet(const LightClass& light, Visit visit);

#include "cad_entities/core/LightClass.h"

Pt3D LightNormalArrowTip(const Pt3D& corner, const Pt3D& normal);

template <class Visit>
void ForEachAreaFacet(const LightClass& light, Visit visit) {
  if (!light.Faces) return;
  for (const FaceRecord& face : light.Faces->Faces()) {
    const int nv = static_cast<int>(face.vertices.size()), nn = static_cast<int>(face.normals.size());
    for (const FacetRecord& facet : face.facets) {
      const int corners = facet.vertex[3] < 0 ? 3 : 4;
      bool inside = true;
      for (int c = 0; c < corners; ++c) inside = inside && facet.vertex[c] >= 0 && facet.vertex[c] < nv;
      if (!inside) continue;
      Pt3D corner[4], tip[4];
      bool hasTip[4] = {};
      for (int c = 0; c < corners; ++c) {
        corner[c] = Pt3D(&face.vertices[static_cast<std::size_t>(facet.vertex[c])]);
        const int ni = facet.normal[c];
        hasTip[c] = ni >= 0 && ni < nn;
        if (hasTip[c]) tip[c] = LightNormalArrowTip(corner[c], Pt3D(&face.normals[static_cast<std::size_t>(ni)]));
      }
      visit(corners, corner, tip, hasTip);
    }
  }
}
