#pragma once
// The preferences manager: every preference group of the program in a fixed
// slot (the slot numbers are how the rest of the program reaches a group)
// and in the list that loading, applying, the dialog's pages and deletion
// walk, the four settings of section "Misc", and the record of the current
// document. While no manager exists, readers get the groups' defaults.
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "base/FileSpec.h"
#include "base/FoundationPrefs.h"
#include "preferences/ColorPrefs.h"
#include "preferences/CopyingPrefs.h"
#include "preferences/DCMPrefs.h"
#include "preferences/DisplayPrefs.h"
#include "preferences/DraftAsstPrefs.h"
#include "preferences/DrawingPrefs.h"
#include "preferences/FileAssocPrefs.h"
#include "preferences/FilePrefs.h"
#include "preferences/LocalPrefs.h"
#include "preferences/MousePrefs.h"
#include "preferences/PathesPrefs.h"
#include "preferences/SkinPrefs.h"
#include "preferences/UnitPrefs.h"
#include "preferences/zolPrefsGroup.h"

class PrefsMgr {
 public:
  static constexpr int kSlotCount = 18;
  enum Slot : int {
    kColorSlot = 0,
    kDisplaySlot = 1,
    kFileSlot = 2,
    kGeneralSlot = 3,
    kGridSlot = 4,
    kCopyingSlot = 5,
    kSelectSlot = 6,
    kUnitSlot = 7,
    kDraftAsstSlot = 8,
    kLocalSlot = 9,
    kDCMSlot = 10,
    kFileAssocSlot = 12,
    kSkinSlot = 13,
    kPathesSlot = 14,
    kMouseSlot = 16,
  };

  // The new manager becomes the process-wide one until it is destroyed. The
  // groups hold their built-in values until they are loaded (PREFS_Startup
  // loads them). Groups whose ids are listed are left out, as a group that
  // could not be made: their slots stay null and no walk meets them.
  PrefsMgr();
  explicit PrefsMgr(std::initializer_list<std::uint16_t> leftOut);
  ~PrefsMgr();
  PrefsMgr(const PrefsMgr&) = delete;
  PrefsMgr& operator=(const PrefsMgr&) = delete;

  // Null while no manager exists; the same as gPrefsMgr.
  static PrefsMgr* Get();

  zolPrefsGroup* GroupSlot(int slot) const { return slot >= 0 && slot < kSlotCount ? GroupSlots[slot] : nullptr; }
  const std::vector<zolPrefsGroup*>& Groups() const { return groups_; }
  bool AddGroup(zolPrefsGroup* group);
  // Visits the groups in list order until a visit answers false; the answer
  // is whether every visit answered true.
  bool ForEachGroup(const std::function<bool(zolPrefsGroup*)>& visit) const;
  // Reads "Misc" from the preference file of the folder and FileID (2: the
  // factory file). FileID 0 then runs every group's late load; any other
  // loads every group from that file and saves it, forced, into its own.
  void Load(std::int16_t folder, std::int16_t fileId);
  // Each group's own load, in list order (what a group's construction does).
  void LoadGroups();
  void ApplyAll();
  // The preferences dialog; raises the tool interrupt afterwards. 0 while
  // no dialog is installed.
  int RunDialog();

  std::array<zolPrefsGroup*, kSlotCount> GroupSlots{};
  std::int16_t SnapToLockedObjects = 0, AutoConstraints = 0, SelectMode = 0;
  double ModelStartScale = 0;
  FileSpec CurrentFile;

  zolColorPrefsGroup colorPrefs;
  zolDisplayPrefsGroup displayPrefs;
  zolCopyingPrefsGroup copyingPrefs;
  zolDCMPrefsGroup dcmPrefs;
  // Saved when the manager goes (its policy of the last active settings).
  zolDraftAsstPrefsGroup draftAsstPrefs;
  zolFilePrefsGroup filePrefs;
  zolFileAssocPrefsGroup fileAssocPrefs;
  zolUnitPrefsGroupC unitPrefs;
  zolMousePrefsGroup mousePrefs;
  zolLocalPrefsGroup localPrefs;
  zolPathesPrefsGroup pathesPrefs;
  zolSkinPrefsGroup skinPrefs;
  // Published through gGeneralPrefs, gGridPrefs and gSelectPrefs while the
  // manager exists.
  zolGeneralPrefsGroup generalPrefs;
  zolGridPrefsGroup gridPrefs;
  zolSelectPrefsGroup selectPrefs;
  // The user's name and company as registered; empty while none was entered.
  std::string userName, company;

 private:
  void Build(std::initializer_list<std::uint16_t> leftOut);
  std::vector<zolPrefsGroup*> groups_;
  PrefsMgr* previous_;
  zolGeneralPrefsGroup* previousGeneral_;
  zolGridPrefsGroup* previousGrid_;
  zolSelectPrefsGroup* previousSelect_;
  zolCopyingPrefsGroup* previousCopying_;
  zolDisplayPrefsGroup* previousDisplay_;
  zolColorPrefsGroup* previousColor_;
  FoundationPrefs previousFoundation_;
  zolSkinPrefsGroup* previousSkin_ = nullptr;
};

extern PrefsMgr* gPrefsMgr;

// The dialog library installs the preferences dialog: it runs it on the
// manager and answers its result.
void SetPrefsDialogRunner(int (*run)(PrefsMgr* manager));
// The shell's tool interrupt, raised after the dialog.
void SetPrefsToolInterruptHook(void (*raise)());

// Creates the manager, loads every group and "Misc" from the user file and
// reads the last tool options (or resets them) as "Save Last Tool's Option"
// says; the current document becomes text 605.
void PREFS_Startup();
// Writes the last tool options when "Save Last Tool's Option" is on, then
// deletes the manager: nothing else is saved.
void PREFS_Shutdown();
// Every group's apply step (before the document windows close at quit).
void PREFS_ApplyAll();

// The preferences file ("glPrefs.ini" in the per-user settings folder).
std::string PreferencesFilePath();
// PREFS_Startup; true when the manager exists.
bool LoadPreferences();
// PREFS_Shutdown.
void SavePreferences();
// PREFS_ApplyAll.
void ApplyAllPreferenceGroups();
