#pragma once
// The drafting-assistant page of the preferences dialog: the hit radius, the
// policy (the last active settings or these settings) and these settings:
// the align and creation angle lists, the point percentage, the assistant's
// switch and its eleven snap switches.
#include <cstdint>

#include "dialogs/zolPrefsCtlPage.h"
#include "preferences/DraftAsstPrefs.h"

class zolDraftAsstPrefsPage : public zolPrefsCtlPage {
 public:
  static constexpr std::int32_t kHitRadiusLabel = 300, kHitRadius = 301, kAlignLabel = 302, kAlignAngles = 303,
                                kCreationLabel = 304, kCreationAngles = 305, kPercentLabel = 306, kPercent = 307,
                                kLastActive = 308, kThese = 309, kEnable = 310;
  // The check box of switch i is kEnable + i.
  static constexpr std::int32_t kFirstSwitch = kEnable;
  // How much of an angle field is shown and read: ten angles with minutes
  // and seconds fit.
  static constexpr int kAngleTextSize = 512;

  zolDraftAsstPrefsPage(zolDraftAsstPrefsGroup* group, zolDialog* dialog);

  void HandleEvent(std::int32_t controlId, zolEvent* event) override;
  // The hit radius goes to the assistant at once; the rest to the group,
  // and with these settings to the assistant too; then the group saves and
  // the assistant collects its snap candidates again.
  void SaveSettings() override;
  void RevertSettings() override;
  void FactorySettings() override;

  std::uint8_t HitRadius() const { return hitRadius_; }
  double PointFraction() const { return fraction_; }
  const DraftAsstAngles& Angles() const { return settings_; }

 private:
  // Writes the page's values into the edits (what was typed there since is
  // replaced), reads the radios and the switch, and enables what the policy
  // lets the user change.
  void SynchControls();
  void SetChecked(std::int32_t id, bool on);
  bool IsChecked(std::int32_t id) const;
  void ReadHitRadius();
  void ReadPercent();
  // False, with a message, when the text is no list of angles; a list of
  // more than ten angles is cut with a message.
  bool ReadAngles(std::int32_t id, double* angles, std::int16_t* count);
  void Tell(const std::string& text) const;

  zolDraftAsstPrefsGroup* group_;
  std::uint8_t hitRadius_ = zolDraftAsstPrefsGroup::kDefaultHitRadius;
  DraftAsstAngles settings_;
  double fraction_ = 0;
  bool lastActiveOn_ = false, theseOn_ = true, enableOn_ = true;
};

void InstallDraftAsstPrefsPage();
