// Keys typed into a toolkit dialog reach it from the event pump before the
// window itself sees them.
#include <gtest/gtest.h>

#include <vector>

#include "cad_entities/core/AppContext.h"
#include "plat/pump.h"
#include "plat/test.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "ui/DialogKeys.h"
#include "ui/DialogWindows.h"
#include "ui/zolControl.h"
#include "ui/zolDialog.h"
#include "windows/EventPump.h"

using namespace plat;

namespace {

// The same id goes to the control and to its edit window, and the last check expects the dialog to
// report it beside the typed character.
constexpr std::int32_t kEditId = 7;

zolRect Box(int l, int t, int r, int b) {
  zolRect z;
  z.Set(l, t, r, b);
  return z;
}

// Handles Enter and Escape itself; every other key is left to the window.
class KeyDialog : public zolDialog {
 public:
  KeyDialog() : zolDialog(100, "Keys", Box(20, 20, 320, 220), kDlgNoOwner) {}
  void DoDialog(std::int32_t controlId, zolEvent* event) override {
    // Releases and other event groups are dropped here, so keys holds key-down events alone.
    if (event->group != kGroupInput || event->reason != KEYDOWN) return;
    keys.push_back({controlId, event->key});
    // 7 is the code Enter arrives as and 5 the code for Escape, as the case table below pairs
    // them. Setting handled is what keeps the key from the window.
    if (event->key == 7 || event->key == 5) event->handled = 1;
  }
  struct Key {
    std::int32_t controlId;
    std::uint8_t code;
    bool operator==(const Key&) const = default;
  };
  std::vector<Key> keys;
};

class Edit : public zolControl {
 public:
  Edit(zolDialog* dialog) : zolControl(dialog, kTypeEdit, kEditId, 0) {
    sysObj = CreateEditWindow(dialog->GetSysObj(), kEditId, Box(10, 40, 300, 60), 0, "");
    dialog->AddControl(this);
  }
};

}  // namespace

TEST(DialogKeys, PumpOffersKeysToTheDialogAndOnlyHandledOnesAreConsumed) {
  ASSERT_TRUE(test::EnsureApplication());
  // The pump's idle flag is read through globals, so it is set before the dialog exists and
  // deleted after the inner block has destroyed the dialog.
  globals = new AppContext;
  {
    KeyDialog dialog;
    Edit* edit = new Edit(&dialog);
    ASSERT_EQ(dialog.RunLoop(), 1);
    struct Case {
      int vk;
      const char* text;
      std::uint8_t code;
    } cases[] = {{VK_RETURN, "\r", 7}, {VK_ESCAPE, "\x1b", 5}};
    for (const Case& c : cases) {
      dialog.keys.clear();
      test::Key(edit->GetSysObj(), c.vk, c.text);
      bool idle = false;
      // Polling stops at the first recorded key, so idle holds the flag from the very call that
      // delivered it. The limit of 20 turns a lost key into a failure instead of a hang.
      for (int i = 0; i < 20 && dialog.keys.empty(); ++i) {
        GetNextEvent(nullptr, nullptr, nullptr, nullptr, nullptr, kPollMode);
        idle = globals->EventQueueIdle != 0;
      }
      ASSERT_FALSE(dialog.keys.empty()) << "vk " << c.vk;
      EXPECT_EQ(dialog.keys.front().code, c.code) << "vk " << c.vk;
      EXPECT_TRUE(idle) << "a handled key is no event for the tool: vk " << c.vk;
      // The release and whatever else is queued are pumped out, so the next case starts with an
      // empty queue.
      test::KeyUp(edit->GetSysObj(), c.vk);
      while (QueueStatus() & QS_ALLEVENTS) GetNextEvent(nullptr, nullptr, nullptr, nullptr, nullptr, kPollMode);
    }
    // A character typed into the edit field is offered as itself; unhandled,
    // it goes on to the field.
    dialog.keys.clear();
    // This message skips the pump and goes straight to the pre-translate step, whose 0 means the
    // dialog did not consume it.
    Msg typed;
    typed.wnd = edit->GetSysObj();
    typed.message = WM_CHAR;
    typed.wParam = 'a';
    EXPECT_EQ(DialogPreTranslateMessage(typed), 0);
    EXPECT_EQ(dialog.keys, (std::vector<KeyDialog::Key>{{kEditId, 'a'}}));
    dialog.CloseModeless();
  }
  delete globals;
  globals = nullptr;
}
