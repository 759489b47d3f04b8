# SPDX-License-Identifier: MIT
# Installs the pinned playwright-core of package-lock.json into BINARY
# (npm ci: the lock's versions, nothing else), unless it is there already.
# The driver only: it uses the Chromium on PATH and never downloads one.
if(EXISTS ${BINARY}/node_modules/playwright-core/package.json AND
   ${BINARY}/package-lock.json IS_NEWER_THAN ${SOURCE}/package-lock.json)
  return()
endif()
file(MAKE_DIRECTORY ${BINARY})
file(COPY ${SOURCE}/package.json ${SOURCE}/package-lock.json DESTINATION ${BINARY})
set(ENV{PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD} 1)
execute_process(COMMAND ${NPM} ci --no-audit --no-fund --ignore-scripts
                WORKING_DIRECTORY ${BINARY} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "npm ci failed in ${BINARY}")
endif()
