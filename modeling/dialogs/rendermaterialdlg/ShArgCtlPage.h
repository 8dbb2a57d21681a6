#pragma once
// The shader argument pages: the render material dialog shows one page at a
// time, of the kind that fits the data type of the argument the user picked.
//
// The host contract (zolRenderMaterialDlgC) that every page relies on:
//   GetShaderInfo()          the shader being edited, or null: a page with no
//                            shader reads and writes nothing;
//   SetArgHelp(limits, hint) the help line from a limits text and a hint
//                            (either may be null or empty);
//   SetHelpText(text)        a plain text on the help line (null: empty);
//   ArgumentChanged()        ignored while the host binds a page; otherwise
//                            the dialog counts as changed and restarts its
//                            preview countdown;
//   ArgPageArea()            the dialog rectangle the page's controls go in.
// The host binds a page so: Deactivate the shown one, SetArgName, then
// Activate(1, 1) with its page-loading switch on. Events of controls the
// dialog does not handle go to the shown page's HandleEvent; before OK and
// before a render asked for with the preview button it calls Apply.
//
// A page builds its controls in its constructor, in the host dialog (added
// to the dialog's and the page's control lists, hidden). Activate(1, ...)
// shows them, then reads the argument's type: when it suits the kind, the
// kind fills its controls and the help line; otherwise the controls keep
// what they showed. Apply writes the page's value into the argument, and
// calls ArgumentChanged, only when it differs from the argument's.
#include <cstdint>

#include "rurarivadev/zolShader.h"
#include "ui/zolCtlPage.h"

class zolRenderMaterialDlgC;

// Data type codes of the render library's argument query.
namespace ShArgType {
constexpr std::int32_t kInt32 = 1, kUInt32 = 2, kSFloat = 3, kDFloat = 4, kEnum = 5, kBoolean = 6, kColor = 7,
                       kVector = 8, kPoint = 9, kString = 10, kInt16 = 33, kUInt16 = 34, kBounds = 44, kShader = 52;
}

class ShArgCtlPage : public zolCtlPage {
 public:
  static constexpr int kArgNameSize = 64;  // 63 bytes and the terminator

  ShArgCtlPage(zolRenderMaterialDlgC* host, std::int32_t pageId, const char* pageName, std::int32_t userValue);

  // Shows (and then binds) or hides the page's controls.
  void Activate(std::int16_t show, std::int16_t focus) override;
  virtual void SetArgName(const char* name);
  // Writes the page's value into the argument.
  virtual void Apply() = 0;

  // The host's ArgumentChanged; nothing without a host.
  void ArgumentChanged();
  const char* ArgName() const { return argName_; }
  std::int32_t ArgType() const { return argType_; }
  zolRenderMaterialDlgC* Host() const { return host_; }

 protected:
  // Whether the kind edits arguments of the type.
  virtual bool Handles(std::int32_t type) const = 0;
  // Fills the controls and the help line from the bound argument (its type
  // already read and suitable).
  virtual void Bind(zolShaderInfo& shader) = 0;
  // The host's shader, or null.
  zolShaderInfo* Shader() const;
  // Whether the host has its window (the page's controls can be made), and
  // a row of the page area: the area's width, from top down by height.
  bool HasWindow() const;
  zolRect RowRect(int top, int height) const;

 private:
  zolRenderMaterialDlgC* host_ = nullptr;
  char argName_[kArgNameSize] = {};
  std::int32_t argType_ = 0;
};
