#!/usr/bin/env bash
# Sets up, builds and runs every test headless. The data layer's tests run a
# second time under AddressSanitizer and UndefinedBehaviorSanitizer first; the
# last lines are ctest's summary of the whole suite.
set -euo pipefail
cd "$(dirname "$0")/.."
export LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen
bash scripts/setup.sh

echo "== data layer under AddressSanitizer and UndefinedBehaviorSanitizer"
bash scripts/build.sh build-asan -DTELLIVAN_DATA_ONLY=ON -DTELLIVAN_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-asan --output-on-failure

echo "== whole suite"
bash scripts/build.sh build
ctest --test-dir build --output-on-failure
