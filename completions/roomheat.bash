# Bash completion for roomheat: the options, and file names where a file
# goes (the answer file, and after --save, --resume and --edit).
# Made by scripts/regenerate from the program's option table.

_roomheat() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local prev=
  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
  # --save=FILE arrives as "--save" "=" "FILE" where = breaks words.
  if [[ $cur == = ]]; then
    cur=
  elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then
    prev=${COMP_WORDS[COMP_CWORD - 2]}
  elif [[ $cur == --*=* ]]; then
    prev=${cur%%=*}
    cur=${cur#*=}
  fi

  case $prev in
    --save | --resume | --edit)
      _roomheat_files "$cur"
      return
      ;;
    --title | --by)
      COMPREPLY=() # free text
      return
      ;;
  esac

  # After "--" every word is a file.
  local i
  for ((i = 1; i < COMP_CWORD; i++)); do
    if [[ ${COMP_WORDS[i]} == -- ]]; then
      _roomheat_files "$cur"
      return
    fi
  done

  if [[ $cur == -* ]]; then
    local options='--csv --html --title --by --save --resume --continue --list --edit --no-keep --quiet --questions -h --help -V --version'
    mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
  else
    _roomheat_files "$cur"
  fi
}

_roomheat_files() {
  compopt -o filenames 2>/dev/null
  mapfile -t COMPREPLY < <(compgen -f -- "$1")
}

complete -F _roomheat roomheat
