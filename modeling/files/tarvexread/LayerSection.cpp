#include <cctype>
#include <optional>
#include <string>

#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/LayerClass.h"
#include "files/tarvexread/ExchangeFields.h"
#include "files/tarvexread/ImportContext.h"
#include "files/tarvexread/OldFormatSections.h"
#include "files/tarvexread/OldFormatStream.h"
#include "files/tarvexread/OldFormatTables.h"
#include "files/tarvexread/RecordCatalogue.h"

namespace tarvex {
namespace {

constexpr std::int32_t kHiddenBit = 1;
constexpr std::int32_t kCurrentBit = 2;
constexpr std::size_t kMappedIds = 512;
// A layer takes three bytes of the file at least.
constexpr std::int64_t kSmallestLayer = 3;

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

void PublishMap(OldFormatStream& stream) {
  ImportContext& context = CurrentImport();
  context.layerMap = stream.layerMap.empty() ? nullptr : stream.layerMap.data();
  context.layerMapCount = static_cast<std::int32_t>(stream.layerMap.size());
}

void ReadLayers(OldFormatStream& stream) {
  std::int32_t count = 0;
  if (ExchangeFields(stream, "i", &count) < 0 || count < 0 || count > BytesLeft(stream) / kSmallestLayer) return;
  stream.layerMap.assign(static_cast<std::size_t>(count), 0);
  const OldImportSettings& settings = ImportSettings();
  bool madeCurrent = false;
  for (std::int32_t i = 0; i < count; ++i) {
    std::optional<std::string> read;
    std::int32_t flags = 0;
    std::int16_t color = 0;
    if (ExchangeFields(stream, "Sls", &read, &flags, &color) < 0) {
      stream.layerMap.resize(static_cast<std::size_t>(i));
      break;
    }
    std::string name = read.value_or("");
    if (StartsWith(name, ".tem")) {
      stream.layerMap[static_cast<std::size_t>(i)] = i ? stream.layerMap[static_cast<std::size_t>(i - 1)] : 0;
      continue;
    }
    if (StartsWith(name, "construction") || StartsWith(name, "dimension"))
      name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    const bool shown = !(flags & kHiddenBit) || settings.displayAllLayers;
    const auto palette = static_cast<std::uint8_t>(OldColorToPalette(static_cast<std::uint16_t>(color)));
    const bool existed = EntApi::LayerIdByName(name.c_str()) >= 0;
    EntApi::AddLayer(name.c_str(), shown ? 1 : 0, 0, palette);
    // A file opened as a document shows its layers as it was saved, the
    // ones a new document has too.
    if (existed && settings.useFileCurrentLayer && gLayers)
      gLayers->SetLayerShown(static_cast<LayerId>(EntApi::LayerIdByName(name.c_str())), shown);
    if (!madeCurrent && settings.useFileCurrentLayer && (flags & kCurrentBit))
      madeCurrent = EntApi::SetCurrentLayer(name.c_str()) == EntApi::kDone;
    const std::int16_t id = EntApi::LayerIdByName(name.c_str());
    stream.layerMap[static_cast<std::size_t>(i)] = id < 0 ? 0 : id;
  }
  if (settings.useFileCurrentLayer && !madeCurrent && gLayers) {
    for (LayerId id = gLayers->FirstLayer(kUserLayers, true, kNoLayer); id != kNoLayer;
         id = gLayers->NextLayer(id, kUserLayers, true, kNoLayer))
      if (gLayers->IsLayerShown(id)) {
        gLayers->SetCurrentLayer(id);
        break;
      }
  }
  PublishMap(stream);
}

// The layers of the program in walk order.
template <typename Visit>
void WalkLayers(Visit visit) {
  if (!gLayers) return;
  for (LayerId id = gLayers->FirstLayer(kUserLayers, true, kNoLayer); id != kNoLayer;
       id = gLayers->NextLayer(id, kUserLayers, true, kNoLayer))
    visit(id);
}

void WriteLayers(OldFormatStream& stream) {
  ClassVersion(stream, RecordCode::kLayerTable, 1);
  std::int32_t count = 0;
  WalkLayers([&count](LayerId) { ++count; });
  ExchangeFields(stream, "i", &count);
  WalkLayers([&stream](LayerId id) {
    std::int32_t flags = 0;
    if (gLayers->IsInCurrentLayer(id)) flags |= kCurrentBit;
    if (!gLayers->IsLayerShown(id)) flags |= kHiddenBit;
    std::int16_t color = 0;
    int own = 0;
    bool inherited = false;
    int effective = 0;
    if (gLayers->IsLayerColorSet(id) && gLayers->GetLayerColorIndex(id, &effective, &own, &inherited))
      color = static_cast<std::int16_t>(PaletteToOldColor(static_cast<std::uint16_t>(effective)));
    char name[256] = {};
    gLayers->GetLayerName(id, name, sizeof name);
    std::optional<std::string> text = std::string(name);
    ExchangeFields(stream, "Sls", &text, &flags, &color);
  });
}

}  // namespace

void ExchangeLayerSection(OldFormatStream& stream, int code) {
  switch (code) {
    case SectionCode::kRead: ReadLayers(stream); break;
    case SectionCode::kPrepareWrite: {
      stream.layerIndexById.assign(kMappedIds, -1);
      std::int16_t index = 0;
      WalkLayers([&stream, &index](LayerId id) {
        if (id < kMappedIds) stream.layerIndexById[id] = index;
        ++index;
      });
      break;
    }
    case SectionCode::kWrite: WriteLayers(stream); break;
    case SectionCode::kReleaseRead:
    case SectionCode::kReleaseWrite:
      stream.layerMap.clear();
      stream.layerIndexById.clear();
      CurrentImport().layerMap = nullptr;
      CurrentImport().layerMapCount = 0;
      break;
    default: break;
  }
}

}  // namespace tarvex
