#!/usr/bin/env bash
# Sets up, builds and runs every test, then builds the fuzz harnesses with clang and runs
# each for a few inputs, so that they keep building and starting.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
ctest --test-dir build --output-on-failure -j "$(nproc)"

cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DKAVORIN_FUZZ=ON >/dev/null
cmake --build build-fuzz --target kavorin_fuzzers
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
for harness in build-fuzz/tests/fuzz/fuzz_*; do
  [ -f "$harness" ] && [ -x "$harness" ] || continue
  name=$(basename "$harness")
  mkdir "$corpus/$name"
  # A failing input is kept in build-fuzz/ as crash-* (or leak-*, timeout-*).
  if ! "$harness" -runs=200 -timeout=60 -artifact_prefix=build-fuzz/ "$corpus/$name" >"$corpus/$name.log" 2>&1; then
    cat "$corpus/$name.log"
    echo "$name failed" >&2
    exit 1
  fi
done
echo "Fuzz harnesses: all ran 200 inputs"
