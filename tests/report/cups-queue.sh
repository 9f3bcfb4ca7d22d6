#!/usr/bin/env bash
# A private CUPS server with one PDF queue, for the printing test.
#   cups-queue.sh start DIR QUEUE   starts cupsd on the socket
#                                   DIR/run/cups.sock with the queue QUEUE
#                                   writing PDFs into DIR/out; prints the
#                                   socket path
#   cups-queue.sh stop DIR QUEUE    stops that cupsd and removes what it added
# Needs root (cupsd, and the PDF backend runs as root). The PDF backend reads
# its settings only from /etc/cups/cups-pdf-QUEUE.conf, so that one file is
# written there for the life of the queue. Exits non-zero when the server
# cannot be started; every wait is bounded.
set -euo pipefail
cmd=$1 dir=$2 queue=$3
queue_conf=/etc/cups/cups-pdf-$queue.conf

if [ "$cmd" = stop ]; then
    rm -f "$queue_conf"
    if [ -f "$dir/cupsd.pid" ]; then
        pid=$(cat "$dir/cupsd.pid")
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || exit 0; sleep 0.05; done
        kill -9 "$pid" 2>/dev/null || true
    fi
    exit 0
fi

[ "$(id -u)" -eq 0 ] || { echo "not root" >&2; exit 2; }
ppd=$(ls /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd /usr/share/ppd/cups-pdf/*.ppd 2>/dev/null | head -1)
[ -n "$ppd" ] || { echo "no cups-pdf PPD" >&2; exit 2; }
for tool in /usr/sbin/cupsd /usr/sbin/lpadmin /usr/lib/cups/backend/cups-pdf; do
    [ -x "$tool" ] || { echo "missing $tool" >&2; exit 2; }
done

mkdir -p "$dir"/{conf/ppd,spool/tmp,cache,run,logs,out,pdfspool}
chmod 0755 "$dir" "$dir/out"
chmod 1777 "$dir/spool/tmp" "$dir/pdfspool"
sock="$dir/run/cups.sock"

cat > "$dir/conf/cupsd.conf" <<CONF
Listen $sock
LogLevel info
Browsing No
DefaultAuthType None
WebInterface No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat > "$dir/conf/cups-files.conf" <<CONF
ServerRoot $dir/conf
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/run
ErrorLog $dir/logs/error_log
AccessLog $dir/logs/access_log
PageLog $dir/logs/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
SystemGroup root
Printcap $dir/run/printcap
Sandboxing Relaxed
CONF
cat > "$queue_conf" <<CONF
Out $dir/out
AnonDirName $dir/out
UserPrefix
Spool $dir/pdfspool
Grp root
Log $dir/logs
LogType 3
CONF

/usr/sbin/cupsd -f -c "$dir/conf/cupsd.conf" -s "$dir/conf/cups-files.conf" >"$dir/logs/cupsd.out" 2>&1 &
echo $! > "$dir/cupsd.pid"
for _ in $(seq 200); do
    [ -S "$sock" ] && break
    kill -0 "$(cat "$dir/cupsd.pid")" 2>/dev/null || { cat "$dir/logs/"* >&2; exit 3; }
    sleep 0.05
done
[ -S "$sock" ] || { echo "cupsd did not open its socket" >&2; exit 3; }
export CUPS_SERVER=$sock
timeout 30 /usr/sbin/lpadmin -p "$queue" -E -v "cups-pdf:/$queue" -P "$ppd"
timeout 10 /usr/sbin/cupsenable "$queue" 2>/dev/null || true
timeout 10 /usr/sbin/cupsaccept "$queue" 2>/dev/null || true
echo "$sock"
