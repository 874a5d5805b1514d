#!/bin/bash
# Holds a folder of the program to the folders it is built on (cmake/layers.cmake
# runs it in every build); each failure names the folder that may not be used.
#
#   check_layers.sh includes SOURCE_DIR FOLDER SEEN
#     every include of FOLDER's files names a folder of the tree from the
#     top ("support/dbg.h"), never by ./ or ../, and only a folder in SEEN
#     (FOLDER and those below it, comma-separated)
#   check_layers.sh link SOURCE_DIR FOLDER SEEN LAYER=ARCHIVE... -- LINK COMMAND...
#     runs the link of FOLDER's library alone (as its linker launcher); when
#     it fails, says for each undefined reference which folder defines it
set -u

# The path an include names, from the top of the tree: relative to the
# including file's folder when it starts with ./ or ../, else to the top.
# Answers nothing when it leads out of the tree.
resolve() {
    local folder=$1 path=$2 part
    local -a parts=() names
    case $path in ./* | ../*) parts=("$folder") ;; esac
    IFS=/ read -ra names <<<"$path"
    for part in "${names[@]}"; do
        case $part in
        . | '') ;;
        ..) [ ${#parts[@]} -gt 0 ] || return 0; unset 'parts[${#parts[@]}-1]' ;;
        *) parts+=("$part") ;;
        esac
    done
    (IFS=/; echo "${parts[*]}")
}

check_includes() {
    local source_dir=$1 folder=$2 seen=",$3,"
    local status=0 file hit line spelled included target top where quoted='["<]([^">]+)[">]'
    for file in "$source_dir/$folder"/*.cpp "$source_dir/$folder"/*.h; do
        [ -e "$file" ] || continue
        while IFS= read -r hit; do
            line=${hit%%:*}
            [[ ${hit#*:} =~ $quoted ]] || continue
            spelled=${BASH_REMATCH[0]}
            included=${BASH_REMATCH[1]}
            [[ $included == */* ]] || continue # the folder's own file, or a library's
            target=$included
            if [[ /$included/ == */./* || /$included/ == */../* || $included == *//* ]]; then
                target=$(resolve "$folder" "$included")
            fi
            top=${target%%/*}
            where="${file#"$source_dir"/}:$line: #include $spelled"
            if [ -n "$top" ] && [ -d "$source_dir/$top" ] && [[ $target == */* ]]; then
                if [[ $seen != *",$top,"* ]]; then
                    echo "$where: $folder/ may not use $top/"
                    status=1
                elif [ "$target" != "$included" ]; then
                    echo "$where: a folder is named from the top: \"$target\""
                    status=1
                fi
            elif [ "$target" != "$included" ]; then
                echo "$where: $folder/ may use only the folders it is built on (${seen:1:-1}), each named from the top"
                status=1
            fi
        done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][^">]+[">]' "$file")
    done
    return $status
}

check_link() {
    local source_dir=$1 folder=$2 seen=",$3,"
    shift 3
    local -A archive=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        archive[${1%%=*}]=${1#*=}
        shift
    done
    shift
    local output
    if output=$("$@" 2>&1); then
        [ -z "$output" ] || printf '%s\n' "$output"
        return 0
    fi
    # The global symbols each folder's library defines.
    local -A defines=()
    local layer
    for layer in "${!archive[@]}"; do
        defines[$layer]=$(nm -C --defined-only "${archive[$layer]}" 2>/dev/null |
                          sed -n 's/^[0-9a-f]* [TDBRVWu] //p')
    done
    local hit where symbol by unexplained=0
    while IFS= read -r hit; do
        where=${hit%%: undefined reference to*}
        where=${where##*ld: }
        [ -e "${where%:*}" ] && where=$(realpath -m --relative-to="$source_dir" "${where%:*}"):${where##*:}
        symbol=${hit#*undefined reference to \`}
        symbol=${symbol%\'}
        by=""
        for layer in "${!archive[@]}"; do
            if [ "$layer" != "$folder" ] && [[ $seen != *",$layer,"* ]] &&
                grep -qxF -- "$symbol" <<<"${defines[$layer]}"; then
                by=$layer
            fi
        done
        if [ -n "$by" ]; then
            echo "$where: $folder/ may not use $by/ ($symbol)"
        else
            unexplained=1
        fi
    done < <(grep 'undefined reference to `' <<<"$output")
    # Anything else the linker said, as it said it.
    if [ $unexplained -eq 1 ] || ! grep -q 'undefined reference to `' <<<"$output"; then
        printf '%s\n' "$output"
    fi
    return 1
}

mode=$1
shift
case $mode in
includes) check_includes "$@" ;;
link) check_link "$@" ;;
*) echo "check_layers.sh: unknown mode $mode" >&2; exit 2 ;;
esac
