#pragma once
// The items of the render library's context menu, by library type, the
// hovered thumbnail, the selection and whether the extended items show.
#include <cstdint>
#include <string>
#include <vector>

namespace renderlib {

enum class MenuAction { kTitle, kAssign, kNew, kImport, kDelete, kUpdatePreview, kUpdateAll };

struct MenuItem {
  int number = 0;  // from 1 in the order added; separators take one too
  bool separator = false;
  MenuAction action = MenuAction::kTitle;
  std::uint32_t text = 0;  // 0 for the title, which shows label
  std::string label;
  bool enabled = true;
};

struct MenuInput {
  std::int32_t typeCode = 0;  // the library's folder id
  bool hovered = false;
  bool hoveredIsNone = false;
  std::string hoveredName;
  bool hoveredSystem = false;
  bool hoveredAllowsImage = true;
  bool nothingSelected = true;
  bool deepSelection = false;
  // At least one selected entity accepts the hovered spec.
  bool selectionAccepts = false;
  bool extended = false;
  bool allowUpdateAll = false;
};

std::vector<MenuItem> BuildMenuItems(const MenuInput& input);

}  // namespace renderlib
