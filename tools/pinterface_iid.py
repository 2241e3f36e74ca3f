#!/usr/bin/env python3
"""The interface id of a parameterized Windows Runtime interface, from its type signature:
the first 16 bytes of SHA-1(the pinterface namespace id, big-endian, then the UTF-8 signature),
marked as a version-5 name-based id.
    tools/pinterface_iid.py 'pinterface({9fc2b0bb-e446-44e2-aa61-9cab8f636af2};b1)'
prints cdb5efb3-5788-509d-9be1-71ccb8a3362a (IAsyncOperation<Boolean>, as Windows publishes it)."""
import hashlib
import sys
import uuid

NAMESPACE = uuid.UUID("11f47ad5-7b73-42c0-abae-878b1e16adee")


def pinterface_iid(signature: str) -> uuid.UUID:
    digest = bytearray(hashlib.sha1(NAMESPACE.bytes + signature.encode("utf-8")).digest()[:16])
    digest[6] = (digest[6] & 0x0F) | 0x50
    digest[8] = (digest[8] & 0x3F) | 0x80
    return uuid.UUID(bytes=bytes(digest))


if __name__ == "__main__":
    assert str(pinterface_iid("pinterface({9fc2b0bb-e446-44e2-aa61-9cab8f636af2};b1)")) == \
        "cdb5efb3-5788-509d-9be1-71ccb8a3362a"
    assert str(pinterface_iid("pinterface({fcdcf02c-e5d8-4478-915a-4d90b74b83a5};b1)")) == \
        "c1d3d1a2-ae17-5a5f-b5a2-bdcc8844889a"
    for sig in sys.argv[1:]:
        print(pinterface_iid(sig), sig)
