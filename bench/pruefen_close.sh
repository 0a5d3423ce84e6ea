#!/usr/bin/env bash
# The time from closing the checking window to the end of its process, during checks that would
# not end by themselves: a model that never halts compared with a class, and a case of a
# trillion steps. The window is closed as a desktop's close button does it (WM_DELETE_WINDOW),
# under its own Xvfb; each round starts the real program afresh.
#   bench/pruefen_close.sh [path/to/bandomat-pruefen] [rounds]
# Needs Xvfb, xdotool and python3 (libX11 through ctypes).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
program="$(realpath "${1:-build/ui/pruefen/bandomat-pruefen}")"
rounds="${2:-5}"
work="$(mktemp -d)"
display=":$((RANDOM % 500 + 300))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 0.5
printf '1 -> hält nicht max 1000000000000\n' >"$work/lang.txt"

DISPLAY="$display" python3 - "$program" "$rounds" "$root" "$work" <<'EOF'
import ctypes, statistics, subprocess, sys, time

program, rounds, root, work = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                         ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]

class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]

display = x.XOpenDisplay(None)
protocols = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
delete = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)

def window_of(process):
    for _ in range(200):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                                "^Bandomat – Prüfen$"], capture_output=True, text=True).stdout
        if found.split():
            return int(found.split()[0])
        if process.poll() is not None:
            sys.exit("the program ended before its window appeared")
        time.sleep(0.05)
    sys.exit("no window")

def close_time(arguments):
    process = subprocess.Popen([program] + arguments, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    window = window_of(process)
    time.sleep(1.0)  # the check is well under way
    if process.poll() is not None:
        sys.exit("the check ended by itself")
    event = ClientMessage(type=33, send_event=1, display=display, window=window,
                          message_type=protocols, format=32)
    event.data[0] = delete
    start = time.monotonic()
    x.XSendEvent(display, window, 0, 0, ctypes.byref(event))
    x.XFlush(display)
    try:
        process.wait(timeout=60)
    except subprocess.TimeoutExpired:
        process.kill()
        return float("inf")
    if process.returncode != 0:
        sys.exit(f"the program ended with status {process.returncode}")
    return (time.monotonic() - start) * 1000

checks = {
    "a model that never halts, 4 machines":
        [root + "/tests/cli/machines/zaehler.tur", root + "/tests/cli/class"],
    "a case of 10^12 steps, a counting machine":
        [work + "/lang.txt", root + "/tests/cli/machines/zaehler.tur"],
}
for name, arguments in checks.items():
    times = [close_time(arguments) for _ in range(rounds)]
    print(f"close to process end, {name}: median {statistics.median(times):.0f} ms, "
          f"max {max(times):.0f} ms ({rounds} rounds)")
EOF
