# SPDX-License-Identifier: MIT
# The test that stands in for tests this machine cannot build: it fails and
# says what to install.
message(FATAL_ERROR "${WHAT} not found: ${TESTS} not built. "
                    "Install it (tools/install-deps does) and configure again.")
