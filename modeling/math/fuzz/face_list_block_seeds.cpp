// Writes the seed corpus of the face-list block fuzz target with the
// block's own writer: lists with triangles, quadrilaterals, absent lists
// and no records, in both stream forms (the first byte names the form).
//   face_list_block_seeds <folder>
#include <cstdio>
#include <string>

#include "files/stream/ModelTextCodec.h"
#include "math/FaceList.h"

namespace {

FaceListClass Sample(int faces) {
  FaceListClass list;
  for (int id = 0; id < faces; ++id) {
    list.AddFace(id * 3, 4, 4, 2);
    for (int i = 0; i < 4; ++i) {
      list.AddVertex(id * 3, static_cast<float>(i), static_cast<float>(id), 0.5f);
      list.AddNormal(id * 3, 0.f, 0.f, 1.f);
    }
    const int tri[4] = {0, 1, 2, -1}, quad[4] = {0, 1, 2, 3}, turned[4] = {3, 2, 1, 0};
    list.AddFacet(id * 3, tri, tri);
    list.AddFacet(id * 3, quad, turned);
  }
  FaceRecord bare;
  bare.hasNormals = bare.hasFacets = false;
  bare.vertices.emplace_back(1.f, 2.f, 3.f);
  if (faces > 1) list.AppendRecord(bare);
  return list;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: face_list_block_seeds <folder>\n", stderr);
    return 2;
  }
  int written = 0;
  for (int faces : {0, 1, 3}) {
    for (short kind : {kModelStreamText, kModelStreamBinary}) {
      const std::string path = std::string(argv[1]) + "/seed" + std::to_string(written) + ".bin";
      std::FILE* file = std::fopen(path.c_str(), "wb");
      if (!file) return 1;
      std::fputc(kind == kModelStreamText ? 1 : 0, file);
      ModelTextResetLevel();
      const bool ok = Sample(faces).Write(file, kind) == 1;
      if (std::fclose(file) != 0 || !ok) return 1;
      ++written;
    }
  }
  std::printf("%d seeds written to %s\n", written, argv[1]);
  return 0;
}
