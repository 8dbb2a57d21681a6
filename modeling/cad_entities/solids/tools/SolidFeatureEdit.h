#pragma once
// Editing a selected solid in the data-entry bar: the feature that made the
// face the user picked on it is shown with the values of the tool that made
// it, and values typed then change that feature.
class SolidClass;

// When the selection's first record is a face hit on the solid, the feature
// solid that made that face stands in for it. By the feature's subtype: an
// extrusion, cutout or add-on (4, 218, 219) and a block (120 to 122) are
// bound by their tools; a blend (235), chamfer (211) or hole (212 to 214)
// becomes gEditedFeature, its tool's fields are shown with its values, its
// tool's handler is attached and the bar's current field is set (0, or 4
// for holes). Any other solid, or none, leaves the bar as it was and
// answers false.
bool EditSolidFeature(SolidClass* solid);
