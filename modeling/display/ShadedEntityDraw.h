#pragma once
// The shaded faces of solids, kernel surfaces and meshes in an OpenGL pass:
// from the triangle arrays each keeps (made from its facets on the first
// draw), or facet by facet when memory is short or the arrays cannot be
// had. Edges and curves over them are the entities' own.
#include <cstdint>

#include "math/RGBColor.h"

class EntData;
class MeshClass;
class ShadedArrays;
class SolidClass;

// Above this much free memory (MiB) an entity without arrays gets them.
constexpr std::uint64_t kShadedArraysMinFreeMiB = 100;

// The arrays the entity keeps (solids, kernel surfaces, meshes), stale ones
// dropped first; null for other kinds.
ShadedArrays* ShadedArraysOf(EntData* entity);
// The filled arrays: their float count (0 without), positions and normals.
void GetShadedArrays(EntData* entity, int* count, float** vertices, float** normals);
// Answers the count of arrays already held (blocks out through the
// pointers); otherwise allocates blocks for the entity's facets and answers
// 0, the pointers null when they could not be had.
int AllocShadedArrays(EntData* entity, float** vertices, float** normals);
int AllocMeshShadedArrays(MeshClass* mesh, float** vertices, float** normals);
// Fills allocated arrays from the facets; the float count.
int FillShadedArrays(EntData* entity);
// A solid or kernel surface without facets makes them.
void EnsureEntityFacets(EntData* entity);

// 3 (normals turned towards the viewer) for kernel surfaces and meshes
// while "FlipNormals" is on, else 2.
short ShadedNormalMode(const EntData* entity);
// The colour the entity's faces are shaded in for the display mode: the
// background in mode 7, none in mode 9, else the layer's own colour or
// the entity's, halved when selected, black and white as greys.
bool ShadedColorOf(short mode, const EntData* entity, RGBColor* color);
void SetShadedColor(short mode, short, const EntData* entity);
// The colour of one face of a solid: the pen's or the face's own, the
// layer's own colour over both, halved when selected (not a layer colour).
bool SolidFaceShadedColor(short mode, const SolidClass& solid, int faceId, RGBColor* color);

// Draws the entity's faces in the display mode; the number of triangles or
// facets drawn, 0 when nothing was. Nothing in mode 16, nor outside a
// shaded pass, nor in the wire-frame modes 1, 7, 8 and 12.
int DrawShadedEntity(EntData* entity, short mode);
int DrawShadedEntityArrays(EntData* entity, short mode);
int DrawShadedEntityDirect(EntData* entity, short mode);
// A solid's arrays face by face in their colours; faces in one colour go
// together. The triangles drawn.
int DrawSolidFacesShaded(SolidClass* solid, short mode, short cull);
