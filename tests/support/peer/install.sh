#!/usr/bin/env bash
# Installs the `soap` package for the tests' SOAP peers into a folder of the build tree, exactly
# as the lock file beside this script pins them. Nothing is done when that folder already holds
# them, and a package already in npm's cache is taken from there without asking the registry.
#   install.sh DEST
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dest=$1

if cmp -s "$here/package-lock.json" "$dest/package-lock.json" &&
   [ -f "$dest/node_modules/soap/package.json" ]; then
  exit 0
fi
if ! command -v npm >/dev/null; then
  echo "npm is missing (scripts/deps.sh installs it); the tests with a SOAP peer cannot run." >&2
  exit 1
fi
mkdir -p "$dest"
cp "$here/package.json" "$here/package-lock.json" "$dest/"
if ! npm ci --prefix "$dest" --ignore-scripts --prefer-offline --no-audit --no-fund \
     --fetch-retries=1 --fetch-timeout=60000; then
  rm -f "$dest/package-lock.json"
  echo "The soap package could not be installed from the npm registry;" \
       "the tests with a SOAP peer cannot run." >&2
  exit 1
fi
