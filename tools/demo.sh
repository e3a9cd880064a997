#!/usr/bin/env bash
# The demo, called by ./run.sh demo with the build folder as its argument.
#
# Creates (once) a demo back office: an embedded Firebird database in the
# 4M1A layout with generated customers, stock cards, prices, warehouses,
# cash boxes and salespeople; writes the server's settings for it and starts
# vlServer on it; prepares (first run) or refreshes a demo device for that
# server with the client's own download; prints the logins and starts the
# client Velmora on the device when there is a display. Print layouts and
# label templates go into the server's store and folder, and the print
# server vlPrint runs beside it, printing into PDF files; the device prints
# to it and to a Bluetooth printer that writes into a file. Closing the
# client or Ctrl+C stops both servers.
set -euo pipefail

BUILD="$(cd "${1:?build folder}" && pwd)"
ROOT="$(cd "$BUILD/.." && pwd)"
DEMO="${VELMORA_DEMO_DIR:-$ROOT/demo}"
ERP_DIR="$DEMO/erp"
ERP_DB="$ERP_DIR/DEMO4M1A.FDB"
SERVER_HOME="$DEMO/server"
DEVICE_HOME="$DEMO/device"
LOGINS="$ERP_DIR/logins.txt"
PRINT_HOME="$DEMO/print"
PDF_DIR="$DEMO/pdf"
BLUETOOTH_FILE="$DEMO/bluetooth/printer.txt"

mkdir -p "$ERP_DIR" "$SERVER_HOME" "$PRINT_HOME" "$PDF_DIR" "$(dirname "$BLUETOOTH_FILE")"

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

"$BUILD/tools/demoprint/vl-demo-print" --server-home "$SERVER_HOME"

# Every kind of job prints into a PDF file of the demo folder, through the
# sample templates.
{
    echo "[GENEL]"
    echo "RAPORDIZINI=$ROOT/printserver/templates/"
    printf '[ETIKET]\nDOSYAADI=Etiket.Fr3\nYAZICI=pdf:%s\n' "$PDF_DIR"
    printf '[DEPOHAREKET]\nDOSYAADI=DepoHareket.Fr3\nYAZICI=pdf:%s\n' "$PDF_DIR"
    echo "[FATURA]"
    for kind in SATIS ALIS SATISIRSALIYE ALISIRSALIYE SATISIADE ALISIADE; do
        echo "${kind}YAZICI=pdf:$PDF_DIR"
    done
} > "$PRINT_HOME/VELMORA.DAT"

echo
echo "Starting vlServer on port $PORT (program folder $SERVER_HOME) ..."
VLSERVER_HOME="$SERVER_HOME" "$BUILD/server/vlServer" -U -platform offscreen 2>"$SERVER_HOME/console.txt" &
SERVER_PID=$!
CLIENT_PID=
PRINT_PID=
# Devices reach the print server on its one port.
PRINT_PORT=1455
if port_in_use "$PRINT_PORT"; then
    echo "Port $PRINT_PORT is taken: vlPrint is not started, and printing to the print server will fail." >&2
else
    echo "Starting vlPrint on port $PRINT_PORT (program folder $PRINT_HOME, PDFs into $PDF_DIR) ..."
    VLPRINT_HOME="$PRINT_HOME" "$BUILD/printserver/vlPrint" -platform offscreen 2>"$PRINT_HOME/console.txt" &
    PRINT_PID=$!
fi

stop() {
    if [ -n "$1" ] && kill -0 "$1" 2>/dev/null; then
        kill -TERM "$1"
        wait "$1" 2>/dev/null || true
    fi
}
# The programs run in the background, where Ctrl+C does not reach them.
cleanup() {
    stop "$CLIENT_PID"
    stop "$PRINT_PID"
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
        --api-key-file "$KEY_FILE" --admin-password-file "$ADMIN_FILE" \
        --print-server 127.0.0.1 --bluetooth-file "$BLUETOOTH_FILE"; then
    echo "The demo device could not be prepared; vlServer's log: $SERVER_HOME/vlServer.log" >&2
    exit 1
fi

echo
echo "vlServer is running: REST on http://127.0.0.1:$PORT, API key in $KEY_FILE,"
echo "log in $SERVER_HOME/vlServer.log, demo back office $ERP_DB"
echo "Demo device (VELMORA_HOME): $DEVICE_HOME"
echo "Printing: the Bluetooth printer \"Demo Yazıcı\" appends its bytes to $BLUETOOTH_FILE;"
echo "  vlPrint (log $PRINT_HOME/vlPrint.log) writes one PDF per job into $PDF_DIR"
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
    echo "Starting Velmora. Closing it (or Ctrl+C here) stops the servers."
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
    echo "Press Ctrl+C to stop the servers."
    wait "$SERVER_PID" || true
fi
