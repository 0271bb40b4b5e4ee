# Sourced by the scripts that run the game on a virtual display: the tests of the whole program
# and the figure scripts.

# Starts Xvfb on a display number nobody uses, with a screen of the given size (default
# 1280x1024), waits until it answers and exports DISPLAY; its process id is left in `xvfb`.
start_display() {
  local screen=${1:-1280x1024}
  for n in $(seq 0 20); do
    display=:$((300 + (RANDOM % 400)))
    [ -e "/tmp/.X11-unix/X${display#:}" ] || break
  done
  Xvfb "$display" -screen 0 "${screen}x24" -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for i in $(seq 50); do
    DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
  done
  export DISPLAY=$display
}
