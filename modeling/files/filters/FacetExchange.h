#pragma once
// Facet files (type 7) as meshes: every visible entity with facets written
// as one object in model inches, and each object read back as a mesh (one
// facet: a face entity), each facet's outline drawn as it is read.
#include <cstdint>
#include <vector>

#include "base/FileSpec.h"
#include "files/filters/FilterImport.h"
#include "math/dpt3d.h"

class MeshClass;

// Where the outlines of the facets read are drawn: begin before the first,
// draw with a batch of outlines of four points each (a, b, c, a), end after
// the last. The shell installs them; headless, nothing is drawn.
struct FacetOutlineHooks {
  void (*begin)() = nullptr;
  void (*draw)(const DPt3D* outlines, int count) = nullptr;
  void (*end)() = nullptr;
};
void SetFacetOutlineHooks(const FacetOutlineHooks& hooks);

// A mesh that owns the vertices, with room for as many facets and twice as
// many normals; null when memory runs out.
MeshClass* NewFacetMesh(std::vector<DPt3D> vertices);
// Appends the facet (indices from 0, d -1 for a triangle) with the unit
// normal of (b - a) x (c - a); 0 when memory runs out or an index is not a
// vertex, else 1.
int AddFacetToMesh(MeshClass* mesh, int a, int b, int c, int d);

// Reads the file; 1 when something was placed (or the file holds no
// object), otherwise 0 with the reason shown.
std::int16_t ImportFacet(FileSpec file, ImportTarget target = ImportTarget::NewDocument);
// Writes the file, replacing an old one only when complete; 1 when written,
// 0 (told to the user) when it cannot be made.
std::int16_t ExportFacet(FileSpec file, std::int16_t flag);
