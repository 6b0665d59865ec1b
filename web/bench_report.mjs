// Prints the native and WebAssembly benchmark figures side by side, with their ratio, and the
// page's download size (gzip, as web/serve.mjs sends it). Exits 1 when a wasm figure is more than
// twice its native one or the download exceeds 15 MB.
//   node web/bench_report.mjs native.json wasm.json PAGE_DIR
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const [nativeFile, wasmFile, pageDir] = process.argv.slice(2);
const times = (file) => new Map(JSON.parse(fs.readFileSync(file, 'utf8')).benchmarks
  .filter((b) => b.run_type !== 'aggregate')
  .map((b) => [b.name, b.real_time * ({ ns: 1e-6, us: 1e-3, ms: 1, s: 1e3 }[b.time_unit] ?? 1)]));
const native = times(nativeFile), wasm = times(wasmFile);
let ok = true;
console.log('benchmark                      native ms     wasm ms   ratio');
for (const [name, ms] of native) {
  const w = wasm.get(name);
  if (w === undefined) continue;
  const ratio = w / ms;
  ok &&= ratio <= 2;
  console.log(`${name.padEnd(26)} ${ms.toFixed(3).padStart(10)}  ${w.toFixed(3).padStart(10)}   ${ratio.toFixed(2)}` +
              `   (${name.replace('/ours/', '/wasm/')})`);
}
let raw = 0, packed = 0;
for (const f of fs.readdirSync(pageDir)) {
  const bytes = fs.readFileSync(path.join(pageDir, f));
  raw += bytes.length;
  packed += zlib.gzipSync(bytes, { level: 9 }).length;
}
ok &&= packed <= 15e6;
console.log(`page download: ${(packed / 1e6).toFixed(2)} MB compressed (${(raw / 1e6).toFixed(2)} MB as built)`);
console.log(ok ? 'within the limits (wasm at most 2x native, page at most 15 MB)' : 'OUT OF THE LIMITS');
process.exit(ok ? 0 : 1);
