#!/usr/bin/env bash
# Rebuilds the seed corpora under fuzz/corpus/ from the test fixtures and from the program's
# own writers (gxfuzzseeds, built by the fuzz preset). The corpora are checked in; run this
# after adding fixtures or a target, and keep what it makes small.
#
#   fuzz/makecorpus.sh [BUILD_DIR]     (default: build/asan, the build of the fuzz preset)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/asan}
corpus=fuzz/corpus
fixtures=tests/fixtures

# seed TARGET FILE...: copies the files into the target's corpus, named by their path under
# the fixtures so that equal names from different folders stay apart.
seed() {
  local target=$1; shift
  mkdir -p "$corpus/$target"
  local f
  for f in "$@"; do
    [ -f "$f" ] || continue
    local name=${f#"$fixtures"/}
    name=${name#resources/}
    cp "$f" "$corpus/$target/${name//\//_}"
  done
}

# text TARGET NAME TEXT: a seed written here.
text() {
  mkdir -p "$corpus/$1"
  printf '%b' "$3" > "$corpus/$1/$2"
}

rm -rf "$corpus"
shopt -s nullglob nocaseglob

transcripts=($fixtures/stn/*.txt $fixtures/stn/*/*.txt $fixtures/questel/*.txt
             $fixtures/dialog/*.txt $fixtures/dwpi/*.txt $fixtures/endtoend/*.txt
             $fixtures/endtoend/usfull/*.txt)
rtf=($fixtures/rtf/*.rtf $fixtures/endtoend/*.rtf)

seed reader_registry "${transcripts[@]}" "${rtf[@]}"
seed import "${transcripts[@]}" "${rtf[@]}"
seed stn_reader $fixtures/stn/*.txt $fixtures/stn/*/*.txt $fixtures/dwpi/stn_*.txt \
  $fixtures/endtoend/stn_*.txt $fixtures/endtoend/usfull/stn_*.txt
seed questel_reader $fixtures/questel/*.txt $fixtures/dwpi/questel_*.txt
seed dialog_reader $fixtures/dialog/*.txt $fixtures/dwpi/dialog_*.txt \
  $fixtures/endtoend/dialog_*.txt $fixtures/endtoend/usfull/dialog_*.txt
seed rtf_host_reader "${rtf[@]}"
seed rtf_texter "${rtf[@]}"
seed definition_file resources/definitions/*.def $fixtures/definitions/*/*.def \
  $fixtures/endtoend/definitions/*.def
seed groups_file resources/groups/*.gdf $fixtures/groups/*/*.gdf

text profile_file sections.ini '[Settings]\r\nName = "Grallix"\r\nCount=12abc\r\n; a comment\r\n\r\n[Debug]\r\nDisableZIPRead=0\r\n'
text profile_file lf.ini '[A]\nkey=value\n[a]\nKEY=second\n[B]\n=empty name\nquoted='"'"'x'"'"'\n'
text patent_numbers us.txt 'US 5123456 B1'
text patent_numbers design.txt 'USD0345678 S'
text patent_numbers year.txt 'WO 2001-012345 A1 (20010215)'
text patent_numbers key.txt 'EP-1234567A'
text normalizers patent.txt 'US5123456'
text normalizers application.txt 'US 1998-012345'
text normalizers priority.txt '1998US-012345'
text normalizers ipc.txt 'C07D401/00 A'
text normalizers short.txt 'A01B123'
text html_entities named.txt 'A &amp;lt; B &copy; &alpha;&omega; &#65;&#x42; &#8482; &#8242;&nope; &#'
text html_entities markup_signs.txt 'line\none \x1bpre\x1c <tag> "q" \xe9\xfc\xa9'

"$build/fuzz/gxfuzzseeds" "$corpus" resources/definitions
du -sh "$corpus"
