/*
 * Builds the set of preference groups, publishes it through global pointers and runs the walks
 * that load and apply it. The constructor remembers the pointers it finds and the destructor puts
 * them back, so managers can nest when destroyed in reverse order. Build fills one list that sets
 * the order of the walks, and a slot array that reaches the same objects directly. Load reads the
 * "Misc" settings first, then either finishes groups already loaded or imports a whole file into
 * them.
 */
#include "preferences/PrefsMgr.h"

#include <algorithm>
#include <cmath>

#include "base/EvalValueText.h"
#include "base/FileTables.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/Log.h"
#include "preferences/PrefsVendor.h"
#include "preferences/ViewPrefs.h"

PrefsMgr* gPrefsMgr = nullptr;

namespace {

constexpr const char* kMiscSection = "Misc";

int (*gDialogRunner)(PrefsMgr*) = nullptr;
void (*gToolInterrupt)() = nullptr;

bool ReadBool(const IniFile& file, const char* key, bool def) { return file.GetBool(kMiscSection, key, def); }

// A start scale that does not evaluate keeps 1.0.
double ReadScale(const IniFile& file) {
  const std::string text = file.GetString(kMiscSection, "ModelStartScale");
  if (text.empty()) return 1.0;
  double value = 0;
  const char* end = nullptr;
  // An expression can evaluate and still give infinity or NaN, which would be useless as a scale,
  // so these give 1.0 as well.
  if (!EvalValueText(text.c_str(), &end, &value, 0) || !std::isfinite(value)) return 1.0;
  return value;
}

}  // namespace

PrefsMgr::PrefsMgr() : PrefsMgr({}) {}

PrefsMgr::PrefsMgr(std::initializer_list<std::uint16_t> leftOut)
    : previous_(gPrefsMgr),
      previousGeneral_(gGeneralPrefs),
      previousGrid_(gGridPrefs),
      previousSelect_(gSelectPrefs),
      previousCopying_(gCopyingPrefs),
      previousDisplay_(gDisplayPrefs),
      previousColor_(gColorPrefs) {
  // The initializers above have captured the old pointers by now, so Build may overwrite them.
  // Build also fills GroupSlots, which the skin line below consults.
  Build(leftOut);
  gPrefsMgr = this;
  previousFoundation_ = PublishFoundationPrefs({&unitPrefs, &localPrefs, &pathesPrefs, &skinPrefs});
  previousSkin_ = PublishSkinGroup(GroupSlots[kSkinSlot] ? &skinPrefs : nullptr);
}

void PrefsMgr::Build(std::initializer_list<std::uint16_t> leftOut) {
  // A listed id yields a null pointer, though the member object itself is still constructed.
  // Leaving out id 24, for example, makes kPathesSlot null.
  const auto made = [&](std::uint16_t id) { return std::find(leftOut.begin(), leftOut.end(), id) == leftOut.end(); };
  const auto own = [&](zolPrefsGroup& group) { return made(group.GroupId()) ? &group : nullptr; };

  struct Entry {
    int slot;
    zolPrefsGroup* group;
  };
  // Creation order is the list order and the order of the dialog's pages.
  const Entry entries[] = {
      {kColorSlot, own(colorPrefs)},
      {kDCMSlot, own(dcmPrefs)},
      {kDisplaySlot, own(displayPrefs)},
      {kDraftAsstSlot, own(draftAsstPrefs)},
      {kCopyingSlot, own(copyingPrefs)},
      {kFileAssocSlot, own(fileAssocPrefs)},
      {kFileSlot, own(filePrefs)},
      {kGeneralSlot, own(generalPrefs)},
      {kGridSlot, own(gridPrefs)},
      {kLocalSlot, own(localPrefs)},
      {kMouseSlot, own(mousePrefs)},
      {kPathesSlot, own(pathesPrefs)},
      {kSelectSlot, own(selectPrefs)},
      {kSkinSlot, own(skinPrefs)},
      {kUnitSlot, own(unitPrefs)},
  };
  // AddGroup refuses null, so a left-out group gets an empty slot but no list entry, and the walks
  // can use each list pointer without testing it.
  for (const Entry& e : entries) {
    GroupSlots[static_cast<std::size_t>(e.slot)] = e.group;
    AddGroup(e.group);
  }
  // For a left-out group the global keeps its former value, so readers go on using whatever was
  // published before.
  if (GroupSlots[kGeneralSlot]) gGeneralPrefs = &generalPrefs;
  if (GroupSlots[kGridSlot]) gGridPrefs = &gridPrefs;
  if (GroupSlots[kSelectSlot]) gSelectPrefs = &selectPrefs;
  if (GroupSlots[kCopyingSlot]) gCopyingPrefs = &copyingPrefs;
  if (GroupSlots[kDisplaySlot]) gDisplayPrefs = &displayPrefs;
  if (GroupSlots[kColorSlot]) gColorPrefs = &colorPrefs;
}

PrefsMgr::~PrefsMgr() {
  // Runs first, while this manager's pointers are still published.
  draftAsstPrefs.Close();
  if (gPrefsMgr == this) {
    gPrefsMgr = previous_;
    PublishFoundationPrefs(previousFoundation_);
    PublishSkinGroup(previousSkin_);
  }
  // Each pointer goes back only if it still refers to this manager's member. One that was replaced
  // since, or was not taken because the group was left out, stays untouched.
  if (gGeneralPrefs == &generalPrefs) gGeneralPrefs = previousGeneral_;
  if (gGridPrefs == &gridPrefs) gGridPrefs = previousGrid_;
  if (gSelectPrefs == &selectPrefs) gSelectPrefs = previousSelect_;
  if (gCopyingPrefs == &copyingPrefs) gCopyingPrefs = previousCopying_;
  if (gDisplayPrefs == &displayPrefs) gDisplayPrefs = previousDisplay_;
  if (gColorPrefs == &colorPrefs) gColorPrefs = previousColor_;
}

PrefsMgr* PrefsMgr::Get() { return gPrefsMgr; }

bool PrefsMgr::AddGroup(zolPrefsGroup* group) {
  if (!group) return false;
  groups_.push_back(group);
  return true;
}

bool PrefsMgr::ForEachGroup(const std::function<bool(zolPrefsGroup*)>& visit) const {
  for (zolPrefsGroup* group : groups_)
    if (!visit(group)) return false;
  return true;
}

void PrefsMgr::Load(std::int16_t folder, std::int16_t fileId) {
  std::string path;
  if (fileId == zolPrefsGroup::kFactoryFile) {
    // The factory file is found by name in the given folder, other files by their id. Without a
    // name the path stays empty.
    const char* name = FILE_GetIniFileName(zolPrefsGroup::kFactoryFile);
    if (name) path = FILE_GetFolderPath(folder, name);
  } else {
    path = FILE_GetFilePath(folder, fileId);
  }
  const IniFile misc(path, false);
  AutoConstraints = ReadBool(misc, "AutoConstraints", false) ? 1 : 0;
  SelectMode = ReadBool(misc, "SelectMode", true) ? 1 : 0;
  // The selection group holds its own copy of this "Misc" setting, so both are set together to
  // agree.
  selectPrefs.SelectByColor = SelectMode;
  SnapToLockedObjects = ReadBool(misc, "SnapToLockedObjects", false) ? 1 : 0;
  ModelStartScale = ReadScale(misc);
  ViewPrefs().ModelStartScale = ModelStartScale;
  if (fileId == zolPrefsGroup::kUserFile) {
    for (zolPrefsGroup* group : groups_) group->LoadLate();
    return;
  }
  for (zolPrefsGroup* group : groups_) {
    // The group's own place is remembered, pointed at the given file for the load, and put back
    // before the save. Saving before the restore would write to the source file instead of the
    // group's own.
    const std::int16_t ownFolder = group->Location, ownFile = group->FileId;
    const std::uint8_t ownForce = group->ForceWrite;
    group->Location = folder;
    group->FileId = fileId;
    group->Load();
    group->Location = ownFolder;
    group->FileId = ownFile;
    // Groups such as the selection one write just what differs from their last load. The values
    // were loaded a moment ago, so without force nothing would reach the group's own file.
    group->ForceWrite = 1;
    group->Save();
    // A group's Save may clear ForceWrite itself, as the selection group does; this brings back
    // the value from before the import.
    group->ForceWrite = ownForce;
  }
}

void PrefsMgr::LoadGroups() {
  for (zolPrefsGroup* group : groups_) group->Load();
}

void PrefsMgr::ApplyAll() {
  for (zolPrefsGroup* group : groups_) group->Apply();
}

int PrefsMgr::RunDialog() {
  if (!gDialogRunner) {
    Log::Warning("The preferences dialog is not available.");
    return 0;
  }
  const int result = gDialogRunner(this);
  // Raised whatever the dialog answered, and skipped when no hook is installed.
  if (gToolInterrupt) gToolInterrupt();
  return result;
}

void SetPrefsDialogRunner(int (*run)(PrefsMgr* manager)) { gDialogRunner = run; }

void SetPrefsToolInterruptHook(void (*raise)()) { gToolInterrupt = raise; }
