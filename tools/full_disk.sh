#!/usr/bin/env bash
# Runs a command beside a small, full file system, for tests of saving when the disk is full.
#
#   bash tools/full_disk.sh [--size SIZE] [--free BYTES] -- COMMAND [ARGS...]
#
# Mounts a tmpfs of SIZE (default 64k) on a new folder, fills it so that at most BYTES are left
# (default 0; tmpfs counts in pages of 4 KiB, so a few bytes more may fit), runs COMMAND with
# the folder's path in BANDOMAT_FULL_DISK, then unmounts and removes the folder again. The
# filler is BANDOMAT_FULL_DISK/filler; a test may delete it to make room. Exits with COMMAND's
# exit code.
#
# Mounting needs root. Without it (or where mounting is not allowed) the script says so and
# exits 77, which a CTest test declares as skipped with the property SKIP_RETURN_CODE 77.
set -euo pipefail

size=64k
free=0
while [ "$#" -gt 0 ]; do
    case "$1" in
    --size) size="$2"; shift 2 ;;
    --free) free="$2"; shift 2 ;;
    --) shift; break ;;
    *) echo "full_disk.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
if [ "$#" -eq 0 ]; then
    echo "usage: full_disk.sh [--size SIZE] [--free BYTES] -- COMMAND [ARGS...]" >&2
    exit 2
fi

skip() {
    echo "full_disk.sh: skipped: $1" >&2
    exit 77
}

[ "$(id -u)" -eq 0 ] || skip "mounting a tmpfs needs root"

dir="$(mktemp -d "${TMPDIR:-/tmp}/bandomat-full-disk.XXXXXX")"
mounted=0
cleanup() {
    if [ "$mounted" -eq 1 ]; then
        umount "$dir" || umount -l "$dir" || true
    fi
    rmdir "$dir" 2>/dev/null || true
}
trap cleanup EXIT

if ! mount -t tmpfs -o "size=$size,mode=0777" tmpfs "$dir" 2>/dev/null; then
    skip "mount -t tmpfs is not allowed here"
fi
mounted=1

# Fill it: first what leaves `free` bytes, then, for free=0, whatever the rounding left over.
avail="$(df --output=avail -B1 "$dir" | tail -n 1 | tr -d ' ')"
if [ "$avail" -gt "$free" ]; then
    head -c "$((avail - free))" /dev/zero >"$dir/filler" 2>/dev/null || true
fi
if [ "$free" -eq 0 ]; then
    cat /dev/zero >>"$dir/filler" 2>/dev/null || true
fi

status=0
BANDOMAT_FULL_DISK="$dir" "$@" || status=$?
exit "$status"
