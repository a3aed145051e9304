#!/usr/bin/env bash
# Installs the Debian packages that are missing, and only those:
#   scripts/deps.sh         what building the app and running the tests need (test.sh)
#   scripts/deps.sh --app   what building the app needs, and what the app uses on a desktop (the
#                           save dialog, the browser opener, the pictures folder); without those
#                           it saves into the pictures folder and opens no web pages (run.sh)
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-mixer-dev libsndfile1-dev
  libcairo2-dev librsvg2-dev libpango1.0-dev fonts-comic-neue fontconfig
  libzip-dev zip libjpeg62-turbo-dev libcups2-dev libxml2-dev
  sox
)
if [ "${1:-}" = "--app" ]; then
  packages+=(zenity xdg-utils xdg-user-dirs)
else
  packages+=(libgtest-dev libgmock-dev googletest libbenchmark-dev xvfb xauth clang libclang-rt-14-dev clang-format)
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
echo "Missing Debian packages (${#missing[@]}): ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
  echo "Installing them needs root: sudo may ask for your password."
fi
export DEBIAN_FRONTEND=noninteractive
echo "Updating the package lists (apt-get update)..."
"${sudo_cmd[@]}" apt-get update
echo "Installing the missing packages (apt-get install)..."
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
echo "Installed: ${missing[*]}"
