#!/usr/bin/env bash
# The real firebase/auth SDK (Node) against a community server started for this run on a free
# loopback port with a fresh data directory and the emulator test endpoints turned on.
set -euo pipefail
cd "$(dirname "$0")/../.."

server=build/server/nusakerja-server
if [ ! -x "$server" ]; then
  echo "auth-sdk: $server is missing; run \`make build\` first" >&2
  exit 1
fi

data=$(mktemp -d "${TMPDIR:-/tmp}/nusakerja-auth-sdk-XXXXXX")
log="$data.log"
pid=
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$data" "$log"
}
trap cleanup EXIT

port=$(node -e "const s=require('net').createServer();s.listen(0,'127.0.0.1',()=>{console.log(s.address().port);s.close();})")
url="http://127.0.0.1:$port"
"$server" serve --listen "127.0.0.1:$port" --data "$data" --emulator-endpoints >"$log" 2>&1 &
pid=$!

# Ready when the accounts health check answers.
ready=$(
  AUTH_SDK_SERVER="$url" SERVER_PID="$pid" node -e '
    const deadline = Date.now() + 20000;
    const alive = () => { try { process.kill(Number(process.env.SERVER_PID), 0); return true; } catch { return false; } };
    (async () => {
      while (Date.now() < deadline && alive()) {
        try {
          const body = await (await fetch(process.env.AUTH_SDK_SERVER + "/")).json();
          if (body.authEmulator && body.authEmulator.ready) return console.log("yes");
        } catch {}
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
      console.log("no");
    })();'
)
if [ "$ready" != yes ]; then
  echo "auth-sdk: the server did not start:" >&2
  cat "$log" >&2
  exit 1
fi

status=0
AUTH_SDK_SERVER="$url" node --test --test-concurrency=1 e2e/auth-sdk/ || status=$?
if [ "$status" -ne 0 ]; then
  echo "auth-sdk: server log:" >&2
  cat "$log" >&2
fi
exit "$status"
