#!/usr/bin/env bash
# The demo, called by ./run.sh demo with the build folder as its argument.
#
# Creates (once) a demo back office: an embedded Firebird database in the
# 4M1A layout with generated customers, stock cards, prices, warehouses,
# cash boxes and salespeople; writes the server's settings for it; starts
# vlServer on it and shows a download working over HTTP.
set -euo pipefail

BUILD="$(cd "${1:?build folder}" && pwd)"
ROOT="$(cd "$BUILD/.." && pwd)"
DEMO="${VELMORA_DEMO_DIR:-$ROOT/demo}"
ERP_DIR="$DEMO/erp"
ERP_DB="$ERP_DIR/DEMO4M1A.FDB"
SERVER_HOME="$DEMO/server"
LOGINS="$ERP_DIR/logins.txt"

mkdir -p "$ERP_DIR" "$SERVER_HOME"

if [ ! -f "$ERP_DB" ]; then
    echo "Creating the demo back office in $ERP_DB ..."
    "$BUILD/tools/demoerp/vl-demo-erp" --out "$ERP_DB" | tee "$LOGINS"
fi

# A free port for the REST server (the TCP transport takes the next one).
port_in_use() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
PORT=14530
while port_in_use "$PORT" || port_in_use "$((PORT + 1))"; do PORT=$((PORT + 2)); done

# The key devices send with every call; kept beside the demo so the client
# can be given the same one. The server stores it protected at start.
KEY_FILE="$DEMO/api-key.txt"
if [ ! -s "$KEY_FILE" ]; then
    head -c 24 /dev/urandom | od -An -tx1 | tr -d ' \n' > "$KEY_FILE"
    chmod 600 "$KEY_FILE"
fi
API_KEY="$(cat "$KEY_FILE")"

cat > "$SERVER_HOME/VELMORA.DAT" <<EOF
[SERVER]
PORT=$PORT
APIKEY=$API_KEY

[GENEL]
ERP=4M1A
MAXSENDRECORD=128

[DATABASE]
SERVER=
DATABASE=$ERP_DB
USER=SYSDBA
EOF
chmod 600 "$SERVER_HOME/VELMORA.DAT"

echo
echo "Starting vlServer on port $PORT (program folder $SERVER_HOME) ..."
VLSERVER_HOME="$SERVER_HOME" "$BUILD/server/vlServer" -U -platform offscreen 2>"$SERVER_HOME/console.txt" &
SERVER_PID=$!
stop_server() {
    if kill -0 "$SERVER_PID" 2>/dev/null; then
        kill -TERM "$SERVER_PID"
        wait "$SERVER_PID" 2>/dev/null || true
    fi
}
trap stop_server EXIT INT TERM

for _ in $(seq 1 100); do
    port_in_use "$PORT" && break
    kill -0 "$SERVER_PID" 2>/dev/null || { echo "vlServer ended; see $SERVER_HOME/vlServer.log" >&2; exit 1; }
    sleep 0.1
done

BASE="http://127.0.0.1:$PORT/datasnap/rest/TvlServerMethods"
call() { curl -s -o "$2" -w "%{http_code} %{size_download}" -H "Authorization: Bearer $API_KEY" "$BASE/$1"; }
echo
echo "A download, as a device asks for it:"
for method in StartSend CreatePersonelStream CreateDepoStream CreateCariStream/-1 CreateStokStream/-1 CreateBirimStream/-1; do
    read -r status size <<<"$(call "$method" /dev/null)"
    printf "  %-24s HTTP %s, %s bytes\n" "$method" "$status" "$size"
done
read -r status _ <<<"$(curl -s -o /dev/null -w "%{http_code} 0" "$BASE/StartSend")"
echo "  without the key: HTTP $status"

echo
echo "vlServer is running: REST on http://127.0.0.1:$PORT, API key in $KEY_FILE,"
echo "log in $SERVER_HOME/vlServer.log, demo back office $ERP_DB"
[ -f "$LOGINS" ] && { echo "Demo logins (from $LOGINS):"; grep -i -A20 "salespe" "$LOGINS" | sed 's/^/  /'; }
echo "Press Ctrl+C to stop the server."
wait "$SERVER_PID"
