#!/usr/bin/env bash
# Makes a throwaway self-signed code-signing certificate and its key, for the checks:
# DIR/cert.pem and DIR/key.pem, valid from 2020 (before any commit it signs for).
#   test_certificate.sh DIR
set -euo pipefail
faketime '2020-01-01 00:00:00' openssl req -x509 -newkey rsa:2048 -nodes -days 10000 \
    -subj "/CN=Meldina test signing (throwaway)" \
    -addext "keyUsage=critical,digitalSignature" -addext "extendedKeyUsage=codeSigning" \
    -keyout "$1/key.pem" -out "$1/cert.pem" 2>/dev/null
