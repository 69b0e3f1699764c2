#!/usr/bin/env bash
# The tests prove number handling under a comma locale: make sure one exists.
set -euo pipefail
if locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "No de_DE.UTF-8 locale; the comma-locale tests will skip. As root: localedef -i de_DE -f UTF-8 de_DE.UTF-8" >&2
  exit 0
fi
localedef -i de_DE -f UTF-8 de_DE.UTF-8
