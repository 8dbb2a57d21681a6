#pragma once
// The demo player: lists the demonstration journals and movies of the chosen
// product edition and plays the one chosen with Run, a journal through the
// journal player, a movie in the desktop's viewer.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/zolDialog.h"

class zolListControl;

class zolDemoDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kList = 101, kFilesGroup = 102, kProductsGroup = 103, kFirstEdition = 104,
                                kFastReplay = 107;

  zolDemoDlgC();
  ~zolDemoDlgC() override;
  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  void FillList();

  std::string chosenName;
  int edition = 1;
  std::int16_t fastReplay = 0;
  std::string demoFolder;
  std::vector<std::string> files;

 private:
  zolListControl* list_ = nullptr;
};

// What the user chose (for runs without a user): the edition, Fast Replay and
// the name; the listed names are filled in before the answerer is asked.
struct DemoChoice {
  int edition = 1;
  bool fastReplay = false;
  std::string name;
  std::vector<std::string> listed;
};
using DemoDlgAnswerer = std::function<std::int16_t(DemoChoice& choice)>;
void SetDemoDlgAnswerer(DemoDlgAnswerer answerer);
// The demo folder (tests); empty restores the program's own.
void SetDemoFolder(const std::string& folder);

// Runs the dialog and plays its choice.
void RunDemoDialog();
