#pragma once
// A chain of symbol definitions in the current entity list, each holding a
// line and an instance of the next placed a step higher, as a file makes
// them as deep as it likes; the first placed once into the drawing.
#include <cstdint>
#include <vector>

#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "drafting/SymbolClass.h"

namespace zoltest {

// A line through its points one after another.
inline constexpr std::uint8_t kLineRunSubtype = 1;

struct SymbolChain {
  std::vector<SymbolClass*> definitions;
  std::vector<EntData*> lines;
  // The instance of the first definition in the drawing.
  SymbolClass* top = nullptr;
};

// A line of one run between two points, of the plain entity class.
inline EntData* PlainLine(const Pt3D& a, const Pt3D& b) {
  auto* line = new EntData;
  line->Header.SetKind(EntKind::kLine);
  line->Header.SetSubType(kLineRunSubtype);
  const Pt3D ends[2] = {a, b};
  line->AssignPoints(ends, 2);
  return line;
}

// Definition i holds the line (0, 0)-(length, 0), made by makeLine, and
// places definition i + 1 at (0, step); the first is placed at `at`, on the
// given layer.
inline SymbolChain MakeSymbolChain(int levels, double length, double step, const Pt3D& at, std::int16_t layer = 0,
                                   EntData* (*makeLine)(const Pt3D&, const Pt3D&) = PlainLine) {
  SymbolChain chain;
  for (int i = 0; i < levels; ++i) {
    SymbolClass* d = nullptr;
    SymbolClass::NewDefinition(&d, {0, 0, 0}, nullptr);
    d->Header.LayerId = kSymbolStoreLayer;
    d->Header.Member = 1;
    chain.definitions.push_back(d);
  }
  const Pt3D up{0, step, 0};
  for (int i = 0; i < levels; ++i) {
    EntData* line = makeLine({0, 0, 0}, {length, 0, 0});
    line->Header.LayerId = kSymbolStoreLayer;
    line->Header.Member = 1;
    gEntList->Append(line);
    LINK_AddLink(line, chain.definitions[static_cast<std::size_t>(i)], LINK_SYMBOL, 0, 3);
    chain.lines.push_back(line);
    if (i + 1 == levels) break;
    SymbolClass* inner =
        SymbolClass::NewInstance(chain.definitions[static_cast<std::size_t>(i) + 1], 1, &up, 0, {1, 1, 1}, {});
    inner->Header.LayerId = kSymbolStoreLayer;
    inner->Header.Member = 1;
    gEntList->Append(inner);
    LINK_AddLink(inner, chain.definitions[static_cast<std::size_t>(i)], LINK_SYMBOL, 0, 3);
  }
  chain.top = SymbolClass::NewInstance(chain.definitions.front(), 1, &at, 0, {1, 1, 1}, {});
  chain.top->Header.LayerId = layer;
  gEntList->Append(chain.top);
  chain.top->Regenerate();
  return chain;
}

// The definitions of the current list, and the instance it places in the
// drawing itself (the last one).
struct PlacedSymbols {
  int definitions = 0;
  SymbolClass* top = nullptr;
};

inline PlacedSymbols CountPlacedSymbols() {
  PlacedSymbols found;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (auto* symbol = dynamic_cast<SymbolClass*>(e->GetEnt())) {
      found.definitions += symbol->IsDefinition();
      if (symbol->IsInstance() && !symbol->Header.Member) found.top = symbol;
    }
  return found;
}

}  // namespace zoltest
