# Shared by the sablemir command-line tests (sourced): failure counting, and the check that
# each argument list is refused with status 2, one line on stderr and nothing on stdout.
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

expect_refused() {
  for args in "$@"; do
    # shellcheck disable=SC2086
    "$SABLEMIR" $args >out.txt 2>err.txt
    status=$?
    [ "$status" -eq 2 ] || fail "'$args' exits with $status, not 2"
    [ -s out.txt ] && fail "'$args' wrote to stdout"
    [ "$(wc -l <err.txt)" -eq 1 ] || fail "'$args' gives one line on stderr"
  done
}
