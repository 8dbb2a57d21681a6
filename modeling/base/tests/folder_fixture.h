#pragma once
// A fresh installed tree, per-user and common data folders for each test,
// with the folder state of the program forgotten in between.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "base/FolderResolver.h"
#include "base/ShellFolders.h"
#include "preferences/PrefsMgr.h"
#include "testing/test_env.h"

class FolderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = zoltest::MakeTempFolder("folders");
    Set("ZOL_PROGRAM_DIR", root_ + "install/bin/");
    Set("XDG_DATA_HOME", root_ + "user/");
    Set("ZOL_COMMON_DATA_DIR", root_ + "common/");
    zoltest::WriteFile(root_ + "install/bin/.keep", "");
    Forget();
  }
  void TearDown() override {
    prefs_.reset();
    for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
    Forget();
  }
  static void Forget() {
    ResetExeFolder();
    FILE_ForgetFolderState();
  }
  void Set(const std::string& name, const std::string& value) {
    const char* old = std::getenv(name.c_str());
    if (!saved_.count(name)) saved_[name] = old ? old : "";
    setenv(name.c_str(), value.c_str(), 1);
  }
  void UseCustomFolder() {
    if (!prefs_) prefs_ = std::make_unique<PrefsMgr>();
    prefs_->pathesPrefs.CustomIsChecked = true;
    prefs_->pathesPrefs.Custom = root_ + "custom/";
  }

  std::string Installed() const { return root_ + "install/bin/../"; }
  std::string User() const { return root_ + "user/Norwen-Tarvex/Duzevuru V8/"; }
  std::string Common() const { return root_ + "common/Norwen-Tarvex/Duzevuru V8/"; }
  std::string Custom() const { return root_ + "custom/Norwen-Tarvex/Duzevuru V8/"; }

  std::string root_;
  std::map<std::string, std::string> saved_;
  std::unique_ptr<PrefsMgr> prefs_;
};
