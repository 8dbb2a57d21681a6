// The password prompt of protected drawings: what the readers are handed,
// the cut at 1023 characters, and that the typed text is kept nowhere: not in
// the dialog after it ended, not in a journal recorded meanwhile.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "base/DrawingPassword.h"
#include "base/JournalRecord.h"
#include "dialogs/zolPasswordDlgC.h"
#include "plat/win32_values.h"
#include "testing/test_env.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolEventPump.h"
#include "windows/EventPump.h"
#include "windows/system/Journal.h"

namespace {

// The typed password comes from the test's setting ZOL_TEST_PASSWORD, else is
// made up for the run: lower-case letters and digits.
std::string TypedPassword() {
  // A setting that is present but empty counts as unset. An empty password would break the dump
  // test, since a search for an empty text succeeds at position 0.
  if (const char* set = std::getenv("ZOL_TEST_PASSWORD"); set && *set) return set;
  std::random_device seed;
  std::mt19937 random(seed());
  const std::string letters = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string text;
  for (int i = 0; i < 12; ++i) text.push_back(letters[random() % letters.size()]);
  return text;
}

// Only a to z are changed, so the bytes of a longer UTF-8 character pass through untouched in any
// locale.
std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

std::string gAnswer;
bool gConfirm = false;
// The text is handed over even when the answer is false, so the cancel case shows that
// AskDrawingPassword itself drops it.
bool Prompter(std::string* password) {
  *password = gAnswer;
  return gConfirm;
}

TEST(DrawingPasswordHook, HandsTheTextOnUpperCasedAndNothingOnCancel) {
  // Starting from a filled string shows that the answer is emptied even when there is no prompter
  // to call.
  std::string answer = "stale";
  EXPECT_FALSE(AskDrawingPassword(&answer)) << "no prompt installed";
  EXPECT_EQ(answer, "");
  SetDrawingPasswordPrompter(Prompter);
  // The two added bytes are one UTF-8 letter outside ASCII, and neither lies between a and z.
  gAnswer = TypedPassword() + "\xC3\xA9";
  gConfirm = true;
  EXPECT_TRUE(AskDrawingPassword(&answer));
  EXPECT_EQ(answer, Upper(gAnswer)) << "letters beyond ASCII stay as they are";
  gConfirm = false;
  EXPECT_FALSE(AskDrawingPassword(&answer));
  EXPECT_EQ(answer, "") << "Cancel gives no password, whatever was typed";
  WipeSecret(gAnswer);
  EXPECT_TRUE(gAnswer.empty());
  // The prompter is shared by the whole process, so it is taken out again before other tests run.
  SetDrawingPasswordPrompter(nullptr);
}

class PasswordDialog : public uitest::ToolkitTest {
 protected:
  // The 64 bytes may cut a long text, which does no harm here: callers only ask whether the field
  // is empty.
  static std::string FieldText(zolDialog& dialog) {
    char text[64] = {};
    dialog.GetControlText(zolPasswordDlgC::kFieldId, text, sizeof text);
    return text;
  }
};

TEST_F(PasswordDialog, OkTakesTheFieldCutAndClearsItCancelGivesNone) {
  const std::string typed = TypedPassword();
  // One dialog object serves all four rounds below, so text left behind by one round would show up
  // in the next.
  zolPasswordDlgC dialog(nullptr);
  uitest::OpenShown(dialog);
  EXPECT_EQ(dialog.GetId(), zolPasswordDlgC::kDialogId);
  zolControl* field = dialog.FindControlById(zolPasswordDlgC::kFieldId);
  ASSERT_TRUE(field);
  EXPECT_EQ(plat::GetWindowStyle(field->GetSysObj()) & plat::ES_PASSWORD, plat::ES_PASSWORD) << "masked";

  uitest::TypeText(dialog, zolPasswordDlgC::kFieldId, typed.c_str());
  uitest::PressButton(dialog, kIdCancel);
  EXPECT_EQ(dialog.GetResult(), 0);
  EXPECT_EQ(dialog.TakePassword(), "");
  EXPECT_EQ(FieldText(dialog), "") << "the field is emptied";

  uitest::TypeText(dialog, zolPasswordDlgC::kFieldId, typed.c_str());
  uitest::PressButton(dialog, kIdOk);
  EXPECT_EQ(dialog.GetResult(), 1);
  EXPECT_EQ(FieldText(dialog), "");
  EXPECT_EQ(dialog.TakePassword(), typed);
  EXPECT_EQ(dialog.TakePassword(), "") << "taken once, no copy kept";

  // 2,000 characters are cut to 1023, never inside a character of two bytes.
  std::string longer(1022, 'a');
  // The limit counts characters, not bytes: 1022 letters and this two-byte one make 1023
  // characters in 1024 bytes, which is why the first 1024 bytes are expected back. The 977 letters
  // after it are dropped.
  longer += "\xC3\xA9";
  longer += std::string(977, 'b');
  uitest::TypeText(dialog, zolPasswordDlgC::kFieldId, longer.c_str());
  uitest::PressButton(dialog, kIdOk);
  EXPECT_EQ(dialog.TakePassword(), longer.substr(0, 1024));
  uitest::TypeText(dialog, zolPasswordDlgC::kFieldId, std::string(2000, 'c').c_str());
  uitest::PressButton(dialog, kIdOk);
  EXPECT_EQ(dialog.TakePassword(), std::string(1023, 'c'));
}

TEST_F(PasswordDialog, TheTextDumpLeavesTheFieldOut) {
  const std::string typed = TypedPassword();
  zolPasswordDlgC dialog(nullptr);
  uitest::OpenShown(dialog);
  uitest::TypeText(dialog, zolPasswordDlgC::kFieldId, typed.c_str());
  const std::string dump = DialogTextFilePath(&dialog, "_Dump");
  // A dump left by an earlier run must not be taken for the one written here.
  std::remove(dump.c_str());
  ASSERT_TRUE(dialog.DumpTexts());
  const std::string written = zoltest::ReadFile(dump);
  // Without this check an empty dump would pass the next one.
  EXPECT_NE(written.find("EDIT"), std::string::npos) << "the field is listed";
  EXPECT_EQ(written.find(typed), std::string::npos) << "its text is not";
  std::remove(dump.c_str());
}

TEST_F(PasswordDialog, AJournalRecordedMeanwhileHoldsNoTypedKey) {
  const std::string typed = TypedPassword();
  zolPasswordDlgC dialog(nullptr);
  uitest::OpenShown(dialog);
  const plat::Wnd field = dialog.FindControlById(zolPasswordDlgC::kFieldId)->GetSysObj();
  std::vector<JournalRecord> journal;
  JournalStartRecording(&journal);
  for (const char c : typed) {
    for (const std::uint32_t message : {plat::WM_KEYDOWN, plat::WM_CHAR, plat::WM_KEYUP}) {
      plat::Msg msg;
      msg.wnd = field;
      msg.message = message;
      // Key-down and key-up carry the upper-case letter as their key code, while the character
      // message carries the letter as typed: for 'a' the values are 65, 97 and 65.
      msg.wParam = static_cast<std::uint8_t>(message == plat::WM_CHAR ? c : Upper(std::string(1, c))[0]);
      const JournalRecord record = MessageToRecord(msg);
      EXPECT_EQ(record, JournalRecord{}) << "key message " << message;
      plat::PostMessage(field, message, msg.wParam, 0);
    }
  }
  // Each character posted three messages, and four calls are added to spare: 12 characters give 40
  // calls. They must run before recording stops, or the journal would have had no chance to take
  // in the keys.
  for (int i = 0; i < 3 * static_cast<int>(typed.size()) + 4; ++i) GetNextEvent(nullptr, nullptr, nullptr, nullptr, nullptr, kPollMode);
  JournalStopRecording();
  // The journal may hold records of other events, so each record is checked instead of expecting
  // an empty list.
  for (const JournalRecord& r : journal) {
    EXPECT_EQ(r.character, 0) << "a typed character was recorded";
    EXPECT_FALSE(r.message == static_cast<std::int32_t>(plat::WM_CHAR) ||
                 r.message == static_cast<std::int32_t>(plat::WM_KEYDOWN))
        << "a key of the password field was recorded";
  }
}

}  // namespace
