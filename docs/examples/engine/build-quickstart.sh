#!/bin/sh
# Builds the programs of this folder (CMakeLists.txt: people.cpp, contacts.cpp)
# against the engine installed under PREFIX, and runs the quickstart, which
# reads people.csv from this folder.
set -e
prefix=${1:?usage: build-quickstart.sh PREFIX}
cmake -S . -B build -G Ninja -DCMAKE_PREFIX_PATH="$prefix"
cmake --build build
build/people
