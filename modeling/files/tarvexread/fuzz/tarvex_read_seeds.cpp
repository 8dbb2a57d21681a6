// Writes the seed corpus of the older-product reader's fuzz target with the
// program's own writer: files with layers, records nested in groups, a
// record longer than one block piece and a symbol section; and 3D files of
// the import road with a record of every converted kind (arcs of every
// class version), a millimetre flavour and sheets of views; and one with
// surfaces, groups, a volume, linear, radial and angular dimensions, a
// light, an instance, a wall, a hatch and a fill.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cad_entities/core/LayerClass.h"
#include "files/tarvexread/BlockFraming.h"
#include "files/tarvexread/ExchangeFields.h"
#include "files/tarvexread/OldFormatFile.h"
#include "files/tarvexread/fuzz/FuzzRecords.h"
#include "files/tarvexread/fuzz/tarvex_road_seeds.h"

namespace {

using namespace tarvex;

bool Write(const std::string& path, int nesting, bool longRecord) {
  std::unique_ptr<OldFormatStream> out;
  if (!OpenOldFormatStream(out, path, kOpenWrite)) return false;
  ClassVersion(*out, 25, 3);
  ClassVersion(*out, 60, 12);
  std::int32_t count = 3;
  ExchangeFields(*out, "i", &count);
  fuzzrecords::WriteLine(*out, 12);
  for (int level = 0; level < nesting; ++level) fuzzrecords::BeginClump(*out, level + 1 < nesting ? 2 : 1);
  for (int level = 0; level < nesting; ++level) {
    fuzzrecords::WriteLine(*out, static_cast<std::uint8_t>(level));
    fuzzrecords::EndClump(*out);
  }
  if (nesting == 0) fuzzrecords::WriteLine(*out, 1);
  BeginBlock(*out, static_cast<std::uint32_t>(FindClass(*out, fuzzrecords::kStyle, true)));
  std::optional<std::string> name = std::string("Standard \xC3\xBF");
  double size = 0.125;
  ExchangeFields(*out, "Sd", &name, &size);
  if (longRecord) {
    const std::vector<unsigned char> filler(40000, 0x21);
    AppendBytes(*out, filler.data(), filler.size());
  }
  EndBlock(*out, true);
  return CloseOldFormatStream(std::move(out)) == 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tarvex_read_seeds <folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  LayerClass layers(false, false);
  layers.CreateLayer("Walls", kNoLayer, false);
  layers.CreateLayer("Doors", kNoLayer, false);
  gLayers = &layers;
  fuzzrecords::RegisterReaders();
  bool ok = Write(folder + "/flat.qm6", 0, false);
  fuzzrecords::RegisterReaders();
  ok = Write(folder + "/nested.qm6", 3, false) && ok;
  fuzzrecords::RegisterReaders();
  ok = Write(folder + "/long.qm6", 1, true) && ok;
  ok = !WriteTarvexRoadSeeds(folder + "/").empty() && ok;
  gLayers = nullptr;
  return ok ? 0 : 1;
}
