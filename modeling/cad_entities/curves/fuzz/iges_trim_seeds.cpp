// Writes the seed corpus of the IGES read-back fuzz target with the
// program's own writer: a plane trimmed by a square of four lines, the same
// with a square hole, and a curved patch trimmed by one loop.
//   iges_trim_seeds <folder>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "acis/AcisKernel.h"
#include "cad_entities/curves/IgesTrimBridge.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/surfaces/NurbSurfData.h"

namespace {

std::vector<std::unique_ptr<EntData>> gCurves;

CurveLoop Square(double low, double high) {
  const Pt3D c[4] = {{low, low, 0}, {high, low, 0}, {high, high, 0}, {low, high, 0}};
  CurveLoop loop;
  for (int i = 0; i < 4; ++i) {
    gCurves.emplace_back(LineClass::ConstructFromTwoPoints(c[i], c[(i + 1) % 4]));
    loop.push_back(gCurves.back().get());
  }
  return loop;
}

NurbSurfData Patch(double bulge) {
  NurbSurfData s;
  s.countU = s.countV = 3;
  s.degreeU = s.degreeV = 2;
  s.knotCountU = s.knotCountV = 6;
  s.knotsU = s.knotsV = {0, 0, 0, 1, 1, 1};
  s.weights.assign(9, 1.0);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) s.controlPoints.push_back({5.0 * i, 5.0 * j, i == 1 && j == 1 ? bulge : 0});
  return s;
}

bool Write(const std::string& path, const NurbSurfData& s, const std::vector<CurveLoop>& uv,
           const std::vector<CurveLoop>& xyz) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const short written = IgesTrimWriteFile(file, uv, xyz, s, true);
  return std::fclose(file) == 0 && written == 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: iges_trim_seeds <folder>\n", stderr);
    return 2;
  }
  std::string folder = argv[1];
  if (folder.empty() || folder.back() != '/') folder += '/';
  if (KernelStart() != 1) return 1;
  int written = 0;
  written += Write(folder + "square.igs", Patch(0), {Square(0.1, 0.9)}, {Square(1, 9)});
  written += Write(folder + "hole.igs", Patch(0), {Square(0.1, 0.9), Square(0.4, 0.6)}, {Square(1, 9), Square(4, 6)});
  written += Write(folder + "bulge.igs", Patch(3), {Square(0, 1)}, {Square(0, 10)});
  std::printf("%d seed files written to %s\n", written, folder.c_str());
  return written == 3 ? 0 : 1;
}
