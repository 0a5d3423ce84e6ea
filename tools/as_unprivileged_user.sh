#!/usr/bin/env bash
# Runs the tests of file permissions of one test program as the unprivileged user nobody.
# Root may read and write any file, so those tests skip when run as root; CI runs as root, and
# runs them here. Fails when a test fails or still skips; skips (77) when not started as root,
# because then the test program's own run has them.
#   tools/as_unprivileged_user.sh ENV_SCRIPT PROGRAM GTEST_FILTER
set -euo pipefail
env_script="$1"
program="$2"
filter="$3"
if [ "$(id -u)" -ne 0 ]; then
    echo "not root: $program runs these tests itself"
    exit 77
fi
cd /tmp
status=0
output=$(setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME=/tmp \
    "$env_script" "$program" --gtest_filter="$filter" 2>&1) || status=$?
echo "$output"
if [ "$status" -ne 0 ]; then
    echo "as_unprivileged_user.sh: the tests failed as nobody (status $status); nobody must be" \
        "able to read the build folder" >&2
    exit 1
fi
if grep -q '^\[  SKIPPED \]' <<<"$output"; then
    echo "as_unprivileged_user.sh: a test skipped as nobody too" >&2
    exit 1
fi
if ! grep -q '^\[  PASSED  \] [1-9]' <<<"$output"; then
    echo "as_unprivileged_user.sh: no test matched $filter" >&2
    exit 1
fi
