#include "windows/system/AskSaveChanges.h"

#include "base/IString.h"
#include "base/TextCopy.h"
#include "plat/message_box.h"
#include "plat/win32_values.h"

namespace {

constexpr std::uint32_t kTextSaveChanges = 3988;
constexpr std::size_t kQuestionMax = 200;
constexpr const char* kProgramTitle = "Duzevuru V8";

}  // namespace

std::string SaveChangesQuestion(const std::string& documentName) {
  LocalString text(kTextSaveChanges);
  const std::string lead = text.c_str() ? text.c_str() : "#" + std::to_string(kTextSaveChanges);
  return CutText(lead + " " + documentName, kQuestionMax) + " ?";
}

int AskSaveChanges(const std::string& documentName) {
  const std::string question = SaveChangesQuestion(documentName);
  return plat::MessageBox(0, question.c_str(), kProgramTitle, plat::MB_YESNOCANCEL | plat::MB_ICONQUESTION);
}
