#!/usr/bin/env bash
# Compiles, syntax only, every source file of the program that has Windows branches (_WIN32,
# _WIN64, Q_OS_WIN, or platform/*_windows.cpp) for Windows with mingw-w64, against the Qt headers
# the program is built with: a typo in code that only the workstations compile fails here. Fails
# naming each file that does not compile, with the compiler's messages.
#
# Arguments: the compiler, the src folder, the program's include folders, then after `--` the
# library headers the program includes (files, or folders whose files are linked in under the
# folder's name: SQLite's sqlite3.h, OpenSSL's openssl/), then after `--` the build's options
# (-D definitions and -W warnings).
set -euo pipefail
compiler=$1
src=$(cd "$2" && pwd)
shift 2
include_folders=()
while [ "$1" != -- ]; do include_folders+=("$1"); shift; done
shift
library_headers=()
while [ "$1" != -- ]; do library_headers+=("$1"); shift; done
shift
build_options=("$@")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The libraries' headers sit in Linux's /usr/include, among the C library's own, which would hide
# mingw's Windows ones: they are linked into a folder of their own.
mkdir "$work/include"
for header in "${library_headers[@]}"; do
  if [ -d "$header" ]; then
    mkdir -p "$work/include/${header##*/}"
    ln -sf "$header"/* "$work/include/${header##*/}/"
  else
    ln -sf "$header" "$work/include/"
  fi
done

# The program's own folders give warnings; Qt's are system folders, as in the build. Folders with
# the C library's headers are left out (see above).
flags=(-std=c++20 -fsyntax-only -I "$work/include")
for folder in "${include_folders[@]}"; do
  if [ -e "$folder/stdio.h" ]; then
    continue
  elif [[ $folder == "$src" || $folder == "$src"/* ]]; then
    flags+=(-I "$folder")
  else
    flags+=(-isystem "$folder")
  fi
done
# Qt's CMake package defines UNICODE and _UNICODE for every target on Windows, Linux's does not.
# _WIN32 and the other Windows definitions come from the compiler itself.
flags+=(-DUNICODE -D_UNICODE "${build_options[@]}")
printf '%s\n' "${flags[@]}" >"$work/flags"

cd "$src/.."
mapfile -t files < <({
  grep -rlE --include='*.cpp' --include='*.h' '_WIN32|_WIN64|Q_OS_WIN' src
  find src/platform -name '*_windows.cpp'
} | sort -u)
if [ ${#files[@]} -eq 0 ]; then
  echo "no source file with Windows branches found under $src" >&2
  exit 1
fi

mkdir "$work/messages"
# One file: a header is compiled as the one include of a file of its own.
check_file() {
  local file=$1 messages
  messages="$work/messages/${file//\//_}"
  if [[ $file == *.h ]]; then
    printf '#include "%s"\n' "${file#src/}" | "$compiler" @"$work/flags" -x c++ - >"$messages" 2>&1
  else
    "$compiler" @"$work/flags" "$file" >"$messages" 2>&1
  fi || echo "$file" >>"$work/failed"
}
export -f check_file
export compiler work
printf '%s\0' "${files[@]}" | xargs -0 -n 1 -P "$(nproc)" bash -c 'check_file "$1"' check_file

if [ -e "$work/failed" ]; then
  while read -r file; do
    echo "$file does not compile for Windows ($compiler):" >&2
    cat "$work/messages/${file//\//_}" >&2
  done < <(sort "$work/failed")
  exit 1
fi
echo "compiled for Windows, syntax only, with $compiler:"
printf '  %s\n' "${files[@]}"
