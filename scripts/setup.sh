#!/usr/bin/env bash
# Installs the Debian packages ELVOR needs to build, test and run, when missing.
# libxml2-dev is the program's reader of document files (the tests and fuzz
# targets compare the program's snapshot reader with it too).
set -euo pipefail

packages=(cmake g++ ninja-build lld clang-format qt6-base-dev libpugixml-dev libgtest-dev libgmock-dev clang libclang-rt-14-dev libxml2-utils libxml2-dev
          libbenchmark-dev fonts-crosextra-carlito fontconfig xvfb xauth
          python3 poppler-utils libreoffice-writer-nogui)
packages+=(libicu-dev) # ICU's charset detector names an imported table's code page
packages+=(libxxhash-dev) # the fingerprint of a document file
packages+=(libacl1-dev) # the access list a backup carries from its document
packages+=(libuchardet-dev) # the second charset detector of imported tables
packages+=(libreoffice-calc-nogui) # writes the tables in code pages that the import tests read
packages+=(acl) # setfacl: the saving tests give files and folders access lists
packages+=(xfsprogs) # the power-cut tests cut power to an xfs image as to an ext4 one
packages+=(ccache) # a second run of the test command compiles only what changed
packages+=(fusefat exfat-fuse dosfstools exfatprogs) # the saving tests mount FUSE FAT and exFAT images, whose numbers of files change
packages+=(sshfs openssh-server) # and sshfs to this machine, which gives a file's new name a number of its own
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
