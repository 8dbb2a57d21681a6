/*
 * Sets up the globals that link commands work on and replaces the user's reply with a canned one:
 * each question is stored in asked and gets the current value of answer.
 */
#pragma once
// A current list with an undo manager, and a question hook that records what
// was asked and answers as told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/document/FileDocumentHooks.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "undo/UndoManager.h"

namespace zoltest {

class LinkCommandTest : public ::testing::Test {
 public:
  void SetUp() override {
    saved_ = globals;
    globals = &context_;
    gEntList = &list_;
    gUndo = &undo_;
    asked.clear();
    answer = true;
    current_ = this;
    FileDocumentHooks hooks;
    hooks.ask = [](int kind, const char* text, const char* caption) {
      // The lambda captures nothing, so it finds the running test through current_. Null text or
      // caption is stored as an empty string.
      current_->asked.push_back({kind, text ? text : "", caption ? caption : ""});
      return current_->answer;
    };
    FILE_SetDocumentHooks(hooks);
  }
  void TearDown() override {
    // Default hooks replace the lambda, which would otherwise reach a destroyed fixture through
    // current_.
    FILE_SetDocumentHooks(FileDocumentHooks{});
    // Undo records go first, while the listed entities still exist.
    undo_.ClearAll();
    list_.Clear(true);
    gUndo = nullptr;
    gEntList = nullptr;
    globals = saved_;
  }

  template <class T = EntData>
  T* Add(int kind, int subType = 0) {
    auto* e = new T;
    e->Header.SetKind(kind);
    // Only the low 8 bits are kept: 257 would be stored as 1.
    e->Header.SubType = static_cast<std::uint8_t>(subType);
    list_.Append(e);
    return e;
  }

  struct Question {
    int kind;
    std::string text, caption;
  };
  std::vector<Question> asked;
  bool answer = true;
  EntListClass list_;
  UndoManager undo_;

 private:
  static inline LinkCommandTest* current_ = nullptr;
  AppContext context_;
  AppContext* saved_ = nullptr;
};

}  // namespace zoltest
