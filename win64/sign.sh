#!/usr/bin/env bash
# Signs a Windows program file in place (Authenticode, SHA-256) with the certificate and
# key in the PEM files that MELDINA_SIGN_CERT and MELDINA_SIGN_KEY name. The signing time
# is SOURCE_DATE_EPOCH's, so that the same file signed twice is the same.
#   sign.sh FILE
set -euo pipefail
file=$1
osslsigncode sign -certs "$MELDINA_SIGN_CERT" -key "$MELDINA_SIGN_KEY" -h sha256 -n "Мельдина" \
    -time "${SOURCE_DATE_EPOCH:?}" -in "$file" -out "$file.signed" >/dev/null
mv "$file.signed" "$file"
