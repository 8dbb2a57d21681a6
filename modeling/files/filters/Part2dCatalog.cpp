#include "files/filters/Part2dCatalog.h"

#include <cstdio>

#include "base/ShellFolders.h"
#include "base/document/FileSaveDispatcher.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "drafting/EntApiSymbols.h"
#include "files/Part2dReader.h"

namespace Part2d {

namespace {

constexpr short kNativeModel = 1;

// The work plane on the world axes for as long as the part is read.
class WorldAxes {
 public:
  WorldAxes() : saved_(PlaneSubType::kAny) {
    if (!gWorkPlane) return;
    saved_.CopyFrame(gWorkPlane);
    const CPClass world(PlaneSubType::kGlobal);
    gWorkPlane->CopyFrame(&world);
    gWorkPlane->UpdateDisplayFrame();
  }
  ~WorldAxes() {
    if (!gWorkPlane) return;
    gWorkPlane->CopyFrame(&saved_);
    gWorkPlane->UpdateDisplayFrame();
  }
  WorldAxes(const WorldAxes&) = delete;
  WorldAxes& operator=(const WorldAxes&) = delete;

 private:
  CPClass saved_;
};

void GroupBehind(EntListElement* last) {
  EntListElement* first = last ? last->Next() : gEntList->Head();
  if (!first) return;
  EntData* group = nullptr;
  if (EntApi::NewGroup(nullptr, &group) != EntApi::kDone || !group) return;
  for (EntListElement* e = first; e; e = e->Next()) {
    EntData* entity = e->GetEnt();
    if (entity && !entity->Header.Member && !entity->Header.Deleted) EntApi::LinkToParent(entity, group);
  }
  gEntList->Append(group);
  group->Regenerate();
}

std::int16_t ReadPart(const std::string& path, bool metric) {
  std::int16_t result = 0;
  if (gEntList) {
    WorldAxes axes;
    EntListElement* last = gEntList->Tail();
    ReadOptions options;
    options.CreateLayers = 1;
    options.KeepEmptyLayers = 0;
    options.DisplayAllLayers = 1;
    options.Reserved = 0;
    options.Units = metric ? 2 : 0;
    result = ReadDxfOdt(FileSpec(path.c_str()), 1, &options);
    if (result) GroupBehind(last);
  }
  std::remove(path.c_str());
  return result;
}

}  // namespace

std::int16_t Insert2dPart(const std::string& path, bool metric) { return ReadPart(path, metric); }
std::int16_t Change2dPart(const std::string& path, bool metric) { return ReadPart(path, metric); }

int DxfCopyTest() {
  std::string folder = GetTempFolder();
  if (!folder.empty() && folder.back() != '/') folder += '/';
  ReadOptions options;
  options.Units = 1;
  const std::int16_t read = ReadDxfOdt(FileSpec(folder.c_str(), "dxf_copy"), 1, &options);
  const short saved = FILE_SaveFile(FileSpec(folder.c_str(), "dxf_copy.pn"), kNativeModel, kSaveDocumentAs);
  return read == 1 && saved == 1 ? 0 : 1;
}

}  // namespace Part2d
