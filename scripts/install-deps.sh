#!/usr/bin/env bash
# Install the Debian packages the build, the tests and the program need, when missing.
set -euo pipefail
# zip, unzip, libarchive-tools (bsdtar) and p7zip-full are for the tests alone: they make archives
# as other makers do and read back those the program writes, which it packs and unpacks itself.
# adwaita-qt6 is for the tests alone: a style whose controls are larger than Fusion's.
pkgs=(cmake ninja-build g++ ccache mold qt6-base-dev qt6-base-private-dev libgl-dev libssl-dev libgtest-dev googletest zip unzip fonts-liberation fonts-urw-base35 wcanadian poppler-utils cups printer-driver-cups-pdf libcurl4-openssl-dev libarchive-dev libarchive-tools p7zip-full zlib1g-dev python3-aiosmtpd python3 openssl libx11-dev libxrandr-dev libfontconfig-dev x11-xserver-utils desktop-file-utils appstream lintian dpkg-dev file xserver-xorg-core xserver-xorg-video-dummy trash-cli adwaita-qt6)
# The fresh-machine package test makes a Debian with mmdebstrap and indexes its package source.
pkgs+=(mmdebstrap apt-utils)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  # Another package manager (unattended upgrades) may hold the lock for a while.
  echo "Installing ${missing[*]} (waiting up to 5 minutes while another package manager holds the lock)." >&2
  $sudo_cmd apt-get -o DPkg::Lock::Timeout=300 update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get -o DPkg::Lock::Timeout=300 install -y -qq "${missing[@]}" >/dev/null
fi
