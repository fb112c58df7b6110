#!/usr/bin/env bash
# The document window and the application's windows stand on top of every other
# folder: the windowed subsystems work on the document view (src/docview), never
# on the window. Fails, naming each file and line, when a folder below them
# includes src/docwindow or src/app/widgets, by its path from src/ or by one
# relative to the including file ("../docwindow/…").
# Usage: includes-below-window.sh [SRC_DIR]   (default: the checkout's src/)
set -euo pipefail
src=${1:-$(cd "$(dirname "$0")/.." && pwd)/src}
below=(platform model app surface layout render fileformat editing exchange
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
exit $status
