#!/bin/sh
# `make install` and `make uninstall`: installs the build's files (cmake --install) below
# $DESTDIR, noting the folders the install creates, and removes them again.
#
#   tools/install/install-tree.sh install BUILD
#   tools/install/install-tree.sh uninstall BUILD
#
# The install lists its files in BUILD/install_manifest.txt (CMake's list) and the folders it
# made in BUILD/install_folders.txt; the uninstall removes those files, then those of the
# folders that are empty, deepest first. A folder that was there before the install stays.
set -e
action="$1"
build="$2"
manifest="$build/install_manifest.txt"
folders="$build/install_folders.txt"
case "$action" in
install)
  # A trial install into a scratch folder tells which files go where.
  stage="$(mktemp -d)"
  trap 'rm -rf "$stage"' EXIT
  DESTDIR="$stage" cmake --install "$build" >/dev/null
  : >"$folders.new"
  (cd "$stage" && find . -mindepth 1 -type d | sed 's|^\.||' | sort) | while read -r dir; do
    [ -d "$DESTDIR$dir" ] || echo "$dir" >>"$folders.new"
  done
  # Folders noted by an earlier install that the uninstall has not removed yet stay noted.
  if [ -f "$folders" ]; then sort -u "$folders" "$folders.new" >"$folders.all"; mv "$folders.all" "$folders.new"; fi
  mv "$folders.new" "$folders"
  DESTDIR="$DESTDIR" cmake --install "$build"
  ;;
uninstall)
  if [ ! -f "$manifest" ]; then
    echo "uninstall: nothing was installed from $build" >&2
    exit 1
  fi
  sed "s|^|$DESTDIR|" "$manifest" | xargs -r -d '\n' rm -f
  if [ -f "$folders" ]; then
    sort -r "$folders" | sed "s|^|$DESTDIR|" | xargs -r -d '\n' rmdir --ignore-fail-on-non-empty 2>/dev/null || true
  fi
  rm -f "$manifest" "$folders"
  ;;
*)
  echo "usage: install-tree.sh install|uninstall BUILD" >&2
  exit 2
  ;;
esac
