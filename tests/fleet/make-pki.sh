#!/bin/sh
# The certificates of a journal collector and its kiosks, as a kiosk owner makes them: a CA,
# the collector's certificate for its address, and one client certificate for each kiosk,
# named after it; each key beside its certificate.
#
#   sh make-pki.sh DIR COLLECTOR-ADDRESS KIOSK...
set -eu
dir=$1
collector=$2
shift 2
mkdir -p "$dir"
cd "$dir"
days=30
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days $days \
    -subj "/CN=Zentravox fleet test CA" -keyout ca.key -out ca.pem
# certificate NAME EXTENSIONS: NAME.key and NAME.pem, signed by the CA.
certificate() {
    openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes \
        -subj "/CN=$1" -keyout "$1.key" -out "$1.csr"
    printf '%s\n' "$2" > "$1.ext"
    openssl x509 -req -in "$1.csr" -CA ca.pem -CAkey ca.key -CAcreateserial -days $days \
        -extfile "$1.ext" -out "$1.pem"
    rm "$1.csr" "$1.ext"
}
certificate collector "subjectAltName=IP:$collector
extendedKeyUsage=serverAuth"
for kiosk in "$@"; do
    certificate "$kiosk" "subjectAltName=DNS:$kiosk
extendedKeyUsage=clientAuth"
done
