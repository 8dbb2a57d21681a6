#pragma once
// The "Skinned Solid" tool of "SolProf:": a solid skinned through profiles
// picked in order (closed curves, polygons, groups; open curves chained into
// group sections), in its second mode also along picked guide curves.
#include <cstdint>
#include <vector>

class EntData;
class GroupClass;
class SolidClass;

// The skin options, kept while the program runs and edited in the skin
// options dialog (Ctrl in the tool).
struct SkinToolOptions {
  std::int16_t arcLength = 1;  // switch 1
  std::int16_t noTwist = 1;    // switch 2
  std::int16_t align = 1;      // switch 3
  std::int16_t simplify = 0;   // switch 4
  std::int16_t closed = 0;     // switch 5: more than two profiles make a closed skin
  std::int16_t anglesOn = 0;   // the two angles go into the solid
  std::int16_t normalToProfiles = 0;  // the skin normal to every profile unless closed
  double angle1 = 0, angle2 = 0;  // draft angles in degrees
};
SkinToolOptions& SkinOptions();

// Profiles picked for one skin: from 2 to this many.
inline constexpr int kMostSkinProfiles = 50;

// The tool loop and one pass of it in mode 0 (profiles) or 1 (profiles and
// guides).
void SkinSolidTool();
void SkinSolidToolPass(std::uint8_t mode);
// One round of the pass: the profiles (and in mode 1 the guides) picked and
// the solid made of them; null when nothing was made.
SolidClass* SkinSolidPick(std::uint8_t mode);

// 1 with the picks copied into the list when 2 to 50 were picked; more
// tells the user. 0 otherwise.
short CollectSkinProfiles(const std::vector<EntData*>& picked, std::vector<EntData*>& profiles);
// 1 when the entity can serve as a section as it is: any entity that is no
// curve, and closed curves.
short IsSkinSection(EntData* entity);
// 1 when the curve's start and end lie within 0.0001.
short IsClosedCurve(EntData* curve);
// The sections of the profiles in order: sections as they are, runs of open
// curves chained end to end into new groups (appended to the current list
// and handed back in `groups` too).
void BuildSkinSections(const std::vector<EntData*>& profiles, std::vector<EntData*>& sections,
                       std::vector<GroupClass*>& groups);

// Makes, links and rebuilds the skinned solid of the sections and guides
// with the current options. On success the solid is listed and recorded
// for undo with the groups, in one group; on failure the solid and the
// groups are gone again. The solid, or null.
SolidClass* MakeSkinSolid(const std::vector<EntData*>& sections, const std::vector<EntData*>& guides,
                          const std::vector<GroupClass*>& groups, std::size_t profileCount);

// The Ctrl-key hooks of the two modes: a lone Ctrl, on its release, opens
// the skin options.
short SkinOptionsHook0(short state);
short SkinOptionsHook1(short state);
// What such a hook does with a tool's record: the hook self out while the
// options are edited in mode 0 or 1, back in afterwards; 1.
short RunSkinOptionsHook(short state, int mode, short (*self)(short), SkinToolOptions& record);

// How the options are edited: the dialog by default; a caller may install
// another (null restores the dialog). True when the user accepted.
using SkinOptionsEditor = bool (*)(SkinToolOptions& options, int mode);
void SetSkinOptionsEditor(SkinOptionsEditor editor);
// Edits the options as the installed editor does (mode 1: the skin also
// follows guides); true when the user accepted.
bool EditSkinOptions(SkinToolOptions& options, int mode);
// The status line of a skin tool: its two mode buttons (profiles only, and
// profiles along guides) with their pictures, the pressed one given.
void ShowSkinModeButtons(double profilesPicture, double guidesPicture, std::uint8_t pressed);
