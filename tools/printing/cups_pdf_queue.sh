#!/bin/bash
# By hand: prints a chart through a real CUPS spooler with the pdf|lp printer
# destination. Runs a private cupsd in a scratch directory (its own
# configuration, spool, logs and a Unix socket; nothing of the system's CUPS
# is used or changed), with one queue whose device is CUPS-PDF
# (printer-driver-cups-pdf), starts swbox on the demo database with
#   SW_LPT1='pdf|lp -h SOCKET -d swbox-pdf'
# and prints Queen Victoria's chart by pages; the queue's PDF must arrive
# with its pages.
#
#   sudo bash tools/printing/cups_pdf_queue.sh BUILD_DIR [--keep]
#
# Needs root (CUPS-PDF runs only as root) and the Debian packages cups-daemon,
# cups-client and printer-driver-cups-pdf (apt-get install --no-install-recommends
# cups-daemon cups-client printer-driver-cups-pdf). BUILD_DIR holds swbox and
# demo/make_demo_db. CUPS-PDF reads its settings from the system's /etc/cups:
# the script puts a file for its own queue there (cups-pdf-swbox-pdf-PID.conf,
# which sends the queue's PDFs into the scratch directory) and removes it at
# the end. --keep keeps the scratch directory and says where it is.
set -u
build=$(cd "${1:?usage: cups_pdf_queue.sh BUILD_DIR [--keep]}" && pwd)
keep=${2:-}
for tool in cupsd lpadmin lp lpstat; do
    command -v $tool >/dev/null || PATH=$PATH:/usr/sbin
    command -v $tool >/dev/null || { echo "no $tool: apt-get install cups-daemon cups-client" >&2; exit 1; }
done
[ -x /usr/lib/cups/backend/cups-pdf ] ||
    { echo "no CUPS-PDF: apt-get install printer-driver-cups-pdf" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || { echo "CUPS-PDF runs only as root: use sudo" >&2; exit 1; }
ppd=$(ls /usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd /usr/share/ppd/cups-pdf/*.ppd 2>/dev/null | head -1)

scratch=$(mktemp -d /tmp/swbox-cups.XXXXXX)
queue=swbox-pdf-$$
pdf_conf=/etc/cups/cups-pdf-$queue.conf
socket=$scratch/cups.sock
cupsd_pid=
finish() {
    [ -n "$cupsd_pid" ] && kill "$cupsd_pid" 2>/dev/null && wait "$cupsd_pid" 2>/dev/null
    rm -f "$pdf_conf"
    if [ "$keep" = --keep ]; then
        echo "kept: $scratch"
    else
        rm -rf "$scratch"
    fi
}
trap finish EXIT

mkdir -p "$scratch"/{etc/ppd,spool,tmp,cache,state,log,out,run,db}
chmod 0755 "$scratch" "$scratch/out"
# The filters run as the spooler's user and keep their scratch files here.
chmod 1777 "$scratch/tmp"
cat >"$scratch/etc/cupsd.conf" <<CONF
LogLevel info
Listen $socket
Browsing Off
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
    Allow all
  </Limit>
</Policy>
CONF
cat >"$scratch/etc/cups-files.conf" <<CONF
ServerRoot $scratch/etc
RequestRoot $scratch/spool
TempDir $scratch/tmp
CacheDir $scratch/cache
StateDir $scratch/state
AccessLog $scratch/log/access_log
ErrorLog $scratch/log/error_log
PageLog $scratch/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
SystemGroup root
FileDevice No
CONF
# The queue's PDFs, its spool and its log go to the scratch directory; the
# PDF is named by the job's title. CUPS-PDF finds this file by the name after
# "cups-pdf:/" in the queue's device.
mkdir -p "$scratch/pdf-spool"
cat >"$pdf_conf" <<CONF
Out $scratch/out
AnonDirName $scratch/out
Spool $scratch/pdf-spool
Log $scratch/log
Label 0
TitlePref 1
CONF

/usr/sbin/cupsd -f -c "$scratch/etc/cupsd.conf" -s "$scratch/etc/cups-files.conf" &
cupsd_pid=$!
for _ in $(seq 50); do [ -S "$socket" ] && break; sleep 0.1; done
[ -S "$socket" ] || { echo "FAIL: the private cupsd did not start" >&2; cat "$scratch/log/error_log" >&2; exit 1; }
lpadmin -h "$socket" -p "$queue" -E -v "cups-pdf:/$queue" ${ppd:+-P "$ppd"} 2>/dev/null ||
    { echo "FAIL: no queue" >&2; exit 1; }
cupsenable -h "$socket" "$queue" 2>/dev/null
lpstat -h "$socket" -p "$queue"

# Victoria's chart by pages: the menu, B, person 1, box type 1, boxes 20
# wide, names in capitals, no spouse numbers, no code numbers, three
# generations; regular print, graphic lines, normal size; S at the menu.
"$build/demo/make_demo_db" "$scratch/db" --options >/dev/null || { echo "FAIL: no demo database" >&2; exit 1; }
(cd "$scratch/db" && printf '\nB\n1\n1\n20\nY\nN\nN\n3\nR\nY\nN\nS\n' |
    SW_LPT1="pdf|lp -h $socket -d $queue -t victoria" "$build/swbox" >"$scratch/swbox.out" 2>&1)
echo "swbox ended with status $?"

# The spooler runs the job through CUPS-PDF; the PDF arrives in out/.
for _ in $(seq 100); do
    ls "$scratch"/out/*.pdf >/dev/null 2>&1 && [ -z "$(lpstat -h "$socket" -o "$queue")" ] && break
    sleep 0.2
done
made=$(ls "$scratch"/out/*.pdf 2>/dev/null | head -1)
if [ -z "$made" ]; then
    echo "FAIL: no PDF came out of the queue" >&2
    tail -20 "$scratch/log/error_log" >&2
    exit 1
fi
echo "the queue wrote $made"
pdfinfo "$made" | grep -E "^(Producer|Pages|Page size):"
pages=$(pdfinfo "$made" | sed -n 's/^Pages: *//p')
[ -n "$pages" ] && [ "$pages" -ge 1 ] || { echo "FAIL: the queue's PDF has no pages" >&2; exit 1; }
# CUPS-PDF remakes the PDF through PostScript and Ghostscript; whether the
# names stay searchable depends on that, not on swbox.
if pdftotext "$made" - | grep -q "VICTORIA HANOVER"; then
    echo "the names are searchable in the queue's PDF"
else
    echo "the queue's PDF holds the pages, but its text is no longer searchable"
fi
echo "OK"
