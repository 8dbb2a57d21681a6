#include <APIHeaderSection_MakeHeader.hxx>
#include <Interface_Static.hxx>
#include <NCollection_DataMap.hxx>
#include <STEPConstruct.hxx>
#include <STEPConstruct_DataMapOfAsciiStringTransient.hxx>
#include <STEPConstruct_DataMapOfPointTransient.hxx>
#include <STEPConstruct_Styles.hxx>
#include <StepData_StepModel.hxx>
#include <StepRepr_HArray1OfRepresentationItem.hxx>
#include <StepRepr_RepresentationContext.hxx>
#include <StepRepr_RepresentationItem.hxx>
#include <StepShape_ShapeRepresentation.hxx>
#include <StepVisual_Colour.hxx>
#include <StepVisual_MechanicalDesignGeometricPresentationRepresentation.hxx>
#include <StepVisual_PresentationStyleAssignment.hxx>
#include <StepVisual_StyledItem.hxx>
#include <TCollection_HAsciiString.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <TopoDS_Iterator.hxx>
#include <TransferBRep.hxx>
#include <TransferBRep_ShapeMapper.hxx>
#include <Transfer_FinderProcess.hxx>
#include <Transfer_TransientListBinder.hxx>
#include <XSControl_TransferWriter.hxx>
#include <XSControl_WorkSession.hxx>

#include <array>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "kernel/exchange/ExchangeColours.h"
#include "kernel/exchange/StepTransfer.h"
#include "kernel/src/BodyData.h"

namespace kern::detail {

namespace {

// The colours a shape is shown in: of its faces and of its curves.
struct Paint {
  std::optional<Rgb> surface, curve;
};

using Paints = NCollection_DataMap<TopoDS_Shape, Paint, TopTools_ShapeMapHasher>;

// The body's own colour on its shape (a curve's or wire's on its curves
// only), and the faces and edges of another colour than the body's on
// themselves. A wire's edges without a colour of their own take the wire's:
// the writer gives a wire's curves none of the wire's.
Paints PaintsOf(const BodyData& data) {
  Paints paints;
  const TopAbs_ShapeEnum type = data.shape.ShapeType();
  const bool curves = type == TopAbs_EDGE || type == TopAbs_WIRE;
  if (data.colour) paints.Bind(data.shape, Paint{curves ? std::nullopt : data.colour, data.colour});
  for (const auto& [kind, surface] : {std::pair{TopAbs_FACE, true}, std::pair{TopAbs_EDGE, false}}) {
    const TopTools_IndexedMapOfShape& items = data.Map(kind);
    for (int i = 1; i <= items.Extent(); ++i) {
      const ItemAttributes* value = data.items.Find(items(i));
      std::optional<Rgb> colour;
      if (type == TopAbs_WIRE && kind == TopAbs_EDGE && data.colour && (!value || !value->colour)) {
        colour = data.colour;
      } else {
        if (!value || !value->colour || (data.colour && *value->colour == *data.colour)) continue;
        if (items(i).IsSame(data.shape)) continue;
        colour = value->colour;
      }
      paints.Bind(items(i), surface ? Paint{colour, std::nullopt} : Paint{std::nullopt, colour});
    }
  }
  return paints;
}

// The styles of the colours met so far, made once for each colour and each
// pair of colours.
class ColourStyles {
 public:
  Handle(StepVisual_PresentationStyleAssignment) Of(const Paint& paint, const Handle(StepRepr_RepresentationItem) & item) {
    const Key key = KeyOf(paint);
    auto found = assignments_.find(key);
    if (found != assignments_.end()) return found->second;
    const Handle(StepVisual_Colour) surface = Encoded(paint.surface);
    const Handle(StepVisual_Colour) curve = Encoded(paint.curve);
    Handle(StepVisual_PresentationStyleAssignment) made =
        maker_.MakeColorPSA(item, surface, curve, surface, 0.0, Standard_False);
    assignments_.emplace(key, made);
    return made;
  }

 private:
  using Key = std::array<double, 8>;
  static Key KeyOf(const Paint& paint) {
    const Rgb s = paint.surface.value_or(Rgb{}), c = paint.curve.value_or(Rgb{});
    return {paint.surface ? 1.0 : 0.0, s.r, s.g, s.b, paint.curve ? 1.0 : 0.0, c.r, c.g, c.b};
  }
  Handle(StepVisual_Colour) Encoded(const std::optional<Rgb>& colour) {
    if (!colour) return nullptr;
    return STEPConstruct_Styles::EncodeColor(ColourOfRgb(*colour), names_, points_);
  }

  STEPConstruct_Styles maker_;
  STEPConstruct_DataMapOfAsciiStringTransient names_;
  STEPConstruct_DataMapOfPointTransient points_;
  std::map<Key, Handle(StepVisual_PresentationStyleAssignment)> assignments_;
};

// What the transfer made of the shape: its item, or the items it was split
// into.
std::vector<Handle(StepRepr_RepresentationItem)> ItemsOf(const Handle(Transfer_FinderProcess) & finder,
                                                         const TopoDS_Shape& shape) {
  TopLoc_Location location;
  const Handle(StepRepr_RepresentationItem) item = STEPConstruct::FindEntity(finder, shape, location);
  if (!item.IsNull()) return {item};
  const Handle(Transfer_TransientListBinder) list =
      Handle(Transfer_TransientListBinder)::DownCast(finder->Find(TransferBRep::ShapeMapper(finder, shape)));
  std::vector<Handle(StepRepr_RepresentationItem)> items;
  if (list.IsNull()) return items;
  for (int i = 1; i <= list->NbTransients(); ++i) {
    Handle(StepRepr_RepresentationItem) part = Handle(StepRepr_RepresentationItem)::DownCast(list->Transient(i));
    if (!part.IsNull()) items.push_back(part);
  }
  return items;
}

// The styled items of a body's shape and of its parts: a shape of a colour
// of its own takes a style (a part's overrides the style of the shape
// around it); a compound's colour, or one of a shape the transfer left out,
// goes down to the shapes it holds. Each shape is styled once, from where
// the walk meets it first.
void StyleShape(const TopoDS_Shape& top, const Paints& paints, const Handle(Transfer_FinderProcess) & finder,
                ColourStyles& colours, STEPConstruct_Styles& styles) {
  struct Step {
    TopoDS_Shape shape;
    Handle(StepVisual_StyledItem) over;
    std::optional<Paint> inherited;
  };
  std::vector<Step> walk{{top, nullptr, std::nullopt}};
  TopTools_MapOfShape met;
  std::vector<TopoDS_Shape> children;
  while (!walk.empty()) {
    Step step = std::move(walk.back());
    walk.pop_back();
    if (!met.Add(step.shape)) continue;
    Paint paint = step.inherited.value_or(Paint{});
    if (const Paint* own = paints.Seek(step.shape)) {
      if (own->surface) paint.surface = own->surface;
      if (own->curve) paint.curve = own->curve;
    }
    bool pending = paint.surface || paint.curve;
    Handle(StepVisual_StyledItem) style = step.over;
    if (pending && step.shape.ShapeType() != TopAbs_COMPOUND) {
      for (const Handle(StepRepr_RepresentationItem)& item : ItemsOf(finder, step.shape)) {
        style = styles.AddStyle(item, colours.Of(paint, item), step.over);
        pending = false;
      }
    }
    if (step.shape.ShapeType() == TopAbs_EDGE) continue;
    children.clear();
    for (TopoDS_Iterator it(step.shape); it.More(); it.Next()) children.push_back(it.Value());
    // Last first, so that the shapes are met in the order they stand.
    for (auto child = children.rbegin(); child != children.rend(); ++child)
      walk.push_back({*child, style, pending ? std::optional<Paint>(paint) : std::nullopt});
  }
}

// The context of the representation the transfer made of the shape.
Handle(StepRepr_RepresentationContext) ContextOf(const Handle(XSControl_WorkSession) & session,
                                                 const Handle(Transfer_FinderProcess) & finder,
                                                 const TopoDS_Shape& shape,
                                                 std::optional<STEPConstruct_Styles>& search) {
  Handle(StepShape_ShapeRepresentation) representation;
  if (finder->FindTypedTransient(TransferBRep::ShapeMapper(finder, shape), STANDARD_TYPE(StepShape_ShapeRepresentation),
                                 representation))
    return representation->ContextOfItems();
  // A shape that is an item of another's representation: the library looks
  // for it through the model's graph, worked out once.
  if (!search) search.emplace(session);
  return search->FindContext(shape);
}

}  // namespace

void WriteBodyColours(STEPControl_Writer& writer, const std::vector<const Body*>& bodies) {
  const Handle(XSControl_WorkSession)& session = writer.WS();
  const Handle(StepData_StepModel) model = writer.Model();
  const Handle(Transfer_FinderProcess) finder = session->TransferWriter()->FinderProcess();
  if (model.IsNull() || finder.IsNull()) return;
  ColourStyles colours;
  STEPConstruct_Styles styles;
  std::optional<STEPConstruct_Styles> search;
  bool presented = false;
  for (const Body* body : bodies) {
    if (!body) continue;
    const BodyData& data = Data(*body);
    if (data.shape.IsNull()) continue;
    const Paints paints = PaintsOf(data);
    if (paints.IsEmpty()) continue;
    const Handle(StepRepr_RepresentationContext) context = ContextOf(session, finder, data.shape, search);
    if (context.IsNull()) continue;
    styles.ClearStyles();
    StyleShape(data.shape, paints, finder, colours, styles);
    if (styles.NbStyles() < 1) continue;
    Handle(StepRepr_HArray1OfRepresentationItem) items = new StepRepr_HArray1OfRepresentationItem(1, styles.NbStyles());
    for (int i = 1; i <= styles.NbStyles(); ++i) items->SetValue(i, styles.Style(i));
    Handle(StepVisual_MechanicalDesignGeometricPresentationRepresentation) presentation =
        new StepVisual_MechanicalDesignGeometricPresentationRepresentation;
    presentation->Init(new TCollection_HAsciiString(""), items, context);
    model->AddWithRefs(presentation);
    presented = true;
  }
  // The schema of the presentations, named in the header of an AP203 file.
  if (presented && Interface_Static::IVal("write.step.schema") == 3)
    APIHeaderSection_MakeHeader(model).AddSchemaIdentifier(new TCollection_HAsciiString("SHAPE_APPEARANCE_LAYER_MIM"));
}

}  // namespace kern::detail
