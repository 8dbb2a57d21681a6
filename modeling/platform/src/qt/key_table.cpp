/*
 * Translates between Qt key codes and virtual-key numbers in both directions. Letters, digits and
 * function keys are computed by their offset within a contiguous range; the others are found by a
 * linear search of constant tables. Several Qt keys can share one number, so a translation there
 * and back may end at a different Qt key.
 */
#include "key_table.h"

#include <array>
#include <utility>

#include "plat/win32_values.h"

namespace plat::detail {
namespace {

// Keys by position on a US keyboard: shifted symbols share the key's number.
constexpr std::array<std::pair<int, int>, 62> kKeys{{
    {Qt::Key_Backspace, VK_BACK},      {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},         {Qt::Key_Clear, VK_CLEAR},
    {Qt::Key_Return, VK_RETURN},       {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},         {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},            {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL},    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},         {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},       {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},           {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},               {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},           {Qt::Key_Print, VK_SNAPSHOT},
    {Qt::Key_Insert, VK_INSERT},       {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Help, VK_HELP},           {Qt::Key_NumLock, VK_NUMLOCK},
    {Qt::Key_ScrollLock, VK_SCROLL},   {Qt::Key_Semicolon, VK_OEM_1},
    {Qt::Key_Colon, VK_OEM_1},         {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_Plus, VK_OEM_PLUS},       {Qt::Key_Comma, VK_OEM_COMMA},
    {Qt::Key_Less, VK_OEM_COMMA},      {Qt::Key_Minus, VK_OEM_MINUS},
    {Qt::Key_Underscore, VK_OEM_MINUS}, {Qt::Key_Period, VK_OEM_PERIOD},
    {Qt::Key_Greater, VK_OEM_PERIOD},  {Qt::Key_Slash, VK_OEM_2},
    {Qt::Key_Question, VK_OEM_2},      {Qt::Key_QuoteLeft, VK_OEM_3},
    {Qt::Key_AsciiTilde, VK_OEM_3},    {Qt::Key_BracketLeft, VK_OEM_4},
    {Qt::Key_BraceLeft, VK_OEM_4},     {Qt::Key_Backslash, VK_OEM_5},
    {Qt::Key_Bar, VK_OEM_5},           {Qt::Key_BracketRight, VK_OEM_6},
    {Qt::Key_BraceRight, VK_OEM_6},    {Qt::Key_Apostrophe, VK_OEM_7},
    {Qt::Key_QuoteDbl, VK_OEM_7},      {Qt::Key_Exclam, '1'},
    {Qt::Key_At, '2'},                 {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},             {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'},        {Qt::Key_Ampersand, '7'},
    {Qt::Key_Asterisk, '8'},           {Qt::Key_ParenLeft, '9'},
    {Qt::Key_ParenRight, '0'},         {Qt::Key_Meta, 0x5B},
}};

// Searched only for keys carrying the keypad modifier, and before kKeys: Key_Plus is VK_ADD here
// but VK_OEM_PLUS there.
constexpr std::array<std::pair<int, int>, 6> kKeypad{{
    {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD},     {Qt::Key_Minus, VK_SUBTRACT},
    {Qt::Key_Period, VK_DECIMAL},    {Qt::Key_Slash, VK_DIVIDE}, {Qt::Key_Enter, VK_RETURN},
}};

}  // namespace

// Gives 0 for a key without a number, so callers must test for it.
int VirtualKeyFromQt(int key, Qt::KeyboardModifiers mods) {
  if (mods & Qt::KeypadModifier) {
    // Keypad 7 becomes VK_NUMPAD0 + 7, while the 7 of the main row becomes '7' further down. A
    // keypad key matching neither this range nor kKeypad, such as Home, falls through to the
    // general rules.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return VK_NUMPAD0 + (key - Qt::Key_0);
    for (const auto& [qt, vk] : kKeypad)
      if (qt == key) return vk;
  }
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return VK_F1 + (key - Qt::Key_F1);
  for (const auto& [qt, vk] : kKeys)
    if (qt == key) return vk;
  return 0;
}

// Keypad numbers are not translated back: VK_NUMPAD0 or VK_ADD gives Key_unknown.
int QtKeyFromVirtualKey(int vk) {
  if (vk >= 'A' && vk <= 'Z') return Qt::Key_A + (vk - 'A');
  if (vk >= '0' && vk <= '9') return Qt::Key_0 + (vk - '0');
  if (vk >= VK_F1 && vk <= VK_F24) return Qt::Key_F1 + (vk - VK_F1);
  // The first match wins, so the order of kKeys matters: VK_TAB gives Key_Tab, not Key_Backtab,
  // and VK_OEM_PLUS gives Key_Equal, not Key_Plus. The entries for shifted digits are not reached,
  // as '1' has already returned Key_1.
  for (const auto& [qt, key] : kKeys)
    if (key == vk) return qt;
  return Qt::Key_unknown;
}

}  // namespace plat::detail
