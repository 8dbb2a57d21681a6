// The default names of solids by subtype: a language text, a composed text
// or a literal; an unlisted subtype is named by the generic text and its
// code.
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/IString.h"
#include "cad_entities/solids/SolidClass.h"

namespace {

constexpr std::uint32_t kGenericText = 3609;
constexpr std::uint32_t kBlendText = 3805;
constexpr std::uint32_t kCopyText = 5539;

struct NameRange {
  std::uint8_t first, last;
  std::uint32_t text;
};

// Both bounds are inclusive: {100, 102, 3793} gives subtypes 100, 101 and 102 the same text. The
// ranges don't overlap, so their order doesn't affect the result; a new entry must keep that true.
constexpr NameRange kNames[] = {
    {1, 1, 3814},     {3, 3, 3815},     {4, 4, 3813},     {16, 16, 3829},   {46, 46, 4380},   {50, 50, 3821},
    {51, 51, 3822},   {52, 52, 3823},   {53, 53, 3842},   {54, 54, 5215},   {100, 102, 3793}, {110, 110, 3795},
    {120, 122, 3794}, {130, 132, 3799}, {135, 137, 3800}, {140, 142, 3801}, {150, 152, 3803}, {160, 162, 3802},
    {163, 165, 3792}, {175, 175, 3811}, {176, 176, 3810}, {211, 211, 3812}, {200, 200, 3796}, {201, 201, 3798},
    {202, 202, 3797}, {204, 204, 3830}, {205, 205, 3831}, {206, 206, 4759}, {212, 212, 3817}, {213, 213, 3819},
    {214, 214, 3818}, {215, 215, 3816}, {217, 217, 3820}, {218, 218, 3824}, {219, 219, 3825}, {221, 221, 3804},
    {223, 223, 3826}, {224, 224, 3828}, {225, 225, 3841}, {226, 226, 3827}, {227, 227, 4760}, {230, 230, 3832},
    {231, 231, 3833}, {232, 232, 3834}, {233, 233, 3835}, {234, 234, 3836}, {237, 237, 4586}, {239, 239, 3837},
    {241, 241, 1303}, {242, 242, 3838}, {243, 243, 3840}, {244, 244, 3839}, {245, 245, 4396}, {246, 246, 4742},
};

// A null text becomes an empty string, so callers can join the result freely.
std::string SolidNamesText(std::uint32_t id) {
  const LocalString text(id);
  return text.c_str() ? text.c_str() : "";
}

// The text chosen by an option; empty when the option has none.
std::string ByOption(std::int16_t option, const std::int16_t* options, const std::uint32_t* texts, int count) {
  // The two arrays run in parallel, and count must not exceed the length of either.
  for (int i = 0; i < count; ++i)
    if (options[i] == option) return SolidNamesText(texts[i]);
  return {};
}

// Handles subtypes with option-dependent or literal names first, then searches the table. True
// means the subtype has a rule, even if its option yielded an empty text; only false leads to the
// generic name.
bool Named(std::uint8_t subtype, std::int16_t s1, std::string* out) {
  switch (subtype) {
    case 45: {
      static constexpr std::int16_t modes[] = {1, 2, 3, 4, 5, 6};
      static constexpr std::uint32_t texts[] = {3845, 3846, 3847, 3848, 3844, 3849};
      *out = ByOption(s1, modes, texts, 6);
      return true;
    }
    case 210:
    case 222:
    case 235:
      *out = SolidNamesText(s1 == 4 ? kBlendText : 3806);
      return true;
    case 236: {
      // The variant's text is appended directly to the blend text, with no separator.
      static constexpr std::int16_t variants[] = {1, 2, 3};
      static constexpr std::uint32_t texts[] = {3807, 3808, 3809};
      *out = SolidNamesText(kBlendText) + ByOption(s1, variants, texts, 3);
      return true;
    }
    case 228:
      *out = "Trim Solid";
      return true;
    case 247: {
      // S1 of 2 gives the copy text, an underscore and text 1009.
      static constexpr std::int16_t kinds[] = {0, 1, 2, 3, 4};
      static constexpr std::uint32_t texts[] = {1005, 1007, 1009, 1011, 4445};
      *out = SolidNamesText(kCopyText) + "_" + ByOption(s1, kinds, texts, 5);
      return true;
    }
    default:
      break;
  }
  for (const NameRange& r : kNames)
    if (subtype >= r.first && subtype <= r.last) {
      *out = SolidNamesText(r.text);
      return true;
    }
  return false;
}

}  // namespace

const char* SolidClass::GetDefaultName(char* buffer, int size, short withId) const {
  // Backs the result when the caller passes no usable buffer; that pointer holds only until the
  // next such call.
  static std::string shared;
  std::string name;
  if (!Named(Header.SubType, data.S1, &name)) {
    char generic[96];
    std::snprintf(generic, sizeof generic, "%s %hd", SolidNamesText(kGenericText).c_str(), static_cast<short>(Header.SubType));
    name = generic;
  }
  // The id goes after either kind of name, so entity 57 ends in "_57".
  if (withId) {
    char id[24];
    std::snprintf(id, sizeof id, "_%" PRId32, Header.EntityId);
    name += id;
  }
  if (buffer && size > 0) {
    // One byte is reserved for the terminator and longer names are cut: "Trim Solid" in a buffer
    // of 5 becomes "Trim".
    const std::size_t kept = std::min(name.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, name.data(), kept);
    buffer[kept] = '\0';
    return buffer;
  }
  shared = name;
  return shared.c_str();
}
