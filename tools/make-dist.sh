#!/bin/sh
# Makes the distribution diskette from the staged product:
#   make-dist.sh STAGE DEST
# DEST gets INSTALL.EXE and TARNWELL.ZIP, which holds every other product file,
# compressed by our own compressors under one fixed date (TW_DIST_DATE), so
# the same product always gives the same archive byte for byte. The archiver
# is taken from TWZIP, else from the release build.
set -eu

usage="usage: make-dist.sh STAGE DEST"
stage=${1:?$usage}
dest=${2:?$usage}
date=${TW_DIST_DATE:-1995-06-01 12:00:00}
root=$(cd "$(dirname "$0")/.." && pwd)

twzip=${TWZIP:-}
if [ -z "$twzip" ]; then
  for candidate in "$root/build/release/bin/twzip" "$(dirname "$stage")/release/bin/twzip"; do
    if [ -x "$candidate" ]; then
      twzip=$candidate
      break
    fi
  done
fi
if [ -z "$twzip" ] || [ ! -x "$twzip" ]; then
  echo "make-dist.sh: the archiver twzip is not built (build the release, or set TWZIP)" >&2
  exit 1
fi
if [ ! -f "$stage/INSTALL.EXE" ]; then
  echo "make-dist.sh: $stage holds no INSTALL.EXE; stage the product first" >&2
  exit 1
fi

# The extractor writes every member into one directory, so only the staged
# files themselves go in, in a fixed order. Running the staged product (make
# run) leaves settings, logs and batches beside it; those are the runner's own
# and must not reach a user's installation, so only the product's kinds of
# file are taken.
product_file() {
  case $1 in
    INSTALL.EXE) return 1 ;;
    *.EXE | *.OVR | TW | TNET | *.BGI | *.CHR | *.HLP | HERSHEY.TXT | TW.MNU) return 0 ;;
    *) return 1 ;;
  esac
}
members=
for name in $(cd "$stage" && find . -maxdepth 1 -type f | sed 's|^\./||' | LC_ALL=C sort); do
  if product_file "$name"; then
    members="$members${members:+
}$name"
  elif [ "$name" != INSTALL.EXE ]; then
    echo "make-dist.sh: leaves out $name, which is not a file of the product" >&2
  fi
done
if [ -z "$members" ]; then
  echo "make-dist.sh: $stage holds nothing to distribute besides INSTALL.EXE" >&2
  exit 1
fi

mkdir -p "$dest"
dest=$(cd "$dest" && pwd)
rm -f "$dest/TARNWELL.ZIP" "$dest/INSTALL.EXE"
# Names are 8.3 without blanks, as the DOS layer stages them.
# shellcheck disable=SC2086
(cd "$stage" && "$twzip" -m best -d "$date" "$dest/TARNWELL.ZIP.new" $members)
mv "$dest/TARNWELL.ZIP.new" "$dest/TARNWELL.ZIP"
cp "$stage/INSTALL.EXE" "$dest/INSTALL.EXE"
chmod +x "$dest/INSTALL.EXE"
echo "make-dist.sh: $dest/INSTALL.EXE and $dest/TARNWELL.ZIP ($(echo "$members" | wc -l) files)"
