#!/usr/bin/env bash
# packager_configure_test.sh SOURCE_DIR CMAKE
#
# Configures SOURCE_DIR as a packager would, with -DBUILD_TESTING=OFF and with
# GoogleTest, Google Benchmark and Qt Test made unfindable, into a scratch
# folder. The configuration must succeed; its build must hold the program, its
# man page, the icons and the install rules of the man page and the AppStream
# data, and no test, benchmark or test-only tool. It builds nothing.
set -euo pipefail

source=${1:?source folder}
cmake=${2:-cmake}

fail() { echo "FAIL: $*" >&2; exit 1; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/velkar-packager.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

hidden=(-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
  -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON)
"$cmake" -S "$source" -B "$scratch/build" -G Ninja -DBUILD_TESTING=OFF "${hidden[@]}" >"$scratch/configure.log" 2>&1 ||
  { cat "$scratch/configure.log" >&2; fail "the project does not configure with -DBUILD_TESTING=OFF"; }

targets=$(ninja -C "$scratch/build" -t targets all | sed -E 's/: .*//')
for wanted in velkar velkar_man_page velkar_icon_files velkar_debian_changelog; do
  grep -qx "$wanted" <<<"$targets" || fail "the packager's build has no target $wanted"
done
for unwanted in desktop_tests check_tests store_bench velkar_screenshot velkar_test_main; do
  if grep -qx "$unwanted" <<<"$targets"; then fail "the packager's build has the test target $unwanted"; fi
done
# The default build makes no demo skin (only the editor's script asks for it),
# but the template of new skins, which the program installs.
commands=$(ninja -C "$scratch/build" -t commands all)
if grep -qF "$scratch/build/demo-skin" <<<"$commands"; then
  fail "the packager's default build makes the demo skin"
fi
grep -qF "share/velkar/template" <<<"$commands" || fail "the packager's default build makes no template of new skins"

install_rules=$(cat "$scratch/build/cmake_install.cmake")
for file in man1 velkar.1.gz metainfo .metainfo.xml copyright changelog.Debian.gz velkar/template; do
  grep -qF "$file" <<<"$install_rules" || fail "the packager's install has no $file"
done
echo "PASS: configured without the tests and their libraries"
