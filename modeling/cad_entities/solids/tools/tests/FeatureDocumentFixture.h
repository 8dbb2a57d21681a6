#pragma once
// A kernel document whose solids rebuild through the operations table, with
// an undo manager of its own and message boxes answered at once; and a
// document unit set for the life of a scope.
#include <gtest/gtest.h>

#include "base/FoundationPrefs.h"
#include "base/LengthUnits.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "undo/UndoManager.h"

class FeatureDocumentTest : public zoltest::KernelDocumentTest {
 protected:
  void SetUp() override {
    KernelDocumentTest::SetUp();
    saved_ = SolidRebuildGroupsTable();
    InstallSolidOperations(SolidRebuildGroupsTable());
    gUndo = &undo_;
    SetMessageBoxDlgAnswerer([](const char*, const char*, int) { return 1; });
  }
  void TearDown() override {
    SetMessageBoxDlgAnswerer({});
    SolidRebuildGroupsTable() = saved_;
    gUndo = nullptr;
    undo_.ClearAll();
    KernelDocumentTest::TearDown();
  }

  UndoManager undo_;
  SolidRebuildGroups saved_;
};

class ScopedDocumentUnit {
 public:
  explicit ScopedDocumentUnit(LengthUnit unit) {
    unit_.UnitType = unit;
    FoundationPrefs prefs;
    prefs.unit = &unit_;
    before_ = PublishFoundationPrefs(prefs);
  }
  ~ScopedDocumentUnit() { PublishFoundationPrefs(before_); }
  ScopedDocumentUnit(const ScopedDocumentUnit&) = delete;
  ScopedDocumentUnit& operator=(const ScopedDocumentUnit&) = delete;

 private:
  zolUnitPrefsGroup unit_;
  FoundationPrefs before_;
};
