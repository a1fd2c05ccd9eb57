#!/usr/bin/env bash
# Fails, naming the file and the include, when a folder of src/ includes a folder it is not
# allowed to: the folders are layered, each including only folders below it, so no two folders
# ever include each other. Argument: the src folder.
set -euo pipefail
src=$1
declare -A allowed=(
  [data]=""
  [platform]="data"
  [admission]="data"
  [ui]="data"
  [medicines]="data admission ui"
  [printing]="data admission medicines"
  [fhir]="data admission printing"
  [users]="data ui"
  [editor]="data platform admission ui medicines printing fhir users"
  [app]="data platform admission ui medicines printing fhir users editor"
  [updater]="data platform app"
)
folders=" $(cd "$src" && echo */ | tr -d /) "
status=0
for path in "$src"/*/; do
  folder=$(basename "$path")
  if [ -z "${allowed[$folder]+set}" ]; then
    echo "src/$folder/ is a folder the layering does not know: add it to $0" >&2
    status=1
    continue
  fi
  # Each include of another folder of src/ that is not among the allowed ones.
  refused=$(cd "$src" && grep -rnE --include='*.cpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^/"]+/' "$folder" |
    awk -v own="$folder" -v allowed=" ${allowed[$folder]} " -v folders="$folders" '{
      included = $0
      sub(/^[^"]*"/, "", included)
      sub(/\/.*/, "", included)
      if (included != own && index(folders, " " included " ") && !index(allowed, " " included " "))
        print "src/" own "/ may not include src/" included "/: " $0
    }' || true)
  if [ -n "$refused" ]; then
    echo "$refused" >&2
    status=1
  fi
done
[ $status -eq 0 ] && echo "every folder of src/ includes only the folders below it"
exit $status
