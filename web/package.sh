#!/usr/bin/env bash
# Makes the page's zip for any static host, build/web-package/meldina-VERSION-web.zip:
# the page's files in one folder, built afresh, each from the commit's time (or
# SOURCE_DATE_EPOCH's), in one order. Prints the zip's path.
#   web/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages zip
out=build/web-package
site=$(web/build.sh "$out/cmake" | tail -n 1)
version=$(sed -n 's/^project(meldina VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=meldina-$version-web
stage=$out/stage
rm -rf "$stage"
mkdir -p "$stage/$name"
cp -R "$site"/. "$stage/$name/"
find "$stage" -exec touch --no-dereference --date="@${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}" {} +
zip_file=$PWD/$out/$name.zip
rm -f "$zip_file"
(cd "$stage" && find "$name" | LC_ALL=C sort | zip -q -X -9 "$zip_file" -@)
echo "$zip_file"
