/*
 * Gets the facet arrays without forcing a rebuild and writes them as text: one line of counts, the
 * points, the normals, then two lines for each facet, vertex indices before normal indices. The
 * file handle is owned until the final close.
 */
#include "cad_entities/surfaces/FacetDump.h"

#include <cstdio>
#include <memory>

#include "base/CLocaleNumbers.h"
#include "base/DataFolders.h"
#include "cad_entities/surfaces/FacetAccess.h"

std::string DumpFacetsDebug(EntData* entity) {
  FacetArrays a;
  if (!SurfToolHelper_GetFacetArrays(entity, a, false) || !a.vertices || !a.facets) return {};
  // Never the current folder: without a per-user folder there is no dump.
  if (FILE_GetUserTempFolder().empty()) return {};
  const std::string path = FILE_GetTempFilePath("facet.debug");
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "w"), &std::fclose);
  if (!file) return {};
  std::FILE* f = file.get();
  CPrint(f, "numvertex, numfacets, numnormals %d %d %d\n", a.vertexCount, a.facetCount, a.normalCount);
  for (int i = 0; i < a.vertexCount; ++i) CPrint(f, "%f %f %f \n", a.vertices[i].x, a.vertices[i].y, a.vertices[i].z);
  for (int i = 0; a.normals && i < a.normalCount; ++i)
    CPrint(f, "%f %f %f \n", a.normals[i].x, a.normals[i].y, a.normals[i].z);
  for (int i = 0; i < a.facetCount; ++i) {
    const FacetRecord& r = a.facets[i];
    CPrint(f, "%d %d %d %d \n", r.vertex[0], r.vertex[1], r.vertex[2], r.vertex[3]);
    CPrint(f, "%d %d %d %d \n", r.normal[0], r.normal[1], r.normal[2], r.normal[3]);
  }
  // Buffered text may reach the disk only at the close, so its result decides the answer.
  // Releasing the handle first keeps the owner from closing it twice.
  return std::fclose(file.release()) == 0 ? path : std::string{};
}
