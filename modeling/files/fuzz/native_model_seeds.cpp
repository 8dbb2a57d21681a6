// Writes the seed corpus of the native model fuzz target with the program's
// own writer: the sample model, one entity of every kind the program writes
// with layers, a stored view, links (a group's among them) and a page setup,
// in both forms and in the save versions that put bodies into their records
// or into one kernel block; and full (not compact) files with a solid's facets in its record.
//   native_model_seeds <folder>
#include <cstdio>
#include <string>

#include "base/document/FileSaveDispatcher.h"
#include "base/FileSpec.h"
#include "base/FileVersions.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/misc/calculation/CalculationClass.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "files/fuzz/FuzzDocument.h"
#include "files/tests/sample_model.h"
#include "preferences/PrefsMgr.h"

namespace {

constexpr short kBinaryType = 1;
constexpr short kTextType = 2;
constexpr short kWholeModel = -1;

// A construction surface (a cover of its profile) with its builder inputs,
// which the sample model does not hold.
bool AddConstructionSurface() {
  kern::BodyPtr block, sheet;
  if (!kern::Block(2, 2, 2, block).ok() || !kern::PieceBody(kern::Faces(*block).front(), sheet).ok()) return false;
  auto* cover = new ASurfClass;
  cover->IntParams = {3, 7};
  cover->Options = {1, 0, 4, 4};
  cover->XAxis = {0, 0, 1};
  cover->YAxis = {1, 2, 3};
  cover->RealParams = {0.5, 10, 0, 0, 0, 0, 1e-6};
  return sample_model::AddKernel(cover, std::move(sheet), 14);
}

// A group of two lines with its name, texts and transform, and a
// calculation with one text.
void AddGroupAndCalculation() {
  auto* group = new GroupClass;
  group->Header.SubType = GroupClass::kPlain;
  std::snprintf(group->GroupName, sizeof group->GroupName, "%s", "Frame");
  group->Text1 = "first";
  group->Text2 = "second";
  group->Value = 7;
  group->StoredXform.Translate(1, 2, 3);
  for (double x : {0.0, 1.0}) {
    LineClass* line = LineClass::ConstructFromTwoPoints({x, 0, 0}, {x + 1, 1, 0});
    gEntList->Append(line);
    group->AddMember(line);
  }
  group->Regenerate();
  gEntList->Append(group);
  gEntList->Append(new CalculationClass("abc", nullptr, "part"));
}

// A block solid that carries its facets, as a full file saves them.
bool AddFacetedSolid() {
  kern::BodyPtr block;
  if (!kern::Block(3, 2, 1, block).ok()) return false;
  auto* solid = new SolidClass;
  if (!sample_model::AddKernel(solid, std::move(block), 16)) return false;
  return solid->data.faceList.Ensure(solid) && solid->data.faceList.HasFaces();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: native_model_seeds <folder>\n", stderr);
    return 2;
  }
  std::string folder = argv[1];
  if (folder.empty() || folder.back() != '/') folder += '/';
  FuzzDocument::StartProcess();
  FuzzDocument document;
  if (!sample_model::Build() || !AddConstructionSurface()) return 1;
  AddGroupAndCalculation();
  int written = 0;
  for (short version : {kDefaultSaveVersion, std::int16_t{6}, std::int16_t{5}}) {
    FILE_SetSaveVersion(version);
    for (short type : {kBinaryType, kTextType}) {
      const std::string name = "v" + std::to_string(version) + (type == kTextType ? ".txt" : ".bin");
      if (FILE_SaveFile(FileSpec(folder.c_str(), name.c_str()), type, kWholeModel) == 1) ++written;
    }
  }
  FILE_SetSaveVersion(kDefaultSaveVersion);
  PrefsMgr prefs;
  prefs.filePrefs.CompactFile = 0;
  if (!AddFacetedSolid()) return 1;
  for (short type : {kBinaryType, kTextType}) {
    const char* name = type == kTextType ? "full.txt" : "full.bin";
    if (FILE_SaveFile(FileSpec(folder.c_str(), name), type, kWholeModel) == 1) ++written;
  }
  std::printf("%d seed models written to %s\n", written, folder.c_str());
  return written == 8 ? 0 : 1;
}
