#pragma once
// Dialogs over real controls in a fresh tree of the program's folders, for
// the tests of dialogs that read and write settings files or data folders.
#include <gtest/gtest.h>

#include "base/tests/folder_fixture.h"
#include "ui/tests/toolkit_fixture.h"

class ToolkitFolderTest : public FolderFixture {
 protected:
  void SetUp() override {
    FolderFixture::SetUp();
    ASSERT_TRUE(plat::test::EnsureApplication());
    SetToolkitEventPump({GetNextEvent, TrackMouse});
  }
  void TearDown() override {
    uitest::Drain();
    SetToolkitEventPump({});
    FolderFixture::TearDown();
  }
};
