// The menu commands that can carry a shortcut, in the order they are added,
// with their stored command names and default keys.
#include <cstdio>
#include <cstring>
#include <string>

#include "base/LanguageText.h"
#include "ui/commands/KeySet.h"

namespace {

// Ties a menu command to two names: the display name, put together from titleId and itemId in the
// current language, and the name its key is stored under. The table fills the fields by position,
// and menu and item are both shorts, so swapping those two here without rewriting the rows would
// still compile and send keys to the wrong commands.
struct MenuKeyRow {
  // Heading of the display name only; it does not follow the menu number. Text 4209 heads rows of
  // menus 131, 141, 183 and 166, and menu 166 has rows under five headings, so neither can be
  // worked out from the other.
  std::uint32_t titleId;
  // Together with item it names the command. No pair occurs twice in the table, and
  // MenuKeyEntryName counts on that to tell rows with the same stored name apart.
  short menu;
  short item;
  // Default key, 0 for none. No character is given to two rows; keep it so when adding one, since
  // nothing here checks for a clash.
  char key;
  const char* command;  // null: the display name (File menu rows)
  // Second half of the display name, and for a row without a command also of the stored name.
  std::uint32_t itemId;
  // 0 gives an empty hint; only the three rows under title 4370 have a text.
  std::uint32_t hintId;
};

// clang-format off
const MenuKeyRow kMenuKeyRows[] = {
    {4176, 129, 1, 0, nullptr, 4177, 0},
    {4176, 129, 2, 0, nullptr, 4178, 0},
    {4176, 129, 4, 0, nullptr, 4179, 0},
    {4176, 129, 5, 0, nullptr, 4180, 0},
    {4176, 129, 6, 0, nullptr, 4181, 0},
    {4176, 129, 7, 0, nullptr, 4182, 0},
    {4176, 129, 9, 0, nullptr, 4183, 0},
    {4176, 129, 10, 0, nullptr, 4184, 0},
    {4176, 129, 14, 0, nullptr, 4185, 0},
    {4176, 129, 15, 0, nullptr, 4186, 0},
    {4176, 129, 17, 0, nullptr, 4238, 0},
    {4176, 129, 18, 0, nullptr, 4188, 0},
    {4176, 129, 19, 0, nullptr, 4189, 0},
    {4176, 129, 22, 0, nullptr, 4190, 0},
    {4191, 130, 1, 0, "Undo", 4192, 0},
    {4191, 130, 2, 0, "Redo", 4193, 0},
    {4191, 130, 9, 0, "Cut", 4194, 0},
    {4191, 130, 10, 0, "Copy", 4195, 0},
    {4191, 130, 14, 0, "Copy to Quillmar", 6056, 0},
    {4191, 130, 11, 0, "Copy Pict", 4196, 0},
    {4191, 130, 12, 0, "Paste", 4197, 0},
    {4191, 130, 15, 0, "Paste from Quillmar", 6057, 0},
    {4191, 130, 4, 0, "Select All", 4198, 0},
    {4191, 130, 5, 0, "Select Chain", 4200, 0},
    {4191, 130, 16, 0, "Change Direction", 4201, 0},
    {4191, 130, 17, 0, "Change Resolution", 4202, 0},
    {4191, 130, 18, 0, "Change Layer", 4203, 0},
    {4191, 130, 19, 0, "Change Object Type", 4204, 0},
    {4191, 130, 22, 0, "Resolve Links", 4205, 0},
    {4191, 130, 24, 0, "Remove Links", 4206, 0},
    {4191, 130, 8, 0, "Show Points", 4235, 0},
    {4191, 130, 6, 0, "Selectable Pts", 4208, 0},
    {4209, 131, 1, 'i', "Isolate Layer", 4213, 0},
    {4209, 131, 2, 0, "Inc Layer", 4214, 0},
    {4209, 131, 3, 0, "Dec Layer", 4215, 0},
    {4209, 131, 4, 0, "Layer Mgr", 4216, 0},
    {4209, 141, 1, 0, "Group", 4217, 0},
    {4209, 141, 2, 0, "Ungroup", 4218, 0},
    {4209, 141, 3, 0, "Lock", 4219, 0},
    {4209, 141, 4, 0, "Unlock", 4220, 0},
    {4209, 183, 1, 0, "Move Forward", 4221, 0},
    {4209, 183, 2, 0, "Move To Front", 4222, 0},
    {4209, 183, 3, 0, "Move Backward", 4223, 0},
    {4209, 183, 4, 0, "Move To Back", 4224, 0},
    {4209, 131, 10, 0, "Construction", 4236, 0},
    {4209, 131, 11, 0, "Del Contructions", 4237, 0},
    {4209, 131, 101, '}', "Inc Display", 4239, 0},
    {4209, 131, 100, '{', "Dec Display", 4240, 0},
    {4241, 132, 1, 'r', "Redraw Screen", 4242, 0},
    {4241, 132, 3, 'a', "Right View", 4399, 0},
    {4241, 132, 4, 's', "Front View", 4244, 0},
    {4241, 132, 5, 'd', "Top View", 4245, 0},
    {4241, 132, 6, 0, "Left View", 4400, 0},
    {4241, 132, 7, 0, "Back View", 4401, 0},
    {4241, 132, 8, 0, "Bottom View", 4402, 0},
    {4241, 132, 9, 'f', "Isometric View", 4246, 0},
    {4241, 132, 10, 'g', "Trimetric View", 4247, 0},
    {4241, 132, 17, 0, "New", 4248, 0},
    {4241, 132, 22, ']', "Zoom In", 4249, 0},
    {4241, 132, 23, '[', "Zoom Out", 4250, 0},
    {4241, 132, 24, 0, "Zoom Previous", 4251, 0},
    {4241, 132, 25, 'e', "Zoom All", 4252, 0},
    {4241, 132, 26, 'w', "Zoom Window", 4253, 0},
    {4241, 132, 27, 0, "Zoom Home", 4254, 0},
    {4241, 132, 28, 0, "Zoom Ratio", 4255, 0},
    {4241, 132, 29, 0, "Zoom Scale", 4403, 0},
    {4241, 132, 30, 0, "Zoom Select", 4452, 0},
    {4241, 132, 14, 0, "Flip", 4397, 0},
    {4241, 132, 15, 0, "Rotate", 4398, 0},
    {4241, 132, 12, 0, "Work Plane", 4256, 0},
    {4241, 132, 32, 0, "Show Axis", 4233, 0},
    {4241, 132, 34, 0, "Now", 4341, 0},
    {4241, 132, 35, 0, "Options", 4342, 0},
    {4241, 132, 60, 0, "Ambient Settings", 4344, 0},
    {4241, 132, 61, 0, "Rotate Forward", 4459, 0},
    {4241, 132, 62, 0, "Rotate Backward", 4460, 0},
    {4241, 132, 63, 0, "Rotate Forward", 4461, 0},
    {4241, 132, 64, 0, "Rotate Backward", 4462, 0},
    {4241, 132, 65, 0, "Cursor Zoom Up", 5194, 0},
    {4241, 132, 66, 0, "Cursor Zoom Dn", 5195, 0},
    {4241, 132, 13, 0, "Normal To", 5312, 0},
    {4257, 133, 1, 0, "Set Global", 4677, 0},
    {4257, 133, 2, 0, "Set Front", 4258, 0},
    {4257, 133, 3, 0, "Set Side", 4259, 0},
    {4257, 133, 4, 0, "Set Top", 4260, 0},
    {4257, 133, 5, 0, "Set View", 4261, 0},
    {4257, 133, 6, 0, "Set 3 Pts", 4262, 0},
    {4257, 133, 7, 0, "Pick Objects", 4263, 0},
    {4257, 133, 8, 0, "Set Origin", 4264, 0},
    {4257, 133, 9, 0, "Offset", 4265, 0},
    {4257, 133, 11, 0, "New Work Plane", 4678, 0},
    {4257, 133, 16, 0, "Show Triad", 4234, 0},
    {4257, 133, 17, 0, "Show Grid", 4210, 0},
    {4257, 133, 18, 0, "Show Work Plane", 4267, 0},
    {4268, 188, 10, 0, "Color (More)", 4269, 0},
    {4268, 189, 15, 0, "Weight (More)", 4270, 0},
    {4268, 190, 13, 0, "Pattern (More)", 4271, 0},
    {4268, 134, 6, 0, "Arrow at Start", 4272, 0},
    {4268, 134, 7, 0, "Arrow at End", 4273, 0},
    {4268, 134, 8, 0, "Arrow Size", 4274, 0},
    {4268, 192, 10, 0, "Fill Color (More)", 4275, 0},
    {4268, 147, 11, 0, "Fill Pattern (More)", 4276, 0},
    {4268, 134, 12, 0, "Hatch Dialog", 4277, 0},
    {4268, 134, 13, 0, "Hatch Now", 4278, 0},
    {4279, 156, 17, 0, "Size (User)", 4280, 0},
    {4279, 146, 1, 0, "Style Plain", 4281, 0},
    {4279, 146, 2, 0, "Style Bold", 4282, 0},
    {4279, 146, 3, 0, "Style Italic", 4283, 0},
    {4279, 146, 4, 0, "Style Underline", 4284, 0},
    {4279, 135, 5, 0, "Lowercase", 4285, 0},
    {4279, 135, 6, 0, "Uppercase", 4286, 0},
    {4279, 135, 7, 0, "Title Caps", 4287, 0},
    {4288, 136, 1, 0, "Standards", 4290, 0},
    {4288, 176, 1, 0, "Linear None", 4291, 0},
    {4288, 176, 2, 0, "Linear .x", 4292, 0},
    {4288, 176, 3, 0, "Linear .xx", 4293, 0},
    {4288, 176, 4, 0, "Linear .xxx", 4294, 0},
    {4288, 176, 5, 0, "Linear .xxxx", 4295, 0},
    {4288, 176, 6, 0, "Linear .xxxxx", 4296, 0},
    {4288, 177, 1, 0, "LinTol None", 4297, 0},
    {4288, 177, 2, 0, "LinTol .x", 4298, 0},
    {4288, 177, 3, 0, "LinTol .xx", 4299, 0},
    {4288, 177, 4, 0, "LinTol .xxx", 4300, 0},
    {4288, 177, 5, 0, "LinTol .xxxx", 4301, 0},
    {4288, 177, 6, 0, "LinTol .xxxxx", 4302, 0},
    {4288, 174, 1, 0, "Text Horizontal", 4303, 0},
    {4288, 174, 2, 0, "Text Breakin", 4304, 0},
    {4288, 174, 3, 0, "Text Over", 4305, 0},
    {4288, 174, 4, 0, "Text Under", 4306, 0},
    {4288, 179, 17, 0, "Size (More)", 4307, 0},
    {4288, 180, 1, 0, "Style Plain", 4308, 0},
    {4288, 180, 2, 0, "Style Bold", 4309, 0},
    {4288, 180, 3, 0, "Style Italic", 4310, 0},
    {4288, 180, 4, 0, "Style Underline", 4311, 0},
    {4288, 175, 10, 0, "Color (More)", 4312, 0},
    {4288, 185, 15, 0, "Weight (More)", 4313, 0},
    {4288, 186, 3, 0, "Layer", 4314, 0},
    {4288, 136, 17, 0, "Arrow Size", 4315, 0},
    {4288, 181, 1, 0, "Witness Line Start", 4316, 0},
    {4288, 181, 2, 0, "Witness Line End", 4317, 0},
    {4318, 137, 1, 0, "Verify xyz", 4319, 0},
    {4318, 137, 2, 0, "Verify Angle", 4320, 0},
    {4318, 137, 3, 0, "Verify Distance", 4322, 0},
    {4318, 137, 4, 0, "Verify Min Dist", 4323, 0},
    {4318, 137, 6, 0, "Verify Length", 4325, 0},
    {4318, 137, 7, 0, "Verify Area", 4326, 0},
    {4318, 137, 8, 0, "Verify Volume", 4327, 0},
    {4318, 137, 9, 0, "Verify Properties", 4328, 0},
    {4318, 137, 10, 0, "Verify Interference", 4329, 0},
    {4318, 137, 12, 0, "Verify Direction", 4324, 0},
    {4318, 137, 13, 0, "Verify Curvature", 1810, 0},
    {4318, 137, 14, 0, "Verify Curvature Settings", 4646, 0},
    {4318, 137, 16, 0, "Verify Object Counts", 4330, 0},
    {4318, 137, 17, 0, "Verify Check Object", 3212, 0},
    {4318, 204, 2, 0, "Verify Surface Analysis, Curvature", 4918, 0},
    {4318, 204, 4, 0, "Verify Surface Analysis, Draft Angle", 4919, 0},
    {4318, 204, 5, 0, "Verify Surface Analysis, Normals", 4920, 0},
    {4318, 204, 1, 0, "Verify Surface Analysis, Zebra", 4921, 0},
    {4331, 138, 1, 0, "Tools", 4332, 0},
    {4331, 138, 2, 0, "Meshes", 2792, 0},
    {4331, 138, 3, 0, "Surfaces", 4333, 0},
    {4331, 138, 4, 0, "Solids", 4334, 0},
    {4331, 138, 12, 0, "Trackball", 4336, 0},
    {4331, 138, 13, 0, "Show/Hide", 4337, 0},
    {4331, 138, 14, 0, "Snaps", 4212, 0},
    {4331, 138, 17, 0, "Select Mask", 4199, 0},
    {4331, 138, 15, 0, "Library", 4345, 0},
    {4331, 138, 6, 0, "Show Light Palette", 4343, 0},
    {4331, 138, 19, 0, "SkarnPack", 4338, 0},
    {4331, 138, 7, 0, "Symbols", 4339, 0},
    {4331, 138, 8, 0, "Sheet Tools", 1823, 0},
    {4331, 138, 16, 0, "Design Explorer", 4335, 0},
    {4331, 138, 18, 0, "Objects", 4207, 0},
    {4331, 138, 9, 0, "Assembly", 3156, 0},
    {4331, 138, 24, 0, "Hide All Windows", 4407, 0},
    {4340, 139, 22, 0, "Advanced Settings", 4346, 0},
    {4340, 139, 4, 0, "Preview Shadows Off", 4347, 0},
    {4340, 139, 5, 0, "Preview Shadows On", 4348, 0},
    {4340, 139, 6, 0, "Raytrace Shadows Off", 4349, 0},
    {4340, 139, 7, 0, "Raytrace Shadows On", 4660, 0},
    {4340, 139, 8, 0, "Raytrace Shadows Off, AA", 4661, 0},
    {4340, 139, 9, 0, "Raytrace Shadows On, AA", 4350, 0},
    {4340, 139, 10, 0, "To File", 4351, 0},
    {4340, 139, 11, 0, "Display Last Image", 4352, 0},
    {4340, 139, 17, 0, "Edit Foreground", 4353, 0},
    {4340, 139, 18, 0, "Edit Background", 4354, 0},
    {4340, 166, 27, 0, "Area Preview Shadows Off", 4797, 0},
    {4340, 166, 28, 0, "Area Preview Shadows On", 4798, 0},
    {4340, 166, 29, 0, "Area Raytrace Shadows Off", 4799, 0},
    {4340, 166, 30, 0, "Area Raytrace Shadows On", 4800, 0},
    {4340, 166, 31, 0, "Area Raytrace Shadows Off, AA", 4801, 0},
    {4340, 166, 32, 0, "Area Raytrace Shadows On, AA", 4802, 0},
    {4777, 202, 1, 0, "Walk through", 2100, 0},
    {4777, 202, 2, 0, "Fly By", 2101, 0},
    {4777, 202, 3, 0, "Paths", 2102, 0},
    {4777, 202, 14, 0, "Static", 5430, 0},
    {4777, 202, 4, 0, "Object VR", 2103, 0},
    {4777, 202, 5, 0, "Panoramic VR", 2104, 0},
    {4777, 202, 7, 0, "Record QuickTime", 4423, 0},
    {4777, 202, 8, 0, "Stop QuickTime", 4424, 0},
    {4777, 202, 9, 0, "Play QuickTime", 4425, 0},
    {4355, 166, 2, 'H', "HorzConst", 4356, 0},
    {4355, 166, 3, 'V', "VertConst", 4357, 0},
    {4358, 166, 9, 0, "Enable", 2568, 0},
    {4358, 166, 4, 0, "Edge On", 2575, 0},
    {4358, 166, 5, 0, "Face On", 2576, 0},
    {4358, 166, 6, 0, "XYZ Align", 2573, 0},
    {4358, 166, 7, 0, "Centers", 4363, 0},
    {4358, 166, 8, 0, "Intersect", 2571, 0},
    {4358, 166, 15, 0, "Endpoint", 2569, 0},
    {4358, 166, 16, 0, "Midpoint", 2570, 0},
    {4358, 166, 17, 0, "Curve On", 2574, 0},
    {4358, 166, 18, 0, "Tan/Perp", 2572, 0},
    {4358, 166, 19, 0, "Work Plane", 2577, 0},
    {4358, 166, 24, 0, "To Grid", 4444, 0},
    {4370, 166, 10, 0, "Show Page", 4371, 4374},
    {4370, 166, 11, 0, "Selected Objects", 4372, 4375},
    {4370, 166, 12, 0, "Single Page", 4373, 4376},
    {4340, 166, 13, 0, "Wireframe GouraudEdges", 4377, 0},
    {4340, 166, 14, 0, "Wireframe PhongEdge", 4378, 0},
    {4340, 166, 25, 0, "Wireframe Gouraud", 4762, 0},
    {4340, 166, 26, 0, "Wirefram Phong", 4763, 0},
    {4209, 166, 20, 0, "Speech Recognition", 4379, 0},
};
// clang-format on

}  // namespace

// Taken from the array itself, so a row added to the table is counted without another edit. Valid
// row numbers run from 0 to this count minus one.
int MenuKeyRowCount() { return static_cast<int>(sizeof kMenuKeyRows / sizeof kMenuKeyRows[0]); }

// Gives the name a row's key is stored under: the display name for a row without a command, the
// plain command for the first row that uses it, and the command with its menu and item numbers for
// a later row that uses it again. Menu 132 item 61 keeps "Rotate Forward", while item 63 becomes
// "Rotate Forward (132:63)". As the first user in table order keeps the plain name, swapping two
// such rows would also swap the keys saved for them.
std::string MenuKeyEntryName(int row) {
  // A row number outside the table gives an empty name instead of a read past the array.
  if (row < 0 || row >= MenuKeyRowCount()) return std::string();
  const MenuKeyRow& r = kMenuKeyRows[row];
  // File rows are stored under their display name, which follows the
  // language: after a change of language their saved keys no longer apply.
  if (!r.command) return LanguageText(r.titleId) + ":" + LanguageText(r.itemId);
  // A few commands share one stored name with an earlier row; the later row
  // is stored under its own name so that saving keeps both keys.
  for (int i = 0; i < row; ++i) {
    // Only earlier rows are looked at. Searching the whole table would rename the first user as
    // well and leave the plain name to nobody.
    const MenuKeyRow& e = kMenuKeyRows[i];
    // Rows with a null command stand first in the table, so the null test has to come before
    // strcmp: for Undo, row 14, rows 0 to 13 are all of that kind.
    if (e.command && std::strcmp(e.command, r.command) == 0) {
      char buf[kKeyNameBytes];
      // snprintf does not write past the buffer. A longer name would be cut at its end, where the
      // numbers that tell the rows apart stand, so shared names have to stay well below
      // kKeyNameBytes.
      std::snprintf(buf, sizeof buf, "%s (%d:%d)", r.command, r.menu, r.item);
      return buf;
    }
  }
  // First or sole user of the name. Saved keys are filed under this exact spelling, so a change of
  // wording belongs in the language texts, not in the command column.
  return r.command;
}

// Registers the rows in table order, each with its default key. The texts are looked up during the
// call, so the language has to be in place before this runs.
void AddMenuKeyCommands() {
  for (int i = 0; i < MenuKeyRowCount(); ++i) {
    const MenuKeyRow& r = kMenuKeyRows[i];
    // Two language texts joined by a colon: for Undo, text 4191, the colon, text 4192. For a row
    // without a command this is the same string that MenuKeyEntryName builds, so its two names
    // agree.
    const std::string name = LanguageText(r.titleId) + ":" + LanguageText(r.itemId);
    // Asked for by row number rather than read from r.command, which may be null or shared with an
    // earlier row.
    const std::string command = MenuKeyEntryName(i);
    const std::string hint = r.hintId ? LanguageText(r.hintId) : std::string();
    // The three strings are locals of this pass through the loop, so the pointers handed over hold
    // only until the call returns. The cast to an unsigned byte keeps a character above 127 from
    // turning negative where char is signed; the keys in the table are all ASCII.
    AddKeyCommand(r.menu, r.item, 0, 0, static_cast<std::uint8_t>(r.key), name.c_str(), command.c_str(),
                  hint.c_str(), 1);
  }
}
