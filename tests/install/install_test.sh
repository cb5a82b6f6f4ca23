#!/usr/bin/env bash
# install_test.sh BUILD_DIR CMAKE CPACK
#
# 1. `cmake --install` into a scratch DESTDIR: the program, its man page (every
#    section, no complaint from man), a valid desktop
#    entry that opens .zrk files, the mime file that declares their type, and
#    the icon in every hicolor size, each PNG at its size.
# 2. `cpack -G DEB` into a scratch folder: the package depends on Qt's runtime
#    libraries and Qt's German texts; unpacked with `dpkg -x`, its program
#    starts offscreen and keeps running.
set -euo pipefail

build=${1:?build folder}
cmake=${2:-cmake}
cpack=${3:-cpack}
sizes=(16 22 24 32 48 64 128 256)

fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "--- $*"; }

[ -x "$build/velkar" ] || fail "$build/velkar is missing: build the project first"
[ -f "$build/man/velkar.1.gz" ] || fail "the man page is not written in $build/man: build the project first"
for size in "${sizes[@]}"; do
  [ -f "$build/icons/hicolor/${size}x${size}/apps/velkar.png" ] ||
    fail "icon $size is not rendered in $build/icons: build the project first"
done
for tool in desktop-file-validate xmllint update-mime-database dpkg-deb file readelf man lexgrog; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps)"
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/velkar-install.XXXXXX")
pid=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT

skin_type=application/x-wellfang-skin

# Checks the mime file FILE: well-formed XML that declares the skin type for
# *.zrk with an English and a German comment, and that the mime database
# compiler takes without a complaint.
check_mime() {
  local file=$1 what=$2
  [ -f "$file" ] || fail "$what: usr/share/mime/packages/velkar.xml is missing"
  xmllint --noout "$file" || fail "$what: xmllint rejects velkar.xml"
  local type='/*[local-name()="mime-info"]/*[local-name()="mime-type"]'
  [ "$(xmllint --xpath "string($type/@type)" "$file")" = "$skin_type" ] ||
    fail "$what: velkar.xml does not declare $skin_type"
  [ "$(xmllint --xpath "string($type/*[local-name()=\"glob\"]/@pattern)" "$file")" = '*.zrk' ] ||
    fail "$what: velkar.xml does not claim *.zrk"
  [ -n "$(xmllint --xpath "string($type/*[local-name()=\"comment\"][not(@xml:lang)])" "$file")" ] ||
    fail "$what: velkar.xml has no English comment"
  [ -n "$(xmllint --xpath "string($type/*[local-name()=\"comment\"][@xml:lang=\"de\"])" "$file")" ] ||
    fail "$what: velkar.xml has no German comment"
  # update-mime-database reports a bad entry but still exits 0: read what it says.
  local data db said
  data=$(mktemp -d "$scratch/mime.XXXXXX")
  db="$data/mime"
  mkdir -p "$db/packages"
  cp "$file" "$db/packages/"
  said=$(XDG_DATA_DIRS="$data" update-mime-database "$db" 2>&1) || fail "$what: update-mime-database failed: $said"
  if grep -Eqi 'error|warning|invalid|unknown' <<<"$said"; then
    echo "$said" >&2
    fail "$what: update-mime-database complains about velkar.xml"
  fi
  grep -qx "50:$skin_type:\*\.zrk" "$db/globs2" || fail "$what: the mime database does not map *.zrk to $skin_type"
}

# Checks the man page FILE (velkar.1.gz): man formats it without a warning (as
# lintian runs it), its whatis line parses, and it has every section.
check_man() {
  local file=$1 what=$2
  [ -f "$file" ] || fail "$what: usr/share/man/man1/velkar.1.gz is missing"
  gzip -t "$file" || fail "$what: velkar.1.gz is not gzip data"
  local said text section
  said=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$file" 2>&1 >/dev/null) ||
    fail "$what: man cannot format velkar.1: $said"
  [ -z "$said" ] || { echo "$said" >&2; fail "$what: man warns about velkar.1"; }
  lexgrog "$file" | grep -q 'velkar - ' || fail "$what: velkar.1 has no whatis line: $(lexgrog "$file")"
  text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$file" 2>/dev/null | col -b)
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS 'EXIT STATUS' FILES EXAMPLES; do
    grep -qx "$section" <<<"$text" || fail "$what: velkar.1 has no section $section"
  done
}

# Checks an installed tree under ROOT with prefix /usr.
check_tree() {
  local root=$1 what=$2
  local prog="$root/usr/bin/velkar"
  [ -x "$prog" ] || fail "$what: usr/bin/velkar is missing or not executable"

  # No RPATH or RUNPATH at all, least of all one into the build tree.
  if readelf -d "$prog" | grep -Eq '\((RPATH|RUNPATH)\)'; then
    readelf -d "$prog" | grep -E '\((RPATH|RUNPATH)\)' >&2
    fail "$what: the installed program carries an RPATH"
  fi

  check_man "$root/usr/share/man/man1/velkar.1.gz" "$what"

  local desktop="$root/usr/share/applications/velkar.desktop"
  [ -f "$desktop" ] || fail "$what: usr/share/applications/velkar.desktop is missing"
  desktop-file-validate "$desktop" || fail "$what: desktop-file-validate rejects velkar.desktop"
  # %f: a file manager hands over the one local file to open.
  grep -qx 'Exec=velkar %f' "$desktop" || fail "$what: desktop entry does not start velkar with a file"
  grep -qx "MimeType=$skin_type;" "$desktop" || fail "$what: desktop entry does not open $skin_type"
  grep -qx 'Icon=velkar' "$desktop" || fail "$what: desktop entry does not name the icon velkar"
  grep -Eq '^Categories=(.*;)?Graphics;' "$desktop" || fail "$what: desktop entry is not in Graphics"

  check_mime "$root/usr/share/mime/packages/velkar.xml" "$what"

  local size icon info
  for size in "${sizes[@]}"; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/velkar.png"
    [ -f "$icon" ] || fail "$what: icon ${size}x${size} is missing"
    info=$(file -b "$icon")
    case "$info" in
      "PNG image data, $size x $size, 8-bit/color RGBA"*) ;;
      *) fail "$what: icon ${size}x${size} is not a ${size} x ${size} RGBA PNG: $info" ;;
    esac
  done
}

step "cmake --install into a scratch DESTDIR"
DESTDIR="$scratch/destdir" "$cmake" --install "$build" --prefix /usr >"$scratch/install.log" ||
  { cat "$scratch/install.log" >&2; fail "cmake --install failed"; }
check_tree "$scratch/destdir" "cmake --install"

step "cpack -G DEB"
"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/package" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack -G DEB failed"; }
debs=("$scratch"/package/velkar_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { cat "$scratch/cpack.log" >&2; fail "cpack wrote no single velkar_*.deb"; }
deb=${debs[0]}
echo "package: $(basename "$deb")"

[ "$(dpkg-deb -f "$deb" Package)" = velkar ] || fail "package name is not velkar"
[ "$(dpkg-deb -f "$deb" Section)" = graphics ] || fail "package section is not graphics"
case "$(dpkg-deb -f "$deb" Version)" in 1.0.0*) ;; *) fail "package version is not 1.0.0" ;; esac
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libqt6widgets6 libqt6gui6 libqt6core6 qt6-translations-l10n; do
  # A whole package name in the comma list, with or without a version.
  grep -Eq "(^|, *)$lib( |,|$)" <<<"$depends" || fail "Depends does not name $lib"
done
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "package has no maintainer"
# Nothing of the build tree or of the tests goes into the package.
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
if grep -Ev '^\./usr/(bin/velkar|share/applications/|share/mime/packages/velkar\.xml|share/icons/|share/doc/|share/man/man1/velkar\.1\.gz)|/$' <<<"$contents"; then
  fail "the package holds files beyond the program, its man page, its entry, its mime file and its icons"
fi

step "dpkg -x into a scratch root"
dpkg -x "$deb" "$scratch/root"
check_tree "$scratch/root" "dpkg -x"

step "start the unpacked program offscreen"
# The program reads no settings, but a private HOME keeps Qt's caches out of
# the user's own.
mkdir -p "$scratch/home"
HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/home" QT_QPA_PLATFORM=offscreen \
  "$scratch/root/usr/bin/velkar" >"$scratch/run.log" 2>&1 &
pid=$!
for _ in 1 2 3 4 5 6 7 8 9 10; do
  sleep 0.2
  if ! kill -0 "$pid" 2>/dev/null; then
    status=0; wait "$pid" || status=$?
    pid=""
    cat "$scratch/run.log" >&2
    fail "the unpacked program ended after start with status $status"
  fi
done
kill -TERM "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "PASS: installed, packed, unpacked and started"
