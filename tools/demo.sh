#!/usr/bin/env bash
# The demo: what the project can show so far. Called by ./run.sh demo with
# the build folder as its argument.
set -euo pipefail
BUILD="${1:?build folder}"
echo "Velmora demo: the shared record library (a page of 128 customer records"
echo "filled, compressed at zlib level 9, inflated and read back)."
"$BUILD/bench/vl_records_bench" --benchmark_min_time=0.2
