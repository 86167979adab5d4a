# SPDX-FileCopyrightText: 2026 The Twinhound developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when the GoogleTest program PROGRAM holds a test that FILTER (a negative gtest filter:
# "-" and every test file's suites) leaves in, that is a test that no file's ctest entry runs.
execute_process(COMMAND ${PROGRAM} --gtest_list_tests --gtest_filter=${FILTER}
                OUTPUT_VARIABLE listed RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${status})")
endif()
# gtest_main says where it runs from first.
string(REGEX REPLACE "Running main\\(\\) from [^\n]*\n?" "" listed "${listed}")
string(STRIP "${listed}" listed)
if(NOT listed STREQUAL "")
  message(FATAL_ERROR "tests that no test file's entry runs (is a suite declared in a way the build does not find?):\n${listed}")
endif()
