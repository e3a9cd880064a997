#!/usr/bin/env bash
# The demo, called by ./run.sh demo with the build folder as its argument.
#
# Creates (once) a demo back office: an embedded Firebird database in the
# 4M1A layout with generated customers, stock cards, prices, warehouses,
# cash boxes and salespeople; writes the server's settings for it and starts
# vlServer on it; prepares (first run) or refreshes a demo device for that
# server with the client's own download; prints the logins and starts the
# client Velmora on the device when there is a display. Closing the client
# or Ctrl+C stops the server.
set -euo pipefail

BUILD="$(cd "${1:?build folder}" && pwd)"
ROOT="$(cd "$BUILD/.." && pwd)"
DEMO="${VELMORA_DEMO_DIR:-$ROOT/demo}"
ERP_DIR="$DEMO/erp"
ERP_DB="$ERP_DIR/DEMO4M1A.FDB"
SERVER_HOME="$DEMO/server"
DEVICE_HOME="$DEMO/device"
LOGINS="$ERP_DIR/logins.txt"

mkdir -p "$ERP_DIR" "$SERVER_HOME"

if [ ! -f "$ERP_DB" ]; then
    echo "Creating the demo back office in $ERP_DB ..."
    (umask 077; "$BUILD/tools/demoerp/vl-demo-erp" --out "$ERP_DB" | tee "$LOGINS")
fi

# A free port for the REST server (the TCP transport takes the next one).
port_in_use() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
PORT=14530
while port_in_use "$PORT" || port_in_use "$((PORT + 1))"; do PORT=$((PORT + 2)); done

# A secret made once for this demo folder and kept beside it (mode 0600).
demo_secret() {
    if [ ! -s "$1" ]; then
        (umask 077; head -c "$2" /dev/urandom | od -An -tx1 | tr -d ' \n' > "$1")
    fi
    cat "$1"
}

# The key devices send with every call; the server stores it protected at
# start, the device in its own settings.
KEY_FILE="$DEMO/api-key.txt"
API_KEY="$(demo_secret "$KEY_FILE" 24)"
# The demo device's administrator password: no program has one built in.
ADMIN_FILE="$DEMO/admin-password.txt"
ADMIN_PASSWORD="$(demo_secret "$ADMIN_FILE" 5)"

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
CLIENT_PID=

stop() {
    if [ -n "$1" ] && kill -0 "$1" 2>/dev/null; then
        kill -TERM "$1"
        wait "$1" 2>/dev/null || true
    fi
}
# The programs run in the background, where Ctrl+C does not reach them.
cleanup() {
    stop "$CLIENT_PID"
    stop "$SERVER_PID"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

for _ in $(seq 1 600); do
    port_in_use "$PORT" && break
    kill -0 "$SERVER_PID" 2>/dev/null || { echo "vlServer ended; see $SERVER_HOME/vlServer.log" >&2; exit 1; }
    sleep 0.1
done
port_in_use "$PORT" || { echo "vlServer does not answer on port $PORT; see $SERVER_HOME/vlServer.log" >&2; exit 1; }

echo
if [ -f "$DEVICE_HOME/VELMORA.DB" ]; then
    echo "Refreshing the demo device $DEVICE_HOME from the server ..."
else
    echo "Preparing the demo device $DEVICE_HOME: settings, local database, first download ..."
fi
if ! "$BUILD/tools/demodevice/vl-demo-device" --home "$DEVICE_HOME" --address 127.0.0.1 --port "$PORT" \
        --api-key-file "$KEY_FILE" --admin-password-file "$ADMIN_FILE"; then
    echo "The demo device could not be prepared; vlServer's log: $SERVER_HOME/vlServer.log" >&2
    exit 1
fi

echo
echo "vlServer is running: REST on http://127.0.0.1:$PORT, API key in $KEY_FILE,"
echo "log in $SERVER_HOME/vlServer.log, demo back office $ERP_DB"
echo "Demo device (VELMORA_HOME): $DEVICE_HOME"
echo
echo "Logins on the demo device:"
echo "  administrator:  ADMIN / $ADMIN_PASSWORD   (administration menu; the password kept in $ADMIN_FILE)"
if [ -f "$LOGINS" ]; then
    echo "  salespeople (user name / password, from $LOGINS):"
    sed -n '/^Salespeople/,$p' "$LOGINS" | tail -n +2 | sed 's/^ */    /'
fi
echo "  A salesperson's first sign-in of a day asks for the vehicle's kilometre"
echo "  reading (\"Araç Kilometresi\"): type any number above 0."

echo
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    echo "Starting Velmora. Closing it (or Ctrl+C here) stops the server."
    VELMORA_HOME="$DEVICE_HOME" VELMORA_DOWNLOADS="$DEMO/downloads" "$BUILD/client/app/Velmora" \
        2>"$DEMO/velmora-console.txt" &
    CLIENT_PID=$!
    # Whichever ends first ends the demo.
    wait -n "$SERVER_PID" "$CLIENT_PID" || true
    if ! kill -0 "$SERVER_PID" 2>/dev/null; then
        echo "vlServer ended; see $SERVER_HOME/vlServer.log" >&2
    fi
else
    echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): Velmora is not started."
    echo "On a desktop, start it on the demo device with:"
    echo "  VELMORA_HOME=$DEVICE_HOME $BUILD/client/app/Velmora"
    echo "Press Ctrl+C to stop the server."
    wait "$SERVER_PID" || true
fi
