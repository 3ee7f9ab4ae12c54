#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) and runs each for a bounded time, all at once:
#   scripts/fuzz.sh [SECONDS] [TARGET...]     (60 seconds and every target by default)
# Corpora grow in build/fuzz/corpus/<target> (seeded from the shipped tables, layouts, fixtures
# and records); a crash, hang, leak or sanitizer report leaves its input in build/fuzz/findings/
# and fails the run. The mutations follow FUZZ_SEED (1 by default), so a run repeats what an
# earlier run of the same length did; FUZZ_SEED=0 picks a new seed for a longer campaign.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(frame_decoder reply_dispatch design_table layout battle_record settings update_manifest)

bash scripts/setup.sh
missing=()
for p in clang-16 libclang-rt-16-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""; [[ $(id -u) -ne 0 ]] && SUDO="sudo"
  echo "fuzz: installing ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

out=build/fuzz
mkdir -p "$out/findings"
# The protocol's and the files' field names, so mutations speak the language of the input.
dict="$out/fields.dict"
grep -rhoE '"[A-Za-z_][A-Za-z0-9_]{1,40}"[[:space:]]*:' res/data res/layout tools/testserver/fixtures 2>/dev/null |
  sed -E 's/[[:space:]]*:$//; s/"/\\"/g; s/^/"/; s/$/"/' | sort -u > "$dict"
printf '%s\n' '"{"' '"}"' '"["' '"]"' '":"' '","' '"true"' '"false"' '"null"' '"-0"' '"1e400"' '"\\u0000"' >> "$dict"
# numbers no 64-bit integer holds, for every numeric field of a reply or a record
printf '%s\n' '"1e300"' '"-1e300"' '"9223372036854775808"' '"-9223372036854775809"' '"18446744073709551616"' >> "$dict"

seed() {  # seed TARGET FILES...: copies the files into the target's corpus once
  local dir="$out/corpus/$1"; shift
  mkdir -p "$dir"
  [[ -n "$(ls -A "$dir")" ]] && return 0
  cp -r fuzz/seeds/"$(basename "$dir")"/. "$dir"/ 2>/dev/null || true
  local i=0
  for f in "$@"; do [[ -f "$f" ]] && cp "$f" "$dir/seed_$((i++))"; done
}
seed frame_decoder
seed design_table res/data/csv_config/*.json
seed layout res/layout/*.json
seed battle_record tools/testserver/fixtures/fight/*.json tools/testserver/fixtures/dungeon/*.json
seed settings res/config.json
seed update_manifest
if [[ -z "$(ls -A "$out/corpus/reply_dispatch" 2>/dev/null)" ]]; then
  mkdir -p "$out/corpus/reply_dispatch"
  i=0
  for f in tools/testserver/fixtures/*.json tools/testserver/fixtures/*/*.json; do
    # two bytes choose the protocol id among the bound ones; spread the seeds over them
    { printf "\\x$(printf %02x $((i % 256)))\\x$(printf %02x $((i / 256 % 256)))"; cat "$f"; } > "$out/corpus/reply_dispatch/seed_$i"
    i=$((i + 1))
  done
fi

failed=0
pids=()
for t in "${targets[@]}"; do
  ( cd "$out/findings" &&
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "../fuzz/fuzz_$t" "../corpus/$t" -dict="../fields.dict" -max_total_time="$seconds" -seed="${FUZZ_SEED:-1}" -timeout=60 -rss_limit_mb=4096 \
      -max_len=1048576 -artifact_prefix="$t-" -print_final_stats=1 > "../$t.log" 2>&1 ) &
  pids+=($!)
done
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then status=ok; else status=FOUND; failed=1; fi
  execs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$out/$t.log" | grep -oE '[0-9]+$' || echo ?)
  cov=$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$out/$t.log" | tail -1 || echo "cov: ?")
  echo "fuzz $t: $status, $execs executions, $cov"
  [[ $status == ok ]] || tail -40 "$out/$t.log"
done
exit $failed
