# A private X server for the scripts, and a look at a program's window on one.
# Needs Xvfb, and xdotool for check_x_window.

# Starts Xvfb with one screen of SIZE (WIDTHxHEIGHT, 24-bit colour) and its log
# in DIR/xvfb.log, and exports its DISPLAY; xvfb_pid is the server's process.
# -displayfd: the server picks a free display number and writes it once it
# accepts connections, so parallel runs and a developer's own display never
# meet. When the server does not start, prints the fault and its log.
#   start_xvfb SIZE DIR
start_xvfb() {
  local number=$2/display
  rm -f "$number"
  Xvfb -displayfd 3 -nolisten tcp -screen 0 "${1}x24" 3>"$number" >"$2/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    if [ -s "$number" ]; then
      export DISPLAY=:$(tr -d '[:space:]' <"$number")
      return 0
    fi
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "FAULT: Xvfb did not start" >&2
  cat "$2/xvfb.log" >&2
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  return 1
}

# Starts a program under a private X server and waits for its window.
#   check_x_window CAPTION PROGRAM [ARG...]
# Succeeds when a visible window of the started process carries exactly CAPTION
# within 30 s; prints the fault, the program's output and the server's log
# otherwise. Kills the program and the server either way.
check_x_window() {
  local caption=$1
  shift
  local dir app window= name owner pattern status=0 DISPLAY xvfb_pid
  dir=$(mktemp -d)
  start_xvfb 1280x800 "$dir" || { rm -rf "$dir"; return 1; }

  env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$@" >"$dir/program.log" 2>&1 &
  app=$!
  # The caption as a literal pattern for xdotool's regular expression.
  pattern=^$(sed 's/[][\.*^$(){}?+|]/\\&/g' <<<"$caption")\$
  for _ in $(seq 300); do
    kill -0 "$app" 2>/dev/null || break
    window=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done

  if [ -z "$window" ]; then
    if kill -0 "$app" 2>/dev/null; then
      echo "FAULT: no window captioned $caption appeared within 30 s" >&2
    else
      echo "FAULT: $1 exited before its window appeared" >&2
    fi
    status=1
  else
    name=$(xdotool getwindowname "$window")
    owner=$(xdotool getwindowpid "$window")
    if [ "$name" != "$caption" ]; then
      echo "FAULT: window caption is '$name'" >&2
      status=1
    elif [ "$owner" != "$app" ]; then
      echo "FAULT: the window belongs to process $owner, not to the started $1 ($app)" >&2
      status=1
    else
      echo "window $window of $1: $name"
    fi
  fi
  if [ $status -ne 0 ]; then
    cat "$dir/program.log" >&2
    echo "The X server's log (DISPLAY=$DISPLAY):" >&2
    cat "$dir/xvfb.log" >&2
  fi

  kill "$app" "$xvfb_pid" 2>/dev/null || true
  wait "$app" "$xvfb_pid" 2>/dev/null || true
  rm -rf "$dir"
  return $status
}
