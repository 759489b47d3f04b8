# SPDX-License-Identifier: MIT
# Writes CHANGELOG.md (Keep a Changelog form) as a Debian changelog, the
# form Debian's tools read from usr/share/doc/PACKAGE/changelog.gz: one
# entry for each released version, newest first, with the same text.
#
#   awk -v package=NAME -v version=VERSION -v maintainer='NAME <ADDRESS>' \
#       -f debian-changelog.awk CHANGELOG.md
#
# "## [1.0.0] - 2026-12-20" starts an entry; the Unreleased section and the
# text before the first version are left out. In an entry, "### Added"
# becomes "Added:", a "- " item becomes a "* " item, and every line is
# indented as the Debian format wants. Fails unless the newest entry is
# VERSION, so that a package is never built with a changelog that ends
# before its own version.

function fail(message) {
  print "debian-changelog.awk: " message > "/dev/stderr"
  failed = 1
  exit 1
}

# Day of the week, 0 for Sunday, of a date in the Gregorian calendar.
function weekday(y, m, d,    offsets) {
  split("0 3 2 5 0 3 5 1 4 6 2 4", offsets, " ")
  if (m < 3) y -= 1
  return (y + int(y / 4) - int(y / 100) + int(y / 400) + offsets[m] + d) % 7
}

# "2026-12-20" as the entry's time stamp, "Sun, 20 Dec 2026 00:00:00 +0000".
function stamp_of(date,    part, days, months, y, m, d) {
  if (split(date, part, "-") != 3) fail("line " NR ": no date YYYY-MM-DD: " date)
  y = part[1] + 0
  m = part[2] + 0
  d = part[3] + 0
  if (m < 1 || m > 12 || d < 1 || d > 31) fail("line " NR ": no such date: " date)
  split("Sun Mon Tue Wed Thu Fri Sat", days, " ")
  split("Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec", months, " ")
  return sprintf("%s, %02d %s %04d 00:00:00 +0000", days[weekday(y, m, d) + 1], d,
                 months[m], y)
}

function end_entry() {
  if (!in_entry) return
  print ""
  print " -- " maintainer "  " stamp
  in_entry = 0
}

# Text lines of an entry; blank lines between them, at most one, none at
# the start or the end of an entry.
function emit(text) {
  if (blank_pending && has_text) print ""
  print text
  blank_pending = 0
  has_text = 1
}

BEGIN {
  if (package == "" || version == "" || maintainer == "")
    fail("package, version and maintainer must be given")
}

/^## / {
  end_entry()
  heading = substr($0, 4)
  if (heading ~ /^\[?[Uu]nreleased\]?/) next
  if (!match(heading, /^\[[^]]+\] - /)) fail("line " NR ": not \"## [VERSION] - DATE\": " $0)
  entry_version = substr(heading, 2, RLENGTH - 5)
  date = substr(heading, RLENGTH + 1)
  sub(/[ \t]+$/, "", date)
  stamp = stamp_of(date)
  if (entries == 0 && entry_version != version)
    fail("the newest entry is " entry_version ", not the version packaged, " version)
  if (entries > 0) print ""
  print package " (" entry_version ") unstable; urgency=medium"
  print ""
  entries++
  in_entry = 1
  has_text = 0
  blank_pending = 0
  next
}

!in_entry { next }

# Link definitions belong to the Markdown file, not to its text.
/^\[[^]]+\]: / { next }

/^[ \t]*$/ { blank_pending = 1; next }

/^### / { emit("  " substr($0, 5) ":"); next }

/^[-*] / { emit("  * " substr($0, 3)); next }

/^[ \t]/ { line = $0; sub(/^[ \t]+/, "", line); emit("    " line); next }

{ emit("  " $0) }

END {
  if (failed) exit 1
  end_entry()
  if (entries == 0) fail("no released version in the changelog")
}
