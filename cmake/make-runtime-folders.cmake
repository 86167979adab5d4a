# SPDX-FileCopyrightText: 2026 The Twinhound developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the tests' runtime folders (XDG_RUNTIME_DIR), mode 0700, as the freedesktop base directories
# rules want them: cmake -DFOLDERS=ROOT;FOLDER... -P make-runtime-folders.cmake. A folder
# that is there already keeps its files; one that belongs to another user fails (the change of
# its mode is refused), so no test ever runs in a folder someone else can read.
foreach(folder IN LISTS FOLDERS)
  file(MAKE_DIRECTORY "${folder}")
  file(CHMOD "${folder}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endforeach()
