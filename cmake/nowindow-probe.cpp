// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Linked with every object of the window-free libraries, whole, and QtCore only: that the link
// succeeds is the check. The program itself does nothing.
int main()
{
    return 0;
}
