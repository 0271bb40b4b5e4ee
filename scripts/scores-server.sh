#!/usr/bin/env bash
# Starts a score server on this machine for trying the game's online tables: 127.0.0.1:8080,
# a SQLite file in the build folder, and a publishing key made on the first start.
#   scripts/scores-server.sh [BUILD]      (Ctrl+C stops it)
set -euo pipefail
build=${1:-build}
here="$build/scores-server"
mkdir -p "$here"
config="$here/orvi-scores.conf"
if [ ! -f "$config" ]; then
  key=$(head -c 18 /dev/urandom | base64 | tr '+/' '-_')
  umask 077
  cat > "$config" <<CONF
listen = 127.0.0.1
port = ${ORVI_SCORES_PORT:-8080}
database = sqlite:$(realpath "$here")/scores.db
publishing-key = $key
CONF
fi
key=$(sed -n 's/^publishing-key = //p' "$config")
port=$(sed -n 's/^port = //p' "$config")
echo "Score server for the game at http://127.0.0.1:$port/Orvi3DWebService.asmx"
echo "WSDL: http://127.0.0.1:$port/Orvi3DWebService.asmx?wsdl"
echo "Publishing key (give the game the same one): $key"
echo "Configuration: $config — Ctrl+C stops the server."
exec "$build/server/orvi-scores" --config "$config"
