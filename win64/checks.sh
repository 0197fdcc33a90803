#!/usr/bin/env bash
# The Windows checks that ./check runs: the game cross-built and signed with a throwaway
# certificate, packaged, and played under Wine; and where Qt's source is fetched from.
set -euo pipefail
cd "$(dirname "$0")/.."
certificate=$(mktemp -d)
trap 'rm -rf "$certificate"' EXIT
win64/test_certificate.sh "$certificate"
export MELDINA_SIGN_CERT=$certificate/cert.pem
MELDINA_SIGN_KEY=$certificate/key.pem win64/build.sh
win64/check_windows.sh
win64/check_qt_sources.sh
