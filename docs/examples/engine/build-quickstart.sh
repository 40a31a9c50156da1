#!/bin/sh
# Builds the program of this folder (CMakeLists.txt, contacts.cpp) against
# the engine installed under PREFIX, and runs it.
set -e
prefix=${1:?usage: build-contacts.sh PREFIX}
cmake -S . -B build -G Ninja -DCMAKE_PREFIX_PATH="$prefix"
cmake --build build
build/contacts
