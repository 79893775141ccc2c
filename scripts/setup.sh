#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Tellivan
# need, only those that are missing (and refreshes the package lists only then).
# Further package names given as arguments are installed the same way.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-declarative-dev qt6-declarative-dev-tools qml6-module-qtquick qml6-module-qtquick-controls
  qml6-module-qtquick-templates qml6-module-qtquick-layouts qml6-module-qtquick-window
  qml6-module-qtqml qml6-module-qtqml-workerscript qml6-module-qttest qml6-module-qtquick-dialogs qml6-module-qt-labs-folderlistmodel
  qcoro-qt6-dev libsqlite3-dev
  fonts-noto-core fonts-material-design-icons-iconfont
  xvfb xauth
  libx11-dev libglx-dev libgl1-mesa-dri
  libqt6svg6
  qt6-base-dev qt6-pdf-dev poppler-utils
  libcsv-dev libxlsxwriter-dev zlib1g-dev python3-openpyxl
  libzxing-dev zbar-tools
  libpq-dev postgresql-15
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
