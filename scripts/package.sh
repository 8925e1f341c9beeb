#!/usr/bin/env bash
# Builds the Debian source package and the binary package from it with dpkg-buildpackage, in a
# clean copy of the sources (tracked and new files, no build folders), and checks them as a
# distribution would: desktop-file-validate, appstreamcli, the package's contents and hardening,
# and lintian --pedantic, which may leave no warning or error. Results in build/package/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/deps.sh "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
dpkg-checkbuilddeps # debian/control's Build-Depends, all installed by the lists above

desktop-file-validate data/tamotime.desktop
# The id is the desktop file's plain name: the project owns no domain for a reverse-DNS id.
appstreamcli validate --no-net --override=cid-desktopapp-is-not-rdns=info data/*.metainfo.xml

version=$(dpkg-parsechangelog -S Version)
out=build/package
rm -rf "$out"
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree="$work/tamotime-$version"
mkdir "$tree"
git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
  tar --null -T - -cf - | tar -xf - -C "$tree"

echo "dpkg-buildpackage -us -uc (log: $out/build.log)"
if ! (cd "$tree" && dpkg-buildpackage -us -uc) >"$out/build.log" 2>&1; then
  tail -40 "$out/build.log" >&2
  exit 1
fi
find "$work" -maxdepth 1 -type f -name "tamotime*" -exec cp -t "$out" {} +
deb="$out/tamotime_${version}_$(dpkg --print-architecture).deb"
changes="$out/tamotime_${version}_$(dpkg --print-architecture).changes"
fail() { echo "$deb: $*" >&2; exit 1; }

# The package carries what it promises: both commands, the Debian documents, the manual pages.
contents=$(dpkg-deb -c "$deb")
depends=$(dpkg-deb -f "$deb" Depends)
for path in usr/bin/TamoTime usr/bin/tamotime usr/share/doc/tamotime/copyright \
            usr/share/doc/tamotime/changelog.gz usr/share/man/man1/tamotime.1.gz \
            usr/share/man/man1/TamoTime.1.gz usr/share/metainfo/tamotime.metainfo.xml \
            usr/share/applications/tamotime.desktop usr/share/tamotime/TAMOtime.INI \
            usr/share/icons/hicolor/scalable/apps/tamotime.svg; do
  grep -Eq " \./$path( -> .*)?\$" <<<"$contents" || fail "missing $path"
done
unpacked="$work/unpacked"
dpkg-deb -x "$deb" "$unpacked"
[ "$(readlink "$unpacked/usr/bin/tamotime")" = TamoTime ] || fail "tamotime is not a link to TamoTime"
[ "$("$unpacked/usr/bin/tamotime" --version)" = "TamoTime ${version%%-*}" ] \
  || fail "tamotime --version does not say $version"
appstreamcli validate --no-net --override=cid-desktopapp-is-not-rdns=info \
  "$unpacked/usr/share/metainfo/tamotime.metainfo.xml" >/dev/null
grep -q "fonts-ipafont-gothic | fonts-noto-cjk" <<<"$depends" || fail "Depends lacks the Japanese fonts"
grep -q "libxcb1" <<<"$depends" || fail "built without xcb (always-on-top)"

# Hardening from dpkg-buildflags: stripped, position independent, full RELRO, fortified. (Each
# tool's output is taken whole first: grep -q would end the pipe early, which pipefail reports.)
binary="$unpacked/usr/bin/TamoTime"
kind=$(file -L "$binary")
grep -q ", stripped" <<<"$kind" || fail "TamoTime is not stripped"
grep -q "pie executable" <<<"$kind" || fail "TamoTime is not position independent"
segments=$(readelf -lW "$binary")
grep -q GNU_RELRO <<<"$segments" || fail "TamoTime has no RELRO"
dynamic=$(readelf -dW "$binary")
grep -q "BIND_NOW" <<<"$dynamic" || fail "TamoTime is not linked with -z now"
symbols=$(readelf --dyn-syms -W "$binary")
grep -q "__[a-z_]*_chk@" <<<"$symbols" || fail "TamoTime calls no fortified function"
grep -q "__stack_chk_fail@" <<<"$symbols" || fail "TamoTime has no stack protector"

# Source and binary packages; info tags that stay are explained in the README.
lintian --pedantic -I --fail-on error,warning "$changes"
echo "Package ready: $deb (source: $out/tamotime_$version.dsc)"
