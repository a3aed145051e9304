#!/usr/bin/env bash
# Installs the Debian packages the build, the app and the tests need, but only the missing ones.
#   scripts/deps.sh         what building and testing need
#   scripts/deps.sh --app   also what the app uses on a desktop (the save dialog, the browser
#                           opener); without them it saves into the pictures folder and opens
#                           no web pages
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libsndfile1-dev
  libcairo2-dev librsvg2-dev libpango1.0-dev fonts-comic-neue fontconfig
  libzip-dev zip libjpeg62-turbo-dev libcups2-dev
  sox xvfb xauth clang libclang-rt-14-dev
)
if [ "${1:-}" = "--app" ]; then
  packages+=(zenity xdg-utils xdg-user-dirs)
fi
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
