#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang, libFuzzer and the address and
# undefined-behaviour sanitizers (a build directory of its own; the main build stays gcc)
# and runs every target for a bounded time, all at once. Fails on any finding; the input
# that found it is kept in the fuzz build's "findings" folder.
#
#   QV_FUZZ_SECONDS     seconds per target (default 20)
#   QV_FUZZ_BUILD_DIR   the fuzz build (default build-fuzz)
#   QV_BUILD_DIR        the main build, whose built data files and pictures seed the corpora
#   QV_FUZZ_TARGETS     names of the targets to run (default: all)
#   QV_JOBS             parallel jobs of the fuzz build (default: the CPUs, nproc)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
seconds="${QV_FUZZ_SECONDS:-20}"
fuzz_build="${QV_FUZZ_BUILD_DIR:-build-fuzz}"
main_build="${QV_BUILD_DIR:-build}"
case "$main_build" in /*) main_assets="$main_build/assets" ;; *) main_assets="$root/$main_build/assets" ;; esac

cc="$(command -v clang || true)"
cxx="$(command -v clang++ || true)"
if [ -z "$cc" ] || [ -z "$cxx" ]; then
  echo "fuzz: SKIPPED: clang is not installed, the fuzz targets are not built or run"
  exit 0
fi
probe="$(mktemp -d)"
trap 'rm -rf "$probe"' EXIT
printf '#include <cstddef>\n#include <cstdint>\nextern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n' \
  > "$probe/probe.cpp"
if ! "$cxx" -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" 2> "$probe/log"; then
  echo "fuzz: SKIPPED: $cxx cannot link libFuzzer with the sanitizers (install libclang-rt-dev):"
  sed 's/^/  /' "$probe/log" | head -5
  exit 0
fi

cmake -S . -B "$fuzz_build" -G Ninja -DQV_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DQV_FUZZ_ASSETS="$main_assets" \
      -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" > "$fuzz_build.configure.log" 2>&1 \
  || { cat "$fuzz_build.configure.log"; exit 1; }
rm -f "$fuzz_build.configure.log"
cmake --build "$fuzz_build" --target qvfuzz --parallel "${QV_JOBS:-$(nproc)}"

# Seeds: the committed text seeds, the fixture files and the files the main build made.
corpora="$fuzz_build/corpus"
findings="$fuzz_build/findings"
rm -rf "$corpora" "$findings"
mkdir -p "$corpora" "$findings"
seed() {   # seed TARGET FILE...: copies the existing files into the target's corpus
  local target="$1"; shift
  mkdir -p "$corpora/$target"
  local file
  for file in "$@"; do
    [ -f "$file" ] && cp "$file" "$corpora/$target/" || true
  done
}
prefixed() {   # prefixed TARGET BYTE FILE...: seeds with one leading selector byte
  local target="$1" byte="$2"; shift 2
  mkdir -p "$corpora/$target"
  local file
  for file in "$@"; do
    [ -f "$file" ] || continue
    { printf "\\x$byte"; cat "$file"; } > "$corpora/$target/$byte-$(basename "$file")"
  done
}
for dir in tests/fuzz/seeds/*/; do
  target="$(basename "$dir")"
  seed "$target" "$dir"*
done
assets="$main_build/assets"
seed fuzz_json Resources/config/*.json
seed fuzz_configs Resources/config/configs.json
seed fuzz_itemdisplay Resources/config/game.prop.regrouped
seed fuzz_language Resources/config/language.txt
seed fuzz_configencode "$assets/config/configencode.pb"
seed fuzz_audios "$assets/config/audios.pb"
seed fuzz_triggers "$assets/config/tutorials.triggers.pb"
# Layouts (byte 0: 00) and the fog's tile map (01), as the game ships them.
mapfile -t layouts < <(find Resources/kvti -name '*.kvti' | sort)
prefixed fuzz_layout 00 "${layouts[@]}"
prefixed fuzz_layout 01 Resources/images/blackCloud.tmx
# The unit data with numbers beyond the int range (written by the main build's writer).
if [ -x "$main_build/qvdatawriter" ]; then
  sed -e 's/maxRange: \([0-9]*\)/maxRange: 4000000000/' -e 's/ rate: [0-9]*/ rate: 3000000000/' \
    data/config/configencode.textproto > "$corpora/wide.textproto"
  "$main_build/qvdatawriter" RTSConfig.RTSCfgFile "$corpora/wide.textproto" \
    "$corpora/fuzz_configencode/wide-numbers.pb" > /dev/null || true
  rm -f "$corpora/wide.textproto"
fi
mapfile -t pictures < <(find "$assets" -name '*.png' 2>/dev/null | sort | head -n 8)
prefixed fuzz_image 00 "${pictures[@]}"
prefixed fuzz_image 01 "${pictures[@]}"
# Seeds holding zero or other binary bytes are written here, not committed.
# Text helpers: a text, a pattern and a replacement (or a record), split at zero bytes.
mkdir -p "$corpora/fuzz_stringutil" "$corpora/fuzz_bitpacker"
printf 'hello #name# world\0#name#\0{"name":"Ana"}' > "$corpora/fuzz_stringutil/placeholder"
printf 'a,b;;c\0,;\0x' > "$corpora/fuzz_stringutil/split"
printf '\xe4\xb8\xad\xe6\x96\x87 text%%41+\0text\0\xe6\x96\x87' > "$corpora/fuzz_stringutil/utf8"
# Bit stream: a count of reads, the reads (kind, width) and a recording with its header.
printf '\x06\x01\x05\x02\x20\x03\x40\x05\x00\x04\x10\x06\x01\x00\x00\x00\x60\xde\xad\xbe\xef\x00\x00\x00\x02hi\x12\x34' \
  > "$corpora/fuzz_bitpacker/recording"
# Image headers with valid checksums claiming small and huge sizes (a decoder must not
# allocate what a header claims before checking it).
python3 - "$corpora/fuzz_image" <<'PY'
import struct, sys, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
for width, height in ((3, 2), (16384, 16384), (70000, 1)):
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(bytes(16))) + chunk(b"IEND", b""))
    for selector in (b"\x00", b"\x01"):
        with open("%s/%02x-claims-%dx%d" % (sys.argv[1], selector[0], width, height), "wb") as out:
            out.write(selector + png)
PY
# Server answers: status, compression flags, raw size (2 bytes), call and state, body.
gateway_seed() {   # gateway_seed NAME STATUS FLAGS SIZE_HIGH SIZE_LOW STATE BODY
  printf "\\x$2\\x$3\\x$4\\x$5\\x$6%s" "$7" > "$corpora/fuzz_gateway/$1"
}
mkdir -p "$corpora/fuzz_gateway"
gateway_seed load 00 00 00 00 18 '{"code":0,"pack":1,"currenttime":1767225600,"r1":5,"r2":6,"r3":7,"s":"sess","im":"hi","protected":300,"credits":12,"fb_credits":1,"fb_send":2,"chatinfo":{"m":"x","c":2},"u_i":{"id":3},"buildingdata":"1,14,2,14,1;3,1,4,1,2,,,,,,,a!b!c","heroes":"1,2,3","preloaded":{"attacklist":"1,2,3;"}}'
gateway_seed check 00 00 00 00 01 '{"code":0,"url":"http://127.0.0.1/update","force_update":0,"max_v":"9.9"}'
gateway_seed update 00 00 00 00 03 '{"code":0,"url":"http://127.0.0.1/update","force_update":1}'
gateway_seed refresh 03 00 00 00 04 '{"code":0,"refresh":1}'
gateway_seed halted 00 00 00 00 06 '{"code":7,"msg":"stop"}'
gateway_seed attacked 00 00 00 00 0e '{"code":18,"left_time":30,"uname_attack":"Ana"}'
gateway_seed blocked 00 00 00 00 06 '{"code":22,"msg":"blocked","left_time":3}'
gateway_seed failure 00 00 00 00 06 '{"code":100001,"msg":"s=secret&x=1"}'
gateway_seed gzip 00 03 00 00 18 '{"code":0,"r1":1,"s":"compressed"}'
gateway_seed gzip-sized 00 07 01 00 18 '{"code":0,"r1":1}'
gateway_seed gzip-broken 00 01 00 00 18 'not compressed at all'
gateway_seed payment 00 00 00 00 0f '{"credits":40}'
gateway_seed error 07 00 00 00 00 'Internal Server Error'
gateway_seed empty 00 00 00 00 00 ''
gateway_seed closed 0b 00 00 00 00 ''
# A PKM header (magic, version, type, padded and original sizes) and a bare PNG header.
printf '\x01PKM 10\x00\x00\x00\x10\x00\x10\x00\x0c\x00\x0a' > "$corpora/fuzz_image/01-pkm"
printf '\x01\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x00\x20\x00\x00\x00\x10' > "$corpora/fuzz_image/01-png-header"

targets=()
if [ -n "${QV_FUZZ_TARGETS:-}" ]; then
  read -r -a targets <<< "$QV_FUZZ_TARGETS"
else
  for src in tests/fuzz/fuzz_*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi

# A smaller quarantine keeps a dozen sanitized processes within a modest machine.
# The targets that run the game find the main build's data files here.
export QV_FUZZ_ASSETS="$main_assets"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:allocator_may_return_null=0:quarantine_size_mb=64"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
echo "fuzz: running ${#targets[@]} targets for ${seconds}s each"
pids=()
for target in "${targets[@]}"; do
  mkdir -p "$corpora/$target"
  # The gateway's transfers (of fuzz_gateway and fuzz_base) run on threads of their own, so
  # the allocation counts of one input never balance and the leak check would run after
  # every input; there leaks are looked for once, when the run ends.
  leaks=1
  case "$target" in fuzz_gateway|fuzz_base) leaks=0 ;; esac
  ( cd "$fuzz_build" && exec "fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 \
      -detect_leaks="$leaks" \
      -max_len=65536 -print_final_stats=1 -artifact_prefix="$root/$findings/$target-" \
      "corpus/$target" ) > "$findings/$target.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  target="${targets[$i]}"
  if wait "${pids[$i]}"; then
    runs="$(sed -n 's/.*stat::number_of_executed_units: *//p' "$findings/$target.log" | tail -n 1)"
    echo "fuzz: $target: no finding (${runs:-?} inputs)"
  else
    failed=1
    echo "fuzz: $target: FINDING (log: $findings/$target.log)"
    grep -E 'ERROR: |runtime error|SUMMARY|Test unit written|==ERROR' "$findings/$target.log" | head -n 12 | sed 's/^/  /' || true
  fi
done
exit "$failed"
