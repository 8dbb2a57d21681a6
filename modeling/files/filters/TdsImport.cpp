/*
 * Reads a 3D Studio file into a face model and turns its faces into mesh entities appended to the
 * current list. The import wraps reading and placing in two steps run by the shared filter import
 * code; both work on one model, which also carries the losses to report. Reading has to succeed
 * first, because placing looks up vertices by the corner indices it left in the model.
 */
#include "files/filters/TdsImport.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "base/LanguageText.h"
#include "base/ProgressReport.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/MeshClass.h"
#include "files/filters/FilterImport.h"
#include "files/filters/zolMeshSceneFilters.h"

namespace {

constexpr double kCreaseDegrees = 20.0;
// The test is strict: a mesh of 499 faces is smoothed, one of 500 is not.
constexpr int kSmoothFaceLimit = 500;

// A face whose material index is negative or beyond the table gets the default colour.
RGBColor ColourOf(const TdsModel& m, int material) {
  if (material < 0 || material >= static_cast<int>(m.materials.size())) return {};
  const TdsMaterial& t = m.materials[static_cast<std::size_t>(material)];
  return RGBColor{static_cast<std::uint8_t>(t.r), static_cast<std::uint8_t>(t.g), static_cast<std::uint8_t>(t.b)};
}

}  // namespace

Tds3dsSettings& Current3dsSettings() {
  static Tds3dsSettings settings;
  return settings;
}

bool Read3dsFile(const std::string& path, TdsModel& model, std::string& reason) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  // The deleter closes the file on every return. unique_ptr does not call it for a null pointer,
  // so a failed size query and a failed open can share one message.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(error ? nullptr : std::fopen(path.c_str(), "rb"), std::fclose);
  if (!in) {
    reason = "Unable to open 3DS file: " + path;
    return false;
  }
  if (size > kTdsMaxFileSize) {
    reason = "The file is larger than the 3DS reader takes.";
    return false;
  }
  std::string bytes;
  try {
    bytes.resize(static_cast<std::size_t>(size));
  } catch (const std::bad_alloc&) {
    reason = "Insufficient memory for loading 3DS file";
    return false;
  }
  // A file that shrinks after its size was taken gives a short read and is refused here.
  if (std::fread(bytes.data(), 1, bytes.size(), in.get()) != bytes.size()) {
    reason = "The file cannot be read.";
    return false;
  }
  switch (ReadTds(bytes, model)) {
    case TdsReadStatus::NotTds: reason = path + " is not a valid 3DS file."; return false;
    case TdsReadStatus::NoEditorData: reason = path + " has no MDATA chunk."; return false;
    case TdsReadStatus::Cut:
      // The meshes completed before the cut are kept.
      if (model.faces.empty()) {
        reason = "It holds " + std::to_string(model.damageAt) +
                 " bytes, fewer than its main chunk gives, and no whole object: it was cut short, and what it lost "
                 "cannot be counted.";
        return false;
      }
      // This number is taken before the faces are merged, so it counts faces as the file holds
      // them.
      model.losses.endsEarly = "at byte " + std::to_string(model.damageAt) + ", before the end its main chunk gives; " +
                               std::to_string(model.faces.size()) + " faces read";
      break;
    // Unlike a cut file, a damaged one is refused even when faces were read before the damage.
    case TdsReadStatus::Damaged:
      reason = "Its chunk at byte " + std::to_string(model.damageAt) +
               " does not fit: what follows can be neither read nor counted.";
      return false;
    case TdsReadStatus::Read: break;
  }
  // Damaged objects alone do not stop the import; it is refused only when they leave no face at
  // all.
  if (model.damagedObjects > 0 && model.faces.empty()) {
    constexpr std::uint32_t kTextDamaged = 6393;
    reason = LanguageText(kTextDamaged);
    return false;
  }
  MergeTdsFaces(model);
  return true;
}

int Place3dsMeshes(const TdsModel& model, const Tds3dsSettings& settings, ImportLosses* losses) {
  int placed = 0;
  MeshClass* mesh = nullptr;
  int meshMaterial = -1;
  // Completes the mesh being built and hands it to the list. It does nothing without one, so it
  // can run before the first face and after the last.
  auto finish = [&] {
    if (!mesh) return;
    mesh->SetColor(ColourOf(model, meshMaterial));
    mesh->Regenerate();
    if (settings.smoothing && mesh->Data.NumFaces < kSmoothFaceLimit) mesh->SmoothNormals(kCreaseDegrees);
    if (gEntList->Append(mesh)) {
      ++placed;
    } else {
      if (losses) losses->Add("faces", "their mesh could not be added", mesh->Data.NumFaces);
      // A mesh the list did not take still belongs to this function and is deleted; one it took
      // must not be.
      delete mesh;
    }
    mesh = nullptr;
  };
  int previous = model.faces.empty() ? -1 : model.faces.front().material;
  for (const TdsFace& f : model.faces) {
    // Two equal indices among the first three corners leave no area. The skipped face does not
    // change previous, so it does not break a run.
    if (f.corner[0] == f.corner[1] || f.corner[1] == f.corner[2] || f.corner[0] == f.corner[2]) continue;
    const Pt3D* v = model.vertices.data();
    const Pt3D& a = v[f.corner[0]];
    const Pt3D& b = v[f.corner[1]];
    const Pt3D& c = v[f.corner[2]];
    // A triangle repeats its first corner as the fourth: corners 4, 5, 6 are passed as 4, 5, 6, 4.
    const Pt3D& d = f.count == 4 ? v[f.corner[3]] : a;
    // Different materials of equal colour stay in one mesh: if materials 2 and 5 are both (200, 0,
    // 0), their neighbouring faces are grouped.
    const bool sameGroup = f.material == previous || ColourOf(model, f.material) == ColourOf(model, previous);
    if (mesh && settings.grouping && sameGroup) {
      mesh->AddFacePts(a, b, c, d);
    } else {
      finish();
      EntData* made = nullptr;
      // When no face is made, mesh stays null after finish, so the next face starts a new mesh
      // even if its material is the same.
      if (EntApi::NewFace(&a, &b, &c, &d, &made) == EntApi::kDone && made) {
        mesh = static_cast<MeshClass*>(made);
        meshMaterial = f.material;
        mesh->SetColor(ColourOf(model, f.material));
      } else if (losses) {
        losses->Add("faces", "no face could be made of their corners");
      }
    }
    previous = f.material;
  }
  finish();
  return placed;
}

std::int16_t Import3ds(FileSpec* file, const zol3DSFilterC* options, ImportTarget target) {
  if (!file) return 0;
  Tds3dsSettings& settings = Current3dsSettings();
  // Smoothing needs grouping: with GroupMesh 0 and SmoothNormals 1 both settings end up off.
  if (options) settings = {options->GroupMesh != 0, options->GroupMesh != 0 && options->SmoothNormals != 0};
  ProgressScope busy(kProgressBusyCursor);
  char path[FileSpec::kTextSize + 1] = {};
  const std::string full = file->GetFullPath(path, sizeof path) ? path : "";
  TdsModel model;
  FilterImportSteps steps;
  // Both steps hold references to this function's locals, so they must not outlive the call.
  steps.read = [&](std::string& reason) {
    busy.Report(nullptr, 0, 0, 0);
    return Read3dsFile(full, model, reason);
  };
  steps.place = [&] { return Place3dsMeshes(model, settings, &model.losses); };
  const std::int16_t result = target == ImportTarget::Dispatched
                                  ? RunImportIntoCurrent(*file, steps)
                                  : RunFilterImport(*file, target == ImportTarget::Insert, steps);
  // Losses are reported only for an import that placed something.
  if (result) ReportPartialImport(*file, model.losses);
  return result;
}

std::int16_t Export3ds() { return 0; }
