#!/usr/bin/env bash
# Rebuilds pictures/*.png from draw_pictures.cpp.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tool=$(mktemp -d)
trap 'rm -rf "$tool"' EXIT
g++ -std=c++20 -fPIC -O1 "$here/draw_pictures.cpp" -o "$tool/draw_pictures" \
    $(pkg-config --cflags --libs Qt6Widgets)
QT_QPA_PLATFORM=offscreen "$tool/draw_pictures" "$here/pictures"
