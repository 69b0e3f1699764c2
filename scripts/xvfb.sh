# Sourced: starts one Xvfb on a free display for the whole test run.
start_xvfb() {
  local n=90
  while [ -e "/tmp/.X${n}-lock" ] || [ -e "/tmp/.X11-unix/X${n}" ]; do
    n=$((n + 1))
  done
  Xvfb ":${n}" -screen 0 1280x1024x24 -nolisten tcp -noreset >/tmp/velum-xvfb-$n.log 2>&1 &
  XVFB_PID=$!
  export DISPLAY=":${n}"
  # Qt wants a private runtime folder; give it one rather than a warning per test.
  if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    chmod 700 "$XDG_RUNTIME_DIR"
    export XDG_RUNTIME_DIR
    VELUM_OWN_RUNTIME_DIR=$XDG_RUNTIME_DIR
  fi
  for _ in $(seq 1 100); do
    if [ -e "/tmp/.X11-unix/X${n}" ]; then
      return 0
    fi
    sleep 0.05
  done
  echo "Xvfb did not start on :${n}" >&2
  return 1
}

stop_xvfb() {
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
  fi
  if [ -n "${VELUM_OWN_RUNTIME_DIR:-}" ]; then
    rm -rf "$VELUM_OWN_RUNTIME_DIR"
  fi
}
