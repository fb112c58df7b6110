#!/usr/bin/env bash
# The document window and the application's windows stand on top of every other
# folder: the windowed subsystems work on the document view (src/docview), never
# on the window. Fails, naming each file and line, when a folder below them
# includes src/docwindow or src/app/widgets, by its path from src/ or by one
# relative to the including file ("../docwindow/…").
# Given a build folder, it also reads the compiler's own record of the headers
# each file of src/ pulled in (ninja's dependency log): that finds every include
# the compiler followed, however it was written (through a macro, a header in
# between, a line continued), which no reading of the text can.
# Usage: includes-below-window.sh [SRC_DIR [BUILD_DIR]]   (default: the checkout's src/)
set -euo pipefail
src=${1:-$(cd "$(dirname "$0")/.." && pwd)/src}
build=${2:-}
below=(platform files text resources model surface layout render fileformat editing exchange
       table interaction dialogs prefs docview menubar)

# The path without its "." and ".." steps (a ".." above the start is kept).
normalise() {
  local IFS=/ part
  local -a kept=()
  for part in $1; do
    case $part in
      '' | .) ;;
      ..) if ((${#kept[@]})) && [ "${kept[-1]}" != .. ]; then unset 'kept[-1]'; else kept+=(..); fi ;;
      *) kept+=("$part") ;;
    esac
  done
  echo "${kept[*]}"
}

# Whether a path from src/ lies in one of the top folders.
on_top() {
  case $1 in docwindow/* | app/widgets/*) return 0 ;; esac
  return 1
}

status=0
for dir in "${below[@]}"; do
  [ -d "$src/$dir" ] || continue
  while IFS=: read -r file line text; do
    # app's windowed part is itself on top; the rest of app is at the bottom.
    case $file in "$src/app/widgets/"*) continue ;; esac
    [[ $text =~ [\<\"]([^\>\"]*)[\>\"] ]] && path=${BASH_REMATCH[1]}
    from=${file#"$src/"}
    if on_top "$(normalise "$path")" || on_top "$(normalise "${from%/*}/$path")"; then
      echo "include from below the document window: src/$from:$line:$text" >&2
      status=1
    fi
  # Only an include whose path names one of the two folders can lead there.
  done < <(grep -rnE --include='*.h' --include='*.cpp' --exclude-dir=.git \
             '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^>"]*(docwindow|widgets)/' "$src/$dir" || true)
done

# Among the windowed subsystems, one includes of another only the editing
# commands (editing/widgets/Kommandon.h: functions on a document view, which the
# table and the picture call as the menus do) and the dialogs with their shared
# controls (dialogs/), which the commands run and the preferences use; the
# dialogs include no other windowed folder. Anything else they learn from the
# document and its view.
windowed=(table interaction editing/widgets exchange/widgets prefs dialogs)
allowed() {
  case $1 in editing/widgets/Kommandon.h) [ "$2" != dialogs ] ;; dialogs/*) [ "$2" != dialogs ] ;; *) return 1 ;; esac
}
for dir in "${windowed[@]}"; do
  [ -d "$src/$dir" ] || continue
  while IFS=: read -r file line text; do
    [[ $text =~ [\<\"]([^\>\"]*)[\>\"] ]] && path=$(normalise "${BASH_REMATCH[1]}")
    for other in "${windowed[@]}"; do
      [ "$other" != "$dir" ] || continue
      case $path in
        "$other"/*) allowed "$path" "$dir" || { echo "include of another windowed subsystem: ${file#"$src/"}:$line:$text" >&2; status=1; } ;;
      esac
    done
  done < <(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$src/$dir" || true)
done

# Each object of src/ with the headers it was compiled with, paths made absolute
# and without "." and ".." steps. An object is named for its source below the
# target's folder (src/CMakeFiles/elvor_ui.dir/table/Tabell.cpp.o).
# A path may hold blanks: an object is all of its line before ": #deps", a header
# all of its indented line.
compiled_includes() {
  awk -v build="$build" '
    function clean(path,   n, i, parts, kept, k, out) {
      if (substr(path, 1, 1) != "/") path = build "/" path
      n = split(path, parts, "/"); k = 0
      for (i = 1; i <= n; i++) {
        if (parts[i] == "" || parts[i] == ".") continue
        if (parts[i] == "..") { if (k > 0) k--; continue }
        kept[++k] = parts[i]
      }
      out = ""
      for (i = 1; i <= k; i++) out = out "/" kept[i]
      return out
    }
    /^[^ ].*: #deps/ {
      object = ""
      name = substr($0, 1, index($0, ": #deps") - 1)
      if (match(name, /^src\/CMakeFiles\/[^\/]+\.dir\//)) object = substr(name, RLENGTH + 1, length(name) - RLENGTH - 2)
      next
    }
    object != "" && /^    / { header = $0; sub(/^ +/, "", header); print object "\t" clean(header) }'
}

if [ -n "$build" ]; then
  src=$(cd "$src" && pwd)
  build=$(cd "$build" && pwd)
  [ -s "$build/.ninja_deps" ] || { echo "no dependency log in $build: build it first" >&2; exit 1; }
  # Read whole first: a failing ninja fails the check rather than listing nothing.
  listed=$(ninja -C "$build" -t deps) || { echo "ninja -t deps failed in $build" >&2; exit 1; }
  while IFS=$'\t' read -r object header; do
    case $object in app/widgets/* | docwindow/*) continue ;; esac
    from_below=0
    for dir in "${below[@]}"; do
      case $object in "$dir"/*) from_below=1 ;; esac
    done
    ((from_below)) || continue
    if on_top "${header#"$src/"}" && [ "${header#"$src/"}" != "$header" ]; then
      echo "compiled with a header of the window: src/$object includes $header" >&2
      status=1
    fi
  done < <(compiled_includes <<<"$listed" | grep -E '/(docwindow|widgets)/' || true)
fi
exit $status
