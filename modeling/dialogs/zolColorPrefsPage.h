#pragma once
// The colour page of the preferences dialog: the background colour with the
// second one of the gradient, the background image, the foreground colour
// and a preview of the drawing window's background.
#include <memory>
#include <string>

#include "dialogs/zolPrefsCtlPage.h"
#include "math/RGBColor.h"

class PictClass;
class zolColorPrefsGroup;

class zolColorPrefsPage : public zolPrefsCtlPage {
 public:
  static constexpr std::int32_t kBackgroundButton = 130, kBackground2Button = 131, kBackgroundName = 134,
                                kBackground2Name = 135, kImageCheck = 136, kImageList = 137, kForegroundButton = 138,
                                kForegroundName = 140, kGradientCheck = 142, kBackgroundSwatch = 150,
                                kBackground2Swatch = 151, kForegroundSwatch = 152, kPreview = 153;
  static constexpr const char* kImageExtensions =
      "bmp;gif;hdr;ico;jpg;jpeg;pbm;pgm;png;ppm;tga;tif;wbmp;xpm;cut;g3;iff;lbm;jng;koa;mng;pcd;pcx;psd;ras;sgi;lwi;";

  zolColorPrefsPage(zolColorPrefsGroup* group, zolDialog* dialog);
  ~zolColorPrefsPage() override;

  void Activate(std::int16_t show, std::int16_t focus) override;
  void HandleEvent(std::int32_t controlId, zolEvent* event) override;
  void SaveSettings() override;
  void RevertSettings() override;
  void FactorySettings() override;

  // The page's copies.
  RGBColor foreground, background, background2;
  bool gradient = false, image = false;
  std::string imageName;

 private:
  void SynchControls();
  void UpdateNames();
  void RepaintAll();
  void LoadPreviewPicture();
  void PaintPreview(int width, int height);
  void PaintSecondSwatch(int width, int height);

  zolColorPrefsGroup* group_;
  std::unique_ptr<PictClass, void (*)(PictClass*)> preview_;
};

void InstallColorPrefsPage();
