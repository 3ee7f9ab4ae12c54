#!/usr/bin/env bash
# The value tests as the value memory ships: an optimised build without the address sanitizer,
# and a build under ThreadSanitizer. Each builds the engine and the value tests only.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
for preset in values-release values-tsan; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(nproc)"
  ctest --preset "$preset" -j "$(nproc)"
done
