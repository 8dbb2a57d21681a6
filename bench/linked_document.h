#pragma once
// A document of 100,000 entities for the benchmarks: lines spread over a few
// layers, copies linked to sources far before them, groups of scattered
// members, and short chains of dependants.
#include <string>
#include <vector>

#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "files/stream/ModelLength.h"

namespace bench {

constexpr int kEntities = 100000;
constexpr int kLayers = 8;
constexpr int kCopies = 2000;
constexpr int kGroups = 100;
constexpr int kGroupMembers = 20;
// Every chain has this many entities, each depending on the one before.
constexpr int kChainLength = 10;

// A group as the file holds it: its class data in a length field. There is
// no group class yet, so the reader keeps the record as it is.
class FileGroup : public EntData {
 public:
  FileGroup() { Header.SetKind(EntKind::kGroup); }
  short SaveData(ModelStream* stream, short mode, short) override {
    ModelWriteLengthEnd(stream, mode, ModelWriteLengthBegin(stream, mode));
    return kEntKeep;
  }
};

struct LinkedDocument {
  explicit LinkedDocument(bool withChains = false) : layers(true, false) {
    gEntList = &list;
    gLayers = &layers;
    std::vector<short> layerIds;
    for (int i = 0; i < kLayers; ++i)
      layerIds.push_back(static_cast<short>(layers.CreateLayer(("Layer " + std::to_string(i)).c_str(), kRootLayer, false)));
    const int lines = kEntities - kGroups;
    entities.reserve(kEntities);
    for (int i = 0; i < lines; ++i) {
      auto* line = new EntData;
      line->Header.SetKind(EntKind::kUnclassed);
      line->Header.LayerId = layerIds[static_cast<std::size_t>(i % kLayers)];
      const Pt3D points[2] = {{i * 0.01, (i % 100) * 0.5, 0.0}, {i * 0.01 + 1, (i % 100) * 0.5 + 1, 2.0}};
      line->AssignPoints(points, 2);
      list.Append(line);
      entities.push_back(line);
    }
    // Copies in the second half of their sources in the first.
    for (int i = 0; i < kCopies; ++i) {
      EntData* source = entities[static_cast<std::size_t>(i * 20)];
      EntData* copy = entities[static_cast<std::size_t>(lines / 2 + i * 20)];
      LINK_AddLink(source, copy, LINK_COPY, 0, LinkFlag::kDependency);
    }
    for (int g = 0; g < kGroups; ++g) {
      auto* group = new FileGroup;
      list.Append(group);
      entities.push_back(group);
      for (int m = 0; m < kGroupMembers; ++m) {
        EntData* member = entities[static_cast<std::size_t>(((g * kGroupMembers + m) * 37 + 11) % lines)];
        member->Header.Member = 1;
        LINK_AddLink(member, group, LINK_GROUP, 0, LinkFlag::kDependency);
      }
    }
    if (!withChains) return;
    for (int i = 0; i + 1 < lines; ++i)
      if ((i + 1) % kChainLength != 0)
        LINK_AddLink(entities[static_cast<std::size_t>(i)], entities[static_cast<std::size_t>(i + 1)], LINK_SPATIAL, 0,
                     LinkFlag::kDependency);
  }
  ~LinkedDocument() {
    list.DeleteAll();
    gEntList = nullptr;
    gLayers = nullptr;
  }
  LinkedDocument(const LinkedDocument&) = delete;
  LinkedDocument& operator=(const LinkedDocument&) = delete;

  EntListClass list;
  LayerClass layers;
  std::vector<EntData*> entities;
};

inline long CountLinkRecords(const EntListClass& list) {
  long n = 0;
  for (EntListElement* e = list.Head(); e; e = e->Next())
    for (const LinkRecord* r = e->GetEnt()->Links; r; r = r->next) ++n;
  return n;
}

}  // namespace bench
