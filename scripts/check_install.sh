#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks the tree: the program, its files, the
# desktop entry, the icon and the manual page are there, and the installed program opens every
# game from there (headless, --check). With --window it also starts the installed app under a
# virtual display and checks that it is still running after a few seconds.
#   scripts/check_install.sh [build folder] [--window]
set -euo pipefail
build="${1:-build}"
window="${2:-}"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT

echo "Installing $build into $prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
missing=0
for f in bin/tidytown share/tidytown/shell/shell.pack share/tidytown/image_background/background1.png \
  share/tidytown/image_main/111.png share/tidytown/games/111.pack share/tidytown/games/112.pack \
  share/tidytown/games/113.pack share/tidytown/games/114.pack \
  share/applications/tidytown.desktop share/icons/hicolor/scalable/apps/tidytown.svg \
  share/man/man6/tidytown.6; do
  if [ ! -f "$prefix/$f" ]; then
    echo "missing from the install: $f"
    missing=1
  fi
done
[ "$missing" -eq 0 ]
grep -q '^Exec=tidytown$' "$prefix/share/applications/tidytown.desktop"
grep -q '^Icon=tidytown$' "$prefix/share/applications/tidytown.desktop"

# The installed program must use the installed files, not the build tree's.
"$prefix/bin/tidytown" --check

if [ "$window" = "--window" ]; then
  echo "Starting the installed app under a virtual display"
  status=0
  SDL_AUDIODRIVER=dummy timeout 5 xvfb-run -a "$prefix/bin/tidytown" || status=$?
  if [ "$status" -ne 124 ]; then
    echo "the installed app ended by itself (status $status) instead of running"
    exit 1
  fi
fi
echo "The install is complete and opens every game"
