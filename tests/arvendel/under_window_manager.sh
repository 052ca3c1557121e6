#!/bin/sh
# Runs a GUI test on a virtual X display with a window manager, which puts frames with title
# bars round the windows; the offscreen platform's frames do not show where a window manager
# places a window. Exits 77 (skipped) when xvfb-run, openbox or xprop is missing.
for tool in xvfb-run openbox xprop; do
  command -v "$tool" >/dev/null 2>&1 || { echo "no $tool: skipped"; exit 77; }
done
exec xvfb-run -a -s "-screen 0 1600x1000x24" sh -c '
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  # The window manager is ready once it has announced itself on the root window.
  i=0
  while [ $i -lt 100 ] && ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    sleep 0.1
    i=$((i + 1))
  done
  QT_QPA_PLATFORM=xcb "$@"
  status=$?
  kill $wm 2>/dev/null
  exit $status' sh "$@"
