#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Twinhound developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a virtual X server of its own: xvfb-run, starting its search for a free
# display number at a number taken from this process's id. "xvfb-run -a" alone always starts at
# 99, and a server that is still shutting down there can take the new one's socket with it.
# The server does not reset when its last client leaves: a program that connects during the
# reset is refused ("could not connect to display"), as the second start of a test can be.
set -euo pipefail
start=$((200 + $$ % 5000))
exec xvfb-run -a -n "$start" -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" "$@"
