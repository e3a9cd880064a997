#!/usr/bin/env bash
# Times a clean build of the tree from nothing: configure and build in a
# scratch folder with the compiler cache off, and print the wall time and the
# CPU time (user + system of every compiler and linker run).
#   tools/build-times.sh JOBS [SCRATCH] [-- CMAKE ARGS...]
# SCRATCH defaults to a new folder under /tmp and is removed afterwards unless
# named. The build runs under nice, so other work on the machine goes first;
# on a busy machine compare the CPU time, which the others' work hardly moves.
# The folder's .ninja_log keeps each step's time for a closer look:
#   awk 'NR > 1 { print $2 - $1, $4 }' SCRATCH/.ninja_log | sort -rn | head
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="${1:?usage: $0 JOBS [SCRATCH] [-- CMAKE ARGS...]}"
shift
SCRATCH=""
if [ $# -gt 0 ] && [ "$1" != "--" ]; then
    SCRATCH="$1"
    shift
fi
[ "${1:-}" = "--" ] && shift
KEEP=1
if [ -z "$SCRATCH" ]; then
    SCRATCH="$(mktemp -d /tmp/vl-build-times.XXXXXX)"
    KEEP=0
fi
rm -rf "$SCRATCH"
mkdir -p "$SCRATCH"

export CCACHE_DISABLE=1
# CPU time of the finished children (cmake, ninja and all they ran), before and
# after: `times` runs in this shell (in a pipe or a process substitution it
# would report a subshell's children, none).
TIMES="$(mktemp)"
children_seconds() { tail -1 "$TIMES" | sed 's/[ms]/ /g' | awk '{ print $1 * 60 + $2, $3 * 60 + $4 }'; }
start=$(date +%s.%N)
times >"$TIMES"
read -r u0 s0 < <(children_seconds)
nice cmake -S "$ROOT" -B "$SCRATCH" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >"$SCRATCH.configure.log"
nice cmake --build "$SCRATCH" --parallel "$JOBS" >"$SCRATCH.build.log"
end=$(date +%s.%N)
times >"$TIMES"
read -r u1 s1 < <(children_seconds)
rm -f "$TIMES"

steps=$(grep -c '^\[' "$SCRATCH.build.log" || true)
awk -v j="$JOBS" -v n="$steps" -v w0="$start" -v w1="$end" -v u0="$u0" -v u1="$u1" -v s0="$s0" -v s1="$s1" 'BEGIN {
        w = w1 - w0; u = u1 - u0; s = s1 - s0
        printf "clean build, %d jobs, %d steps: wall %dm%02ds, CPU %dm%02ds (user %dm%02ds, system %dm%02ds)\n",
            j, n, w / 60, w % 60, (u + s) / 60, (u + s) % 60, u / 60, u % 60, s / 60, s % 60 }'
rm -f "$SCRATCH.configure.log" "$SCRATCH.build.log"
if [ "$KEEP" -eq 0 ]; then
    rm -rf "$SCRATCH"
fi
