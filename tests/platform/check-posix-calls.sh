#!/usr/bin/env bash
# Fails, naming the file and line, when code outside src/platform/ includes a POSIX-only header
# or calls a POSIX-only function: that code is built for Windows too. Member calls (process.kill())
# are Qt's and portable. Argument: the src folder.
set -euo pipefail
src=$1
headers='unistd\.h|sys/[a-z_/]+\.h|pwd\.h|grp\.h|dlfcn\.h|fcntl\.h|termios\.h|pthread\.h|spawn\.h|poll\.h|dirent\.h|arpa/[a-z]+\.h|netinet/[a-z]+\.h|netdb\.h|signal\.h'
calls='fork|vfork|kill|killpg|exec[lv]p?e?|waitpid|wait3|wait4|getpid|getppid|getuid|geteuid|setuid|setsid|setenv|unsetenv|popen|pclose|usleep|sleep|nanosleep|pipe|mkstemp|mkdtemp|realpath|symlink|readlink|chown|dlopen|ioctl'
found=$(grep -rnE --include='*.cpp' --include='*.h' \
  -e "#[[:space:]]*include[[:space:]]*<($headers)>" \
  -e "(^|[^.>:_[:alnum:]])($calls)[[:space:]]*\(" \
  "$src" | grep -v "^$src/platform/" || true)
if [ -n "$found" ]; then
  echo "POSIX-only headers or calls outside src/platform/ (move them behind src/platform/):" >&2
  echo "$found" >&2
  exit 1
fi
echo "no POSIX-only header or call outside src/platform/"
