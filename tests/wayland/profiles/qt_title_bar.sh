# Qt's own title bar, which Qt draws where the compositor draws none: 30 pixels above
# the client area and 3 at its other sides, with 18-pixel buttons for close, maximise
# and minimise at its right (offered on every window, fixed or not).
# Where the client area lies inside the frame that inspect_screen.py finds:
# shellcheck disable=SC2034  # its settings are read by wayland_check.sh, which sources it
frame_insets="3 30 3 3"
# Each button's centre from the client area's top-right corner:
title_buttons="close:-14:-15 maximise:-37:-15 minimise:-60:-15"
# Where the client area lands on the screen when maximised:
maximised_at="3 30"
# The window geometry that the client sends once restored (its frame included):
window_geometry="404, 389"
