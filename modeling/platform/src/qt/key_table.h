#pragma once
// Toolkit key codes and virtual-key numbers.
#include <Qt>

namespace plat::detail {

// 0 when the key has no virtual-key number.
int VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers mods);
int QtKeyFromVirtualKey(int vk);

}  // namespace plat::detail
