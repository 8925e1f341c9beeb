#!/usr/bin/env bash
# Builds the Debian package (build/package/tamotime_*.deb) and checks it the way a distribution
# would: desktop-file-validate, appstreamcli validate and lintian (no errors allowed).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/deps.sh "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
cmake --preset default >/dev/null
cmake --build --preset default --target TamoTime tamo_gz_docs
rm -rf build/package
cpack --config build/CPackConfig.cmake -G DEB -B build/package
deb=$(ls build/package/tamotime_*.deb)

desktop-file-validate data/tamotime.desktop
# The id is the desktop file's plain name: the project owns no domain for a reverse-DNS id.
appstreamcli validate --no-net --override=cid-desktopapp-is-not-rdns=info data/*.metainfo.xml

# The package must carry what it promises: a stripped binary and the Debian documents.
contents=$(dpkg-deb -c "$deb")
for path in usr/bin/TamoTime usr/share/doc/tamotime/copyright \
            usr/share/doc/tamotime/changelog.Debian.gz usr/share/man/man1/TamoTime.1.gz \
            usr/share/metainfo/tamotime.metainfo.xml usr/share/applications/tamotime.desktop; do
  grep -q " \./$path\$" <<<"$contents" || { echo "missing from $deb: $path" >&2; exit 1; }
done
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
file "$unpacked/usr/bin/TamoTime" | grep -q ", stripped" || { echo "TamoTime is not stripped" >&2; exit 1; }
appstreamcli validate --no-net --override=cid-desktopapp-is-not-rdns=info \
  "$unpacked/usr/share/metainfo/tamotime.metainfo.xml" >/dev/null
dpkg-deb -f "$deb" Depends | grep -q "fonts-ipafont-gothic | fonts-noto-cjk" \
  || { echo "Depends lacks the Japanese fonts" >&2; exit 1; }

# Not meant for the Debian archive, so no ITP bug to close.
lintian --fail-on error --suppress-tags initial-upload-closes-no-bugs "$deb"
echo "Package ready: $deb"
