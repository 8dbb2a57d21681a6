// Shaders and their networks, prototype enquiries, materials and shader
// reference lists.
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "renderkit/LiCatalogue.h"
#include "renderkit/LiInternal.h"
#include "renderkit/LiKit.h"
#include "renderkit/LiRegistry.h"

namespace {

// A string argument lives in text, and value.s is null once LiShaderSetArg has stored one.
// LiShaderGetArg puts the pointer to text into the answer it gives.
struct ShaderArg {
  LiValue value;
  std::string text;
};

// The vectors args and names run parallel to proto->args: index i means the same argument in all
// three. The prototype and the name strings belong to the catalogue and are only pointed to.
struct ShaderObject {
  std::int32_t classCode = 0;
  const LiPrototypeDef* proto = nullptr;
  std::vector<ShaderArg> args;
  LiShader parent = nullptr;  // the shader whose argument holds this one
  bool shadowMarked = false;
  std::vector<const char*> names;
};

// Slot i holds the shader of class LI_SHADER_CLASS_BASE + i + 1. The material does not own its
// shaders, so a slot may hold a handle whose shader has since been destroyed; LiMaterialGetShader
// checks for that.
struct MaterialObject {
  LiShader slots[4] = {nullptr, nullptr, nullptr, nullptr};
};

// Both handles are plain links without ownership. A next that is no longer live counts as the end
// of the list.
struct ShaderReferenceObject {
  LiShader shader = nullptr;
  LiShaderReference next = nullptr;
};

LiRegistry<LiShaderTag, ShaderObject>& Shaders() {
  static LiRegistry<LiShaderTag, ShaderObject> r;
  return r;
}
LiRegistry<LiMaterialTag, MaterialObject>& Materials() {
  static LiRegistry<LiMaterialTag, MaterialObject> r;
  return r;
}
LiRegistry<LiShaderReferenceTag, ShaderReferenceObject>& ShaderReferences() {
  static LiRegistry<LiShaderReferenceTag, ShaderReferenceObject> r;
  return r;
}
LiShaderReference& ToneList() {
  static LiShaderReference list = nullptr;
  return list;
}

bool NameOk(const char* name) { return name && std::strlen(name) <= static_cast<std::size_t>(kLiNameMax); }

// The index found in the prototype's arguments also serves for the shader's own args, since
// NewShader fills them in the same order.
int ArgIndex(const ShaderObject& s, const char* name) {
  if (!NameOk(name)) return -1;
  for (std::size_t i = 0; i < s.proto->args.size(); ++i)
    if (s.proto->args[i].name == name) return static_cast<int>(i);
  return -1;
}

LiShader NewShader(std::int32_t classCode, const LiPrototypeDef* proto) {
  auto s = std::make_unique<ShaderObject>();
  s->classCode = classCode;
  s->proto = proto;
  // Each argument starts at its catalogue default, so LiShaderGetArg has an answer for arguments
  // that were never set.
  for (const LiArgDef& d : proto->args) {
    ShaderArg a;
    a.value = d.def;
    a.text = d.defText;
    s->args.push_back(std::move(a));
    s->names.push_back(d.name.c_str());
  }
  return Shaders().Add(std::move(s));
}

// Works from the leaves up: the shaders held by arguments go first, then the shader itself. An
// argument above that held this handle is not cleared here, so a caller that keeps the owner must
// overwrite it, as SetShaderValue does.
void DestroyTree(LiShader handle) {
  ShaderObject* s = Shaders().Find(handle);
  if (!s) return;
  for (ShaderArg& a : s->args)
    if (a.value.type == LI_TYPE_SHADER && a.value.shader) DestroyTree(a.value.shader);
  Shaders().Remove(handle);
}

LiShader CopyTree(LiShader handle, LiShader parent) {
  const ShaderObject* s = Shaders().Find(handle);
  if (!s) return nullptr;
  LiShader copy = NewShader(s->classCode, s->proto);
  ShaderObject* c = Shaders().Find(copy);
  // This also copies the child handles of the source. The loop below replaces each with a copy of
  // its own, since a shader may have one parent only; a child that is gone becomes null.
  c->args = s->args;
  c->parent = parent;
  c->shadowMarked = s->shadowMarked;
  for (ShaderArg& a : c->args)
    if (a.value.type == LI_TYPE_SHADER && a.value.shader) a.value.shader = CopyTree(a.value.shader, copy);
  return copy;
}

// Whether candidate is the shader or one of the shaders above it.
bool IsSelfOrAbove(LiShader shader, LiShader candidate) {
  // Climbs the parent links, beginning with the shader itself, so a shader also counts as above
  // itself.
  for (LiShader at = shader; at; at = Shaders().Find(at) ? Shaders().Find(at)->parent : nullptr)
    if (at == candidate) return true;
  return false;
}

bool AllFinite(const float* v, int n) {
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(v[i])) return false;
  return true;
}

// Limits lie in pairs, low then high, with a flag telling whether each one applies: component 1
// uses entries 2 and 3. A component without a full pair passes, and a value equal to a limit is
// accepted.
bool InRange(const LiArgDef& d, int component, double value) {
  if (d.kind != LI_CONSTRAINT_RANGE) return true;
  const std::size_t lo = static_cast<std::size_t>(2 * component), hi = lo + 1;
  if (hi >= d.flags.size()) return true;
  auto limit = [&d](std::size_t i) -> double {
    if (!d.floats.empty()) return d.floats[i];
    // Unsigned limits are kept in signed storage and must be turned back first: a stored short of
    // -1 is the limit 65535 for a 16-bit unsigned argument.
    if (!d.shorts.empty()) return d.valueType == LI_TYPE_UINT16 ? static_cast<std::uint16_t>(d.shorts[i]) : d.shorts[i];
    return d.valueType == LI_TYPE_UINT32 ? static_cast<double>(static_cast<std::uint32_t>(d.ints[i])) : d.ints[i];
  };
  if (d.flags[lo] && value < limit(lo)) return false;
  if (d.flags[hi] && value > limit(hi)) return false;
  return true;
}

// Checks the value against the argument's type and constraint and stores nothing. Types without a
// case here, such as booleans and pointers, are accepted as they come.
LiStatus CheckValue(const LiArgDef& d, const LiValue& v) {
  switch (d.type) {
    case LI_TYPE_INT32: return InRange(d, 0, v.i32) ? LI_OK : LI_ERR_RANGE;
    case LI_TYPE_UINT32: return InRange(d, 0, v.u32) ? LI_OK : LI_ERR_RANGE;
    case LI_TYPE_INT16: return InRange(d, 0, v.i16) ? LI_OK : LI_ERR_RANGE;
    case LI_TYPE_UINT16: return InRange(d, 0, v.u16) ? LI_OK : LI_ERR_RANGE;
    case LI_TYPE_SFLOAT:
      return std::isfinite(v.f) && InRange(d, 0, v.f) ? LI_OK : LI_ERR_RANGE;
    case LI_TYPE_DFLOAT:
      return std::isfinite(v.d) && InRange(d, 0, v.d) ? LI_OK : LI_ERR_RANGE;
    case LI_TYPE_COLOR:
    case LI_TYPE_POINT:
      if (!AllFinite(v.v, 3)) return LI_ERR_RANGE;
      for (int i = 0; i < 3; ++i)
        if (!InRange(d, i, v.v[i])) return LI_ERR_RANGE;
      return LI_OK;
    case LI_TYPE_VECTOR: return AllFinite(v.v, 3) ? LI_OK : LI_ERR_RANGE;
    case LI_TYPE_BOUNDS:
      if (!AllFinite(v.v, 6)) return LI_ERR_RANGE;
      // Bounds are three pairs of minimum and maximum. Equal ends pass, so a flat box is allowed.
      for (int i = 0; i < 3; ++i)
        if (v.v[2 * i] > v.v[2 * i + 1]) return LI_ERR_RANGE;
      return LI_OK;
    case LI_TYPE_ENUM:
      if (d.kind == LI_CONSTRAINT_CHOICES) {
        for (std::uint32_t c : d.list)
          if (c == v.u32) return LI_OK;
        return LI_ERR_RANGE;
      }
      return LI_OK;
    case LI_TYPE_STRING:
      // A null string passes and is stored as an empty one by LiShaderSetArg.
      return !v.s || std::strlen(v.s) <= static_cast<std::size_t>(kLiTextMax) ? LI_OK : LI_ERR_RANGE;
    default: return LI_OK;
  }
}

// Hands the child over to the shader: from then on it is destroyed with its owner or when another
// value replaces it. The tests on the new child come before the old one is touched, so a refused
// child leaves the argument as it was.
LiStatus SetShaderValue(LiShader handle, const LiArgDef& d, ShaderArg& arg, LiShader child) {
  // Setting the child already held must stop here. Further down it would be refused with
  // LI_ERR_OWNED, because its parent is this very shader.
  if (child == arg.value.shader) return LI_OK;
  if (child) {
    ShaderObject* c = Shaders().Find(child);
    if (!c) return LI_ERR_HANDLE;
    bool accepted = false;
    for (std::uint32_t id : d.list)
      if (static_cast<std::uint32_t>(c->classCode & 0xFFFF) == id) accepted = true;
    if (!accepted) return LI_ERR_TYPE;
    // A shader placed below itself would make DestroyTree and CopyTree recurse without end.
    if (IsSelfOrAbove(handle, child)) return LI_ERR_CYCLE;
    if (c->parent) return LI_ERR_OWNED;
    c->parent = handle;
  }
  if (arg.value.shader) DestroyTree(arg.value.shader);
  arg.value.shader = child;
  return LI_OK;
}

// Undoes the packing of LiShaderArgFindFromName. Handle 131078 less 1 is 131077: the upper part
// gives prototype 2 and the low 16 bits give argument 5. Numbers outside the catalogue give null.
const LiArgDef* DefFromHandle(const LiArgumentTag* handle, const LiPrototypeDef** protoOut = nullptr) {
  const std::uintptr_t code = reinterpret_cast<std::uintptr_t>(handle);
  if (code == 0) return nullptr;
  const std::size_t proto = (code - 1) >> 16, arg = (code - 1) & 0xFFFF;
  const auto& cat = LiCatalogue();
  if (proto >= cat.size() || arg >= cat[proto].args.size()) return nullptr;
  if (protoOut) *protoOut = &cat[proto];
  return &cat[proto].args[arg];
}

}  // namespace

LiShader LiShaderCreate(std::int32_t classCode, const char* prototypeName) {
  if (!LiIsShaderClassCode(classCode) || !NameOk(prototypeName)) return nullptr;
  const LiPrototypeDef* proto = LiCatalogueFind(classCode, prototypeName);
  return proto ? NewShader(classCode, proto) : nullptr;
}

// The copy takes its whole tree along and has no parent, so the caller owns it and may place it in
// another shader or destroy it.
LiShader LiShaderCopy(LiShader shader) { return CopyTree(shader, nullptr); }

LiStatus LiShaderDestroy(LiShader shader) {
  const ShaderObject* s = Shaders().Find(shader);
  if (!s) return LI_ERR_HANDLE;
  // A shader held by another one can go only with its owner, or when the owner's argument is given
  // another value.
  if (s->parent) return LI_ERR_OWNED;
  DestroyTree(shader);
  return LI_OK;
}

LiStatus LiShaderSetArg(LiShader shader, const char* argName, const LiValue* value) {
  LiSettingsChanged();
  ShaderObject* s = Shaders().Find(shader);
  if (!s) return LI_ERR_HANDLE;
  const int i = ArgIndex(*s, argName);
  if (i < 0) return LI_ERR_NAME;
  if (!value) return LI_ERR_TYPE;
  const LiArgDef& d = s->proto->args[static_cast<std::size_t>(i)];
  if (value->type != d.type) return LI_ERR_TYPE;
  ShaderArg& arg = s->args[static_cast<std::size_t>(i)];
  // A shader argument changes ownership, so it must not reach the plain value copy below.
  if (d.type == LI_TYPE_SHADER) return SetShaderValue(shader, d, arg, value->shader);
  if (const LiStatus st = CheckValue(d, *value); st != LI_OK) return st;
  arg.value = *value;
  // Any number other than zero is stored as 1, so readers may compare with either value.
  if (d.type == LI_TYPE_BOOLEAN) arg.value.i16 = value->i16 ? 1 : 0;
  if (d.type == LI_TYPE_STRING) {
    arg.text = value->s ? value->s : "";
    // The caller's string may vanish after the call, so its pointer is not kept.
    arg.value.s = nullptr;
  }
  return LI_OK;
}

LiStatus LiShaderGetArg(LiShader shader, const char* argName, LiValue* value) {
  ShaderObject* s = Shaders().Find(shader);
  if (!s) return LI_ERR_HANDLE;
  const int i = ArgIndex(*s, argName);
  if (i < 0) return LI_ERR_NAME;
  if (!value) return LI_ERR_TYPE;
  const ShaderArg& arg = s->args[static_cast<std::size_t>(i)];
  *value = arg.value;
  // The pointer stays good until this argument is set again or the shader is destroyed.
  if (arg.value.type == LI_TYPE_STRING) value->s = arg.text.c_str();
  return LI_OK;
}

LiStatus LiShaderEnquire(LiShader shader, std::int32_t* classCode, const char** prototypeName, std::int32_t* argCount,
                         const char* const** argNames) {
  const ShaderObject* s = Shaders().Find(shader);
  if (!s) return LI_ERR_HANDLE;
  if (classCode) *classCode = s->classCode;
  if (prototypeName) *prototypeName = s->proto->name.c_str();
  if (argCount) *argCount = static_cast<std::int32_t>(s->names.size());
  if (argNames) *argNames = s->names.data();
  return LI_OK;
}

LiStatus LiShaderGetPrototypes(std::int32_t classCode, std::int32_t* count, const char* const** names) {
  if (!LiIsShaderClassCode(classCode)) return LI_ERR_NAME;
  // Each class's list is built on the first request and then kept. A std::map leaves its entries
  // in place when others are added, so the arrays handed out earlier stay valid.
  static std::map<std::int32_t, std::vector<const char*>> lists;
  auto it = lists.find(classCode);
  if (it == lists.end()) {
    std::vector<const char*> list;
    for (const LiPrototypeDef& p : LiCatalogue())
      if (p.classCode == classCode) list.push_back(p.name.c_str());
    it = lists.emplace(classCode, std::move(list)).first;
  }
  if (count) *count = static_cast<std::int32_t>(it->second.size());
  if (names) *names = it->second.data();
  return LI_OK;
}

LiStatus LiShaderParameterEnquire(LiShader shader, const char* argName, std::int32_t query, LiValue* answer) {
  const ShaderObject* s = Shaders().Find(shader);
  if (!s) return LI_ERR_HANDLE;
  const LiArgDef* d = s->proto->Find(NameOk(argName) ? argName : nullptr);
  if (!d) return LI_ERR_NAME;
  if (!answer) return LI_ERR_TYPE;
  // The answer is built apart and copied at the end, so an unknown query leaves the caller's value
  // untouched.
  LiValue a;
  switch (query) {
    case LI_SHADER_QUERY_TYPE: a.type = LI_TYPE_ENUM; a.u32 = static_cast<std::uint32_t>(d->type); break;
    case LI_SHADER_QUERY_RANGE_KIND:
      a.type = LI_TYPE_ENUM;
      a.u32 = d->kind == LI_CONSTRAINT_RANGE ? (d->count == 1 ? LI_RANGE_SINGLE : LI_RANGE_PER_COMPONENT)
              : d->kind == LI_CONSTRAINT_NONE ? LI_RANGE_NONE
                                              : LI_RANGE_LIST;
      break;
    case LI_SHADER_QUERY_VALUE_TYPE: a.type = LI_TYPE_ENUM; a.u32 = static_cast<std::uint32_t>(d->valueType); break;
    case LI_SHADER_QUERY_COUNT: a.type = LI_TYPE_UINT32; a.u32 = d->count; break;
    case LI_SHADER_QUERY_LIMIT_FLAGS:
      a.type = LI_TYPE_pBOOLEAN;
      a.cp = d->flags.empty() ? nullptr : d->flags.data();
      break;
    case LI_SHADER_QUERY_VALUES: a.type = LI_TYPE_POINTER; a.cp = d->Values(); break;
    default: return LI_ERR_QUERY;
  }
  *answer = a;
  return LI_OK;
}

LiPrototype LiShaderPrototypeFindFromName(std::int32_t classCode, const char* name) {
  const LiPrototypeDef* p = NameOk(name) ? LiCatalogueFind(classCode, name) : nullptr;
  if (!p) return nullptr;
  // The handle is the catalogue index plus 1, so that the first prototype differs from a null
  // handle.
  return reinterpret_cast<LiPrototype>(static_cast<std::uintptr_t>(p - LiCatalogue().data()) + 1);
}

LiArgument LiShaderArgFindFromName(LiPrototype prototype, const char* name) {
  const std::uintptr_t code = reinterpret_cast<std::uintptr_t>(prototype);
  const auto& cat = LiCatalogue();
  if (code == 0 || code > cat.size() || !NameOk(name)) return nullptr;
  const LiPrototypeDef& p = cat[code - 1];
  for (std::size_t i = 0; i < p.args.size(); ++i)
    if (p.args[i].name == name) return reinterpret_cast<LiArgument>((((code - 1) << 16) | i) + 1);
  return nullptr;
}

// A parameter handle is the argument's code with the constraint selector.
LiStatus LiParameterEnquire(LiArgument argument, std::int32_t query, LiValue* answer) {
  const LiArgDef* d = DefFromHandle(argument);
  if (!d) return LI_ERR_HANDLE;
  if (!answer) return LI_ERR_TYPE;
  if (query == LI_PARAM_QUERY_TYPE) {
    answer->type = LI_TYPE_ENUM;
    answer->u32 = static_cast<std::uint32_t>(d->type);
    return LI_OK;
  }
  if (query != LI_PARAM_QUERY_EDIT_CONSTRAINT && query != LI_PARAM_QUERY_CONSTRAINT) return LI_ERR_QUERY;
  if (d->kind == LI_CONSTRAINT_NONE) return LI_ERR_QUERY;
  answer->type = LI_TYPE_POINTER;
  // The query goes into the lowest three bits, so both constraint selectors must stay below 8.
  // LiParamConstraintEnquire takes the number apart with the remainder and the quotient of 8.
  answer->p = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(argument) * 8 + static_cast<std::uintptr_t>(query));
  return LI_OK;
}

LiStatus LiParamConstraintEnquire(LiParameter parameter, std::int32_t query, LiValue* answer) {
  const std::uintptr_t code = reinterpret_cast<std::uintptr_t>(parameter);
  const std::uintptr_t selector = code % 8;
  if (selector != LI_PARAM_QUERY_EDIT_CONSTRAINT && selector != LI_PARAM_QUERY_CONSTRAINT) return LI_ERR_HANDLE;
  const LiArgDef* d = DefFromHandle(reinterpret_cast<LiArgument>(code / 8));
  if (!d || d->kind == LI_CONSTRAINT_NONE) return LI_ERR_HANDLE;
  if (!answer) return LI_ERR_TYPE;
  LiValue a;
  switch (query) {
    case kLiConstraintQueryName: a.type = LI_TYPE_STRING; a.s = d->name.c_str(); break;
    case kLiConstraintQueryKind: a.type = LI_TYPE_ENUM; a.u32 = static_cast<std::uint32_t>(d->kind); break;
    case kLiConstraintQueryCount: a.type = LI_TYPE_UINT32; a.u32 = d->count; break;
    case kLiConstraintQueryValues: a.type = LI_TYPE_POINTER; a.cp = d->Values(); break;
    case kLiConstraintQueryValueType:
      // Value type and limit flags have a meaning for ranges only; a list of choices answers
      // LI_ERR_QUERY.
      if (d->kind != LI_CONSTRAINT_RANGE) return LI_ERR_QUERY;
      a.type = LI_TYPE_ENUM;
      a.u32 = static_cast<std::uint32_t>(d->valueType);
      break;
    case kLiConstraintQueryLimitFlags:
      if (d->kind != LI_CONSTRAINT_RANGE) return LI_ERR_QUERY;
      a.type = LI_TYPE_pBOOLEAN;
      a.cp = d->flags.data();
      break;
    default: return LI_ERR_QUERY;
  }
  *answer = a;
  return LI_OK;
}

LiMaterial LiMaterialCreate() { return Materials().Add(std::make_unique<MaterialObject>()); }

bool LiMaterialIsLive(LiMaterial material) { return Materials().Find(material) != nullptr; }

LiStatus LiMaterialDestroy(LiMaterial material) { return Materials().Remove(material) ? LI_OK : LI_ERR_HANDLE; }

LiStatus LiMaterialSetShader(LiMaterial material, LiShader shader) {
  LiSettingsChanged();
  MaterialObject* m = Materials().Find(material);
  const ShaderObject* s = Shaders().Find(shader);
  if (!m || !s) return LI_ERR_HANDLE;
  // Class codes from base + 1 to base + 4 fit: base + 2, for instance, goes to slot 1. Other
  // classes, lights among them if their code lies outside, are refused.
  const std::int32_t id = s->classCode - LI_SHADER_CLASS_BASE;
  if (id < 1 || id > 4) return LI_ERR_TYPE;
  m->slots[id - 1] = shader;
  return LI_OK;
}

LiShader LiMaterialGetShader(LiMaterial material, std::int32_t classCode) {
  const MaterialObject* m = Materials().Find(material);
  const std::int32_t id = classCode - LI_SHADER_CLASS_BASE;
  if (!m || id < 1 || id > 4) return nullptr;
  const LiShader s = m->slots[id - 1];
  // The shader may have been destroyed since it was set; a stale handle is given back as null.
  return Shaders().Find(s) ? s : nullptr;
}

LiStatus LiLightCreateShadow(LiShader light) {
  ShaderObject* s = Shaders().Find(light);
  if (!s) return LI_ERR_HANDLE;
  if (s->classCode != LI_SHADER_CLASS_LIGHT) return LI_ERR_TYPE;
  s->shadowMarked = true;
  return LI_OK;
}

LiStatus LiLightDestroyShadow(LiShader light) {
  ShaderObject* s = Shaders().Find(light);
  if (!s) return LI_ERR_HANDLE;
  if (s->classCode != LI_SHADER_CLASS_LIGHT) return LI_ERR_TYPE;
  s->shadowMarked = false;
  return LI_OK;
}

LiShaderReference LiShaderReferenceCreate(LiShader shader) {
  if (!Shaders().Find(shader)) return nullptr;
  auto r = std::make_unique<ShaderReferenceObject>();
  r->shader = shader;
  return ShaderReferences().Add(std::move(r));
}

// Joins the reference, with whatever follows it, to the end of the list and returns the head. A
// null list makes the reference the new head. Null comes back when a handle is dead or the join
// would make a loop, and nothing is changed then.
LiShaderReference LiShaderReferenceAppend(LiShaderReference list, LiShaderReference reference) {
  if (!ShaderReferences().Find(reference)) return nullptr;
  if (!list) return reference;
  ShaderReferenceObject* last = ShaderReferences().Find(list);
  if (!last) return nullptr;
  for (LiShaderReference at = reference; ShaderReferences().Find(at); at = ShaderReferences().Find(at)->next)
    if (at == list) return nullptr;  // would close a loop
  for (LiShaderReference at = list;;) {
    // The reference is already in this list, so linking it again would close a loop.
    if (at == reference) return nullptr;
    ShaderReferenceObject* r = ShaderReferences().Find(at);
    last = r;
    // A link to a destroyed reference counts as the end and is overwritten by the join.
    if (!ShaderReferences().Find(r->next)) break;
    at = r->next;
  }
  last->next = reference;
  return list;
}

LiStatus LiShaderReferenceDestroy(LiShaderReference reference, std::int32_t all) {
  ShaderReferenceObject* r = ShaderReferences().Find(reference);
  if (!r) return LI_ERR_HANDLE;
  // References never own their shaders, so both forms free the list from
  // the reference on and leave the shaders.
  static_cast<void>(all);
  while (r) {
    // The link must be read before Remove, which takes the object away.
    const LiShaderReference next = r->next;
    ShaderReferences().Remove(reference);
    reference = next;
    r = ShaderReferences().Find(reference);
  }
  return LI_OK;
}

bool LiShaderReferenceIsLive(LiShaderReference reference) { return ShaderReferences().Find(reference) != nullptr; }

LiShader LiShaderReferenceShader(LiShaderReference reference) {
  const ShaderReferenceObject* r = ShaderReferences().Find(reference);
  return r && Shaders().Find(r->shader) ? r->shader : nullptr;
}

LiShaderReference LiShaderReferenceNext(LiShaderReference reference) {
  const ShaderReferenceObject* r = ShaderReferences().Find(reference);
  return r && ShaderReferences().Find(r->next) ? r->next : nullptr;
}

// The list may have been destroyed since it was set, so its head is checked at each request.
LiShaderReference LiToneListGet() { return ShaderReferences().Find(ToneList()) ? ToneList() : nullptr; }

LiStatus LiToneListSet(LiShaderReference list) {
  LiSettingsChanged();
  if (list && !ShaderReferences().Find(list)) return LI_ERR_HANDLE;
  ToneList() = list;
  return LI_OK;
}

std::int32_t LiShaderObjectCount() {
  return static_cast<std::int32_t>(Shaders().Size() + Materials().Size() + ShaderReferences().Size());
}

std::int32_t LiLiveObjectCount() {
  return LiShaderObjectCount() + LiImageObjectCount() + LiSunSkyObjectCount() + LiSessionObjectCount() +
         LiPrimitiveObjectCount() + LiProgressiveObjectCount() +
         LiEmissionObjectCount() + LiScreenBufferObjectCount();
}
