#!/usr/bin/env node
// Reads a 3DM model and writes what the importer needs as plain text lines:
// the tables, then one block per object. Strings are percent-encoded and
// numbers are written in JavaScript's shortest exact form, so the file means
// the same under every locale.
//
//   node read3dm.js <model.3dm> <out.txt>
//
// Exit status 0 when the model was read, 2 when it could not be read (the
// out file then says "failed" after its header), 1 on a usage error.
'use strict';

const fs = require('fs');
const path = require('path');

const kFormatVersion = 2;

function enc(text) {
  return encodeURIComponent(text === undefined || text === null ? '' : String(text));
}

function num(v) {
  if (typeof v !== 'number' || !Number.isFinite(v)) return 'nan';
  return String(v);
}

function nums(list) {
  let text = '';
  for (let i = 0; i < list.length; ++i) text += (i ? ' ' : '') + num(list[i]);
  return text;
}

function colorOf(c) {
  if (!c) return '0 0 0';
  return [c.r | 0, c.g | 0, c.b | 0].join(' ');
}

// Lines go out to the file (when it has one) a block at a time, so that a
// big model is never held as one string; they gather in one string, not a
// list of them, which costs the collector less.
const kBlockChars = 1 << 20;

class Writer {
  constructor(fd) { this.fd = fd === undefined ? -1 : fd; this.text = ''; this.position = 0; }
  line(...parts) {
    this.text += parts.join(' ') + '\n';
    if (this.fd >= 0 && this.text.length >= kBlockChars) this.flush();
  }
  // Lines another writer gathered, as they stand.
  add(text) {
    this.text += text;
    if (this.fd >= 0 && this.text.length >= kBlockChars) this.flush();
  }
  flush() {
    if (this.fd >= 0 && this.text.length) {
      const block = Buffer.from(this.text);
      fs.writeSync(this.fd, block, 0, block.length, this.position);
      this.position += block.length;
    }
    this.text = '';
  }
  // Drops what was written: the file holds only what comes next.
  restart() {
    this.text = '';
    if (this.fd >= 0) fs.ftruncateSync(this.fd, 0);
    this.position = 0;
  }
}

function curveKind(rhino, curve) {
  if (curve instanceof rhino.ArcCurve) return 'arc';
  if (curve instanceof rhino.LineCurve) return 'line';
  if (curve instanceof rhino.PolylineCurve) return 'polyline';
  if (curve instanceof rhino.PolyCurve) return 'polycurve';
  if (curve instanceof rhino.NurbsCurve) return 'nurbs';
  if (rhino.BrepEdge && curve instanceof rhino.BrepEdge) return 'brepedge';
  if (rhino.CurveProxy && curve instanceof rhino.CurveProxy) return 'proxy';
  return 'other';
}

function writeNurbsCurve(w, curve) {
  const pts = curve.points();
  const knots = curve.knots();
  const cv = [];
  for (let i = 0; i < pts.count; ++i) {
    const p = pts.get(i);  // homogeneous: (w x, w y, w z, w)
    cv.push(p[0], p[1], p[2], p.length > 3 ? p[3] : 1);
  }
  const k = [];
  for (let i = 0; i < knots.count; ++i) k.push(knots.get(i));
  w.line('nurbscurve', curve.order, curve.isRational ? 1 : 0, pts.count, knots.count);
  w.line('knots', nums(k));
  w.line('cvs', nums(cv));
}

function writeCurve(rhino, w, curve, depth) {
  if (!curve) { w.line('curve', 'none'); return; }
  const kind = curveKind(rhino, curve);
  if (kind === 'nurbs') { writeNurbsCurve(w, curve); return; }
  if (kind === 'line') {
    const a = curve.pointAtStart, b = curve.pointAtEnd;
    w.line('linecurve', nums([a[0], a[1], a[2], b[0], b[1], b[2]]));
    return;
  }
  if (kind === 'polycurve' && depth < 16) {
    const n = curve.segmentCount;
    w.line('polycurve', n);
    for (let i = 0; i < n; ++i) writeCurve(rhino, w, curve.segmentCurve(i), depth + 1);
    return;
  }
  w.line('curve', kind);
}

// The lines of a surface's NURBS form (writeNurbsSurface's), or of none, as one text.
function surfaceLines(form) {
  const w = new Writer();
  if (form) writeNurbsSurface(w, form); else w.line('surface', 'none');
  return w.text;
}

function writeNurbsSurface(w, s) {
  const pts = s.points();
  const ku = s.knotsU(), kv = s.knotsV();
  const nu = pts.countU, nv = pts.countV;
  const cv = [];
  for (let u = 0; u < nu; ++u) {
    for (let v = 0; v < nv; ++v) {
      const p = pts.get(u, v);  // homogeneous: (w x, w y, w z, w)
      cv.push(p[0], p[1], p[2], p.length > 3 ? p[3] : 1);
    }
  }
  const kus = [], kvs = [];
  for (let i = 0; i < ku.count; ++i) kus.push(ku.get(i));
  for (let i = 0; i < kv.count; ++i) kvs.push(kv.get(i));
  w.line('nurbssurface', s.isRational ? 1 : 0, nu, nv, s.orderU, s.orderV,
         s.isClosed(0) ? 1 : 0, s.isClosed(1) ? 1 : 0, s.isPeriodic(0) ? 1 : 0, s.isPeriodic(1) ? 1 : 0,
         ku.count, kv.count);
  w.line('knotsu', nums(kus));
  w.line('knotsv', nums(kvs));
  w.line('cvs', nums(cv));
}

function surfaceKind(rhino, s) {
  if (s instanceof rhino.NurbsSurface) return 'nurbs';
  if (s instanceof rhino.PlaneSurface) return 'plane';
  if (s instanceof rhino.RevSurface) return 'rev';
  if (rhino.BrepFace && s instanceof rhino.BrepFace) return 'brepface';
  if (rhino.SurfaceProxy && s instanceof rhino.SurfaceProxy) return 'proxy';
  return 'other';
}

// The NURBS form of any surface, or nothing.
function nurbsFormOf(s) {
  try {
    const n = s.toNurbsSurface();
    return n || null;
  } catch (e) {
    return null;
  }
}

// The brep as the library stores it, read for what its objects do not
// give: each trim's curve in the parameter plane of its face's surface.
// The stored form is a tree of chunks (a 4-byte type, an 8-byte length);
// the brep's data holds its arrays in a fixed order: 2D curves, 3D curves,
// surfaces, vertices, edges, trims, loops, faces. Null when anything does
// not read as expected: the faces then come in from their edges alone.
const kClassChunk = 0x00027ffa, kClassUuidChunk = 0x0002fffb, kClassDataChunk = 0x0002fffc;
const kAnonymousChunk = 0x40008000;
const kTrimRecordBytes = 132;

// The classes of NURBS curves and lines, as the stored form names them.
const kNurbsCurveUuid = Buffer.from('ddd4d74e47e9d311bfe50010830122f0', 'hex');
const kLineCurveUuid = Buffer.from('dbd4d74e47e9d311bfe50010830122f0', 'hex');

// A curve as plain arrays: order, rational, knots, homogeneous (w x, w y,
// w z, w) control points.
function plainNurbsCurve(form) {
  const pts = form.points(), knots = form.knots();
  const cvs = [], k = [];
  for (let i = 0; i < pts.count; ++i) { const p = pts.get(i); cvs.push([p[0], p[1], p[2], p.length > 3 ? p[3] : 1]); }
  for (let i = 0; i < knots.count; ++i) k.push(knots.get(i));
  return { order: form.order, rational: form.isRational, knots: k, cvs };
}

// A stored NURBS curve's data: version 1.x, dimension, rational flag,
// order, control point count, two reserved words, a box, the knots, the
// control points (homogeneous when rational). Null when it does not fit.
function storedNurbsCurve(buf, body) {
  let at = body.data;
  if (body.end - at < 1 + 24 + 48 + 8 || buf[at] >> 4 !== 1) return null;
  at += 1;
  const dim = buf.readInt32LE(at), rational = buf.readInt32LE(at + 4), order = buf.readInt32LE(at + 8);
  const count = buf.readInt32LE(at + 12);
  at += 24 + 48;
  if ((dim !== 2 && dim !== 3) || (rational !== 0 && rational !== 1) || order < 2 || count < order) return null;
  const knotCount = buf.readInt32LE(at);
  at += 4;
  if (knotCount !== order + count - 2 || at + 8 * knotCount + 4 > body.end) return null;
  const knots = [];
  for (let i = 0; i < knotCount; ++i, at += 8) knots.push(buf.readDoubleLE(at));
  const size = dim + rational;
  if (buf.readInt32LE(at) !== count || at + 4 + 8 * size * count > body.end) return null;
  at += 4;
  const cvs = [];
  for (let i = 0; i < count; ++i, at += 8 * size) {
    const x = buf.readDoubleLE(at), y = buf.readDoubleLE(at + 8);
    cvs.push([x, y, 0, rational ? buf.readDoubleLE(at + 8 * dim) : 1]);
  }
  return { order, rational: rational === 1, knots, cvs };
}

// A stored line's data: version 1.x, its two points, its parameter
// interval, its dimension; as a NURBS curve of order 2.
function storedLineCurve(buf, body) {
  const at = body.data;
  if (body.end - at < 1 + 48 + 16 + 4 || buf[at] >> 4 !== 1) return null;
  const d = (k) => buf.readDoubleLE(at + 1 + 8 * k);
  const dim = buf.readInt32LE(at + 1 + 64);
  if (dim !== 2 && dim !== 3) return null;
  return { order: 2, rational: false, knots: [d(6), d(7)], cvs: [[d(0), d(1), 0, 1], [d(3), d(4), 0, 1]] };
}

// The class of breps, as the stored form names it.
const kBrepUuid = Buffer.from('c5dbb56060e6d311bfe40010830122f0', 'hex');
const kObjectTable = 0x10000013, kObjectRecord = 0x20008070;

// Where each object of the file keeps its stored form when it is a brep
// (null for other objects), in the order of the file's object table; null
// when the file cannot be read so (one before version 5, whose chunks have
// shorter lengths). Reading the breps there spares writing each again.
function storedBreps(bytes) {
  const buf = Buffer.from(bytes.buffer, bytes.byteOffset, bytes.length);
  if (buf.length < 32 || buf.toString('latin1', 0, 24) !== '3D Geometry File Format ') return null;
  if (!(parseInt(buf.toString('latin1', 24, 32).trim(), 10) >= 50)) return null;
  // The chunks from at to end: their code, and where their data lies.
  const chunks = (at, end, each) => {
    while (at < end) {
      if (at + 12 > end) return false;
      const code = buf.readUInt32LE(at), length = Number(buf.readBigInt64LE(at + 4));
      if (code & 0x80000000) { at += 12; continue; }  // a short chunk holds its value in its length
      if (length < 0 || at + 12 + length > end) return false;
      if (each(code, at, at + 12, at + 12 + length) === false) return true;
      at += 12 + length;
    }
    return true;
  };
  let list = null, tableRead = false;
  const read = chunks(32, buf.length, (code, start, data, end) => {
    if (code !== kObjectTable) return true;
    list = [];
    tableRead = chunks(data, end, (record, recordStart, recordData, recordEnd) => {
      if (record !== kObjectRecord) return true;
      let found = null;
      chunks(recordData, recordEnd, (inner, innerStart, innerData, innerEnd) => {
        if (inner !== kClassChunk) return true;
        const isBrep = innerData + 28 <= innerEnd && buf.readUInt32LE(innerData) === kClassUuidChunk &&
                       buf.subarray(innerData + 12, innerData + 28).equals(kBrepUuid);
        found = isBrep ? { buf, start: innerStart, end: innerEnd } : null;
        return false;
      });
      list.push(found);
      return true;
    });
    return false;  // the one object table
  });
  return read && tableRead ? list : null;
}

// stored: where the file keeps this brep, or null to have it written anew.
function brepTrimData(rhino, brep, stored) {
  let encoded = null, buf, limit, first;
  if (stored) {
    buf = stored.buf;
    limit = stored.end;
    first = stored.start;
  } else {
    try { encoded = brep.encode(); } catch (e) { return null; }
    if (!encoded || typeof encoded.data !== 'string' || encoded.archive3dm < 50) return null;
    buf = Buffer.from(encoded.data, 'base64');
    limit = buf.length;
    first = 0;
  }
  const chunk = (at, type) => {
    if (at + 12 > limit || buf.readUInt32LE(at) !== type) return null;
    const length = Number(buf.readBigInt64LE(at + 4));
    if (length < 0 || at + 12 + length > limit) return null;
    return { start: at, data: at + 12, end: at + 12 + length };
  };
  const object = chunk(first, kClassChunk);
  const uuid = object && chunk(object.data, kClassUuidChunk);
  const data = uuid && chunk(uuid.end, kClassDataChunk);
  if (!data || buf[data.data] >> 4 !== 3) return null;
  const arrays = [];
  let at = data.data + 1;
  for (let i = 0; i < 8; ++i) {
    const a = chunk(at, kAnonymousChunk);
    if (!a || a.end - a.data < 5) return null;
    arrays.push({ data: a.data + 1, end: a.end, count: buf.readInt32LE(a.data + 1) });
    at = a.end;
  }
  const [c2, , , vertices, edges, trims, loops, faces] = arrays;
  if (edges.count !== brep.edges().count || faces.count !== brep.faces().count || vertices.count < 0) return null;
  // The 2D curves, each an object of its own: NURBS curves read here, any
  // other kind read back by the library.
  const curves = [];
  at = c2.data + 4;
  for (let i = 0; i < c2.count; ++i) {
    if (at + 4 > c2.end) return null;
    const present = buf.readInt32LE(at);
    at += 4;
    if (!present) { curves.push(null); continue; }
    const one = chunk(at, kClassChunk);
    if (!one || one.end > c2.end) return null;
    const id = chunk(one.data, kClassUuidChunk);
    const body = id && id.end - id.data >= 16 && chunk(id.end, kClassDataChunk);
    const uuid = body ? buf.subarray(id.data, id.data + 16) : null;
    let curve = !uuid ? null
              : uuid.equals(kNurbsCurveUuid) ? storedNurbsCurve(buf, body)
              : uuid.equals(kLineCurveUuid) ? storedLineCurve(buf, body) : null;
    if (!curve && stored) return brepTrimData(rhino, brep, null);  // another kind: read back by the library
    if (!curve) {
      try {
        const decoded = rhino.CommonObject.decode({ version: encoded.version, archive3dm: encoded.archive3dm,
                                                    opennurbs: encoded.opennurbs,
                                                    data: buf.subarray(one.start, one.end).toString('base64') });
        const form = decoded ? decoded.toNurbsCurve() : null;
        curve = form ? plainNurbsCurve(form) : null;
      } catch (e) { curve = null; }
    }
    curves.push(curve);
    at = one.end;
  }
  // Trims: fixed records; the loops and faces say which trims each holds.
  if (trims.count < 0 || trims.data + 4 + trims.count * kTrimRecordBytes > trims.end) return null;
  const trimList = [];
  for (let i = 0; i < trims.count; ++i) {
    const r = trims.data + 4 + i * kTrimRecordBytes;
    const t = {
      index: buf.readInt32LE(r), c2: buf.readInt32LE(r + 4), t0: buf.readDoubleLE(r + 8), t1: buf.readDoubleLE(r + 16),
      edge: buf.readInt32LE(r + 24), v0: buf.readInt32LE(r + 28), v1: buf.readInt32LE(r + 32),
      rev3d: buf.readInt32LE(r + 36), type: buf.readInt32LE(r + 40), iso: buf.readInt32LE(r + 44), loop: buf.readInt32LE(r + 48),
    };
    if (t.index !== i) return null;
    trimList.push(t);
  }
  // Loops and faces: records of their index, a list of indices (a loop's
  // trims, a face's loops) and words after it (a loop's type and face; a
  // face's surface, orientation and one more).
  const records = (array, words) => {
    const list = [];
    let at = array.data + 4;
    for (let i = 0; i < array.count; ++i) {
      if (at + 8 > array.end) return null;
      const index = buf.readInt32LE(at), n = buf.readInt32LE(at + 4);
      if (index !== i || n < 0 || at + 8 + 4 * n + 4 * words > array.end) return null;
      const indices = [], rest = [];
      for (let k = 0; k < n; ++k) indices.push(buf.readInt32LE(at + 8 + 4 * k));
      at += 8 + 4 * n;
      for (let k = 0; k < words; ++k, at += 4) rest.push(buf.readInt32LE(at));
      list.push({ indices, rest });
    }
    return list;
  };
  const loopRecords = records(loops, 2), faceRecords = records(faces, 3);
  if (!loopRecords || !faceRecords) return null;
  const loopList = loopRecords.map((r) => ({ trims: r.indices, type: r.rest[0], face: r.rest[1] }));
  const faceList = faceRecords.map((r) => r.indices);
  const faceSurfaces = faceRecords.map((r) => ({ surface: r.rest[0], reversed: r.rest[1] !== 0 }));
  return { curves, trims: trimList, loops: loopList, faces: faceList, faceSurfaces };
}

// How a point of the surface's parameter plane maps into its NURBS form's:
// an affine map each way (as for planes and NURBS surfaces), or only at
// the ends of each way's span (a surface of revolution: lines along the
// parameter directions keep their place, others would bend).
function parameterMapOf(surface) {
  try {
    const du = surface.domain(0), dv = surface.domain(1);
    const at = (u, v) => { const r = surface.getNurbsFormParameterFromSurfaceParameter(u, v); return r && r[0] ? [r[1], r[2]] : null; };
    const a = at(du[0], dv[0]), b = at(du[1], dv[1]), m = at((du[0] + du[1]) / 2, (dv[0] + dv[1]) / 2);
    const c = at(du[0] + 0.3 * (du[1] - du[0]), dv[0] + 0.7 * (dv[1] - dv[0]));
    if (!a || !b || !m || !c || !(du[1] > du[0]) || !(dv[1] > dv[0])) return null;
    const su = (b[0] - a[0]) / (du[1] - du[0]), sv = (b[1] - a[1]) / (dv[1] - dv[0]);
    const map = (u, v) => [a[0] + su * (u - du[0]), a[1] + sv * (v - dv[0])];
    const close = (p, q) => Math.abs(p[0] - q[0]) <= 1e-9 * (1 + Math.abs(q[0])) && Math.abs(p[1] - q[1]) <= 1e-9 * (1 + Math.abs(q[1]));
    const affine = close(map((du[0] + du[1]) / 2, (dv[0] + dv[1]) / 2), m) &&
                   close(map(du[0] + 0.3 * (du[1] - du[0]), dv[0] + 0.7 * (dv[1] - dv[0])), c);
    return { affine, map, at };
  } catch (e) {
    return null;
  }
}

// The trim's parameter curve written after its trim line: "uv" with the
// trim's type, its curve's iso flag, its part of the curve and its
// vertices, then the curve in the NURBS form's parameters; "uv none" when
// it cannot be given.
function writeTrimCurve(w, data, trimIndex, trim, map) {
  const t = data && trimIndex >= 0 && trimIndex < data.trims.length ? data.trims[trimIndex] : null;
  const curve = t && t.c2 >= 0 && t.c2 < data.curves.length ? data.curves[t.c2] : null;
  if (!t || !curve || !map || t.edge !== trim.edgeIndex || t.v0 !== trim.startVertexIndex ||
      t.v1 !== trim.endVertexIndex) {
    w.line('uv', 'none');
    return;
  }
  let cvs;
  if (map.affine) {
    cvs = curve.cvs.map((p) => { const q = map.map(p[0] / p[3], p[1] / p[3]); return [q[0] * p[3], q[1] * p[3], 0, p[3]]; });
  } else {
    // Only a straight trim along one parameter direction keeps its form.
    const first = curve.cvs[0], last = curve.cvs[curve.cvs.length - 1];
    const along = curve.cvs.length === 2 && curve.order === 2 && !curve.rational &&
                  (first[0] === last[0] || first[1] === last[1]);
    const ends = along ? [map.at(first[0], first[1]), map.at(last[0], last[1])] : [null];
    if (!ends[0] || !ends[1]) { w.line('uv', 'none'); return; }
    cvs = ends.map((q) => [q[0], q[1], 0, 1]);
  }
  w.line('uv', t.type, t.iso, num(t.t0), num(t.t1), t.v0, t.v1);
  w.line('nurbscurve', curve.order, curve.rational ? 1 : 0, cvs.length, curve.knots.length);
  w.line('knots', nums(curve.knots));
  w.line('cvs', nums(cvs.flat()));
}

function writeBrep(rhino, w, brep, stored) {
  const surfaces = brep.surfaces();
  const edges = brep.edges();
  const faces = brep.faces();
  w.line('brep', brep.isSolid ? 1 : 0, brep.isManifold ? 1 : 0, brep.isSurface ? 1 : 0,
         surfaces.count, edges.count, faces.count);
  // Each surface's lines are kept: a face whose stored record names its
  // surface writes them again without asking the library a second time.
  const surfaceText = [];
  for (let i = 0; i < surfaces.count; ++i) {
    surfaceText.push(surfaceLines(nurbsFormOf(surfaces.get(i))));
    w.add(surfaceText[i]);
  }
  for (let i = 0; i < edges.count; ++i) {
    const edge = edges.get(i);
    let form = null;
    try { form = edge ? edge.toNurbsCurve() : null; } catch (e) { form = null; }
    if (form) writeNurbsCurve(w, form); else w.line('curve', 'none');
  }
  // A stored form that does not read as expected gives no curves, never a
  // lost brep.
  let data = null;
  try { data = brepTrimData(rhino, brep, stored); } catch (e) { data = null; }
  for (let i = 0; i < faces.count; ++i) {
    const face = faces.get(i);
    const loops = face.loops;
    // The face's surface index is not exposed: faces and their surfaces are
    // matched through the face's own NURBS form, written here (its
    // surface's, when the stored record names the surface).
    const underlying = face.underlyingSurface();
    const reversed = face.orientationIsReversed;
    const faceLoops = data && data.faces[i] && data.faces[i].length === loops.count ? data.faces[i] : null;
    const named = data && data.faceSurfaces[i];
    const known = named && named.reversed === reversed && named.surface >= 0 && named.surface < surfaceText.length;
    const map = faceLoops ? parameterMapOf(underlying) : null;
    w.line('face', reversed ? 1 : 0, loops.count);
    w.add(known ? surfaceText[named.surface] : surfaceLines(nurbsFormOf(underlying)));
    for (let l = 0; l < loops.count; ++l) {
      const loop = loops.get(l);
      const trims = loop.trims;
      const stored = faceLoops && faceLoops[l] >= 0 && faceLoops[l] < data.loops.length ? data.loops[faceLoops[l]] : null;
      const storedTrims = stored && stored.face === i && stored.trims.length === trims.count ? stored.trims : null;
      w.line('loop', enumValue(loop.loopType), trims.count);
      for (let t = 0; t < trims.count; ++t) {
        const trim = trims.get(t);
        w.line('trim', trim.edgeIndex, trim.isReversed ? 1 : 0);
        writeTrimCurve(w, storedTrims ? data : null, storedTrims ? storedTrims[t] : -1, trim, map);
      }
    }
  }
}

function writeMesh(w, mesh) {
  const vs = mesh.vertices(), fs = mesh.faces(), ns = mesh.normals();
  // The bindings give no face normals: such meshes read as having none.
  const faceNormals = typeof mesh.faceNormals === 'function' ? mesh.faceNormals() : null;
  const hasFaceNormals = faceNormals && faceNormals.count > 0 ? 1 : 0;
  w.line('mesh', vs.count, fs.count, ns.count, hasFaceNormals);
  const v = [];
  for (let i = 0; i < vs.count; ++i) { const p = vs.get(i); v.push(p[0], p[1], p[2]); }
  w.line('v', nums(v));
  const n = [];
  for (let i = 0; i < ns.count; ++i) { const p = ns.get(i); n.push(p[0], p[1], p[2]); }
  w.line('n', nums(n));
  const f = [];
  for (let i = 0; i < fs.count; ++i) { const q = fs.get(i); f.push(q[0], q[1], q[2], q[3]); }
  w.line('f', f.join(' '));
}

// stored: where the file keeps the object when it is a brep.
function writeGeometry(rhino, w, g, stored) {
  if (g instanceof rhino.Curve) { w.line('kind', 'curve'); writeCurve(rhino, w, g, 0); return; }
  // An extrusion is a surface to the library too: it is asked first, so
  // that its caps come in with its sides.
  if (g instanceof rhino.Extrusion) {
    // An extrusion is a brep to the importer.
    const brep = g.toBrep(true);
    if (brep) { w.line('kind', 'brep'); writeBrep(rhino, w, brep, null); return; }
  }
  if (g instanceof rhino.Surface) {
    // Any surface the library can give as NURBS (a surface of revolution,
    // a plane) comes in through that form.
    const kind = surfaceKind(rhino, g);
    const form = kind === 'nurbs' ? g : nurbsFormOf(g);
    w.line('kind', 'surface', form ? 'nurbs' : kind);
    if (form) writeNurbsSurface(w, form);
    return;
  }
  if (g instanceof rhino.Brep) { w.line('kind', 'brep'); writeBrep(rhino, w, g, stored); return; }
  if (g instanceof rhino.Mesh) { w.line('kind', 'mesh'); writeMesh(w, g); return; }
  if (rhino.AnnotationBase && g instanceof rhino.AnnotationBase) {
    if (rhino.Text && g instanceof rhino.Text) {
      const o = g.plane.origin;
      let height = 0;
      try { height = g.getTextHeight(null); } catch (e) { height = 0; }
      w.line('kind', 'annotation', 'text');
      w.line('text', nums([o[0], o[1], o[2], height]), enc(g.plainText), enc(''));
    } else {
      w.line('kind', 'annotation', 'dimension');
    }
    return;
  }
  if (g instanceof rhino.Point) { const p = g.location; w.line('kind', 'point'); w.line('point', nums(p)); return; }
  w.line('kind', 'other', enc(g.constructor && g.constructor.name));
}

function unitCode(u) {
  if (u === undefined || u === null) return 0;
  if (typeof u === 'number') return u;
  if (u.value !== undefined) return u.value;
  return Number(u) || 0;
}

function enumValue(e) {
  if (e === undefined || e === null) return 0;
  if (typeof e === 'number') return e;
  if (e.value !== undefined) return e.value;
  return Number(e) || 0;
}

function dump(rhino, model, w, bytes) {
  w.line('version', model.archiveVersion || 0);
  w.line('length', 0);
  w.line('comments', enc(model.startSectionComments));
  w.line('properties', enc(model.applicationName), enc(model.createdBy), enc(model.lastEditedBy), model.revision || 0);
  const settings = model.settings();
  w.line('settings', unitCode(settings.modelUnitSystem), num(settings.modelAbsoluteTolerance));
  const bitmaps = model.bitmaps();
  w.line('bitmaps', bitmaps.count);
  const materials = model.materials();
  w.line('materials', materials.count);
  for (let i = 0; i < materials.count; ++i) w.line('material', i, enc(materials.get(i).name));
  const layers = model.layers();
  w.line('layers', layers.count);
  for (let i = 0; i < layers.count; ++i) {
    const l = layers.get(i);
    w.line('layer', i, l.visible ? 1 : 0, l.locked ? 0 : 1, colorOf(l.color), enc(l.name));
  }
  w.line('lights', 0);
  const groups = model.groups();
  w.line('groups', groups.count);
  for (let i = 0; i < groups.count; ++i) { const g = groups.get(i); w.line('group', i, enc(g.name)); }
  const objects = model.objects();
  w.line('objects', objects.count);
  let stored = null;
  try { stored = storedBreps(bytes); } catch (e) { stored = null; }
  if (stored && stored.length !== objects.count) stored = null;
  for (let i = 0; i < objects.count; ++i) {
    const o = objects.get(i);
    const a = o.attributes();
    w.line('object', i, a.layerIndex, enumValue(a.colorSource), colorOf(a.objectColor), enumValue(a.mode),
           a.visible ? 1 : 0, enc(a.name));
    try {
      writeGeometry(rhino, w, o.geometry(), stored ? stored[i] : null);
    } catch (e) {
      w.line('kind', 'other', enc('unreadable'));
    }
    w.line('end');
  }
  w.line('usertables', 0);
  w.line('endmark');
}

async function main() {
  const [input, output] = process.argv.slice(2);
  if (!input || !output) {
    process.stderr.write('usage: read3dm.js <model.3dm> <out.txt>\n');
    return 1;
  }
  const fd = fs.openSync(output, 'w');
  const w = new Writer(fd);
  w.line('zol3dm', kFormatVersion);
  let status = 0;
  try {
    const rhino = await require('rhino3dm')();
    const bytes = new Uint8Array(fs.readFileSync(input));
    const model = rhino.File3dm.fromByteArray(bytes);
    if (!model) throw new Error('not a 3DM model');
    dump(rhino, model, w, bytes);
  } catch (e) {
    // The file says only that the model could not be read.
    w.restart();
    w.line('zol3dm', kFormatVersion);
    w.line('failed', enc(e && e.message));
    status = 2;
  }
  w.flush();
  fs.closeSync(fd);
  return status;
}

main().then((code) => { process.exitCode = code; }, (e) => {
  process.stderr.write(String(e && e.stack) + '\n');
  process.exitCode = 1;
});
