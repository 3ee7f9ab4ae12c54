#!/usr/bin/env bash
# Builds the client (optimised, with debug info) and runs it in its window against the bundled
# loopback test server. Extra arguments go to the client (for example --headless --run-for 5);
# the test server's own options go in TESTSERVER_ARGS (for example "--state FILE --refuse 2002:1012").
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)"
server=""
if [[ -x build/dev/tools/testserver/testserver ]]; then
  # shellcheck disable=SC2086 # the options are words on purpose
  build/dev/tools/testserver/testserver --config res/config.json ${TESTSERVER_ARGS:-} &
  server=$!
  trap 'kill "$server" 2>/dev/null || true' EXIT
fi
build/dev/src/app/client --config res/config.json "$@"
