# Starts a program under a private X server and waits for its window.
#   check_x_window CAPTION PROGRAM [ARG...]
# Succeeds when a visible window of the started process carries exactly CAPTION
# within 30 s; prints the fault and the program's output otherwise. Kills the
# program and the server either way. Needs Xvfb and xdotool.
check_x_window() {
  local caption=$1
  shift
  local dir xvfb app display window= name owner pattern status=0
  dir=$(mktemp -d)
  # -displayfd: the server picks a free display number and writes it there, so
  # parallel runs and a developer's own display never meet.
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x800x24 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.1; done
  if [ ! -s "$dir/display" ]; then
    echo "FAULT: Xvfb did not start" >&2
    cat "$dir/xvfb.log" >&2
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    rm -rf "$dir"
    return 1
  fi
  display=:$(head -n1 "$dir/display")

  env -u WAYLAND_DISPLAY DISPLAY="$display" QT_QPA_PLATFORM=xcb "$@" >"$dir/program.log" 2>&1 &
  app=$!
  # The caption as a literal pattern for xdotool's regular expression.
  pattern=^$(sed 's/[][\.*^$(){}?+|]/\\&/g' <<<"$caption")\$
  for _ in $(seq 300); do
    kill -0 "$app" 2>/dev/null || break
    window=$(DISPLAY="$display" xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n1 || true)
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
    name=$(DISPLAY="$display" xdotool getwindowname "$window")
    owner=$(DISPLAY="$display" xdotool getwindowpid "$window")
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
  [ $status -eq 0 ] || cat "$dir/program.log" >&2

  kill "$app" "$xvfb" 2>/dev/null || true
  wait "$app" "$xvfb" 2>/dev/null || true
  rm -rf "$dir"
  return $status
}
