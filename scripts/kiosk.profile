# For the end of the kiosk user's ~/.profile: on the first console, the login becomes the
# kiosk loop, and the user is logged out when it ends (getty then logs the user in again).
# Elsewhere (another console, ssh) the login stays an ordinary shell for staff.
# Change /srv/kiosk to the directory that holds launcher.cfg.
if [ "$(tty)" = /dev/tty1 ]; then
    exec zentravox-kiosk /srv/kiosk
fi
