#pragma once
// The drafting-assistant preferences (INI section "Drafting Assistant"):
// the start-up settings of the drafting assistant (hit radius, point
// percentage, the align and creation angle lists, the twelve switches) and
// the policy that says which settings the next start begins with: the last
// active ones (whatever the assistant holds when the group is saved, also
// when the program ends) or these ones (the values of the page).
#include <cstdint>
#include <string>

#include "preferences/DraftAsstAccess.h"
#include "preferences/zolPrefsGroup.h"

class IniFile;

class zolDraftAsstPrefsGroup : public zolPrefsGroup {
 public:
  static constexpr std::uint16_t kGroupId = 12;
  static constexpr const char* kSection = "Drafting Assistant";
  static constexpr int kMaxAngles = DraftAsstAngles::kMaxAngles;
  // The value that ends a stored angle list.
  static constexpr double kListEnd = 999.0;
  static constexpr std::uint8_t kDefaultHitRadius = 12;
  static constexpr std::uint32_t kMinHitRadius = 1, kMaxHitRadius = 255;
  // Angles closer than this count as the same when a list is compared.
  static constexpr double kAngleTolerance = 3.6e-5;
  static constexpr const char* kSwitchKeys[DraftAsstSwitch::kCount] = {
      "Enable",    "EndPoint", "MidPoint", "Intersect", "Tan_Perp", "XYZ_Align",
      "CurveOn",   "EdgeOn",   "FaceOn",   "WorkPlane", "ToGrid",   "PlaneOnly"};

  zolDraftAsstPrefsGroup();
  // Saves a group that was loaded (Close): with the last active settings,
  // the assistant's state at the end becomes the next start's.
  ~zolDraftAsstPrefsGroup() override;
  // The save of the deletion, done once, while the folders the group was
  // loaded from are still in force.
  void Close();

  // Every key from the factory file with the built-in default, then from the
  // preferences file with the factory value as default (the angle lists from
  // the preferences file only); a hit radius outside 1 to 255 and a
  // percentage outside 0 to 100 are brought inside. Then, whatever the
  // policy, the assistant takes the values.
  void Load() override;
  void LoadSettings(const std::string& iniPath, const std::string& factoryPath);
  // With the last active settings the group first takes the assistant's
  // state. The hit radius and the angle lists are written when they changed
  // (always with ForceWrite, which is cleared), the percentage and the
  // fourteen switches always.
  void Save() override;
  void SaveToFile(const std::string& iniPath);

  // Reads "<key>00" ... "<key>09" until the end value or a value that is no
  // finite number; a list whose first value is missing takes the defaults.
  static void ReadAngleList(const IniFile& ini, double* angles, std::int16_t* count, const char* key,
                            const double* defaults, std::int16_t defaultCount);
  // Writes the list when it differs from the stored one (or forced) and
  // empties the positions after it that the file holds; answers whether it
  // wrote.
  static bool WriteAngleList(IniFile& ini, const double* angles, std::int16_t count, const char* key,
                             const double* storedAngles, std::int16_t storedCount, bool force);

  // The two policy flags; both set (as after a first start) or both clear
  // lets the page open on its factory values.
  std::uint8_t LastActiveSettings = 1;
  std::uint8_t TheseSettings = 1;
  DraftAsstSwitches Switches = kDraftAsstDefaultSwitches;
  double PointFraction = 0;
  // The edited angle lists.
  DraftAsstAngles Settings;

  const DraftAsstAngles& StoredSettings() const { return stored_; }
  std::uint8_t StoredHitRadius() const { return storedHitRadius_; }

 private:
  DraftAsstAngles stored_;
  std::uint8_t storedHitRadius_ = kDefaultHitRadius;
  bool loaded_ = false;
};
