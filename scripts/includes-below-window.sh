#!/usr/bin/env bash
# The document window and the application's windows stand on top of every other
# folder: the windowed subsystems work on the document view (src/docview), never
# on the window. Fails, naming each file and line, when a folder below them
# includes src/docwindow or src/app/widgets.
# Usage: includes-below-window.sh [SRC_DIR]   (default: the checkout's src/)
set -euo pipefail
src=${1:-$(cd "$(dirname "$0")/.." && pwd)/src}
below=(platform model app surface layout render fileformat editing exchange
       table interaction dialogs prefs docview menubar)
status=0
for dir in "${below[@]}"; do
  [ -d "$src/$dir" ] || continue
  # app's windowed part is itself on top; the rest of app is at the bottom.
  while IFS= read -r hit; do
    echo "include from below the document window: src/${hit#"$src/"}" >&2
    status=1
  done < <(grep -rnE --include='*.h' --include='*.cpp' --exclude-dir=.git \
             '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](docwindow|app/widgets)/' "$src/$dir" |
           grep -v "^$src/app/widgets/" || true)
done
exit $status
