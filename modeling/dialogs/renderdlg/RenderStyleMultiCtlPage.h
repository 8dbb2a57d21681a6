#pragma once
// The page of one render style: its parameter pages in the order they were
// added (owned), activated together and offered each event in turn.
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/zolCtlPage.h"

class RenderStyleParamCtlPage;
class zolRenderDlgC;

class RenderStyleMultiCtlPage : public zolCtlPage {
 public:
  RenderStyleMultiCtlPage(zolRenderDlgC* dialog, std::int32_t pageId);
  ~RenderStyleMultiCtlPage() override;

  void Activate(std::int16_t show, std::int16_t focus) override;
  // Up to the first child that marks the event handled.
  void HandleEvent(std::int32_t controlId, zolEvent* event) override;
  // Every child's value written into the style shader.
  virtual void CommitAll();

  RenderStyleParamCtlPage* AddPage(std::unique_ptr<RenderStyleParamCtlPage> page);
  const std::vector<std::unique_ptr<RenderStyleParamCtlPage>>& Pages() const { return pages_; }
  void SetBottom(std::int16_t bottom) { bottom_ = bottom; }
  std::int16_t GetBottom() const { return bottom_; }
  zolRenderDlgC* Dialog() const { return dialog_; }

 private:
  std::int16_t bottom_ = 0;
  std::vector<std::unique_ptr<RenderStyleParamCtlPage>> pages_;
  zolRenderDlgC* dialog_;
};
