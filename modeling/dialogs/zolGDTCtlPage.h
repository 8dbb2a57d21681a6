#pragma once
// What the two pages of the tolerance dialog share: the page base that holds
// the dialog's working record, and the drop-down lists whose items are the
// symbols of one kind (an empty item first, item k for code k).
#include <cstdint>
#include <string>
#include <vector>

#include "ui/zolCtlPage.h"
#include "ui/zolDropDownControl.h"

struct GDTFrameData;

class zolGDTCtlPage : public zolCtlPage {
 public:
  zolGDTCtlPage(zolDialog* dialog, std::int32_t pageId, const char* name, std::int32_t flags);

  virtual void SetRecord(GDTFrameData* working) { record = working; }
  // 1 when the page's controls hold valid values; else 0 with the id of
  // the control at fault.
  virtual std::int16_t Validate(std::int32_t* faultId) = 0;
  virtual void FillControls() = 0;
  // Shown, every control is enabled with a record and disabled without.
  void Activate(std::int16_t show, std::int16_t focus) override;

  GDTFrameData* Record() const { return record; }

 protected:
  GDTFrameData* record = nullptr;
};

// A list of codes: item 0 is empty (-1), item k stands for code k.
class zolGDTCodeList : public zolDropDownControl {
 public:
  // A null face keeps the dialog's font; the symbol lists give the symbol font's.
  zolGDTCodeList(zolDialog* dialog, std::int32_t id, const zolRect& rect, const std::vector<std::string>& items,
                 const char* face);
  // A code without an item selects the empty one.
  void SetCode(int code);
  std::int16_t GetCode();
};

// The symbol lists by kind; each item is one character of the symbol font.
class DDGeomCharac : public zolGDTCodeList {
 public:
  DDGeomCharac(zolDialog* dialog, std::int32_t id, const zolRect& rect);
};
class DDTolShape : public zolGDTCodeList {
 public:
  DDTolShape(zolDialog* dialog, std::int32_t id, const zolRect& rect);
};
class DDTolModMatCond : public zolGDTCodeList {
 public:
  DDTolModMatCond(zolDialog* dialog, std::int32_t id, const zolRect& rect);
};
class DDTolModOther : public zolGDTCodeList {
 public:
  DDTolModOther(zolDialog* dialog, std::int32_t id, const zolRect& rect);
};
class DDProjTolZone : public zolGDTCodeList {
 public:
  DDProjTolZone(zolDialog* dialog, std::int32_t id, const zolRect& rect);
};
class DDFeature : public zolGDTCodeList {
 public:
  DDFeature(zolDialog* dialog, std::int32_t id, const zolRect& rect);
};
class DDTolType : public zolGDTCodeList {
 public:
  DDTolType(zolDialog* dialog, std::int32_t id, const zolRect& rect);
};
// The size qualifiers, in the dialog's font.
class DDMinMaxAvg : public zolGDTCodeList {
 public:
  DDMinMaxAvg(zolDialog* dialog, std::int32_t id, const zolRect& rect);
};

namespace gdtdlg {
// A length field read as an expression in the document's unit and given
// in inches; false when the text is no expression.
bool ReadLength(zolDialog* dialog, std::int32_t id, double* inches);
void ShowLength(zolDialog* dialog, std::int32_t id, double inches, std::int16_t places);
}  // namespace gdtdlg
