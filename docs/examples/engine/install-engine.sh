#!/bin/sh
# Builds the table engine alone (csvtable, db, rtl) and installs it under
# PREFIX. Run it from the top of the source tree.
set -e
prefix=${1:?usage: install-engine.sh PREFIX}
cmake -S . -B build/engine -G Ninja -DCMAKE_BUILD_TYPE=Release -DAPPCLOSER_ENGINE_ONLY=ON
cmake --build build/engine
cmake --install build/engine --prefix "$prefix"
