#!/usr/bin/env python3
"""Horvik's DXF import and cadhost's DXF open beside the npm package dxf-parser, on one file.

  bench/dxf_peer_compare.py [BENCH_BUILD_DIR] [ENTITIES]

BENCH_BUILD_DIR is a build configured with -DKES_BENCH=ON (default build-bench) in which make_dxf,
horvik_dxf_bench and dxf_bench are built; ENTITIES defaults to 50000. The script writes the drawing
with make_dxf into a folder of its own under the temp folder, installs dxf-parser there with npm (the
project's build never needs it), then times in one run: the peer's read and parse of the file in
node (the median of several parses after a warm-up), Horvik's whole import of the file and cadhost's
open of it (Google Benchmark's figures). It prints each time and the ratios to the peer's.
"""
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

PEER = "dxf-parser"
NODE_TIMER = r"""
const fs = require('fs');
const DxfParser = require('dxf-parser');
const path = process.argv[2], runs = Number(process.argv[3]);
function once() {
  const t0 = process.hrtime.bigint();
  const parsed = new DxfParser().parseSync(fs.readFileSync(path, 'utf8'));
  const t1 = process.hrtime.bigint();
  if (!parsed || !parsed.entities || parsed.entities.length === 0) throw new Error('nothing parsed');
  return [Number(t1 - t0) / 1e6, parsed.entities.length];
}
once();  // warm-up: the code compiled
const times = [];
let count = 0;
for (let i = 0; i < runs; i++) { const [ms, n] = once(); times.push(ms); count = n; }
times.sort((a, b) => a - b);
console.log(JSON.stringify({median_ms: times[Math.floor(times.length / 2)], entities: count}));
"""


def run(cmd, **kw):
    return subprocess.run(cmd, check=True, text=True, capture_output=True, **kw).stdout


def bench_ms(binary, row, drawing):
    """The row's real time in ms from a Google Benchmark binary, with KES_BENCH_DXF set."""
    env = dict(os.environ, KES_BENCH_DXF=drawing)
    out = run([binary, "--benchmark_filter=^%s$" % row, "--benchmark_repetitions=5",
               "--benchmark_report_aggregates_only=true", "--benchmark_format=json"], env=env)
    for b in json.loads(out)["benchmarks"]:
        if b.get("aggregate_name") == "median":
            if b.get("error_occurred"):
                sys.exit("%s: %s" % (row, b.get("error_message")))
            scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
            return b["real_time"] * scale
    sys.exit("%s gave no median" % row)


def main():
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(top, "build-bench"))
    entities = int(sys.argv[2]) if len(sys.argv) > 2 else 50000
    tools = {name: os.path.join(build, "bench", name) for name in ("make_dxf", "horvik_dxf_bench", "dxf_bench")}
    for name, path in tools.items():
        if not os.access(path, os.X_OK):
            sys.exit("%s is not built in %s (configure with -DKES_BENCH=ON and build it)" % (name, build))
    for tool in ("node", "npm"):
        if shutil.which(tool) is None:
            sys.exit("%s is needed for the peer" % tool)
    work = tempfile.mkdtemp(prefix="kes-dxf-peer-")
    try:
        drawing = os.path.join(work, "drawing_%d.dxf" % entities)
        run([tools["make_dxf"], str(entities), drawing])
        run(["npm", "install", "--no-audit", "--no-fund", "--silent", "--prefix", work, PEER])
        version = json.load(open(os.path.join(work, "node_modules", PEER, "package.json")))["version"]
        timer = os.path.join(work, "time_peer.js")
        with open(timer, "w") as f:
            f.write(NODE_TIMER)
        peer = json.loads(run(["node", timer, drawing, "7"], cwd=work))
        horvik = bench_ms(tools["horvik_dxf_bench"], "BM_DxfImportFile", drawing)
        cadhost = bench_ms(tools["dxf_bench"], "BM_OpenFile", drawing)
        size = os.path.getsize(drawing)
        print("drawing: %d entities, %.1f MB (%s)" % (entities, size / 1e6, os.path.basename(drawing)))
        print("%-28s %9.1f ms  (%d entities)" % ("%s %s parse" % (PEER, version), peer["median_ms"], peer["entities"]))
        print("%-28s %9.1f ms  ratio to the peer %.2f" % ("Horvik import", horvik, horvik / peer["median_ms"]))
        print("%-28s %9.1f ms  ratio to the peer %.2f" % ("cadhost open", cadhost, cadhost / peer["median_ms"]))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
