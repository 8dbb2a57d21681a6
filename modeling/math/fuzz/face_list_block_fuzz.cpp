// Fuzz target of the face list's block: the first byte picks the stream
// form, the rest is read as a block. Any bytes give a list or a refusal,
// never a crash or a read past the end, and every facet read indexes its
// own record's vertices and normals.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "files/stream/ModelTextCodec.h"
#include "math/FaceList.h"

namespace {

bool Fits(int index, std::size_t count, bool fourth) {
  return (fourth && index == -1) || (index >= 0 && static_cast<std::size_t>(index) < count);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const short kind = (data[0] & 1) ? kModelStreamText : kModelStreamBinary;
  std::FILE* stream = std::tmpfile();
  if (!stream) return 0;
  if (size > 1 && std::fwrite(data + 1, 1, size - 1, stream) != size - 1) {
    std::fclose(stream);
    return 0;
  }
  std::rewind(stream);
  ModelTextResetLevel();
  const long end = static_cast<long>(size - 1);
  FaceListClass list;
  const short result = list.Read(stream, kind, end);
  if (result == 1 && std::ftell(stream) > end) std::abort();
  for (const FaceRecord& face : list.Faces()) {
    for (const FacetRecord& f : face.facets) {
      for (int c = 0; c < 4; ++c)
        if (!Fits(f.vertex[c], face.vertices.size(), c == 3) || !Fits(f.normal[c], face.normals.size(), c == 3))
          std::abort();
      if (f.extra[0] != 0 || f.extra[1] != 0) std::abort();
    }
  }
  int vertices = 0, facets = 0, normals = 0;
  const DPt3D* v = nullptr;
  const DPt3D* n = nullptr;
  const FacetRecord* r = nullptr;
  list.GatherArrays(&vertices, &facets, &normals, &v, &n, &r);
  for (int i = 0; i < facets; ++i)
    if (r[i].vertex[0] >= vertices || r[i].normal[2] >= normals) std::abort();
  std::fclose(stream);
  return 0;
}
