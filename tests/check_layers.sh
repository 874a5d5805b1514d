#!/bin/bash
# Fails when a folder of the program includes one it is not built on.
# Usage: check_layers.sh SOURCE_DIR folder:seen,seen ...
# (the build passes each folder with the folders it may include)
source_dir=$1
shift
status=0
for layer in "$@"; do
    folder=${layer%%:*}
    seen=",${layer#*:},"
    for file in "$source_dir/$folder"/*.cpp "$source_dir/$folder"/*.h; do
        [ -e "$file" ] || continue
        while IFS= read -r included; do
            top=${included%%/*}
            if [[ $seen != *",$top,"* ]]; then
                echo "${file#"$source_dir"/} includes \"$included\": $folder/ is not built on $top/"
                status=1
            fi
        done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\/[^"]*\)".*/\1/p' "$file")
    done
done
[ $status -eq 0 ] && echo "every include follows the layers: $*"
exit $status
