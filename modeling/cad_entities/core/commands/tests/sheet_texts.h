#pragma once
// The sheet's text hooks over texts that a test keeps by entity: a layout's
// text entities hold no text of their own there.
#include <map>
#include <string>

#include "cad_entities/core/commands/ModelToSheet.h"

namespace zoltest {

inline void KeepSheetTexts(SheetHooks& hooks, std::map<EntData*, std::string>& texts) {
  hooks.getText = [&texts](EntData* e, std::string* out) {
    auto it = texts.find(e);
    if (it == texts.end()) return false;
    *out = it->second;
    return true;
  };
  hooks.setText = [&texts](EntData* e, const std::string& v) { texts[e] = v; };
}

}  // namespace zoltest
