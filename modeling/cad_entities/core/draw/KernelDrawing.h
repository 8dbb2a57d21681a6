#pragma once
// The display of solids and kernel surfaces: shaded from their facets in a
// shaded pass, their edges over them; and the drawing side the kernel
// bridge reaches through its hooks.
#include <functional>
#include <vector>

#include "cad_entities/core/draw/SolidDrawPasses.h"
#include "math/pt3d.h"

class EntData;
class EntityFacets;
class FaceListClass;
class SolidClass;
class FaceFacetStore;
struct HiddenLinePiece;

// The display facets of a solid or kernel surface; null for any other entity.
EntityFacets* KernelEntityFacets(EntData* entity);
// The facet store faceting fills for the entity (its display facets);
// what the display and the renderer built from the facets held so far is
// dropped.
FaceFacetStore* KernelEntityFacetStore(EntData* entity);

// Draws a solid or kernel surface: in a shaded pass its facets (made first
// when it has none) and its edges pulled towards the eye, otherwise its
// edges only; nothing in the hidden-line displays, whose pass draws them.
void DrawKernelEntityGeometry(EntData* entity, short mode);

// Each facet as a closed polygon of its three or four corners.
void DrawFacetOutlines(const FaceListClass& faces);
// A line along the normal at every facet corner, 0.06 of the view's width
// long; a negative sense draws them the other way.
void DrawFacetNormals(const FaceListClass& faces, double sense = 1.0);

// What decides the drawing of a solid's or kernel surface's steps that both
// read alike: the pass and display options and the entity's flags (its
// normals, points, handles and references). The analysis is not asked.
SolidDrawState KernelDrawState(const EntData& entity, short mode);
// How the steps of a plan are drawn for the entity: its facets (made when
// missing; the faces shaded through the shaded display's arrays), the sense
// of the normals, and what it draws for its curves and before its point
// markers.
struct KernelDrawSteps {
  EntData* entity = nullptr;
  short mode = 1;
  EntityFacets* facets = nullptr;
  double normalSense = 1.0;
  std::function<void()> curves;
  std::function<void()> pointMarkers;
};
void RunKernelDrawSteps(const std::vector<SolidDrawStep>& steps, const KernelDrawSteps& how);

// Appends a polyline to the entity's display points as segment pairs.
bool AppendDisplayPolyline(EntData* target, int count, const Pt3D* points);
// Draws one hidden-line piece with its owner's pen, or its own colour.
void DrawHiddenLinePiece(const HiddenLinePiece& piece, short drawMode);

// Installs the hooks above into the kernel bridge.
void InstallKernelDrawing();
