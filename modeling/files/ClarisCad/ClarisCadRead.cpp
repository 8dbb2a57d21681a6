#include "files/ClarisCad/ClarisCadRead.h"

#include <vector>

#include "base/msglog.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntList.h"
#include "files/ClarisCad/ClarisCadReader.h"
#include "files/ClarisCad/ClarisToZolConverter.h"

namespace {

constexpr const char* kSource = "modeling/files/ClarisCad/ClarisCadReader";

}  // namespace

bool ClarisCadRead(const char* path, ClarisCadOutcome* outcome) {
  ClarisCadOutcome local;
  ClarisCadOutcome& result = outcome ? *outcome : local;
  result = ClarisCadOutcome{};
  if (!path) return false;
  ClarisCad::ClarisCadReader reader(path);
  if (!reader.Read()) {
    AssertFailed("Claris CAD file reading failed", kSource, __LINE__);
    result.failure = reader.Failure();
    return false;
  }
  if (!reader.Parse()) {
    AssertFailed("Claris CAD file parsing failed", kSource, __LINE__);
    result.failure = "The drawing's entities cannot be decoded.";
    return false;
  }
  if (!gEntList) {
    result.failure = "There is no document to read into.";
    return false;
  }
  // The last layer of the file is "0", the first "n-1".
  std::vector<int> layers;
  for (int position = static_cast<int>(reader.Layers().size()) - 1; position >= 0; --position)
    layers.push_back(position);
  for (int position : layers)
    if (EntApi::AddLayer(std::to_string(position).c_str(), 1, 0, 255) != EntApi::kDone)
      AssertFailed("Cannot create Claris CAD layer", kSource, __LINE__);

  EntListClass converted;
  result.losses = reader.Losses();
  result.losses.Add("entities", "they could not be converted",
                    ClarisToZolConverter().ConvertList(reader.TopLevel(), converted));
  result.leftOut = result.losses.Total();
  for (EntListElement* e = converted.Head(); e; e = e->Next()) {
    gEntList->Append(e->GetEnt());
    ++result.appended;
  }
  converted.Clear(false);
  return true;
}
