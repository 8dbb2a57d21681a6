#pragma once
// The hot button (kind 28): a small labelled push button at a model point,
// drawn at a fixed screen size whatever the zoom. A click on it in a drawing
// window steps or names the current layer, shows a standard view and fits
// the view, as its action flags ask. Label and actions come from model files.
#include <cstdint>

#include "cad_entities/core/EntData.h"

class HotButtonClass : public EntData {
 public:
  static constexpr int kTextSize = 32;
  // ActionFlags bits, run in this order: next layer, else previous layer,
  // else the named layer; then a standard view; then fit all.
  static constexpr std::uint32_t kNextLayer = 1;
  static constexpr std::uint32_t kPrevLayer = 2;
  static constexpr std::uint32_t kFitAll = 4;
  static constexpr std::uint32_t kNamedLayer = 8;
  static constexpr std::uint32_t kStandardView = 16;
  static constexpr std::int16_t kRecordVersion = 1;

  // The fields the record, the undo snapshot and copies carry as one block.
  struct OwnFields {
    char Label[kTextSize] = "HOT";
    std::int16_t Width = 0;  // label area in pixels; 0 measures the label
    std::uint32_t ActionFlags = 0;
    std::int16_t ViewChoice = 0;  // 1 to 4 for the standard-view action
    char LayerName[kTextSize] = "main";
  };

  // The screen box of the button, in window pixels.
  struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
  };

  // What the shell provides: the label's width in the button's font, the
  // view menu's standard views and fit all. Each view action answers false
  // when it could not run.
  struct Hooks {
    int (*measureLabel)(const char* label) = nullptr;
    bool (*runViewMenuItem)(short item) = nullptr;
    bool (*fitAll)() = nullptr;
  };
  // Null members fall back to the headless behaviour: labels measured at 10
  // pixels a character, view actions skipped with one note in the log.
  static void SetHooks(const Hooks& hooks);
  static const Hooks& GetHooks();

  HotButtonClass();
  // One defining point, the button's centre; regenerated.
  explicit HotButtonClass(const Pt3D& centre);

  OwnFields Own;

  void SetLabel(const char* label);
  void SetLayerName(const char* name);
  bool HasCentre() const { return Pts && NumDefPts >= 1; }

  // The box around the screen point (x, y) of the centre: label width w
  // (Width, else the measured label, else 10 pixels a character), half width
  // w / 2 + 10, 10 pixels above and below.
  Box ScreenBox(int x, int y) const;
  // Runs the actions of ActionFlags in order.
  void RunActions() const;

  // 1 when the window pixel lies strictly inside the button's box in the
  // current view (its actions have then run); 0 otherwise.
  static short HitAndRun(HotButtonClass* button, short px, short py);

  // The entity part of the data-entry bar's value handler: a bound hot
  // button is moved (one undo group, text 919), otherwise a new one is made
  // and appended (one undo group, text 920). The button is regenerated and
  // drawn; null when none could be made.
  static HotButtonClass* PlaceFromBar(const Pt3D& at, EntData* bound);

  short SaveData(ModelStream* stream, short mode, short fileVersion) override;
  short LoadData(ModelStream* stream, short mode) override;
  // 6 records the centre, the own fields and the header; 1 the centre, 2
  // the header, 3 the creation, 5 the deletion.
  void UndoAction(int command, long data) override;
  EntData* Copy(const Xform3D& xform) const override;
  bool Regenerate() override;

  // Puts the own fields back into a hot button; 0 when the entity is none.
  static int RestoreSnapshot(EntData* entity, const OwnFields& fields);
};
