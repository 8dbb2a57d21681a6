// The surface pages by class name, for the Edit Object dialog's page table.
#include <memory>
#include <string_view>
#include <utility>

#include "dialogs/EntEditSurfPages.h"

namespace {

// Gives each page class in the table the same plain function signature, so that a pointer to any
// instantiation fits in one array. Page must derive from zolEntEditCtlPage and have a constructor
// that takes these three arguments in this order.
template <class Page>
std::unique_ptr<zolEntEditCtlPage> Make(zolEntEditDlgC* dialog, const char* name, std::int32_t flags) {
  return std::make_unique<Page>(dialog, name, flags);
}

}  // namespace

std::unique_ptr<zolEntEditCtlPage> CreateSurfaceEditPage(zolEntEditDlgC* dialog, const char* className,
                                                         const char* name, std::int32_t flags) {
  using Maker = std::unique_ptr<zolEntEditCtlPage> (*)(zolEntEditDlgC*, const char*, std::int32_t);
  // Built once, on the first call, and shared by later calls. A new surface page needs a row here,
  // or the lookup returns null for its class name.
  static const std::pair<std::string_view, Maker> kMakers[] = {
      {"zolSurfPlnEditPage", Make<zolSurfPlnEditPage>},         {"zolSurfRevEditPage", Make<zolSurfRevEditPage>},
      {"zolSurfSweepEditPage", Make<zolSurfSweepEditPage>},     {"zolSurfPipeEditPage", Make<zolSurfPipeEditPage>},
      {"zolSurfDraftEditPage", Make<zolSurfDraftEditPage>},     {"zolSurfPolyCEditPage", Make<zolSurfPolyCEditPage>},
      {"zolSurfTangentEditPage", Make<zolSurfTangentEditPage>}, {"zolSurfBlendEditPage", Make<zolSurfBlendEditPage>},
      {"zolSurfOffsetEditPage", Make<zolSurfOffsetEditPage>},   {"zolSurfFaceEditPage", Make<zolSurfFaceEditPage>},
      {"zolSurfSkinEditPage", Make<zolSurfSkinEditPage>},       {"zolSurfDeformEditPage", Make<zolSurfDeformEditPage>},
      {"zolSurfMatchEditPage", Make<zolSurfMatchEditPage>},     {"zolSurfTanCoverEditPage", Make<zolSurfTanCoverEditPage>},
      {"zolSurfCapPage", Make<zolSurfCapPage>},
  };
  // Must come before the loop: comparing a string_view with a null pointer would read through that
  // pointer.
  if (!className) return nullptr;
  for (const auto& [pageClass, make] : kMakers)
    if (pageClass == className) return make(dialog, name, flags);
  return nullptr;
}
