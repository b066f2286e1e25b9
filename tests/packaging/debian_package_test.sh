#!/usr/bin/env bash
# Checks the Debian packages scripts/package made: lintian finds no error or warning, the
# version is the project's, the files are where Debian puts games and services, the programs
# are hardened and stripped with their symbols in -dbgsym packages, the server's
# --check-config tells good settings from bad, and the maintainer scripts do what an
# administrator relies on (run here in a scratch root with stand-ins for the system's
# commands, and read where they only act under a running systemd).
# Usage: debian_package_test.sh PACKAGES VERSION
set -euo pipefail
debs=$1 version=$2

work=$(mktemp -d "${TMPDIR:-/tmp}/pelotrix-debian-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# grep -q for pipes: it reads to the end, so the writer never dies of a closed pipe.
has() { grep "$@" >/dev/null; }

game_deb=$debs/pelotrix_"$version"_amd64.deb
server_deb=$debs/pelotrix-ranking_"$version"_amd64.deb
for deb in "$game_deb" "$server_deb" "$debs"/pelotrix-dbgsym_"$version"_amd64.deb \
    "$debs"/pelotrix-ranking-dbgsym_"$version"_amd64.deb; do
  [ -f "$deb" ] || fail "not made: $deb"
  [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "$deb is not version $version (debian/changelog)"
done

echo "== lintian"
lintian --display-level ">=warning" "$debs"/pelotrix_"$version"_amd64.changes >"$work/lintian.log" 2>&1 || true
cat "$work/lintian.log"
if grep -E "^[EW]: " "$work/lintian.log"; then fail "lintian reports errors or warnings"; fi

root=$work/root
for deb in "$game_deb" "$server_deb"; do
  dpkg -x "$deb" "$root"
  name=$(dpkg-deb -f "$deb" Package)
  dpkg-deb -e "$deb" "$work/control-$name"
  (cd "$root" && md5sum --quiet -c "$work/control-$name/md5sums") || fail "$name: md5sums do not match"
done

echo "== layout"
for file in usr/games/pelotrix usr/share/games/pelotrix/Localization/en.json \
    usr/share/games/pelotrix/layouts/MainMenu.json etc/xdg/pelotrix/pelotrix.conf \
    usr/sbin/pelotrix-ranking lib/systemd/system/pelotrix-ranking.service \
    etc/pelotrix-ranking/pelotrix-ranking.conf usr/share/man/man8/pelotrix-ranking.8.gz \
    usr/share/doc/pelotrix/copyright usr/share/doc/pelotrix-ranking/copyright; do
  [ -e "$root/$file" ] || fail "not in the packages: /$file"
done
for dir in usr/bin usr/share/pelotrix; do [ ! -e "$root/$dir" ] || fail "/$dir is not Debian's games layout"; done
grep -qx /etc/pelotrix-ranking/pelotrix-ranking.conf "$work/control-pelotrix-ranking/conffiles" || fail "the config is no conffile"
grep -qx /etc/xdg/pelotrix/pelotrix.conf "$work/control-pelotrix/conffiles" || fail "the game's settings are no conffile"
grep -q "^License: Expat" "$root/usr/share/doc/pelotrix/copyright" || fail "copyright names no licence"

echo "== hardening"
for pair in usr/games/pelotrix:pelotrix usr/sbin/pelotrix-ranking:pelotrix-ranking; do
  program=${pair%%:*} package=${pair#*:}
  elf=$root/$program
  readelf -d "$elf" | has "FLAGS.*BIND_NOW" || fail "$program: no BIND_NOW"
  readelf -d "$elf" | has "FLAGS_1.*PIE" || fail "$program: not PIE"
  readelf -lW "$elf" | has GNU_RELRO || fail "$program: no RELRO"
  readelf -SW "$elf" | has "\.debug_info" && fail "$program: not stripped"
  fortified=$(nm -D "$elf" | grep -c "__[a-z_]*_chk@" || true)
  [ "$fortified" -gt 0 ] || fail "$program: no fortified calls"
  nm -D "$elf" | has __stack_chk_fail || fail "$program: no stack protector"
  id=$(readelf -n "$elf" | sed -n 's/.*Build ID: //p')
  dbgsym=$debs/$package-dbgsym_"$version"_amd64.deb
  dpkg-deb -c "$dbgsym" | has "usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug" || fail "$program: no symbols in $dbgsym"
  echo "$program: $fortified fortified calls, BIND_NOW, PIE, RELRO, symbols in $(basename "$dbgsym")"
done

# Stand-ins for the commands the maintainer scripts call on a real system; each call is logged.
stubs=$work/stubs
mkdir -p "$stubs"
for command in adduser chgrp deb-systemd-helper deb-systemd-invoke systemctl; do
  printf '#!/bin/sh\necho "%s $*" >>"%s"\n' "$command" "$work/calls" >"$stubs/$command"
  chmod +x "$stubs/$command"
done
# debconf's protocol on the scripts' standard input: every command answers "0 ANSWER".
maintainer() { # SCRIPT ANSWER ARGS...
  local script=$1 answer=$2
  shift 2
  { yes "0 $answer" || true; } | env PATH="$stubs:$PATH" DPKG_ROOT="$root" DEBIAN_HAS_FRONTEND=1 DEBCONF_REDIR=1 \
    sh -e "$work/control-pelotrix-ranking/$script" "$@" 3>/dev/null
}
calls() { cat "$work/calls" 2>/dev/null; : >"$work/calls"; }

echo "== postinst: first install"
maintainer postinst "" configure
made=$(calls)
grep -q "^adduser --system .*pelotrix-ranking" <<<"$made" || fail "no system user made: $made"
grep -q "^deb-systemd-helper enable pelotrix-ranking.service" <<<"$made" || fail "not enabled: $made"
conf=$root/etc/pelotrix-ranking
[ "$(stat -c %a "$conf/server.key")" = 640 ] || fail "the key is not 0640"
grep -q "^chgrp pelotrix-ranking $conf/server.key" <<<"$made" || fail "the key is not the service's group's"
host=$(hostname --fqdn 2>/dev/null || hostname)
openssl x509 -in "$conf/server.pem" -noout -ext subjectAltName | has -F "DNS:$host" || fail "no certificate for $host"
before=$(md5sum "$conf/server.pem" "$conf/server.key")

echo "== postinst: upgrade"
maintainer postinst "" configure 0.9
[ "$(md5sum "$conf/server.pem" "$conf/server.key")" = "$before" ] || fail "an upgrade replaced the certificate"
calls | grep -Ew "disable|mask" && fail "an upgrade disables the service"
# Starting and restarting run only under a running systemd: read what they would do.
postinst=$work/control-pelotrix-ranking/postinst
grep -q '_dh_action=restart' "$postinst" && grep -q 'deb-systemd-invoke $_dh_action .pelotrix-ranking.service' "$postinst" ||
  fail "postinst does not start the service, or restart it after an upgrade"
prerm=$work/control-pelotrix-ranking/prerm
grep -q 'deb-systemd-invoke stop .pelotrix-ranking.service' "$prerm" || fail "prerm does not stop the service on removal"
grep -B3 'deb-systemd-invoke stop' "$prerm" | has '"$1" = remove' || fail "prerm stops the service on upgrade"
if grep -E "deluser|userdel|delgroup|groupdel" "$work"/control-pelotrix-ranking/*; then fail "a script removes the user"; fi

echo "== check-config"
server=$root/usr/sbin/pelotrix-ranking
mkdir "$work/data"
sed -e "s|/etc/pelotrix-ranking|$conf|" -e "s|/var/lib/pelotrix-ranking|$work/data|" \
  "$conf/pelotrix-ranking.conf" >"$work/good.conf"
check() { # EXPECTED_STATUS EXPECTED_TEXT [SED_EXPRESSION]: the packaged settings, changed so
  local status=0 expected=$1 text=$2
  sed -e "${3:-}" "$work/good.conf" >"$work/check.conf"
  "$server" --check-config --config "$work/check.conf" >"$work/check.log" 2>&1 || status=$?
  [ "$status" = "$expected" ] && grep -qF -- "$text" "$work/check.log" ||
    { cat "$work/check.log"; fail "--check-config after '${3:-}': status $status, not $expected with '$text'"; }
  [ -z "$(ls -A "$work/data")" ] || fail "--check-config made files: $(ls "$work/data")"
}
check 0 "usable"
check 2 "check.conf:" "s|^# max-points = .*|max-points = lots|"
check 2 "unknown option 'colour'" '$ a colour = blue'
check 2 "cannot load the key $work/none.key" "s|^key = .*|key = $work/none.key|"
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -subj /CN=other \
  -keyout "$work/other.key" -out /dev/null 2>/dev/null
check 2 "with the key $work/other.key" "s|^key = .*|key = $work/other.key|"
check 2 "--store wants" "s|^# store = .*|store = mysql://db|"

echo "== postrm: purge"
mkdir -p "$root/var/lib/pelotrix-ranking" && touch "$root/var/lib/pelotrix-ranking/ranking.sqlite"
maintainer postrm false purge
[ -e "$root/var/lib/pelotrix-ranking/ranking.sqlite" ] || fail "purge deleted the rankings the administrator kept"
[ ! -e "$conf/server.key" ] || fail "purge left the key it made"
calls | grep -E "deluser|userdel" && fail "purge removed the user"
maintainer postrm true purge
[ ! -e "$root/var/lib/pelotrix-ranking" ] || fail "purge kept the rankings the administrator let go"

echo "== unit"
unit=$work/pelotrix-ranking.service
sed "s|/usr/sbin/pelotrix-ranking|$server|g" "$root/lib/systemd/system/pelotrix-ranking.service" >"$unit"
MANPATH=$root/usr/share/man systemd-analyze verify "$unit" >"$work/verify.log" 2>&1 || { cat "$work/verify.log"; fail "the unit does not verify"; }
[ ! -s "$work/verify.log" ] || { cat "$work/verify.log"; fail "systemd-analyze verify complains"; }
grep -q "^ExecStartPre=.* --check-config" "$unit" || fail "the unit does not check its settings first"
grep -q '^ExecReload=.*kill -HUP $MAINPID' "$unit" || fail "the unit does not reload with SIGHUP"
systemd-analyze security --offline=true "$unit" >"$work/security.log" 2>&1 || true
exposure=$(sed -n 's/.*Overall exposure level for .*: \([0-9.]*\).*/\1/p' "$work/security.log")
echo "systemd-analyze security: $exposure"
[ -n "$exposure" ] && awk -v e="$exposure" 'BEGIN { exit !(e <= 2.0) }' || { cat "$work/security.log"; fail "exposure $exposure is over 2.0"; }
echo "PASS"
