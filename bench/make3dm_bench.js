#!/usr/bin/env node
// Writes the 3DM model of the import benchmark, in millimetres, until the
// file holds the megabytes asked for: a designer's model of eight layers of
// their own colours, in cells of solids of every primitive kind (a box, a
// capped cylinder, a sphere, a capped cone and a torus as breps, a box
// extrusion), curves (a line, an arc, a circle, a NURBS curve, a polyline),
// a mesh and a point; most objects follow their layer's colour, every third
// has one of its own.
//   node make3dm_bench.js <folder holding the rhino3dm library> <out file> <megabytes>
'use strict';
const fs = require('fs');
const path = require('path');

const kLayers = 8;

function addCell(rhino, m, layers, i) {
  const x = (i % 40) * 80, y = Math.floor(i / 40) * 80;
  let k = 0;
  const attributes = () => {
    const a = new rhino.ObjectAttributes();
    a.layerIndex = layers[(i + k) % layers.length];
    if ((i + k) % 3 === 0) {
      a.colorSource = rhino.ObjectColorSource.ColorFromObject;
      a.objectColor = { r: (i * 37 + k * 11) % 256, g: (i * 7 + k * 53) % 256, b: (k * 29) % 256, a: 255 };
    }
    ++k;
    return a;
  };
  const brep = (b) => { if (b) m.objects().addBrep(b, attributes()); };
  brep(rhino.Brep.createFromBoundingBox(new rhino.BoundingBox([x, y, 0], [x + 20, y + 10, 5])));
  const base = new rhino.Circle(8);
  base.center = [x + 40, y + 10, 0];
  brep(new rhino.Cylinder(base, 25).toBrep(true, true));
  brep(rhino.Brep.createFromSphere(new rhino.Sphere([x + 60, y + 10, 8], 8)));
  // A cone and a torus, revolved about upright axes.
  const coneAxis = new rhino.Line([x + 10, y + 40, 0], [x + 10, y + 40, 1]);
  const slant = new rhino.LineCurve([x + 18, y + 40, 0], [x + 10, y + 40, 20]);
  brep(rhino.Brep.createFromRevSurface(rhino.RevSurface.create(slant, coneAxis, 0, 2 * Math.PI), true, false));
  const tube = new rhino.Circle(3);
  tube.plane = rhino.Plane.worldZX();
  tube.center = [x + 42, y + 40, 0];
  const torusAxis = new rhino.Line([x + 35, y + 40, 0], [x + 35, y + 40, 1]);
  brep(rhino.Brep.createFromRevSurface(rhino.RevSurface.create(rhino.ArcCurve.createFromCircle(tube), torusAxis, 0, 2 * Math.PI),
                                       false, false));
  const box = new rhino.Box(new rhino.BoundingBox([x + 55, y + 35, 0], [x + 70, y + 45, 12]));
  const extrusion = rhino.Extrusion.createBoxExtrusion(box, true);
  if (extrusion) m.objects().addExtrusion(extrusion, attributes());
  // Curves of every kind.
  m.objects().addCurve(new rhino.LineCurve([x, y + 60, 0], [x + 30, y + 60, 0]), attributes());
  const arc = new rhino.Arc(new rhino.Circle([x + 40, y + 60, 0], 6), Math.PI * 0.75);
  m.objects().addCurve(rhino.ArcCurve.createFromArc(arc), attributes());
  const hole = new rhino.Circle(2.5);
  hole.center = [x + 55, y + 60, 0];
  m.objects().addCurve(rhino.ArcCurve.createFromCircle(hole), attributes());
  const wave = [];
  for (let p = 0; p < 7; ++p) wave.push([x + 62 + 2 * p, y + 58 + (p % 2) * 4, 0]);
  m.objects().addCurve(rhino.NurbsCurve.create(false, 3, wave), attributes());
  m.objects().addCurve(new rhino.PolylineCurve([[x, y + 70, 0], [x + 10, y + 74, 0], [x + 20, y + 70, 0],
                                                [x + 30, y + 74, 0]]), attributes());
  // A small terrain mesh of quads.
  const mesh = new rhino.Mesh();
  const n = 6;
  for (let a = 0; a <= n; ++a)
    for (let b = 0; b <= n; ++b) mesh.vertices().add(x + 40 + 3 * a, y + 66 + 2 * b, Math.sin(a + b + i) * 0.8);
  for (let a = 0; a < n; ++a)
    for (let b = 0; b < n; ++b) {
      const v = a * (n + 1) + b;
      mesh.faces().addQuadFace(v, v + 1, v + n + 2, v + n + 1);
    }
  mesh.normals().computeNormals();
  m.objects().addMesh(mesh, attributes());
  m.objects().addPoint([x + 75, y + 75, 0], attributes());
}

function makeModel(rhino, cells) {
  const m = new rhino.File3dm();
  m.settings().modelUnitSystem = rhino.UnitSystem.Millimeters;
  const layers = [];
  for (let l = 0; l < kLayers; ++l)
    layers.push(m.layers().addLayer('Layer ' + l, { r: (l * 67) % 256, g: (l * 131) % 256, b: (l * 29 + 80) % 256, a: 255 }));
  for (let i = 0; i < cells; ++i) addCell(rhino, m, layers, i);
  return m;
}

async function main() {
  const [library, out, megabytes] = process.argv.slice(2);
  const rhino = await require(path.join(library, 'rhino3dm'))();
  const wanted = Number(megabytes) * 1024 * 1024;
  // The bytes of a cell, from a model of a few.
  const probe = 8;
  const perCell = makeModel(rhino, probe).toByteArray().length / probe;
  const cells = Math.max(1, Math.round(wanted / perCell));
  fs.writeFileSync(out, makeModel(rhino, cells).toByteArray());
}

main().catch((e) => { process.stderr.write(String(e && e.stack) + '\n'); process.exitCode = 1; });
