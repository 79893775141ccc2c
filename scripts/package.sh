#!/usr/bin/env bash
# Builds a release of Tellivan into build-release/ and the Debian package
# tellivan_<version>_amd64.deb at the top of the repository, then checks it:
# the desktop entry (desktop-file-validate), the AppStream metainfo
# (appstreamcli validate --no-net), the package (lintian: no errors), and
# the files, Depends and version that the package must carry.
set -euo pipefail
cd "$(dirname "$0")/.."

# What packaging needs beyond building and running.
bash scripts/setup.sh dpkg-dev fakeroot file desktop-file-utils appstream lintian librsvg2-bin

dir=build-release
# Debian's hardening flags, as a Debian build would set them.
export CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
export LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake --preset linux-release >/dev/null
cmake --build --preset linux-release

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$dir/CMakeCache.txt")
app_id=$(sed -n 's/^#define TELLIVAN_APP_ID "\(.*\)"$/\1/p' "$dir/src/generated/app_version.h")
deb="tellivan_${version}_amd64.deb"

echo "== packaging $deb"
rm -f "$dir"/tellivan_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
cp "$dir/$deb" .

fail() { echo "package check failed: $*" >&2; exit 1; }
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$deb" "$tree"

echo "== files"
for f in usr/bin/tellivan usr/bin/tellivan-set-password \
         "usr/share/applications/$app_id.desktop" "usr/share/metainfo/$app_id.metainfo.xml" \
         "usr/share/icons/hicolor/scalable/apps/$app_id.svg" \
         usr/share/doc/tellivan/copyright usr/share/doc/tellivan/changelog.gz; do
  [[ -f "$tree/$f" ]] || fail "missing /$f"
done
for size in 48 128 256; do
  png="$tree/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  file "$png" | grep -q "PNG image data, $size x $size" || fail "no ${size}x${size} PNG icon"
done
exec_line=$(sed -n 's/^Exec=//p' "$tree/usr/share/applications/$app_id.desktop")
[[ -x "$tree/usr/bin/${exec_line%% *}" ]] || fail "the desktop entry starts '$exec_line', which the package lacks"

echo "== version $version"
[[ "$("$dir/src/tellivan" --version)" == "Tellivan $version" ]] || fail "tellivan --version does not say $version"
[[ "$(dpkg-deb -f "$deb" Version)" == "$version" ]] || fail "the package's version is not $version"
grep -q "<release version=\"$version\"" "$tree/usr/share/metainfo/$app_id.metainfo.xml" ||
  fail "the metainfo has no release $version"

echo "== start from the package's tree, away from the build tree"
# The build tree holds a copy of the QML module on disk; the installed program
# must find everything in its own resources. It runs until killed once loaded.
home=$(mktemp -d)
status=0
env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen \
  timeout 15 "$tree/usr/bin/tellivan" >"$home/log" 2>&1 || status=$?
if [[ $status -ne 124 ]] || grep -q "failed to load component" "$home/log"; then
  cat "$home/log" >&2
  rm -rf "$home"
  fail "the packaged program did not start (status $status)"
fi
rm -rf "$home"

echo "== depends"
depends=$(dpkg-deb -f "$deb" Depends)
echo "$depends"
for p in libc6 libqt6core6 libqt6gui6 libqt6qml6 libsqlite3-0 \
         qml6-module-qtquick-controls qml6-module-qtquick-layouts qt6-qpa-plugins libqt6svg6 fonts-noto-core; do
  grep -qE "(^|, )$p( |,|$)" <<<"$depends" || fail "Depends lacks $p"
done

echo "== desktop-file-validate"
desktop-file-validate "$tree/usr/share/applications/$app_id.desktop"

echo "== appstreamcli validate --no-net"
appstreamcli validate --no-net "$tree/usr/share/metainfo/$app_id.metainfo.xml"

echo "== lintian"
lintian --fail-on error "$deb" || fail "lintian reports errors"

echo "Built and checked $deb"
