#!/usr/bin/env bash
# Starts the print service with the virtual PDF printer "PDF" (printer-driver-cups-pdf) when it
# is not running, so the printing tests also print through a real driver. Without cupsd (or
# without the right to start it) those tests skip.
set -uo pipefail
command -v cupsd >/dev/null || exit 0
if ! lpstat -r 2>/dev/null | grep -q "scheduler is running"; then
  [ "$(id -u)" -eq 0 ] || exit 0
  cupsd || exit 0
  for _ in $(seq 50); do
    lpstat -r 2>/dev/null | grep -q "scheduler is running" && break
    sleep 0.1
  done
fi
if ! lpstat -p PDF >/dev/null 2>&1; then
  ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
  [ -f "$ppd" ] && lpadmin -p PDF -E -v cups-pdf:/ -P "$ppd" >/dev/null 2>&1 || true
fi
exit 0
