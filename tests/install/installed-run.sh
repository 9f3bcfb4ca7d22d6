#!/usr/bin/env bash
# The program installed with `cmake --install` and moved elsewhere starts
# from its own files, with the source and build folders out of reach:
#   installed-run.sh <cmake> <source dir> <build dir>
# It installs into a temporary prefix, moves the prefix, checks what was
# installed, then creates a shop with the installed tavrin-setup and starts
# the installed program to its login, and puts a backup back with the
# installed tavrin-setup. Where a user and mount namespace can
# be made, the source folder (and the build folder inside it) is hidden
# under an empty one for those runs; elsewhere the installed files are told
# apart from the source's by a marker, and the programs are checked for
# compiled-in paths to the source's files.
set -euo pipefail
cmake=$1 src=$(cd "$2" && pwd) build=$(cd "$3" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
fail() { echo "installed-run: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$tmp/first" >/dev/null
mv "$tmp/first" "$tmp/till"
p=$tmp/till

# what is installed: the two programs and the shared files, no test or bench
[ "$(ls "$p/bin")" = "$(printf 'tavrin\ntavrin-setup')" ] || fail "bin/ holds: $(ls "$p/bin" | tr '\n' ' ')"
for f in share/tavrin/report/seles.tpl share/tavrin/report/receipt.inc share/tavrin/schema/001_base.sql \
         share/applications/tavrin.desktop share/icons/hicolor/scalable/apps/tavrin.svg; do
  [ -f "$p/$f" ] || fail "$f not installed"
done
if find "$p" -name 'test_*' -o -name '*bench*' | grep -q .; then fail "tests or benchmarks installed"; fi
# the manual and the copyright file where Debian keeps a package's documents,
# with every picture the manual shows
doc=$p/share/doc/tavrin
for f in README.md copyright; do [ -f "$doc/$f" ] || fail "share/doc/tavrin/$f not installed"; done
for pic in $(grep -oE '\]\([^)]+\.png\)' "$src/README.md" | sed -E 's/^\]\((.*)\)$/\1/'); do
  [ -f "$doc/$pic" ] || fail "the manual shows $pic, which is not installed beside it"
done

# no path into the source or build folder the programs would read from
for prog in "$p/bin/tavrin" "$p/bin/tavrin-setup"; do
  if strings -a "$prog" | grep -E -q "^($src|$build)/(report|schema|share)"; then
    fail "$(basename "$prog") names a source or build folder: $(strings -a "$prog" | grep -E "^($src|$build)/(report|schema|share)" | head -1)"
  fi
done

# markers: a schema step and a template only the installed copy has
printf 'CREATE TABLE installed_marker (x INTEGER);\n' > "$p/share/tavrin/schema/999_installed_marker.sql"
printf '# installed marker\n' >> "$p/share/tavrin/report/seles.tpl"

export HOME="$tmp/home" TAVRIN_ROOT="$tmp/shop" ODBCINI="$tmp/home/.odbc.ini"
export TAVRIN_ADMIN_PASSWORD=installed-test QT_QPA_PLATFORM=offscreen
unset TAVRIN_SCHEMA_DIR
mkdir -p "$HOME" "$TAVRIN_ROOT"

hide=()
if unshare -rm true 2>/dev/null; then
  # the source folder (and a build folder inside it) replaced by an empty one
  hide=(unshare -rm sh -c 'mount -t tmpfs none "$1" && mount -t tmpfs none "$0" && shift && exec "$@"' "$src" "$build")
  echo "installed-run: source and build folders hidden"
else
  echo "installed-run: no mount namespace here; the markers and the strings check stand in"
fi

"${hide[@]}" "$p/bin/tavrin-setup" --if-missing > setup.out 2>&1 || { cat setup.out; fail "tavrin-setup failed"; }
[ "$(sqlite3 "$TAVRIN_ROOT/data/tavrin.db" 'PRAGMA user_version')" = 999 ] ||
  fail "the database was not built from the installed schema"
# Admin's password hashed at the program's own cost, libsodium's interactive
# one (64 MiB, two passes): the test programs of the Debug tree hash at the
# lowest, so only a program run as it ships shows the cost it keeps (the
# built program's is checked so too, with the data layer's tests:
# tests/db/password_cost_test.cpp)
hash=$(sqlite3 "$TAVRIN_ROOT/data/tavrin.db" "SELECT password FROM setting_username WHERE username = 'Admin'")
case $hash in
  '$argon2id$v=19$m=65536,t=2,p=1$'*) ;;
  *) fail "tavrin-setup hashed Admin's password at $(printf '%s' "$hash" | cut -d'$' -f2-4), not m=65536,t=2,p=1" ;;
esac
out=$("${hide[@]}" timeout 60 "$p/bin/tavrin" --until-login 2>&1) || { echo "$out"; fail "tavrin did not reach its login"; }
echo "$out" | grep -q '^login ' || { echo "$out"; fail "tavrin did not report its login"; }
grep -q '^# installed marker' "$TAVRIN_ROOT/Report/seles.tpl" || fail "the templates were not copied from the installed folder"

# a shop's own template is kept at the next start; a missing one is copied
printf 'shop footer\n' > "$TAVRIN_ROOT/Report/seles.tpl"
rm "$TAVRIN_ROOT/Report/seles1.tpl"
"${hide[@]}" timeout 60 "$p/bin/tavrin" --until-login > /dev/null 2>&1 || fail "second start failed"
[ "$(cat "$TAVRIN_ROOT/Report/seles.tpl")" = "shop footer" ] || fail "the shop's own template was replaced"
[ -f "$TAVRIN_ROOT/Report/seles1.tpl" ] || fail "a missing template was not copied"
# a backup put back by the installed program alone: the shop's rows since
# the backup go, the replaced database is kept beside it
db=$TAVRIN_ROOT/data/tavrin.db
sqlite3 "$db" ".backup '$tmp/backup.dat'"
sqlite3 "$db" 'INSERT INTO installed_marker VALUES (1)'
"${hide[@]}" "$p/bin/tavrin-setup" --restore "$tmp/backup.dat" > restore.out 2>&1 || { cat restore.out; fail "--restore failed"; }
[ "$(sqlite3 "$db" 'SELECT count(*) FROM installed_marker')" = 0 ] || fail "--restore did not put the backup back"
[ "$(sqlite3 "$db.before-restore" 'SELECT count(*) FROM installed_marker')" = 1 ] ||
  fail "--restore did not keep the replaced database"
# (read whole first: grep -q ends at its first match, and a help longer than
# one write would end the program on a closed pipe)
help=$("${hide[@]}" "$p/bin/tavrin-setup" --help)
echo "$help" | grep -q -- '--restore BACKUP' || fail "--help does not list --restore"

# a data source the PC defines (/etc/odbc.ini; here the folder ODBCSYSINI
# names), none in the user's own file: the older shop it names is brought
# up to date at the start as the user's own would be
mkdir -p "$tmp/old-schema" "$tmp/sys" "$tmp/old"
cp "$p"/share/tavrin/schema/00[1-9]_*.sql "$p"/share/tavrin/schema/010_*.sql "$tmp/old-schema/"
TAVRIN_ROOT="$tmp/old" ODBCINI="$tmp/sys/odbc.ini" TAVRIN_SCHEMA_DIR="$tmp/old-schema" \
  "$p/bin/tavrin-setup" > old-setup.out 2>&1 || { cat old-setup.out; fail "the older shop was not made"; }
old_db=$tmp/old/data/tavrin.db
[ "$(sqlite3 "$old_db" 'PRAGMA user_version')" = 10 ] || fail "the older shop is not at version 10"
cp /etc/odbcinst.ini "$tmp/sys/odbcinst.ini"
: > "$tmp/user-without-source.ini"
TAVRIN_ROOT="$tmp/old" ODBCINI="$tmp/user-without-source.ini" ODBCSYSINI="$tmp/sys" \
  "$p/bin/tavrin" --until-login > system-source.out 2>&1 &
started=$!
# the upgrade comes before its box, which waits for a click no one gives
# (up to two minutes: the sanitizer build's upgrade on a busy machine can
# take more than the half minute once waited)
for _ in $(seq 1 600); do
  [ "$(sqlite3 "$old_db" 'PRAGMA user_version' 2>/dev/null)" = 999 ] && break
  kill -0 "$started" 2>/dev/null || break
  sleep 0.2
done
kill "$started" 2>/dev/null || true
wait "$started" 2>/dev/null || true
[ "$(sqlite3 "$old_db" 'PRAGMA user_version')" = 999 ] ||
  { cat system-source.out; fail "a shop of a data source of the PC was not brought up to date"; }
[ "$(sqlite3 "$old_db.version-10" 'PRAGMA user_version')" = 10 ] || fail "no copy was kept before the upgrade"

# a data source whose disk is unplugged (its folder gone): the start says so
# in a box, which waits for a click no one gives, and makes nothing at that
# path, where a restore would then put the shop on the system disk
printf '[tavrin]\nDriver=SQLite3\nDatabase=%s\n' "$tmp/unplugged/shop.db" > "$tmp/unplugged.ini"
TAVRIN_ROOT="$tmp/unplugged-root" ODBCINI="$tmp/unplugged.ini" timeout 4 "$p/bin/tavrin" > unplugged.out 2>&1 || true
[ ! -e "$tmp/unplugged" ] || { cat unplugged.out; fail "a start on a data source whose disk is gone made $tmp/unplugged"; }
said=$(TAVRIN_ROOT="$tmp/unplugged-root" ODBCINI="$tmp/unplugged.ini" "$p/bin/tavrin-setup" --restore "$tmp/backup.dat" 2>&1) &&
  { echo "$said"; fail "--restore onto the disk that is gone was not refused"; }
[ ! -e "$tmp/unplugged" ] || fail "--restore made $tmp/unplugged"

# a shop on a disk the program remembers, not mounted now (its mount point
# an empty folder): a picture of a window is refused as the start is, no
# template written there
mkdir "$tmp/away-disk"
printf '%s\n' "$tmp/away-disk" > "$tmp/.tavrin-disks"
printf '[tavrin]\nDriver=SQLite3\nDatabase=%s\n' "$tmp/away-disk/shop/data/tavrin.db" > "$tmp/away.ini"
TAVRIN_ROOT="$tmp/away-disk/shop" ODBCINI="$tmp/away.ini" QT_QPA_PLATFORM=offscreen \
  "$p/bin/tavrin" --screenshot FRMLOGIN "$tmp/away.png" > away.out 2>&1 &&
  { cat away.out; fail "--screenshot of a shop on a disk that is away was not refused"; }
[ -z "$(ls -A "$tmp/away-disk")" ] || fail "--screenshot wrote under the mount point of a disk that is away"
rm -f "$tmp/.tavrin-disks" "$tmp/.tavrin-disk-memory"

# a schema folder the shop's user may not read: each command that needs it
# says so in plain words and fails, without an abort (run as another user,
# where this runs as root)
if [ "$(id -u)" = 0 ]; then
  chmod 755 "$tmp"
  export TAVRIN_ROOT="$tmp/user" ODBCINI="$tmp/user/odbc.ini"
  mkdir -p "$TAVRIN_ROOT"
  "$p/bin/tavrin-setup" > user-setup.out 2>&1 || { cat user-setup.out; fail "the user's shop was not made"; }
  cp "$tmp/backup.dat" "$tmp/user/backup.dat"
  chown -R 65534:65534 "$tmp/user"
  chmod 000 "$p/share/tavrin/schema"
  for command in --check --if-missing --restore; do
    set +e
    if [ "$command" = --restore ]; then
      said=$(setpriv --reuid=65534 --regid=65534 --clear-groups "$p/bin/tavrin-setup" --restore "$tmp/user/backup.dat" 2>&1)
    else
      said=$(setpriv --reuid=65534 --regid=65534 --clear-groups "$p/bin/tavrin-setup" "$command" 2>&1)
    fi
    status=$?
    set -e
    { [ "$status" = 1 ] || [ "$status" = 2 ]; } || { echo "$said"; fail "tavrin-setup $command ended with status $status"; }
    echo "$said" | grep -q "^tavrin-setup: The program's schema folder $p/share/tavrin/schema cannot be read by this user" ||
      { echo "$said"; fail "tavrin-setup $command did not say the schema folder cannot be read"; }
    if echo "$said" | grep -q -e terminate -e 'filesystem error'; then echo "$said"; fail "tavrin-setup $command aborted"; fi
  done
  chmod 755 "$p/share/tavrin/schema"
fi
echo "installed-run: ok"
