#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; does nothing when all are there.
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config python3
          libgtest-dev libgmock-dev libbenchmark-dev
          libprotobuf-dev protobuf-compiler zlib1g-dev
          libcurl4-openssl-dev libcjson-dev libssl-dev
          libpng-dev)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The fuzz targets need clang's libFuzzer runtime. Clang itself is optional (without it
# the fuzz step is skipped), so the runtime is only added where clang is installed; its
# package name differs between releases, and a failure here only means no fuzzing.
if command -v clang >/dev/null 2>&1; then
  runtime_dir="$(clang -print-runtime-dir 2>/dev/null || true)"
  if [ ! -e "$runtime_dir/libclang_rt.fuzzer-$(uname -m).a" ]; then
    clang_major="$(clang -dumpversion | cut -d. -f1)"
    echo "Installing clang's libFuzzer runtime for clang $clang_major"
    $sudo apt-get update || true
    for p in "libclang-rt-${clang_major}-dev" "libclang-common-${clang_major}-dev"; do
      if DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "$p"; then break; fi
    done || true
  fi
fi
