#!/usr/bin/env bash
# install_test.sh SOURCE_DIR BUILD_DIR VERSION CMAKE CPACK
#
# 1. `cmake --install` into a scratch DESTDIR: the program, its man page (every
#    section, no complaint from man), a valid desktop entry that opens .zrk
#    files, the mime file that declares their type, the AppStream data under
#    the desktop entry's id (appstreamcli validates it; the README's
#    screenshots, the skin type, this version's release), the copyright file
#    and the Debian changelog of this version, and the icon in every hicolor
#    size, each PNG at its size.
# 2. `cpack -G DEB` into a scratch folder: the package depends on Qt's runtime
#    libraries and Qt's German texts, lintian finds no error and no warning
#    beyond the deliberate ones of the README; unpacked with `dpkg -x`, the
#    same checks pass and its program starts offscreen, opens the template
#    named on its command line and keeps running until it is ended.
set -euo pipefail

source=${1:?source folder}
build=${2:?build folder}
version=${3:?project version}
cmake=${4:-cmake}
cpack=${5:-cpack}
sizes=(16 22 24 32 48 64 128 256)

fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "--- $*"; }

[ -x "$build/velkar" ] || fail "$build/velkar is missing: build the project first"
[ -f "$build/man/velkar.1.gz" ] || fail "the man page is not written in $build/man: build the project first"
for size in "${sizes[@]}"; do
  [ -f "$build/icons/hicolor/${size}x${size}/apps/velkar.png" ] ||
    fail "icon $size is not rendered in $build/icons: build the project first"
done
for tool in desktop-file-validate xmllint update-mime-database dpkg-deb dpkg-parsechangelog file readelf man lexgrog \
  appstreamcli lintian; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps)"
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/velkar-install.XXXXXX")
pid=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
# Whatever the tools and the program keep per user goes into folders of this
# run, never into those of whoever runs the test.
for folder in config state data cache runtime; do mkdir -m 0700 -p "$scratch/xdg/$folder"; done
export XDG_CONFIG_HOME="$scratch/xdg/config" XDG_STATE_HOME="$scratch/xdg/state" XDG_DATA_HOME="$scratch/xdg/data" \
  XDG_CACHE_HOME="$scratch/xdg/cache" XDG_RUNTIME_DIR="$scratch/xdg/runtime"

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

# Prints the value of the XPath expression EXPR (local names) in FILE.
xpath() { xmllint --xpath "$2" "$1" 2>/dev/null || true; }

# Checks the AppStream data under ROOT and prints its id: one file in
# usr/share/metainfo, named after its id, which is the desktop entry's; valid
# to appstreamcli; with an English and a German summary and description, the
# skin type, the README's screenshots and this version's release.
check_metainfo() {
  local root=$1 what=$2
  local files=("$root"/usr/share/metainfo/*.metainfo.xml)
  [ ${#files[@]} -eq 1 ] && [ -f "${files[0]}" ] || fail "$what: no single usr/share/metainfo/*.metainfo.xml"
  local file=${files[0]}
  local id c='/*[local-name()="component"]'
  id=$(basename "$file" .metainfo.xml)
  [ "$(xpath "$file" "string($c/*[local-name()=\"id\"])")" = "$id" ] ||
    fail "$what: the metainfo's id is not its file name $id"
  [ "$(xpath "$file" "string($c/*[local-name()=\"launchable\"][@type=\"desktop-id\"])")" = "$id.desktop" ] ||
    fail "$what: the metainfo does not launch $id.desktop"
  [ -f "$root/usr/share/applications/$id.desktop" ] || fail "$what: no desktop entry $id.desktop beside the metainfo"
  local said
  said=$(appstreamcli validate --no-net "$file" 2>&1) || { echo "$said" >&2; fail "$what: appstreamcli rejects $id"; }
  # The tree as a software centre reads it: the metainfo with its desktop entry.
  said=$(appstreamcli validate-tree --no-net "$root" 2>&1) ||
    { echo "$said" >&2; fail "$what: appstreamcli rejects the installed tree"; }
  [ "$(xpath "$file" "count($c/*[local-name()=\"summary\"][not(@xml:lang)])")" = 1 ] ||
    fail "$what: the metainfo has no English summary"
  [ "$(xpath "$file" "count($c/*[local-name()=\"summary\"][@xml:lang=\"de\"])")" = 1 ] ||
    fail "$what: the metainfo has no German summary"
  local p="$c/*[local-name()=\"description\"]/*[local-name()=\"p\"]"
  [ "$(xpath "$file" "count($p[not(@xml:lang)])")" -gt 0 ] || fail "$what: the metainfo has no English description"
  [ "$(xpath "$file" "count($p[@xml:lang=\"de\"])")" -gt 0 ] || fail "$what: the metainfo has no German description"
  [ "$(xpath "$file" "string($c/*[local-name()=\"provides\"]/*[local-name()=\"mediatype\"])")" = "$skin_type" ] ||
    fail "$what: the metainfo does not name $skin_type"
  [ "$(xpath "$file" "string($c/*[local-name()=\"releases\"]/*[local-name()=\"release\"][1]/@version)")" = "$version" ] ||
    fail "$what: the metainfo's latest release is not $version"
  # The same pictures as the README, by file name.
  local shown readme
  shown=$(grep -oE '<image>[^<]*</image>' "$file" | sed -E 's|.*/([^/<]*)</image>|\1|' | sort)
  readme=$(grep -oE '!\[[^]]*\]\(docs/[^)]*\)' "$source/README.md" | sed -E 's|.*docs/([^)]*)\)|\1|' | sort)
  [ -n "$readme" ] || fail "no pictures found in README.md"
  [ "$shown" = "$readme" ] ||
    fail "$what: the metainfo's screenshots differ from the README's pictures: $(diff <(echo "$readme") <(echo "$shown"))"
  echo "$id"
}

# Checks the copyright file and the Debian changelog in usr/share/doc/velkar.
check_doc() {
  local root=$1 what=$2
  local doc="$root/usr/share/doc/velkar"
  [ -f "$doc/copyright" ] || fail "$what: usr/share/doc/velkar/copyright is missing"
  head -n 1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "$what: the copyright file is not in the machine-readable format"
  grep -q '^Copyright: ' "$doc/copyright" || fail "$what: the copyright file names no copyright holder"
  [ -f "$doc/changelog.Debian.gz" ] || fail "$what: usr/share/doc/velkar/changelog.Debian.gz is missing"
  local changelog="$scratch/changelog.Debian"
  gzip -dc "$doc/changelog.Debian.gz" >"$changelog" || fail "$what: changelog.Debian.gz is not gzip data"
  [ "$(dpkg-parsechangelog -l "$changelog" -S Source)" = velkar ] || fail "$what: the changelog is not velkar's"
  case "$(dpkg-parsechangelog -l "$changelog" -S Version)" in
    "$version"-*) ;;
    *) fail "$what: the changelog's latest entry is not version $version" ;;
  esac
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
  check_doc "$root" "$what"

  local id
  id=$(check_metainfo "$root" "$what")
  local desktop="$root/usr/share/applications/$id.desktop"
  desktop-file-validate "$desktop" || fail "$what: desktop-file-validate rejects $id.desktop"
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
case "$(dpkg-deb -f "$deb" Version)" in "$version"-*) ;; *) fail "package version is not $version" ;; esac
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libqt6widgets6 libqt6gui6 libqt6core6 qt6-translations-l10n; do
  # A whole package name in the comma list, with or without a version.
  grep -Eq "(^|, *)$lib( |,|$)" <<<"$depends" || fail "Depends does not name $lib"
done
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "package has no maintainer"
# Nothing of the build tree or of the tests goes into the package.
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
if grep -Ev '^\./usr/(bin/velkar|share/applications/|share/mime/packages/velkar\.xml|share/icons/|share/doc/velkar/(copyright|changelog\.Debian\.gz)|share/man/man1/velkar\.1\.gz|share/metainfo/|share/velkar/template/[a-z0-9_.-]+\.(zrk|bmp)$)|/$' <<<"$contents"; then
  fail "the package holds files beyond the program, its man page, its entry, its mime file, its icons, its metadata and the template of new skins"
fi

step "lintian"
# No error, and no warning but the deliberate ones the README names
# (Installing): lintian's tags, one per line, in lintian-deliberate.txt.
allowed=$(grep -Ev '^(#|$)' "$source/tests/install/lintian-deliberate.txt" || true)
lintian --no-cfg --display-level '>=warning' "$deb" >"$scratch/lintian.log" 2>&1 || true
cat "$scratch/lintian.log"
while read -r level _ tag _; do
  case "$level" in
    E:) fail "lintian reports the error $tag" ;;
    W:) grep -qx "$tag" <<<"$allowed" || fail "lintian reports the warning $tag, which the README does not name" ;;
  esac
done <"$scratch/lintian.log"

step "dpkg -x into a scratch root"
dpkg -x "$deb" "$scratch/root"
check_tree "$scratch/root" "dpkg -x"

step "start the unpacked program offscreen"
# Started as a file manager starts it, on a copy of its template. It opens the
# skin from its event loop and then writes it into its list of skins opened
# last: the sign that it is up. Still running then, it must end by the TERM
# sent to it, not before; the limit is only for a program that never gets there.
# The program reads no settings beyond that list, but a private HOME keeps Qt's
# caches out of the user's own.
templates=("$scratch"/root/usr/share/velkar/template/*.zrk)
[ ${#templates[@]} -eq 1 ] && [ -f "${templates[0]}" ] || fail "the package holds no single template skin"
cp -r "$(dirname "${templates[0]}")" "$scratch/skin"
skin="$scratch/skin/$(basename "${templates[0]}")"
recent="$XDG_CONFIG_HOME/velkar/velkar.conf"
mkdir -p "$scratch/home"
HOME="$scratch/home" QT_QPA_PLATFORM=offscreen "$scratch/root/usr/bin/velkar" "$skin" >"$scratch/run.log" 2>&1 &
pid=$!
up=""
for _ in $(seq 600); do
  if grep -qF "$skin" "$recent" 2>/dev/null; then up=yes; break; fi
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -TERM "$pid" 2>/dev/null || true
status=0; wait "$pid" || status=$?
pid=""
if [ -z "$up" ] || [ "$status" -ne 143 ]; then
  cat "$scratch/run.log" >&2
  [ -n "$up" ] || fail "the unpacked program did not open the skin named on its command line (status $status)"
  fail "the unpacked program ended after start with status $status, not by the TERM sent to it"
fi
echo "PASS: installed, packed, unpacked and started"
