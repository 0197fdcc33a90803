#!/usr/bin/env bash
# Succeeds when FILE carries an intact Authenticode signature by the certificate CERT.
#   signed_by.sh CERT FILE
osslsigncode verify -CAfile "$1" -in "$2" 2>&1 | grep -q '^Signature verification: ok'
