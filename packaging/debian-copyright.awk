# SPDX-License-Identifier: MIT
# Writes LICENSE, the MIT licence (a title, the copyright line, the licence
# text), as a machine-readable Debian copyright file, so that the package's
# copyright file cannot differ from the licence of the source.
#
#   awk -v package=NAME -f debian-copyright.awk LICENSE
#
# Debian calls this licence text Expat. In the License field the text is
# indented by one blank and an empty line is written " .".

function fail(message) {
  print "debian-copyright.awk: " message > "/dev/stderr"
  failed = 1
  exit 1
}

BEGIN { if (package == "") fail("package must be given") }

!holder {
  if (match($0, /^Copyright \([cC]\) /)) holder = substr($0, RLENGTH + 1)
  next
}

/^[ \t]*$/ { if (lines > 0) blanks++; next }

{
  for (; blanks > 0; blanks--) text[++lines] = " ."
  text[++lines] = " " $0
}

END {
  if (failed) exit 1
  if (!holder || lines == 0) fail("no copyright line followed by the licence text")
  print "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
  print "Upstream-Name: " package
  print "Source: the " package " source tree this package was built from; it has"
  print " no public download location yet."
  print ""
  print "Files: *"
  print "Copyright: " holder
  print "License: Expat"
  for (i = 1; i <= lines; i++) print text[i]
}
