#include "windows/system/AskSaveChanges.h"

#include "base/FileSpec.h"
#include "base/IString.h"
#include "base/TextCopy.h"
#include "plat/message_box.h"
#include "plat/win32_values.h"

namespace {

constexpr std::uint32_t kTextSaveChanges = 3988;
constexpr std::size_t kQuestionMax = 200;
constexpr const char* kProgramTitle = "Duzevuru V8";

}  // namespace

std::string SaveChangesQuestion(const FileSpec& spec) {
  LocalString text(kTextSaveChanges);
  const std::string lead = text.c_str() ? text.c_str() : "#" + std::to_string(kTextSaveChanges);
  return CutText(lead + " " + spec.GetName(), kQuestionMax) + " ?";
}

int AskSaveChanges(const FileSpec& spec) {
  const std::string question = SaveChangesQuestion(spec);
  return plat::MessageBox(0, question.c_str(), kProgramTitle, plat::MB_YESNOCANCEL | plat::MB_ICONQUESTION);
}
